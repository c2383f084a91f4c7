#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Database;
}

// Look-ups in a table of codes: the settings and texts that come with the installation, a row found by its
// Typ and a key column (Codes of the main program, CODESIM of the import tool). The first row in ID order
// counts; an empty key also finds a row whose key is empty. The look-ups read through a query of their own
// and leave every table component where it was. Database errors are thrown as db::Error.
class Codetabelle
{
public:
    // How Typ and the key are compared: exactly, or without regard to letter case (umlauts included).
    enum class Vergleich { Genau, OhneGrossKlein };

    Codetabelle(db::Database& datenbank, QString tabelle);

    // The value of the column Spalte in the row found by Typ and the column Schluesselspalte; nothing when
    // no row matches (a row whose value is empty answers a null value).
    std::optional<QVariant> Lesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                                  const QString& Schluessel, Vergleich vergleich = Vergleich::Genau) const;

    // WertZahlInt by Typ and TextKurz; with an empty TextKurz by Typ and the trimmed WertTextLang; exact
    // comparison. Nothing when both keys are empty or no row matches.
    std::optional<int> ZahlLesen(const QString& Typ, const QString& TextKurz, const QString& WertTextLang) const;

private:
    db::Database& m_datenbank;
    QString m_tabelle;
};
