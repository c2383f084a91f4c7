/*
 * Works off a queue of paths one at a time and takes the result files found there through reading,
 * checksum, parsing, mapping, storing, disposal and, where the options allow it, immediate
 * hand-over. Control runs from the queue loop through the folder scan down to the single file; one
 * Suchlauf carries the state of a scan, while counts and the last ID gather in one result for the
 * whole call. A record is stored before its file is disposed of, and handed over only after that
 * disposal succeeded. Window messages are processed between files, so a new path can arrive in the
 * middle of a run and is then queued.
 */
#include "import/core/ImportEngine.h"

#include "import/core/AutomatischeUebergabe.h"
#include "import/core/ImportFehler.h"
#include "import/core/ImportFenster.h"
#include "import/core/Uebergabe.h"
#include "import/core/XmlImport.h"
#include "records/core/AUPruefungFelder.h"

#include "platform/core/RegularFile.h"
#include "platform/db/Query.h"
#include "platform/xml/Document.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace im {
namespace {

// Must stay lower case: a single file's name is lowered before it is compared with this.
const QString ExitMarke = QStringLiteral("exit.aui");
const QString Nicht = QStringLiteral("NOTHING");
const QString Ok = QStringLiteral("\t=> ok");
const QString NichtErfolgreich = QStringLiteral("\t=> *** F ***  nicht erfolgreich");
const QString NichtMehrVorhanden = QStringLiteral("\t=> Datei nicht mehr vorhanden");

// The whole file, nothing when it is gone (taken by another program or workstation since the folder was
// listed); ImportFehler when it cannot be read or is too large to be a result file.
std::optional<QByteArray> dateiLesen(const QString& pfad)
{
    // A pipe or device in the folder is never waited for nor read.
    tarvex::FileContent datei = tarvex::readRegularFile(pfad, xml::Document::maxSize);
    // A missing file is an ordinary outcome and gives nullopt, while the other faults throw, so
    // that the caller files them as faulty.
    switch (datei.fault) {
    case tarvex::FileFault::None:
        return std::move(datei.data);
    case tarvex::FileFault::Missing:
        return std::nullopt;
    case tarvex::FileFault::TooLarge:
        throw ImportFehler(QStringLiteral("Die Datei ist größer als %1 Bytes").arg(xml::Document::maxSize));
    case tarvex::FileFault::NotAFile:
    case tarvex::FileFault::Unreadable:
        break;
    }
    throw ImportFehler(QStringLiteral("Die Datei kann nicht gelesen werden: ") + datei.reason);
}

// Taken over the raw bytes, so the same content under another file name gives the same 64 hex
// digits. Another algorithm or notation would no longer match the sums already stored.
QString pruefsumme(const QByteArray& inhalt)
{
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}

// The name without its last three characters (the extension) and the new extension.
QString umbenannt(const QString& name, const QString& endung)
{
    // The dot stays because only three characters go: "a.xml" becomes "a." and then "a.BAK".
    return name.left(name.size() - 3) + endung;
}

// The first free name of a.BAK, a-1.BAK, a-2.BAK ... in the folder.
QString freierBakName(const QDir& ordner, const QString& name)
{
    const QString bak = umbenannt(name, QStringLiteral("BAK"));
    if (!QFileInfo::exists(ordner.filePath(bak)))
        return bak;
    // Four characters go here, the dot included: "a.BAK" gives the stem "a", and the first
    // candidate is "a-1.BAK".
    const QString stamm = bak.left(bak.size() - 4);
    for (int k = 1;; ++k) {
        const QString kandidat = QStringLiteral("%1-%2.BAK").arg(stamm).arg(k);
        if (!QFileInfo::exists(ordner.filePath(kandidat)))
            return kandidat;
    }
}

} // namespace

// An empty callback is replaced by one that does nothing, because calling an empty std::function
// would throw. The database and the window are held by reference and must outlive the engine.
ImportEngine::ImportEngine(db::Database& db, ImportFenster& fenster, ImportOptionen optionen, Protokoll protokoll)
    : m_db(db)
    , m_fenster(fenster)
    , m_optionen(std::move(optionen))
    , m_protokoll(protokoll ? std::move(protokoll) : [](const QString&, bool) {})
    , m_zuordnung(db)
    , m_speicher(db)
{
}

