#pragma once

#include <QString>
#include <QStringList>

// The check of the workshop's reply address before a statistics goes out online.
struct EmailAdresspruefung
{
    enum class Ergebnis {
        Gut,
        Leer,      // nothing entered
        Ungueltig, // cannot be an address
        Nachfragen // looks misspelt: the user confirms it (Ja) or corrects it
    };
    Ergebnis ergebnis = Ergebnis::Gut;
    QString adresse; // the input without surrounding blanks
    QString meldung; // what the user is told or asked; empty when good
};

// Invalid: a blank inside, no "@" or more than one, an "@" directly followed by "-", "." or "_", no "."
// after the "@". Misspelt: it contains one of the known misspellings of provider names (letter case
// ignored), or begins with "www.".
EmailAdresspruefung EmailAdressePruefen(const QString& eingabe, const QStringList& providerFehler);
