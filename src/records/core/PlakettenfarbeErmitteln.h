#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Database;
}

// The vehicle data of an issue that decide its sticker colour; empty fields are std::nullopt or "".
struct Fahrzeugangaben
{
    std::optional<int> antriebsart{};
    std::optional<int> fahrzeugart{};
    std::optional<int> land{}; // empty counts as "Inland"
    QString schluessel{};      // last two characters of the key number zu 1
    std::optional<QDate> erstzulassung{};
};

struct Farbermittlung
{
    std::optional<int> farbe{}; // std::nullopt: the colour of the issue stays as it is
    QString hinweis{};          // the remark, lines separated by CR LF
    // The look-up in codesfeinstaub found nothing or could not run: the status line shows the screen's text
    // again.
    bool statuszeileZuruecksetzen = false;
};

inline const QString AnmerkungTyp = QStringLiteral("FS-Anmerkung");
inline const QString AnmerkungAusland = QStringLiteral("A1");

// The sticker colour of a vehicle: registered abroad by its drive type, kind and first-registration date;
// in the country by drive type, kind and key from the table codesfeinstaub, with the remarks its row names
// (Codes, Typ "FS-Anmerkung").
Farbermittlung PlakettenfarbeErmitteln(db::Database& db, const Fahrzeugangaben& fahrzeug);
