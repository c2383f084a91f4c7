/*
 * Runs a restore from the opened archive to the replaced files. ArchivOeffnen comes first, because
 * it sets the reader and the archive's kind that Ausfuehren relies on. Ausfuehren takes exclusive
 * use of the data, and zuruecksichern then checks the entries and the free space, unpacks into a
 * staging folder and puts the files in place. Documents are moved one after another, data files go
 * through db::DataSwap. A failing step stores its text in m_fehlertext and answers false, which
 * stops the steps after it.
 */
#include "tools/restore/core/Ruecksicherung.h"

#include "tools/restore/core/Datentausch.h"
#include "tools/restore/core/Exklusivnutzung.h"
#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"
#include "platform/db/DataSwap.h"
#include "platform/zip/Reader.h"
#include "platform/zip/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

qint64 freierPlatzAufDemDatentraeger(const QString& ordner)
{
    // -1 stands for unknown, which platzPruefen lets pass.
    const QStorageInfo datentraeger(ordner);
    return datentraeger.isValid() ? datentraeger.bytesAvailable() : -1;
}

QString nichtBeschreibbar(const QString& ordner)
{
    return QStringLiteral("Im Ordner %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(ordner));
}

bool beschreibbar(const QString& ordner)
{
    // Creating a file is a surer test than reading permissions; QTemporaryFile deletes it again
    // when probe goes out of scope.
    QTemporaryFile probe(QDir(ordner).filePath(db::DataSwap::StagingPrefix + QStringLiteral("XXXXXX")));
    return probe.open();
}

} // namespace

bool HinweiseBestaetigt(const QString& Eingabe)
{
    // Exact match: "ok" or "OK " does not confirm.
    return Eingabe == QLatin1String("OK");
}

QString Sicherungsordner(const QString& Programmordner)
{
    const QString ordner =
        ini::IniFile(QDir(Programmordner).filePath(TarvexIniName.toString())).readString(u"Datensicherung", u"Pfad");
    // A path that is not set, or whose folder is not there at the moment, falls back to the home
    // folder.
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QDir::homePath();
}

Ruecksicherung::Ruecksicherung(QString Programmordner)
    : m_programmordner(std::move(Programmordner))
    , m_freierPlatz(freierPlatzAufDemDatentraeger)
{
}

Ruecksicherung::~Ruecksicherung() = default;

QString Ruecksicherung::Datenordner() const
{
    return QDir(m_programmordner).filePath(QStringLiteral("Daten"));
}

QString Ruecksicherung::Dokumenteordner() const
{
    return QDir(m_programmordner).filePath(QStringLiteral("Dokumente"));
}

bool Ruecksicherung::fehler(const QString& text)
{
    // Answers false so that callers can store the text and leave in one statement.
    m_fehlertext = text;
    return false;
}

bool Ruecksicherung::ArchivOeffnen(const QString& Archivdatei)
{
    m_fehlertext.clear();
    m_archiv = Archivdatei;
    // The kind decides the target folder, the names used in staging and the way the files are put
    // in place.
    m_art = ArchivartErmitteln(Archivdatei);
    m_reader = std::make_unique<archive::Reader>(Archivdatei);
    return m_reader->open() || fehler(m_reader->errorText());
}

Ruecksicherung::Ergebnis Ruecksicherung::Ausfuehren()
{
    m_fehlertext.clear();
    // Needed for a documents archive too, since the locks are taken on the data folder in either
    // case.
    if (!QFileInfo(Datenordner()).isDir())
        return Ergebnis::DatenordnerFehlt;
    // Lives until this method returns, so that the locks outlast the whole of zuruecksichern.
    Exklusivnutzung nutzung;
    switch (nutzung.Belegen(Datenordner())) {
    case Exklusivnutzung::Belegung::Gehalten:
        break;
    case Exklusivnutzung::Belegung::InBenutzung:
        return Ergebnis::DateienGeoeffnet;
    case Exklusivnutzung::Belegung::RuecksicherungLaeuft:
        return Ergebnis::RuecksicherungLaeuft;
    case Exklusivnutzung::Belegung::Fehler:
        fehler(nutzung.Fehlertext());
        return Ergebnis::Fehlgeschlagen;
    }
    return zuruecksichern(nutzung) ? Ergebnis::Erfolgreich : Ergebnis::Fehlgeschlagen;
}

bool Ruecksicherung::zuruecksichern(const Exklusivnutzung& nutzung)
{
    const QString ziel = m_art == Archivart::Daten ? Datenordner() : Dokumenteordner();
    Archivplan plan;
    // Runs before mkpath, so that a refused archive does not leave a new folder behind.
    const QString grund = ArchivPruefen(m_archiv, m_reader->entries(), m_art, ziel, plan);
    if (!grund.isEmpty())
        return fehler(grund);
    if (!QDir().mkpath(ziel))
        return fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel)));
    if (!platzPruefen(ziel, plan.Groesse))
        return false;
    // Staging folders are hidden in the target folder, so that moving out of them never crosses a disk.
    if (m_art == Archivart::Dokumente) {
        // Must stay in scope until dokumenteEinsetzen has moved the files out of it.
        const archive::WorkFolder staging(ziel, db::DataSwap::StagingPrefix);
        if (!staging.isValid())
            return fehler(nichtBeschreibbar(ziel));
        return auspacken(plan, staging.path()) && dokumenteEinsetzen(plan, staging.path());
    }
    db::DataSwap tausch(ziel);
    if (!tausch.isValid())
        return fehler(nichtBeschreibbar(ziel));
    // The && keeps the old data untouched when unpacking fails.
    return auspacken(plan, tausch.stagingPath()) && datenEinsetzen(plan, tausch, nutzung);
}

