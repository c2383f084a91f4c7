/*
 * Checks the figures and addresses shown as system information. Record counts come from the tables
 * AUPruefung and tarveximp, the import source from the settings of the import tool, and the
 * service page address from the table Firma. The tests fill a database of their own through
 * ausfuehren and pruefung, then compare what the functions read back. A record marked as deleted
 * drops out of the counts, whichever way its flag is stored.
 */
#include "CodesDatenordner.h"

#include "frame/core/Systeminfo.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

namespace {

void ausfuehren(db::Database& datenbank, const QString& sql)
{
    db::Query q(datenbank, sql);
    q.ExecSQL();
}

// Inserts one record. An empty QVariant is bound as NULL, so a caller passes {} for a column
// without a value, and a record without importDatum does not count as handed over.
void pruefung(db::Database& datenbank, const QVariant& geloescht, const QVariant& datum, const QVariant& art,
              const QVariant& zugeteilt, const QVariant& monat, const QVariant& importDatum = {})
{
    db::Query q(datenbank, QStringLiteral("INSERT INTO AUPruefung (PruefungGeloescht, PruefungDatum, FahrzeugArt, "
                                          "PlaketteZugeteilt, PlaketteGueltigMonat, ImportDatum) "
                                          "VALUES (:g, :d, :a, :z, :m, :i)"));
    q.ParamByName("g").SetValue(geloescht);
    q.ParamByName("d").SetValue(datum);
    q.ParamByName("a").SetValue(art);
    q.ParamByName("z").SetValue(zugeteilt);
    q.ParamByName("m").SetValue(monat);
    q.ParamByName("i").SetValue(importDatum);
    q.ExecSQL();
}

TEST(Systeminfo, CountsOfRecordsAndWrongBookings)
{
    CodesDatenordner ordner;
    db::Database& d = ordner.datenbank;
    const QDate alt(2009, 12, 31), neu(2010, 1, 1);
    const QString otto = QStringLiteral("Otto mit G-Kat");
    // Wrong bookings: from 2010-01-01 on, not a motorcycle, a sticker with a month.
    pruefung(d, {}, neu, otto, 1, 5);                                  // counts
    // A deletion flag of false means the same as the NULL in the row above: the record is live.
    pruefung(d, false, QDate(2024, 6, 1), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew."), 1, 12); // counts
    pruefung(d, {}, QVariant(), otto, 1, 5);                           // no date: does not
    pruefung(d, {}, alt, otto, 1, 5);                                  // the day before
    // Motorcycles are recognised by the word Kraftrad in either case, hence the upper-case row
    // that follows.
    pruefung(d, {}, neu, QStringLiteral("Kraftrad mit G-Kat"), 1, 5);
    pruefung(d, {}, neu, QStringLiteral("KRAFTRAD ohne Kat/mit U-Kat"), 1, 5);
    // Month 0 and a NULL month both mean that the sticker has no month.
    pruefung(d, {}, neu, otto, 1, 0);
    pruefung(d, {}, neu, otto, 1, QVariant());
    pruefung(d, {}, neu, otto, 0, 5);
    // The import date is set here so that the deleted record would also raise the handed-over
    // count if its flag were ignored.
    pruefung(d, true, neu, otto, 1, 5, neu);                           // deleted
    // Handed over from the import tool.
    pruefung(d, false, neu, otto, 0, 0, QDate(2010, 1, 2));
    ausfuehren(d, "INSERT INTO tarveximp (PruefungGeloescht) VALUES (NULL), (0), (1)");

    Systeminfozahlen z = SysteminfozahlenErmitteln(d);
    // Eleven records were inserted and one of them is deleted. In tarveximp the rows with NULL and
    // 0 are in progress, the one with 1 is not.
    EXPECT_EQ(z.Pruefprotokolle, 10);
    EXPECT_EQ(z.Fehlbuchungen, 2);
    EXPECT_EQ(z.Uebergebene, 1);
    EXPECT_EQ(z.ProtokolleInArbeit, 2);

    // The table may be absent, in which case the count is 0 and the call does not fail.
    ausfuehren(d, "DROP TABLE tarveximp");
    EXPECT_EQ(SysteminfozahlenErmitteln(d).ProtokolleInArbeit, 0);
}

// A flag stored as text ("true", "false") counts by its truth, as in every other query.
TEST(Systeminfo, FlagsStoredAsTextCountByTheirTruth)
{
    CodesDatenordner ordner;
    db::Database& d = ordner.datenbank;
    const QDate neu(2010, 1, 1);
    const QString otto = QStringLiteral("Otto mit G-Kat");
    // Apart from its flag this record meets the conditions of all three AUPruefung counts, so a
    // misread flag would raise each of them.
    pruefung(d, QStringLiteral("true"), neu, otto, 1, 5, neu);  // deleted
    pruefung(d, QStringLiteral("TRUE"), neu, otto, 0, 0);       // deleted
    pruefung(d, QStringLiteral("false"), neu, otto, QStringLiteral("true"), 5, neu); // a wrong booking
    pruefung(d, {}, neu, otto, QStringLiteral("false"), 5);
    ausfuehren(d, "INSERT INTO tarveximp (PruefungGeloescht) VALUES ('true'), ('false'), (NULL)");

    const Systeminfozahlen z = SysteminfozahlenErmitteln(d);
    // The 'false' and NULL deletion flags remain. Only the first of these two has an import date
    // and a 'true' sticker, so it alone makes up the other two counts.
    EXPECT_EQ(z.Pruefprotokolle, 2);
    EXPECT_EQ(z.Uebergebene, 1);
    EXPECT_EQ(z.Fehlbuchungen, 1);
    EXPECT_EQ(z.ProtokolleInArbeit, 2);
}

TEST(Systeminfo, ImportSourceFromTheImportToolsSettings)
{
    const struct
    {
        const char* ini;
        const char* text;
        const char* verzeichnis;
    } faelle[] = {
        {"", "", ""},
        {"[ASA]\r\nUseASA=Y\r\n[DirImport]\r\nUseDirImport=N\r\nDir=/import\r\n", "ASA-Netzwerk", ""},
        {"[DirImport]\r\nUseDirImport=Y\r\nDir=/import\r\n", "Verzeichnisimport", "/import"},
        {"[ASA]\r\nUseASA=Y\r\n[DirImport]\r\nUseDirImport=Y\r\nDir=/import\r\n", "Verzeichnisimport, ASA-Netzwerk",
         "/import"},
        {"[ASA]\r\nUseASA=y\r\n[DirImport]\r\nUseDirImport=yes\r\n", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ini);
        TempProgramDir programm;
        programm.writeFile("tarvexim.Ini", f.ini);
        const Importquelle q = ImportquelleLesen(ini::IniFile(programm.filePath("tarvexim.Ini")));
        EXPECT_EQ(q.Text, QString::fromUtf8(f.text));
        EXPECT_EQ(q.Verzeichnis, QString::fromUtf8(f.verzeichnis));
    }
}

TEST(Systeminfo, ServicePageCarriesTheFirstFourPartsOfTheAUNumberEncoded)
{
    CodesDatenordner ordner;
    // Without an AU number the address is still complete, just with an empty parameter.
    EXPECT_EQ(ServicebereichAdresse(ordner.datenbank).toString(QUrl::FullyEncoded),
              "https://www.tarvex.de/servicebereich.aspx?aunr=");
    // The parts are joined without a separator, and the fifth, 01, is left out. The & must become
    // %26, otherwise it would end the parameter and cut the number short; the blank becomes %20.
    ausfuehren(ordner.datenbank, "INSERT INTO Firma (AUNummerBundesland, AUNummerHandwerkskammer, AUNummerKfzInnung, "
                                 "AUNummerBetrieb, AUNummerKennziffer) VALUES ('08', '1', '2&', '45 7', '01')");
    EXPECT_EQ(ServicebereichAdresse(ordner.datenbank).toString(QUrl::FullyEncoded),
              "https://www.tarvex.de/servicebereich.aspx?aunr=0812%2645%207");
}

} // namespace
