/*
 * Fills a temporary database with one company and 70 made-up inspection records and prints two
 * reports over January to March 2024 as PDF files. The reports take their templates from the
 * temporary program folder, so these are copied there before any report is loaded. The result is
 * meant to be looked at: the test makes no assertions about it.
 */
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/report/PrintJob.h"
#include "support/TempProgramDir.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
TEST(ZzTmp, Ausgabe)
{
    TempProgramDir programm; db::Database datenbank;
    // The clock is set for the whole process, so the last line of the test has to release it
    // again.
    Clock::setzeFest(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
    datenbank.Open(programm.datenPath());
    const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
    // The reports are given the temporary folder as their program path, so the installed templates
    // are copied into its Reports folder.
    for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}, QDir::Files)) {
        QFile quelle(vorlagen.filePath(datei)); quelle.open(QIODevice::ReadOnly);
        programm.writeFile(QStringLiteral("Reports/") + datei, quelle.readAll());
    }
    // Clears whatever company row the new database came with, so that the one inserted next is the
    // only one.
    db::Query(datenbank, "DELETE FROM Firma").ExecSQL();
    db::Query(datenbank, "INSERT INTO Firma (Name, Strasse, PLZ, Ort, AUNummerBundesland, AUNummerHandwerkskammer, AUNummerKfzInnung, AUNummerBetrieb, AUNummerKennziffer) VALUES ('Autohaus Brenner GmbH & Co. KG', 'Hauptstraße 7', '70565', 'Stuttgart', '08', '1', '23', '4567', '01')").ExecSQL();
    const char* arten[] = {"Otto ohne Kat/mit U-Kat","Otto mit G-Kat","Otto mit G-Kat und OBD","Diesel bis 3,5 t. zul.ges.Gew.","Diesel bis 3,5 t. zul.ges.Gew. mit OBD","Diesel über 3,5 t. zul.ges.Gew. mit OBD","Kraftrad ohne Kat/mit U-Kat","Kraftrad mit G-Kat"};
    for (int i = 0; i < 70; ++i) {
        db::Query q(datenbank, "INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, Person, FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat, MangelSicht, KeinMangel, PruefungBestanden, Mangel01, PlaketteZugeteilt, PlaketteJahr, MangelFunktionLeerlaufdrehzahl, Mangel03, MangelFunktionLambda, MangelFunktionTruebungswert) VALUES (:k, :v, :p, :a, :d, 2024, :m, 1, :kein, :b, :r, :s, :sj, :l, :m3, :la, :tr)");
        // Spreads the records over three months; days stop at 28 so that February is valid too.
        // For i = 31 this gives 4 February 2024.
        const QDate d(2024, 1 + i % 3, 1 + i % 28);
        // Every fourth record has defects. Of these, i = 0, 8, 16 fail and get no sticker, while i
        // = 4, 12, 20 pass, have Mangel01 set and get a sticker for 2024.
        const bool mangel = i % 4 == 0;
        q.ParamByName("k").SetValue(QStringLiteral("%1-%2 %3").arg(QStringList{"S","B","M","KA","LB"}[i%5]).arg(QStringList{"AB","XY","Q","TZ"}[i%4]).arg(1000 + i*37));
        // The running number is padded to six digits, which brings the identification number to
        // the usual 17 characters.
        q.ParamByName("v").SetValue(QStringLiteral("WVWZZZ1JZ3W%1").arg(i, 6, 10, QLatin1Char('0')));
        q.ParamByName("p").SetValue(QStringList{"Zander, Ute","Albers, Jan","Müller, Eva"}[i%3]);
        // Remainders 0 to 4 take one of the three petrol types, 5 to 7 the entry of that number: i
        // = 4 gives "Otto mit G-Kat", i = 6 the first motorcycle type.
        q.ParamByName("a").SetValue(QString::fromUtf8(arten[i % 8 < 5 ? (i%3) : i%8]));
        q.ParamByName("d").SetValue(d);
        q.ParamByName("m").SetValue(d.month());
        // An empty QVariant stores NULL, not 0.
        q.ParamByName("kein").SetValue(mangel ? QVariant() : QVariant(1));
        q.ParamByName("b").SetValue(mangel && i % 8 == 0 ? 0 : 1);
        q.ParamByName("r").SetValue(mangel && i % 8 != 0 ? 1 : 0);
        q.ParamByName("s").SetValue(mangel && i % 8 == 0 ? QVariant() : QVariant(1));
        q.ParamByName("sj").SetValue(mangel && i % 8 == 0 ? QVariant() : QVariant(2024));
        q.ParamByName("l").SetValue(mangel ? 1 : 0);
        q.ParamByName("m3").SetValue(mangel ? 1 : 0);
        q.ParamByName("la").SetValue(mangel ? 1 : 0);
        q.ParamByName("tr").SetValue(mangel ? 1 : 0);
        q.ExecSQL();
    }
    {
    // The block ends the first report and its print job before the second report is set up.
    TBericht_Pruefnachweiblaetter b(datenbank, programm.path());
    b.ZeitraumSetzen({2024, 1, 2024, 3});
    b.ppReport1.loadTemplate();
    // The PDF is written outside the temporary program folder and so does not depend on how long
    // that folder lasts.
    report::PrintJob j; j.add(b.ppReport1.generate()); j.writePdf("/tmp/i20/blaetter.pdf");
    }
    TBericht_Pruefungsuebersicht u(datenbank, programm.path());
    u.ZeitraumSetzen({2024, 1, 2024, 3}, "Kennzeichen");
    u.ppReport1.loadTemplate();
    report::PrintJob j; j.add(u.ppReport1.generate()); j.writePdf("/tmp/i20/uebersicht.pdf");
    Clock::zuruecksetzen();
}
