#pragma once

#include <QDate>
#include <QString>

// A tester's date text split by the order of day, month and year the tester writes.
struct KonvertiertesDatum
{
    QString Tag;       // two digits, or empty
    QString Monat;     // two digits, or empty
    QString Jahr;      // four digits as a rule, or empty
    QString DatumText; // dd.MM.yyyy when day, month and year were all found, else empty
    QDate Datum;       // null unless DatumText is set
};

// Splits Eingabe into up to three digit groups and assigns them by Datumformat
// ([Tester] Datumformat: "dmy", "ymd", ...). With TagErgaenzen a text of only two
// groups (month and year) gets the first of the month. Throws ImportFehler when the
// three parts give no real date.
KonvertiertesDatum DateKonverter(const QString& Eingabe, const QString& Datumformat, bool TagErgaenzen);

// Text form of dates handed to the import engine.
QString DatumAlsText(const QDate& datum);
