/*
 * Fills a database with three devices, three documents and three persons, one INSERT statement per
 * table, run in order. The devices get fixed IDs because the documents refer to them by number, so
 * the function expects a database that has its tables but no devices 1 to 3 yet, and is meant to
 * run once.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

// A few devices with documents and a few persons with trainings, as a workshop keeps them; dates chosen for
// 10.03.2026, so that every colour shows.
inline void RegisterdatenEinfuegen(db::Database& datenbank)
{
    // Measured against 10.03.2026, device 1 has its calibration due in three weeks, device 2 is
    // overdue for maintenance since 28.02.2026, and device 3 has no calibration at all. Among the
    // persons, Meier is due on 30.04.2026, Schulz is overdue but has a confirmed date on
    // 20.03.2026, and Albrecht is covered until 2028. Moving today means moving these dates too.
    for (const char* sql : {
             "INSERT INTO Geraete (ID, Bezeichnung, Beschreibung, Anzahl, InventarNr, Wartung, WartungIntervall, "
             "WartungLetzteDatum, WartungNaechsteDatum, Eichung, EichungIntervall, EichungLetzteDatum, "
             "EichungGeplantDatum, EichungNaechsteDatum, EichungGeplantBestaetigt, WartungGeplantBestaetigt, id_art, "
             "au_geraet) VALUES "
             "(1, 'AMG 4000', 'Vierkanal-Abgastester mit Drucker', '1', 'INV-0815', 1, 6, '2026-01-15', '2026-07-31', "
             "1, 12, '2025-03-20', '2026-03-24', '2026-03-31', 0, 0, 1, 1), "
             "(2, 'Opazimeter D2', 'Trübungsmessung Diesel', '1', 'INV-0816', 1, 6, '2025-08-01', '2026-02-28', "
             "1, 12, '2025-09-10', NULL, '2026-09-30', 0, 0, 2, 1), "
             "(3, 'Drehzahl Multi', NULL, '2', 'INV-0901', 1, 12, '2025-11-02', '2026-11-30', 0, NULL, NULL, NULL, "
             "NULL, 0, 0, 3, 1)",
             "INSERT INTO dokumente (ID_Geraet, Dokument) VALUES (1, 'Eichschein 2025'), (1, 'Bedienungsanleitung'), "
             "(2, 'Wartungsprotokoll')",
             "INSERT INTO Personal (Anrede, Vorname, Name, FunktionAUB, FunktionAUFK, FunktionAUVP, "
             "SchulungLetzteDatum, SchulungNaechsteDatum, SchulungGeplantDatum, SchulungGeplantBestaetigung, "
             "SchulungDieselBis75LetzteD, SchulungDieselBis75NaechsteD, SchulungDieselBis75GeplantB, "
             "SchulungDieselUeber28LetzteD, SchulungDieselUeber28NaechsteD, SchulungDieselUeber28GeplantB, "
             "SchulungKradGeplantB) VALUES "
             "('Frau', 'Anna', 'Meier', 1, 0, 1, '2023-04-12', '2026-04-30', '2026-04-14', 0, '2024-05-06', "
             "'2027-05-31', 0, '2024-05-07', '2027-05-31', 0, 0), "
             "('Herr', 'Peter', 'Schulz', 1, 1, 0, '2023-02-08', '2026-02-28', '2026-03-20', 1, NULL, NULL, 0, "
             "NULL, NULL, 0, 0), "
             "('Herr', 'Jonas', 'Albrecht', 0, 1, 0, '2025-06-16', '2028-06-30', NULL, 0, NULL, NULL, 0, NULL, "
             "NULL, 0, 0)"})
        db::Query(datenbank, QString::fromUtf8(sql)).ExecSQL();
}
