#pragma once

// Sample data of the import tool for its windows' tests and pictures.

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace beispiel {

// tarvexim.Ini with both import sources answered (no first-start question), the keys of [ASA] and further
// sections.
inline void importIni(const QString& programmordner, const QByteArray& weitere = {},
                      const QByteArray& asa = "UseASA=N\r\n")
{
    QFile f(QDir(programmordner).filePath(QStringLiteral("tarvexim.Ini")));
    f.open(QIODevice::WriteOnly);
    f.write("[DirImport]\r\nUseDirImport=N\r\n[ASA]\r\n" + asa + weitere);
}

// tarvexim.Ini as the main program leaves it on a new installation: the defaults without the first start's
// answers.
inline const QByteArray ImportIniOhneAntworten =
    "[XML-File]\r\nRenameAfterRead=BAK\r\n[Import]\r\nTimer=0\r\nShowAfterFileImport=VIEW\r\nShowAfterDirImport=VIEW\r\n"
    "ShowAfterASAImport=VIEW\r\nCompleteToTarvex=0\r\n[Tester]\r\nDatumformat=dmy\r\n";

// A trained responsible person, four import records waiting (one with an open diesel weight class) and their
// log rows, in one transaction.
inline void importdatensaetze(db::Database& db)
{
    db.ExecuteDirect(QStringLiteral(
        "BEGIN;"
        "INSERT INTO Personal (ID, Anrede, Name, Vorname, FunktionAUVP, SchulungNaechsteDatum, "
        "SchulungDieselBis75NaechsteD, SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD) VALUES "
        "(1, 'Herr', 'Müller', 'Jürgen', 1, '2027-12-31', '2027-12-31', '2027-12-31', '2027-12-31');"
        "INSERT INTO tarveximp (ID, Person, FahrzeugKennzeichen, FahrzeugIdentNr, SchluesselNrZu1, SchluesselNrZu2, "
        "SchluesselNrZu3, FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat, PlaketteZugeteilt, PlaketteJahr, "
        "MangelSicht, PruefungBestanden, Mangel01, Mangel02, Mangel10, MangelFunktionLambda, ImportDatum, ImportZeit) VALUES "
        "(1, 'Müller, Jürgen', 'S-AB 1234', 'WDB2030461A000001', '0434', '0588', 'AAB', 'Otto mit G-Kat und OBD', "
        "'2026-03-09', 2026, 3, 1, 2026, 1, 1, 0, 0, 1, 0, '2026-03-09', '10:15:00'),"
        "(2, 'Müller, Jürgen', 'S-XY 77', 'WVWZZZ1JZXW000001', '0600', '0603', 'ABC', "
        "'Diesel OBD (bitte zul. ges. Gew. wählen)', '2026-03-08', 2026, 3, 1, 2026, 1, 1, 0, 0, 1, NULL, "
        "'2026-03-08', '16:40:00'),"
        "(3, NULL, 'LB-K 5', 'ZDM1234567B000009', NULL, '7101', 'AAA', 'Kraftrad mit G-Kat', "
        "'2026-02-27', 2026, 2, 0, NULL, 1, 0, 0, NULL, NULL, 1, '2026-02-27', '08:05:00'),"
        "(4, 'Müller, Jürgen', 'ES-T 42', 'VF1BB05CF12345678', '0436', '3001', 'AAC', 'Otto mit G-Kat', "
        "'2025-11-14', 2025, 11, 1, 2025, 1, 1, 0, NULL, NULL, 0, '2025-11-14', '11:30:00');"
        "INSERT INTO LOGIM (EingangDatum, EingangZeit, EingangQuelle, TarvexImID, AUPruefungID, FahrzeugIdentNr, "
        "FahrzeugKennzeichen) SELECT ImportDatum, ImportZeit, 'V', ID, '0', FahrzeugIdentNr, FahrzeugKennzeichen "
        "FROM tarveximp;"
        "INSERT INTO LOGIM (EingangDatum, EingangZeit, EingangQuelle, TarvexImID, AusgangDatum, AusgangZeit, AusgangArt, "
        "AUPruefungID, FahrzeugIdentNr, FahrzeugKennzeichen) VALUES "
        "('2026-01-12', '09:00:00', 'A', 17, '2026-01-12', '09:30:00', 'A', '812', 'WDB1110001A000017', 'S-CD 5');"
        "INSERT INTO audpzuvp (name, personal_id) VALUES ('jmueller', 1);"
        "COMMIT;"));
}

} // namespace beispiel
