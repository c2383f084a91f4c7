// The main program's main window: as it starts, and with the reminders of a workshop's start page.
#include "screens/Gallery.h"

#include "apps/Tarvex2/Hauptfenster.h"
#include "frame/Frm_Startseite.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

// The start page with every subsystem's screens to open.
const gallery::Shot hauptfenster("Tarvex2", "TFo_Tarvex", [](gallery::Studio& studio) {
    TDM dm(studio.programFolder());
    dm.DataModuleCreate();
    const auto fenster = Hauptfenster(dm);
    studio.save(*fenster);
});

// A workshop whose data give something to remind of: the statistics not handed in, a training and the
// services of the tester due, few seals and stickers, imports waiting, no audit for a year and a deviation of
// the last one to check again, an old backup, motorcycle records while motorcycles are not managed.
const gallery::Shot startseite("Tarvex2", "TFo_Startseite", [](gallery::Studio& studio) {
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    const QString ordner = studio.newProgramFolder();
    QFile ini(ordner + QStringLiteral("tarvex.Ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[AbgabeMaengelstatistik]\r\n2025=N\r\n[Datensicherung]\r\nTage=7\r\nDatum=12.01.2026\r\n"
              "[Wiedervorlage]\r\nWarnungSiegelbestand=20\r\nWarnungLandessiegelbestand=10\r\n"
              "WarnungFeinstaubplakettenRot=-1\r\nWarnungFeinstaubplakettenGelb=5\r\nWarnungFeinstaubplakettenGruen=30\r\n"
              "[Fahrzeugtypen]\r\nKrad=N\r\n");
    ini.close();
    TDM dm(ordner);
    dm.DataModuleCreate();
    for (const char* sql : {
             "UPDATE Firma SET Name = 'Kfz-Meisterbetrieb Müller', Strasse = 'Industriestraße 12', PLZ = '70565', "
             "Ort = 'Stuttgart', AUNummerBundesland = '08', AUNummerHandwerkskammer = '1', AUNummerKfzInnung = '23', "
             "AUNummerBetrieb = '4567'",
             "INSERT INTO Personal (Anrede, Vorname, Name, FunktionAUVP, FunktionAUB, SchulungNaechsteDatum) VALUES "
             "('Herr', 'Klaus', 'Berger', 1, 1, '2026-04-30')",
             "INSERT INTO Geraete (Bezeichnung, au_geraet, Wartung, WartungIntervall, WartungNaechsteDatum, Eichung, "
             "EichungIntervall, EichungNaechsteDatum) VALUES ('AU-Tester', 1, 1, 12, '2026-02-28', 1, 24, '2026-05-31')",
             "INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr) VALUES ('NS', 'ZU', 12, 2026), ('RS', 'ZU', 1, NULL), "
             "('F3', 'ZU', 1, NULL), ('F4', 'ZU', 24, NULL)",
             "INSERT INTO tarveximp (FahrzeugArt) VALUES ('Otto mit G-Kat'), ('Otto mit G-Kat'), ('Kraftrad mit G-Kat')",
             "INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2025-02-20', 1)",
             "INSERT INTO AURevisionAntworten (RevisionID, NachpruefungDatum) SELECT MAX(ID), '2026-03-01' FROM AURevision",
             "INSERT INTO AUPruefung (FahrzeugArt, PruefungDatum) VALUES ('Kraftrad mit G-Kat', '2026-02-02')"})
        db::Query(dm.AUDaten, QString::fromUtf8(sql)).ExecSQL();
    const auto fenster = Hauptfenster(dm);
    QElapsedTimer uhr;
    uhr.start();
    while (fenster->Startseite->Tag() <= WiedervorlageLetzterSchritt && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    studio.save(*fenster, QStringLiteral("Erinnerungen"));
    Clock::zuruecksetzen();
});

} // namespace
