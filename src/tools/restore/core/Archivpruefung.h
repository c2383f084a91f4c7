#pragma once

#include "platform/zip/Entry.h"

#include <QList>
#include <QString>

// The two kinds of backup archive, told apart by the file name.
enum class Archivart { Daten, Dokumente };

// "TarvexDokumente*" (letter case ignored) is a documents archive, every other archive a data archive.
Archivart ArchivartErmitteln(const QString& Archivdatei);

// Files of the data folder that a restore never overwrites: the installed code tables.
bool GeschuetzteDatei(const QString& Dateiname);
// Ini files of a data archive go to the program folder.
bool IniDatei(const QString& Dateiname);
// The name under which an entry of a data archive is put in place: the data folder's own spelling of the files
// a backup writes there (the database "tarvex.db", the codes "codes.db", "version.dat"), other names as they are.
QString Zielname(const QString& Eintragsname);

// What a restore unpacks from an archive, after every entry was checked.
struct Archivplan
{
    QList<archive::Entry> Eintraege; // in archive order; without the protected files that exist
    qint64 Groesse = 0;              // unpacked, as declared
};

// Checks every entry of the archive before anything is written: only bare file names, no control
// characters, no links, nothing encrypted, no implausible sizes, no two names that differ only in letter case;
// a data archive holds only what a backup writes (the database files of the data folder, "version.dat" and at
// most IniDateienJeSicherung ini files) and must hold the database "tarvex.db". Names are compared ignoring letter case.
// Answers the German reason for refusing the archive, empty when the plan is filled.
// Zielordner is the folder the archive is restored into (protected files that exist there are left out).
QString ArchivPruefen(const QString& Archivdatei, const QList<archive::Entry>& Eintraege, Archivart Art,
                      const QString& Zielordner, Archivplan& Plan);