void ImportEngine::protokollieren(const QString& text, bool neueZeile)
{
    m_protokoll(text, neueZeile);
}

ImportErgebnis ImportEngine::PfadImportieren(const QString& Pfad, bool VonAsanetwork)
{
    m_warteschlange.push_back({Pfad, VonAsanetwork});
    ImportErgebnis ergebnis;
    // True when the call comes from within a running import, by way of the message processing. The
    // path is already queued, and the outer loop picks it up; its counts go into the outer call's
    // result.
    if (m_laeuft) {
        ergebnis.Eingereiht = true;
        return ergebnis;
    }
    m_laeuft = true;
    // Resets the flag on an exception too; otherwise later calls would only queue their paths and
    // import nothing.
    const auto ende = qScopeGuard([this] { m_laeuft = false; });
    while (!m_warteschlange.empty()) {
        // Copied, since pop_front destroys the element while the scan still needs it.
        const Auftrag auftrag = m_warteschlange.front();
        m_warteschlange.pop_front();
        if (!Durchsuchen(auftrag, ergebnis)) {
            // The tool is ending, so paths still waiting are not started.
            m_warteschlange.clear();
            break;
        }
    }
    return ergebnis;
}

bool ImportEngine::Durchsuchen(const Auftrag& auftrag, ImportErgebnis& ergebnis)
{
    m_fenster.NachrichtenVerarbeiten();
    const QString status = m_fenster.Statustext();
    // Restores the status line on each way out, exceptions included.
    const auto statusZurueck = qScopeGuard([&] { m_fenster.StatustextSetzen(status); });
    m_zuordnung.SuchtexteLaden();
    protokollieren(QStringLiteral("Parameter: ") + auftrag.pfad);

    Suchlauf lauf;
    lauf.vonAsanetwork = auftrag.vonAsanetwork;
    QString exitMarke;
    const QFileInfo info(auftrag.pfad);
    if (info.isDir()) {
        lauf.anzeige = m_optionen.Einstellungen.ShowAfterDirImport;
        lauf.quelle = Importspeicher::Verzeichnis;
        protokollieren(QStringLiteral(" => Verzeichnis"), false);
        protokollieren(QStringLiteral("Suche XML-Dateien..."));
        const QDir ordner(info.absoluteFilePath());
        const QDir::Filters dateien = QDir::Files | QDir::Hidden | QDir::System;
        // The marker is looked up before the files but acted on after them, so the results lying
        // in the folder are imported before the tool ends. Name filters ignore letter case here,
        // so "EXIT.AUI" is found as well.
        const QStringList marken = ordner.entryList({ExitMarke}, dateien);
        if (!marken.isEmpty())
            exitMarke = ordner.filePath(marken.first());
        for (const QString& muster : {QStringLiteral("*.XML"), QStringLiteral("*.AWN")}) {
            // The list is fixed when the loop starts: files of this pattern that arrive during the
            // loop wait for a later scan. The AWN files are listed only after the XML files are
            // done.
            for (const QString& name : ordner.entryList({muster}, dateien, QDir::Name | QDir::IgnoreCase)) {
                DateiAufnehmen(ordner.filePath(name), lauf, ergebnis);
                if (lauf.abgebrochen)
                    return true;
            }
        }
    } else if (info.isFile()) {
        protokollieren(QStringLiteral("\t=> Datei gefunden"));
        lauf.anzeige = m_optionen.Einstellungen.ShowAfterFileImport;
        lauf.quelle = Importspeicher::Einzeldatei;
        protokollieren(QStringLiteral("\t=> Datei"));
        // The marker only asks the tool to end; it holds no result.
        if (info.fileName().toLower() == ExitMarke)
            exitMarke = info.absoluteFilePath();
        else
            DateiAufnehmen(info.absoluteFilePath(), lauf, ergebnis);
        if (lauf.abgebrochen)
            return true;
    }
    ergebnis.Anzeige = lauf.anzeige;

    // While a record is being edited the marker is left in place, so a later scan can still find
    // it. A scan broken off over a file that could not be disposed of returns earlier and leaves
    // it too.
    if (exitMarke.isEmpty() || m_fenster.DatensatzInBearbeitung())
        return true;
    protokollieren(QStringLiteral("Importiere Datei: ") + exitMarke + QStringLiteral(" => Beende Importmodul"));
    // Removed before the tool ends, as a marker left behind would end it again at the next scan.
    QFile::remove(exitMarke);
    m_fenster.ProgrammBeenden();
    return false;
}

