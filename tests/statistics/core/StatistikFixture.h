/*
 * Gives each test that builds on it a database of its own, newly created and filled with a fixed
 * list of inspection records, on a fixed day. Every record passes from the table through one
 * insert routine, which turns it into pairs of column and value and builds a parameterised INSERT
 * from them. Derived tests find the opened database as a member and can run further SQL through
 * the same helper that the insert uses. The fixed day is set through static calls on Clock, so it
 * reaches beyond the fixture object and is taken back in the destructor.
 */
#pragma once

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

// One inspection record of the fixture; an empty optional is stored as NULL.
struct Pruefsatz
{
    // ISO text such as 2024-01-10. It has to parse as a date, because the year and month columns
    // are computed from it.
    const char* datum;
    const char* art;
    // Unset and 0 both mean not deleted, but they are stored differently, as NULL and as 0, so a
    // query has to cope with both.
    std::optional<int> geloescht{};
    std::optional<int> bestanden{};
    // Goes into the column PlaketteZugeteilt.
    std::optional<int> siegel{};
    std::optional<int> sicht{};
    // A plain int, so a record that leaves it out stores 0 here and not NULL.
    int keinMangel = 0;
    QStringList maengel{}; // defect columns set to 1
    // For this and the three texts below, a null pointer is stored as NULL, not as an empty
    // string.
    const char* vin = nullptr;
    const char* kennzeichen = nullptr;
    const char* person = nullptr;
    const char* erlaeuterung = nullptr;
};

// Inspections of 2024 and 2009: every vehicle type, deleted (TRUE) and not deleted (FALSE or NULL),
// passed, failed and unanswered, with and without seals.
inline const std::vector<Pruefsatz>& Pruefsaetze()
{
    // Built once at the first call and then shared by const reference. The designated initialisers
    // must keep the order in which Pruefsatz declares its fields; a field left out takes its
    // default.
    static const std::vector<Pruefsatz> saetze{
        // 2024
        {.datum = "2024-01-10", .art = "Otto ohne Kat/mit U-Kat", .bestanden = 1, .siegel = 1, .sicht = 1,
         .keinMangel = 1, .vin = "WVWZZZ1KZAW123456", .kennzeichen = "B-AB 123", .person = "Meier",
         .erlaeuterung = "Mängel behoben; Straße\r\nfrei"},
        {.datum = "2024-01-20", .art = "Otto ohne Kat/mit U-Kat", .geloescht = 0, .bestanden = 0, .siegel = 0,
         .sicht = 0, .maengel = {"MangelFunktionZuendzeitpunkt", "MangelFunktionSchliesswinkel"}, .vin = "ABC"},
        {.datum = "2024-01-25", .art = "Otto ohne Kat/mit U-Kat", .geloescht = 1, .bestanden = 1, .siegel = 1,
         .sicht = 1, .keinMangel = 1, .vin = "WDB1234"},
        {.datum = "2024-03-05", .art = "Otto mit G-Kat", .geloescht = 0, .bestanden = 1, .siegel = 1,
         .maengel = {"MangelFunktionLambda"}},
        {.datum = "2024-03-06", .art = "Otto mit G-Kat und OBD", .bestanden = 0, .sicht = 1,
         .maengel = {"Mangel02", "Mangel04", "MangelSichtKommunikation"}},
        {.datum = "2024-06-30", .art = "Diesel bis 3,5 t. zul.ges.Gew.", .bestanden = 1, .siegel = 1, .sicht = 1,
         .keinMangel = 1},
        {.datum = "2024-06-15", .art = "Diesel über 3,5 t. zul.ges.Gew.", .bestanden = 0, .siegel = 0, .sicht = 1,
         .maengel = {"MangelFunktion Beschleunigungs", "MangelFunktionTruebungswert"}},
        {.datum = "2024-07-01", .art = "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", .bestanden = 1, .siegel = 1,
         .sicht = 1, .maengel = {"Mangel03", "Mangel05", "MangelFunktionAbregeldrehzahl"}},
        {.datum = "2024-07-02", .art = "Diesel über 3,5 t. zul.ges.Gew. mit OBD", .siegel = 1, .sicht = 1,
         .keinMangel = 1},
        {.datum = "2024-09-09", .art = "Kraftrad ohne Kat/mit U-Kat", .bestanden = 1, .siegel = 1, .sicht = 1,
         .maengel = {"MangelFunktionLeerlaufdrehzahl", "MangelFunktionCOLeerlauf"}},
        {.datum = "2024-12-31", .art = "Kraftrad mit G-Kat", .bestanden = 0, .siegel = 0, .sicht = 1,
         .maengel = {"MangelFunktionErLeerlauf", "MangelFunktionCOErhLeerlauf"}},
        {.datum = "2024-12-01", .art = "Kraftrad mit G-Kat", .geloescht = 1, .bestanden = 1, .siegel = 1, .sicht = 1},
        // an old vehicle-type text: counted in the summary only
        {.datum = "2024-09-10", .art = "Otto ohne Kat/U-Kat", .bestanden = 1, .siegel = 1, .sicht = 1,
         .keinMangel = 1},
        // 2009: seals (stickers then) count for motorcycles only
        {.datum = "2009-05-05", .art = "Otto ohne Kat/mit U-Kat", .bestanden = 1, .siegel = 1, .sicht = 1,
         .keinMangel = 1},
        {.datum = "2009-05-06", .art = "Kraftrad ohne Kat/mit U-Kat", .bestanden = 1, .siegel = 1, .sicht = 1,
         .keinMangel = 1},
        {.datum = "2009-11-11", .art = "Diesel bis 3,5 t. zul.ges.Gew.", .bestanden = 0, .siegel = 0, .sicht = 0,
         .maengel = {"MangelFunktionLeerlaufdrehzahl"}},
        {.datum = "2009-11-12", .art = "Otto mit G-Kat", .geloescht = 1, .bestanden = 1, .siegel = 1, .sicht = 1},
    };
    return saetze;
}

