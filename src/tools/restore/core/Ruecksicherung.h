#pragma once

#include "tools/restore/core/Archivpruefung.h"
#include "platform/zip/Entry.h"

#include <QString>

#include <functional>
#include <memory>

namespace archive {
class Reader;
}
namespace db {
class DataSwap;
}
class Exklusivnutzung;

// Typing "OK" confirms that the user has read the notes (the editor turns letters to upper case).
bool HinweiseBestaetigt(const QString& Eingabe);

// Where the choice of an archive starts: the backup folder that tarvex.Ini names, when it exists; else the
// home folder.
QString Sicherungsordner(const QString& Programmordner);

// One restore of a backup archive into the folders beside the program: a data archive into "Daten" (its ini
// files into the program folder), a documents archive into "Dokumente". The whole archive is checked before
// anything is written; the files are unpacked into a staging folder inside the target folder and put in
// place only when all of them are there (and the database is sound). The files of a data archive are put in
// place as one (db::DataSwap): a restore ended by force at any moment leaves the old data or, once it has begun
// to put them in place, the new ones, finished by the next program that opens the data (or the next restore);
// its staging folder goes then too. The database file and every table of the data folder stay locked
// exclusively for the whole run: no program opens the data until the last file is in place.
class Ruecksicherung
{
public:
    enum class Ergebnis {
        Erfolgreich,
        DatenordnerFehlt, // nothing done
        DateienGeoeffnet,     // another program uses the database or a table; nothing done
        RuecksicherungLaeuft, // another restore replaces the data; nothing done
        Fehlgeschlagen        // Fehlertext() says why; nothing changed, unless the files were being put in place and
                              // one of them could not be (then the next to open the data finishes it)
    };
    // Bytes free for the caller on the disk of a folder; negative when unknown.
    using FreierPlatz = std::function<qint64(const QString& Ordner)>;

    explicit Ruecksicherung(QString Programmordner);
    ~Ruecksicherung();
    Ruecksicherung(const Ruecksicherung&) = delete;
    Ruecksicherung& operator=(const Ruecksicherung&) = delete;

    // Reads the archive's directory; false with Fehlertext() when it is no readable archive.
    bool ArchivOeffnen(const QString& Archivdatei);
    Archivart Art() const { return m_art; }

    // Percent of the unpacking, 0 to 100.
    void FortschrittMelden(archive::ProgressCallback Fortschritt) { m_fortschritt = std::move(Fortschritt); }
    // Replaces the look at the disk's free space.
    void FreienPlatzErmitteln(FreierPlatz Ermitteln) { m_freierPlatz = std::move(Ermitteln); }

    // After a successful ArchivOeffnen.
    Ergebnis Ausfuehren();
    const QString& Fehlertext() const { return m_fehlertext; }

    QString Datenordner() const;
    QString Dokumenteordner() const;

private:
    bool fehler(const QString& text);
    bool zuruecksichern(const Exklusivnutzung& nutzung);
    bool platzPruefen(const QString& ordner, qint64 groesse);
    bool auspacken(const Archivplan& plan, const QString& staging);
    bool dokumenteEinsetzen(const Archivplan& plan, const QString& staging);
    bool datenEinsetzen(const Archivplan& plan, db::DataSwap& tausch, const Exklusivnutzung& nutzung);

    QString m_programmordner;
    QString m_archiv;
    std::unique_ptr<archive::Reader> m_reader;
    Archivart m_art = Archivart::Daten;
    archive::ProgressCallback m_fortschritt;
    FreierPlatz m_freierPlatz;
    QString m_fehlertext;
};