void ImportEngine::DateiAufnehmen(const QString& datei, Suchlauf& lauf, ImportErgebnis& ergebnis)
{
    m_fenster.NachrichtenVerarbeiten();
    // The window comes forward once per path, before its first file, and not at all when nothing
    // is to be shown afterwards.
    if (lauf.ersteDatei && lauf.anzeige != Nicht)
        m_fenster.InDenVordergrund();
    lauf.ersteDatei = false;
    DateiImportieren(datei, lauf, ergebnis);
    ++lauf.nummer;
    m_fenster.NachrichtenVerarbeiten();
}

// Has four outcomes: the file is gone and skipped, its record was stored before, it is faulty and
// set aside, or a new record is stored and then waits or is handed over.
void ImportEngine::DateiImportieren(const QString& datei, Suchlauf& lauf, ImportErgebnis& ergebnis)
{
    const QString meldung = QStringLiteral("Importiere Datei: ") + datei;
    protokollieren(meldung);
    m_fenster.StatustextSetzen(meldung);

    // Declared outside the try block so that the error path can still log the bytes when parsing
    // fails; they stay empty when reading itself failed.
    QByteArray inhalt;
    std::optional<Zuordnung> zuordnung;
    qint64 id = 0;
    try {
        std::optional<QByteArray> gelesen = dateiLesen(datei);
        if (!gelesen) {
            protokollieren(NichtMehrVorhanden);
            return;
        }
        inhalt = std::move(*gelesen);
        const QString summe = pruefsumme(inhalt);
        // Checked before parsing, so a file left over from an interrupted run is only counted and
        // disposed of.
        if (const std::optional<qint64> gespeichert = m_speicher.GespeichertAus(summe)) {
            BereitsGespeichert(datei, *gespeichert, lauf, ergebnis);
            return;
        }
        TXmlImport leser(m_optionen.Einstellungen.Datumformat, [this](const QString& text) {
            m_fenster.StatustextSetzen(text);
        });
        bool nachbesserung = false;
        const int geladen = leser.Laden(inhalt, datei, lauf.nummer, nachbesserung);
        // Result 2 is accepted from a folder or single file but counts as invalid when the path
        // came from asanetwork.
        if (geladen == 1 || (geladen == 2 && !lauf.vonAsanetwork)) {
            zuordnung = m_zuordnung.Zuordnen(leser, nachbesserung);
            m_fenster.StatustextSetzen(QStringLiteral("Übertrage Prüfung zu Tarvex:  ")
                                       + zuordnung->Zeile.text(Feld::FahrzeugKennzeichen));
            const Importspeicher::Gespeichert gespeichert = m_speicher.Speichern(
                zuordnung->Zeile, lauf.quelle, m_optionen.XMLDateiAufbewahren ? inhalt : QByteArray(), summe);
            // The store reports a record that was there already, although the check above found
            // none, as when another workstation stored the same file in between.
            if (gespeichert.vorher) {
                BereitsGespeichert(datei, gespeichert.ID, lauf, ergebnis);
                return;
            }
            id = gespeichert.ID;
        } else {
            protokollieren(QStringLiteral("\t*** F *** Ungültige Datei"));
        }
    } catch (const ImportFehler& e) {
        protokollieren(QStringLiteral("\t*** F *** ") + e.message());
        // The mapping may already be set when storing throws; without the reset the file would
        // pass as stored, with ID 0.
        zuordnung.reset();
    }
    if (!zuordnung) {
        FehlerhafteDateiAblegen(datei, inhalt, lauf);
        return;
    }
    // If disposal fails, the scan stops and the record is counted as waiting, without trying the
    // automatic hand-over.
    if (!Entsorgen(datei, lauf)) {
        lauf.abgebrochen = true;
    } else if (AutomatischUebergeben(m_db, *zuordnung, m_optionen, m_protokoll)) {
        // Returns without counting, as Wartend covers only records that were not handed over.
        Uebergeben(id);
        return;
    }
    ++ergebnis.Wartend;
    ergebnis.LetzteID = id;
}