// A new data folder with the fixture's inspections, opened, on a fixed day.
class StatistikFixture : public ::testing::Test
{
protected:
    // The order matters: the day is fixed before anything that may ask the clock, the folder is
    // created before the database in it is opened, and the inserts need the open database.
    StatistikFixture()
    {
        // On this day 2024 is the previous year and complete.
        Clock::setzeFest(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
        // TARVEX_INSTALL_DIR has to expand to a string literal, as it is joined with "/sql" at
        // compile time.
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.datenPath());
        for (const Pruefsatz& p : Pruefsaetze())
            einfuegen(p);
    }
    // Runs after a failed test as well, so the fixed day does not leak into the next test.
    ~StatistikFixture() override { Clock::zuruecksetzen(); }

    // Runs one statement and returns the result of ExecSQL. The keys of the map are parameter
    // names without the colon: key p0 fills :p0.
    int ausfuehren(const QString& sql, const QVariantMap& parameter = {})
    {
        db::Query q(datenbank, sql);
        for (auto it = parameter.begin(); it != parameter.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        return q.ExecSQL();
    }

    // Collects the columns first and derives names, placeholders and values from that one list, so
    // the three cannot get out of step when a column is added.
    void einfuegen(const Pruefsatz& p)
    {
        const QDate datum = QDate::fromString(QString::fromLatin1(p.datum), Qt::ISODate);
        // An invalid QVariant stands for NULL; both helpers return one for a missing value.
        auto wert = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
        auto text = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        QList<std::pair<QString, QVariant>> spalten{
            {QStringLiteral("PruefungDatum"), datum},
            {QStringLiteral("PruefungJahr"), datum.year()},
            {QStringLiteral("PruefungMonat"), datum.month()},
            {QStringLiteral("FahrzeugArt"), QString::fromUtf8(p.art)},
            {QStringLiteral("PruefungGeloescht"), wert(p.geloescht)},
            {QStringLiteral("PruefungBestanden"), wert(p.bestanden)},
            {QStringLiteral("PlaketteZugeteilt"), wert(p.siegel)},
            {QStringLiteral("MangelSicht"), wert(p.sicht)},
            {QStringLiteral("KeinMangel"), p.keinMangel},
            {QStringLiteral("FahrzeugIdentNr"), text(p.vin)},
            {QStringLiteral("FahrzeugKennzeichen"), text(p.kennzeichen)},
            {QStringLiteral("Person"), text(p.person)},
            {QStringLiteral("Erlaeuterung"), text(p.erlaeuterung)},
        };
        // Defect columns that the record does not name are left out of the INSERT and so take
        // whatever default the table gives them.
        for (const QString& mangel : p.maengel)
            spalten.append({mangel, 1});
        QStringList namen;
        QStringList platzhalter;
        QVariantMap werte;
        // Placeholders are numbered instead of named after the column, since a column such as
        // "MangelFunktion Beschleunigungs" contains a space; the same space makes the quoting
        // necessary. The 13 fixed columns take p0 to p12, the first defect p13.
        for (int i = 0; i < spalten.size(); ++i) {
            namen << db::quoteIdentifier(spalten[i].first);
            platzhalter << QStringLiteral(":p%1").arg(i);
            werte.insert(QStringLiteral("p%1").arg(i), spalten[i].second);
        }
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (%1) VALUES (%2)")
                       .arg(namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                   werte);
    }

    // Declared before the database, so it is destroyed after it: the database goes while its
    // folder still exists.
    TempProgramDir ordner;
    db::Database datenbank;
};