bool Ruecksicherung::platzPruefen(const QString& ordner, qint64 groesse)
{
    const qint64 frei = m_freierPlatz(ordner);
    if (frei >= 0 && frei < groesse) {
        // The need is rounded up and the free space down, so that the message cannot show two
        // equal numbers: 1.5 MB needed with 1.2 MB free reads as 2 and 1.
        constexpr qint64 MB = 1024 * 1024;
        return fehler(QStringLiteral("Auf dem Datenträger des Ordners %1 ist nicht genügend Speicherplatz frei: "
                                     "Die Rücksicherung braucht %2 MB, frei sind %3 MB.")
                          .arg(QDir::toNativeSeparators(ordner))
                          .arg((groesse + MB - 1) / MB)
                          .arg(frei / MB));
    }
    return true;
}

bool Ruecksicherung::auspacken(const Archivplan& plan, const QString& staging)
{
    qint64 fertig = 0;
    const auto melden = [this, &plan](qint64 bytes) {
        // The test for 0 avoids a division by zero when the plan is empty or holds only empty
        // files.
        if (m_fortschritt)
            m_fortschritt(plan.Groesse > 0 ? int(bytes * 100 / plan.Groesse) : 100);
    };
    for (const archive::Entry& e : plan.Eintraege) {
        // The reader reports percent of one entry, which is converted to percent of the plan: with
        // sizes 300 and 100, half of the second entry gives 350 of 400 bytes, shown as 87.
        m_reader->setProgressCallback([&](int prozent) { melden(fertig + e.size * prozent / 100); });
        // The reader is asked for the archive's own spelling, but data files are staged under
        // Zielname, where datenEinsetzen looks for them.
        const QString name = m_art == Archivart::Daten ? Zielname(e.name) : e.name;
        if (!m_reader->extract(e.name, QDir(staging).filePath(name)))
            return fehler(m_reader->errorText());
        fertig += e.size;
    }
    m_reader->setProgressCallback({});
    // Reports 100 at the end even if the plan has no entries.
    melden(plan.Groesse);
    return true;
}

bool Ruecksicherung::dokumenteEinsetzen(const Archivplan& plan, const QString& staging)
{
    QStringList dateien;
    for (const archive::Entry& e : plan.Eintraege)
        dateien << QDir(staging).filePath(e.name);
    const QString grund = DateienEinsetzen(dateien, Dokumenteordner());
    return grund.isEmpty() || fehler(grund);
}

bool Ruecksicherung::datenEinsetzen(const Archivplan& plan, db::DataSwap& tausch, const Exklusivnutzung& nutzung)
{
    // Kept out of both lists because it is added to the swap on its own. It is sure to be in the
    // plan, as ArchivPruefen refuses a data archive without it.
    const QString datenbank = QStringLiteral("tarvex.db");
    QStringList inDaten;
    QStringList inProgramm;
    for (const archive::Entry& e : plan.Eintraege) {
        const QString name = Zielname(e.name);
        if (name != datenbank)
            (IniDatei(name) ? inProgramm : inDaten) << name;
    }
    // Tested before the swap starts, so that a write-protected program folder does not stop it
    // halfway. Without ini files the folder need not be writable.
    if (!inProgramm.isEmpty() && !beschreibbar(m_programmordner))
        return fehler(QStringLiteral("Im Programmordner %1 kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(m_programmordner)));
    // Checked while the old database is still untouched, so that a bad backup changes nothing in
    // the data folder.
    QString grund = DatenbankPruefen(QDir(tausch.stagingPath()).filePath(datenbank));
    if (!grund.isEmpty())
        return fehler(grund);
    // Holds the old database's lock until this method returns, and so through carryOut.
    AlteDatenbank alte;
    grund = alte.Sperren(Datenordner());
    if (!grund.isEmpty())
        return fehler(grund);
    // A program started since the lock file was removed holds a lock of its own, which this one does not exclude.
    if (!nutzung.DateiGehalten())
        return fehler(QStringLiteral("Die Sperrdatei %1 der Daten wurde während der Rücksicherung entfernt oder "
                                     "ersetzt. Es wurde nichts zurückgesichert.\r\n\r\nBitte beenden Sie Tarvex und "
                                     "das Importmodul an allen Arbeitsplätzen und starten Sie die Rücksicherung dann "
                                     "noch einmal.")
                          .arg(QDir::toNativeSeparators(nutzung.Sperrdatei())));

    // The database first: the files that belong to it follow.
    tausch.add(datenbank, db::DataSwap::Folder::Data, datenbank);
    // Gives the spelling already used in the folder, so that a staged "version.dat" replaces an
    // existing "Version.dat" instead of landing beside it. The answers keep the order of inDaten,
    // which the shared index below relies on.
    const QStringList namenInDaten = NamenImOrdner(Datenordner(), inDaten);
    for (qsizetype i = 0; i < inDaten.size(); ++i)
        tausch.add(inDaten.at(i), db::DataSwap::Folder::Data, namenInDaten.at(i));
    // Ini files are matched against the program folder, since that is where they go.
    const QStringList namenImProgramm = NamenImOrdner(m_programmordner, inProgramm);
    for (qsizetype i = 0; i < inProgramm.size(); ++i)
        tausch.add(inProgramm.at(i), db::DataSwap::Folder::Program, namenImProgramm.at(i));
    grund = tausch.carryOut();
    return grund.isEmpty() || fehler(grund);
}