void ImportEngine::BereitsGespeichert(const QString& datei, qint64 id, Suchlauf& lauf, ImportErgebnis& ergebnis)
{
    protokollieren(QStringLiteral("\t=> bereits als Importdatensatz %1 gespeichert").arg(id));
    ++ergebnis.Wartend;
    ergebnis.LetzteID = id;
    lauf.abgebrochen = !Entsorgen(datei, lauf);
}

void ImportEngine::FehlerhafteDateiAblegen(const QString& datei, const QByteArray& inhalt, const Suchlauf& lauf)
{
    const QFileInfo info(datei);
    const QDir ordner = info.absoluteDir();
    const QString neuerName = umbenannt(info.fileName(), QStringLiteral("err"));
    const QString ziel = ordner.filePath(neuerName);
    // QFile::rename does not overwrite, so an older file of that name has to go first.
    if (QFileInfo::exists(ziel)) {
        protokollieren(QStringLiteral("Datei ") + neuerName + QStringLiteral(" Schon vorhanden => Datei wird gelöscht"));
        protokollieren(QFile::remove(ziel) ? Ok : NichtErfolgreich, false);
    }
    protokollieren(QStringLiteral("Datei wird in ") + neuerName + QStringLiteral(" umbenannt"));
    m_speicher.FehlerProtokollieren(lauf.quelle, inhalt);
    // A failed rename is only logged and does not stop the scan, unlike a failed disposal of a
    // stored file.
    protokollieren(QFile::rename(datei, ziel) ? Ok : NichtErfolgreich, false);
}

// Answers true when the scan may go on, which includes a file that has vanished meanwhile; false
// only when the file is still there after a failed attempt, and then a warning has been shown.
bool ImportEngine::Entsorgen(const QString& datei, const Suchlauf& lauf)
{
    const QFileInfo info(datei);
    const QString art = m_optionen.Einstellungen.RenameAfterRead;
    const auto abschluss = [&](bool erledigt, const QString& textKurz) {
        if (erledigt) {
            protokollieren(Ok, false);
            return true;
        }
        // Gone since it was read: another workstation took it, after storing its record or finding this one
        // in the store. Its result is there once; the scan goes on.
        if (!QFile::exists(datei)) {
            protokollieren(NichtMehrVorhanden, false);
            return true;
        }
        protokollieren(NichtErfolgreich, false);
        m_fenster.Warnung(Dialogtext(textKurz));
        return false;
    };
    // Files from asanetwork are deleted whatever the setting says. The comparison is
    // case-sensitive.
    if (art == u"DELETE" || lauf.vonAsanetwork) {
        protokollieren(QStringLiteral("Datei wird gelöscht"));
        return abschluss(QFile::remove(datei), QStringLiteral("DeleteFailed"));
    }
    if (art == u"BAK") {
        const QString neuerName = freierBakName(info.absoluteDir(), info.fileName());
        protokollieren(QStringLiteral("Datei wird in ") + neuerName + QStringLiteral(" umbenannt"));
        return abschluss(QFile::rename(datei, info.absoluteDir().filePath(neuerName)), QStringLiteral("RenameFailed"));
    }
    // With an unknown setting the file stays where it is and the scan continues.
    protokollieren(QStringLiteral("Ungültiger Wert für Parameter [RenameAfterRead]"));
    return true;
}

void ImportEngine::Uebergeben(qint64 id)
{
    // The hand-over works from the row as stored, read back by its ID, not from the mapping in
    // memory.
    db::Query datensatz(m_db, QStringLiteral("SELECT * FROM tarveximp WHERE ID = :ID"));
    datensatz.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    datensatz.Open();
    PruefungUebergeben(m_db, datensatz, id, true, m_optionen.Siegel);
}

// The warning of the single CODESIM row "Dialog" with that TextKurz.
QString ImportEngine::Dialogtext(const QString& textKurz)
{
    db::Query q(m_db, QStringLiteral("SELECT WertTextMemo FROM CODESIM WHERE Typ = 'Dialog' AND TextKurz = :Kurz"));
    q.ParamByName(QStringLiteral("Kurz")).SetAsString(textKurz);
    q.Open();
    // No row and several rows are treated alike: the text returned then names the key that was
    // looked up.
    if (q.RecordCount() == 1)
        return q.Fields(0).AsString();
    return QStringLiteral("Wert in codesim Typ=\"Dialog\" und TextKurz=\"") + textKurz
           + QStringLiteral(" nicht gefunden\"");
}

} // namespace im
