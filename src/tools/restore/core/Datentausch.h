#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Checks a database unpacked into the staging folder before it may replace the data: it must be a database
// that passes the engine's integrity check and a data file of this program that its next start can bring up to
// date: the inspection records (AUPruefung) and every other table of the catalogue kept in the data file, each
// with its fields but those the upgrade adds. A hot journal beside it is rolled back first. Answers the German
// reason for refusing it, empty when it is sound.
QString DatenbankPruefen(const QString& Datei);

// The old database of the data folder, held under the engine's exclusive lock while the object lives, so that no
// program is writing it and no journal of it is hot: a hot journal is rolled back when the lock is taken, and then
// the journal files are removed. A damaged database is not held: it is what a restore replaces.
class AlteDatenbank
{
public:
    AlteDatenbank() = default;
    ~AlteDatenbank();
    AlteDatenbank(const AlteDatenbank&) = delete;
    AlteDatenbank& operator=(const AlteDatenbank&) = delete;

    // Answers the German reason when the old database is in use or a journal file cannot be removed.
    QString Sperren(const QString& Datenordner);

private:
    sqlite3* m_verbindung = nullptr;
};

// The name of the file in the folder whose name equals Dateiname ignoring letter case (Dateiname itself when it
// is there or none is).
QString NameImOrdner(const QString& Ordner, const QString& Dateiname);
// The same for each of the names, the folder listed once, so that each name costs the same however many there are.
QStringList NamenImOrdner(const QString& Ordner, const QStringList& Dateinamen);

// Moves the files into the folder, each replacing the file of the same name, letter case ignored, under that
// file's name, in one atomic step (a copy beside the target and a rename when the folder is on another file
// system). Answers the German reason of a failure, empty on success.
QString DateienEinsetzen(const QStringList& Dateien, const QString& Ordner);
