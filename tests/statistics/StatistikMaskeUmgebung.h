/*
 * Gives tests of the statistics screen a main window over a database with known inspections. SetUp
 * fills the data and copies the report templates, oeffnen clicks through to the screen and waits
 * for its report, and zeilen turns the drawn page back into labelled rows of text. A test can
 * compare those rows with the lists that monate builds.
 */
#pragma once

#include "frame/HauptfensterTestUmgebung.h"

#include "statistics/Frm_BerichtMaengelstatistik.h"
#include "statistics/Frm_Maengelstatistik.h"
#include "statistics/Masken.h"

#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Document.h"
#include "platform/report/DrawCommand.h"
#include "platform/report/Viewer.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <map>

// The main window with the statistics registered, on a data folder with inspections of 2021, 2024 and
// 2026 (and a deleted one of 2023), the installation's report templates, and today 2026-03-10.
class StatistikMaskeTest : public HauptfensterTest
{
protected:
    // The base class has to run first, since the registration and the inserts below use fenster
    // and dm.
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        statistics::MaskenRegistrieren(*fenster, *dm);
        // QFile::copy doesn't create folders, so the target must exist before the templates are
        // copied.
        QDir(programm.path()).mkpath(QStringLiteral("Reports"));
        const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
        for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}))
            QFile::copy(vorlagen.filePath(datei), programm.filePath(QStringLiteral("Reports/") + datei));
        ausfuehren(QStringLiteral("UPDATE Firma SET Name = 'Autohaus Grün', Email = 'info@werkstatt.de', "
                                  "AUNummerBundesland = '08', AUNummerHandwerkskammer = '1', AUNummerKfzInnung = '23', "
                                  "AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"));
        pruefung("2021-05-05", "Otto ohne Kat/mit U-Kat", 1);
        pruefung("2023-04-04", "Otto ohne Kat/mit U-Kat", 1, 1);
        // With these, 2024 has six inspections: three in March, two in June, one of them failed,
        // and one in September.
        for (const char* tag : {"2024-03-01", "2024-03-02", "2024-03-03"})
            pruefung(tag, "Otto mit G-Kat", 1);
        pruefung("2024-06-10", "Diesel bis 3,5 t. zul.ges.Gew.", 1);
        pruefung("2024-06-11", "Diesel bis 3,5 t. zul.ges.Gew.", 0, 0, "MangelFunktionTruebungswert");
        pruefung("2024-09-20", "Kraftrad mit G-Kat", 1);
        pruefung("2026-02-01", "Otto mit G-Kat und OBD", 1);
    }

    void ausfuehren(const QString& sql)
    {
        db::Query q(dm->AUDaten, sql);
        q.ExecSQL();
    }

    // A passed inspection with a seal and no defect, or a failed one with the defect and without a seal.
    void pruefung(const char* datum, const char* art, int bestanden, int geloescht = 0, const char* mangel = nullptr)
    {
        const QDate tag = QDate::fromString(QLatin1String(datum), Qt::ISODate);
        // A column name can't be bound as a parameter, so the defect column is put into the text.
        // Both placeholders are filled together or left empty together, which keeps the numbers of
        // columns and values equal.
        db::Query q(dm->AUDaten,
                    QStringLiteral("INSERT INTO AUPruefung (PruefungDatum, PruefungJahr, PruefungMonat, FahrzeugArt, "
                                   "PruefungGeloescht, PruefungBestanden, PlaketteZugeteilt, MangelSicht, KeinMangel%1) "
                                   "VALUES (:Datum, :Jahr, :Monat, :Art, :Geloescht, :Bestanden, :Bestanden, 1, "
                                   ":Bestanden%2)")
                        .arg(mangel ? QStringLiteral(", \"%1\"").arg(QLatin1String(mangel)) : QString(),
                             mangel ? QStringLiteral(", 1") : QString()));
        q.ParamByName(QStringLiteral("Datum")).SetAsDate(tag);
        q.ParamByName(QStringLiteral("Jahr")).SetAsInteger(tag.year());
        q.ParamByName(QStringLiteral("Monat")).SetAsInteger(tag.month());
        q.ParamByName(QStringLiteral("Art")).SetAsString(QString::fromUtf8(art));
        q.ParamByName(QStringLiteral("Geloescht")).SetAsInteger(geloescht);
        // One value feeds three columns: passed, seal given and no defect.
        q.ParamByName(QStringLiteral("Bestanden")).SetAsInteger(bestanden);
        q.ExecSQL();
    }

    ini::IniFile tarvexIni() const { return ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))); }

    // Opens the statistics screen and waits for its first display.
    TFo_Maengelstatistik* oeffnen()
    {
        klicken("Statistik");
        auto* maske = qobject_cast<TFo_Maengelstatistik*>(fenster->AktuelleMaske.data());
        EXPECT_NE(maske, nullptr);
        // The check above only records the failure, so the function has to leave here itself.
        // Callers must expect a null pointer.
        if (!maske)
            return nullptr;
        // The inner screen may not exist at first, so it is tested before its viewer. After 30
        // seconds without a document a failure is recorded, but the screen is still returned.
        EXPECT_TRUE(QTest::qWaitFor([maske] { return maske->Statistik() && maske->Statistik()->ppViewer1->document(); }, 30000));
        return maske;
    }

    // The lines of the shown page: each row's label with the texts to its right.
    static std::map<QString, QStringList> zeilen(const report::Document& dokument)
    {
        // Texts belong to one row if their tops agree after rounding to a tenth: 49.98 and 50.02
        // both give 500. The inner map sorts each row from left to right.
        std::map<int, std::map<double, QString>> nachHoehe;
        for (const auto& befehl : dokument.page(0))
            if (const auto* text = dynamic_cast<const report::DrawText*>(befehl.get()))
                nachHoehe[qRound(text->rect().top() * 10)][text->rect().left()] = text->text();
        std::map<QString, QStringList> ergebnis;
        for (const auto& [hoehe, texte] : nachHoehe) {
            QStringList zeile;
            for (const auto& [links, text] : texte)
                zeile << text;
            // The leftmost text becomes the key. The list is copied only after takeFirst has
            // removed it, so the value holds just the texts to its right. If a label occurs twice,
            // the lower row wins.
            ergebnis[zeile.takeFirst()] = zeile;
        }
        return ergebnis;
    }

    // Builds twelve monthly values and their sum: {{3, 3}, {6, 2}} gives 3 in third place, 2 in
    // sixth, 0 elsewhere and 5 at the end. Months must lie between 1 and 12, because they serve as
    // an index.
    static QStringList monate(std::initializer_list<std::pair<int, int>> werte)
    {
        QStringList zeile(12, QStringLiteral("0"));
        int summe = 0;
        for (const auto& [monat, wert] : werte) {
            zeile[monat - 1] = QString::number(wert);
            summe += wert;
        }
        return zeile << QString::number(summe);
    }
};
