#pragma once

#include <QString>
#include <QStringView>

// The version list of the update server: one published version per line, each line optionally a release
// code of four digits (month and year of the release), then the version (digits and dots) and the size of
// the update program in bytes, separated by tabs or blanks.

struct Versionslisteneintrag
{
    QString Version; // empty when the list names no usable version
    qint64 Groesse = 0;
};

// The highest version of the list with the size of the first line that carries it. A line whose version is
// no version (VersionGueltig) or whose size does not fit a number is left out.
Versionslisteneintrag VersionslisteAuswerten(QStringView Liste);

// Digits separated by single dots, beginning and ending with a digit ("3.2.0.14"). Only such a text may
// become part of a file name.
bool VersionGueltig(QStringView Version);

// Compares two versions by their dot-separated numbers, so that 3.2.0.10 lies above 3.2.0.9; missing
// numbers count as 0 (3.2 equals 3.2.0). A part that is not a number counts by its leading digits.
// Answers below 0, 0 or above 0.
int VersionVergleichen(QStringView a, QStringView b);

// The installed version: the Codes version when it is at least 3.0, replaced by the first line of
// Daten/version.dat (trimmed) when that file has one; "2" for an empty or older Codes version.
QString InstallierteVersionErmitteln(const QString& CodesVersion, const QString& Programmverzeichnis);
