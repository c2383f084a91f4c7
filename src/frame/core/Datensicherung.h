#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ini {
class IniFile;
}

// The [Datensicherung] keys of tarvex.Ini that a backup run reads.
struct Sicherungseinstellungen
{
    QString Pfad;
    bool MitDatum = false;   // SicherungsdateiMitDatum "J", exactly
    bool Dokumente = false;  // Dokumente "J", letter case ignored
    bool Testen = true;      // TestFileOpen "Y" (the default), exactly
};

Sicherungseinstellungen SicherungseinstellungenLesen(const ini::IniFile& tarvexIni);

// "Tarvex_" and "TarvexDokumente_" archive names: the AU control number with dashes, the optional date part
// "_yyyy-mm-dd", then "_.zip". The number keeps what the company screen lets into it, the letters A to Z
// (either case), digits and dashes, and nothing else, so that a stored company value can never make the name
// reach into another folder.
QString DatenarchivName(const QString& AUNummer, bool MitDatum, const QDate& heute);
QString DokumentearchivName(const QString& AUNummer, bool MitDatum, const QDate& heute);

// Appends the names of the files (not folders) of Ordner whose names end, letter case ignored, with one of
// the texts of Endungen; every file when Endungen is empty. Sorted by name.
void DateienNachEndungAuflisten(const QString& Ordner, QStringList& Liste, const QStringList& Endungen = {});

// The ini files of the program folder that a data backup carries, with their folder, sorted by name. More than
// IniDateienJeSicherung, which a restore would refuse, fail the backup: false with the German reason.
bool IniDateienDerSicherung(const QString& Programmordner, QStringList& Dateien, QString& Fehler);

// [Datensicherung] Datum as a backup records it in tarvex.Ini: dd.mm.yyyy.
QString SicherungsdatumText(const QDate& Datum);

// Writes to Ziel a copy of the settings file Quelle that names Datum as the date of the last backup, so that
// the settings a backup carries are those of the backup they belong to. Throws db::Error.
void EinstellungenMitSicherungsdatum(const QString& Quelle, const QString& Ziel, const QDate& Datum);

// Whether a file can be created, written and deleted in the folder. The probe file has a name of its own,
// so a file the user keeps there is never touched.
bool SchreibzugriffPruefen(const QString& Ordner);

// Whether the folder lies on the same disk (file system) as the program folder.
bool AufDemProgrammdatentraeger(const QString& Ordner, const QString& Programmordner);

// Whether the file is a database of the engine (by its header).
bool IstDatenbankdatei(const QString& Datei);

// Writes a consistent copy of the database file Quelle to Ziel with the engine's online backup, read in one
// transaction, so other programs may go on writing. Throws db::Error.
void DatenbankSchnappschuss(const QString& Quelle, const QString& Ziel);
