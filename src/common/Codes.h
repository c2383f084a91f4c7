#pragma once

#include <QDate>
#include <QString>

namespace db {
class Database;
}

// Lookups in the table Codes (settings and texts that come with the installation). A row is found by Typ
// and TextKurz (or WertTextLang); an empty key also finds a row whose key is empty. A missing row answers
// 0, an empty text or a null date. The lookups read through a query of their own and leave every table
// component where it was.

// WertZahlInt by Typ and TextKurz; with an empty TextKurz by Typ and the trimmed WertTextLang; 0 when both
// are empty. Exact comparison (letter case counts).
int CodeZahlLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz, const QString& WertTextLang);
// TextKurz by Typ and WertTextLang, exact comparison.
QString CodeTextKurzLesen(db::Database& datenbank, const QString& Typ, const QString& WertTextLang);
// WertTextLang, WertTextMemo and WertDatum by Typ and TextKurz, letter case ignored (umlauts included).
QString CodeTextLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz);
QString CodeMemoLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz);
QDate CodeDatumLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz);
