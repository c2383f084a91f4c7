/*
 * Runs one backup with all its questions and messages. A Sicherung object carries the state of the
 * run: ordnerUndEinstellungen finds the folder and the options, datenarchiv and dokumentearchiv
 * then use them, so it has to run first. DatenbestandSichern drives these steps, turns exceptions
 * into the general failure message and reopens the data sets that were open before. Pfad and
 * Zipname are references, through which the caller gets the folder and the archive name.
 */
#include "frame/backup/DatenbestandSichern.h"

#include "common/Dateiutilities.h"
#include "common/Programmkontext.h"
#include "frame/backup/Zippen.h"
#include "frame/core/DataFirma.h"
#include "frame/core/DataSicherung.h"
#include "frame/core/DataTabellen.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/AskOverwrite.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <sqlite3.h>

#include <exception>
#include <memory>

namespace {

// The general message: fehlgeschlagen shows it for exceptions, for a refused exclusive-use test
// and when the data archive cannot be zipped.
const QString FehlgeschlagenText =
    QStringLiteral("Datensicherung fehlgeschlagen.\r\nStellen Sie bitte sicher, daß kein weiterer\r\n"
                   "Benutzer das Programm oder das Importmodul geöffnet hat, \r\nder Datenträger nicht defekt ist "
                   "und über genügend \r\nfreien Speicherplatz verfügt.");

const QString KeinZugriffText = QStringLiteral(
    "Der Export konnte nicht ordnungsgemäß durchgeführt werden, \r\nda der Zugriff verweigert wurde.\r\n\r\n"
    "Falls Sie versucht haben, auf einen CD-Brenner zu\r\nexportieren/sichern, sollten Sie dies zunächst auf die "
    "Festplatte\r\nversuchen und diese Dateien mit der Software Ihres Brenners\r\nauf eine CD-ROM oder ggf. DVD "
    "kopieren.\r\n\r\nFalls Sie versucht haben, auf einen Server zu\r\nexportieren/sichern, stellen Sie bitte "
    "sicher,\r\nob Sie dazu die nötigen Schreibrechte besitzen.\r\n\r\nFalls Sie versucht haben auf eine Diskette "
    "oder USB-Stick zu\r\nsichern, stellen Sie bitte sicher, daß der \r\nSchreibschutz deaktiviert ist.");

// A white window asking the user to wait while it exists; none when ohne is set.
std::unique_ptr<QMessageBox> wartefenster(const QString& text, bool ohne)
{
    if (ohne)
        return nullptr;
    auto fenster = MeldungsfensterErzeugen(text, MeldungsArt::Information);
    QPalette weiss = fenster->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    fenster->setPalette(weiss);
    // Painted at once, because the caller goes straight on to the zipping.
    ui::showAndPaint(*fenster);
    return fenster;
}

bool dokumenteVorhanden(const QDir& dokumente)
{
    // Only files directly in the folder count, hidden and system files included. A folder that
    // holds nothing but subfolders is taken as empty.
    return !dokumente.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

// Step by step as the user sees it; every early "false" has shown its own message or none.
class Sicherung
{
public:
    Sicherung(db::Database& AUDaten, const Programmkontext& Programm, QString& Pfad, QString& Zipname,
              const QDate& Sicherungsdatum)
        : m_daten(AUDaten)
        , m_programm(Programm)
        , m_pfad(Pfad)
        , m_zipname(Zipname)
        , m_sicherungsdatum(Sicherungsdatum)
        , m_ohneWarten(!Pfad.isEmpty())
    {
    }

    // True means go on. Without an ini file the member defaults apply: no date in the names,
    // exclusive-use test on.
    bool ordnerUndEinstellungen()
    {
        const QString iniDatei = QDir(m_programm.Programmverzeichnis).filePath(TarvexIniName.toString());
        // An empty path stays empty, because the test below takes it as "no folder given".
        m_ordner = m_pfad.isEmpty() ? m_pfad : MitSchraegstrich(m_pfad);
        if (!QFileInfo(iniDatei).isFile())
            return true;
        const Sicherungseinstellungen e = SicherungseinstellungenLesen(ini::IniFile(iniDatei));
        // A given folder wins over the one in the ini file, and the user is asked only when both
        // are empty. If no folder is chosen, the run ends without a further message.
        if (m_ordner.isEmpty()) {
            m_ordner = e.Pfad;
            if (m_ordner.isEmpty()
                && !VerzeichnisAuswaehlen(QStringLiteral("Sicherungspfad auswählen"), QStringLiteral("Desktop"), m_ordner))
                return false;
            m_ordner = MitSchraegstrich(m_ordner);
        }
        // These two come from the ini file even when the caller gave the folder.
        m_mitDatum = e.MitDatum;
        m_testen = e.Testen;
        return true;
    }

    // All checks and questions come before the zipping. The one TFo_Zippen object collects what
    // they decide, the backup date and the leave to replace an archive, and then does the zipping.
    bool datenarchiv(bool MitTest)
    {
        // Here true means that the test failed, the reverse of the other calls in this method.
        if (MitTest && TabellenExklusivPruefen(m_daten, m_testen))
            return fehlgeschlagen();

        const ui::WaitCursor sanduhr;
        // Writes straight into the caller's Zipname, so the name is set even if a later check ends
        // the run.
        m_zipname = DatenarchivName(AUNummerErmitteln(m_daten, true), m_mitDatum, Clock::heute());
        TFo_Zippen zippen(m_programm.Programmverzeichnis);
        zippen.SicherungsdatumVermerken(m_sicherungsdatum);
        if (!SicherungspfadMeldung(m_ordner, m_programm.SicherungBeimBeenden))
            return false;
        if (!SchreibzugriffPruefen(m_ordner)) {
            MeldungAnzeigen(KeinZugriffText, MeldungsArt::Warnung, Schaltflaeche::Ok);
            return false;
        }
        if (!ueberschreibenErlaubt(zippen))
            return false;

        QStringList liste = Datenbankdateien(m_daten);
        liste << QStringLiteral("version.dat");
        // The window stays as long as this pointer lives, that is until the method returns; with a
        // folder given by the caller it is null.
        const auto warten = wartefenster(
            QStringLiteral("Sicherungssatz 'Tarvex Daten' wird erstellt.\r\n\r\nBitte warten..."), m_ohneWarten);
        if (!zippen.DateienZippen(m_daten.Directory(), m_ordner, liste, true, {}, m_zipname))
            return fehlgeschlagen();
        return true;
    }

    bool dokumentearchiv()
    {
        const QDir dokumente(QDir(m_programm.Programmverzeichnis).filePath(QStringLiteral("Dokumente")));
        // Nothing to back up counts as success, so the data archive alone makes a good result.
        if (!dokumente.exists() || !dokumenteVorhanden(dokumente))
            return true;
        TFo_Zippen zippen(m_programm.Programmverzeichnis);
        const ui::WaitCursor sanduhr;
        // Kept in a local variable, so that Zipname goes on naming the data archive.
        const QString name = DokumentearchivName(AUNummerErmitteln(m_daten, true), m_mitDatum, Clock::heute());
        const auto warten = wartefenster(
            QStringLiteral("Sicherungssatz 'Tarvex Dokumente' wird erstellt.\r\n\r\nBitte warten..."), m_ohneWarten);
        return zippen.DateienZippen(dokumente.path(), m_ordner, {}, false, {}, name);
    }

    // The answer is always false, so a caller can show the message and pass on the failure in one
    // statement.
    bool fehlgeschlagen()
    {
        MeldungAnzeigen(FehlgeschlagenText, MeldungsArt::Information, Schaltflaeche::Ok);
        return false;
    }

    const QString& ordner() const { return m_ordner; }

private:
    bool ueberschreibenErlaubt(TFo_Zippen& zippen)
    {
        // Folder and name are simply joined, which relies on the trailing slash that
        // ordnerUndEinstellungen adds.
        if (!QFileInfo::exists(m_ordner + m_zipname))
            return true;
        if (!ui::askOverwrite(m_ordner + m_zipname, MeldungsArt::Warnung))
            return false;
        zippen.ArchivErsetzen();
        return true;
    }

    db::Database& m_daten;
    const Programmkontext& m_programm;
    QString& m_pfad;
    QString& m_zipname;
    const QDate m_sicherungsdatum;
    // Settled from the caller's Pfad at construction, before a folder from the ini file or the
    // dialog comes into play.
    const bool m_ohneWarten;
    QString m_ordner;
    bool m_mitDatum = false;
    bool m_testen = true;
};

} // namespace

bool DatenbestandSichern(db::Database& AUDaten, const Programmkontext& Programm, QString& Pfad, bool MitDokumente,
                         QString& Zipname, bool MitTest, const QDate& Sicherungsdatum)
{
    Sicherung sicherung(AUDaten, Programm, Pfad, Zipname, Sicherungsdatum);
    try {
        // A failure in this step returns before any data set is touched and leaves the caller's
        // Pfad as it was.
        if (!sicherung.ordnerUndEinstellungen())
            return false;
    } catch (const std::exception&) {
        return sicherung.fehlgeschlagen();
    }

    // The exclusive-use test closes every data set; the screens get theirs back afterwards.
    QList<db::DataSet*> offen;
    for (db::DataSet* ds : AUDaten.DataSets()) {
        // Only active sets are noted, so those that were closed before stay closed afterwards.
        if (ds->Active())
            offen << ds;
    }
    bool ok = false;
    try {
        ok = sicherung.datenarchiv(MitTest);
        // The documents follow only after a good data archive; ok then holds the result of the
        // last step that ran.
        if (ok && MitDokumente)
            ok = sicherung.dokumentearchiv();
    } catch (const std::exception&) {
        ok = sicherung.fehlgeschlagen();
    }
    // Runs after success and failure alike. Each set has its own try, so one that cannot be opened
    // does not keep the rest closed.
    for (db::DataSet* ds : std::as_const(offen)) {
        try {
            ds->Open();
        } catch (const std::exception&) {
            // A set that stays closed turns a good backup into a failed one. The message comes
            // once at most: if ok is already false, the failure was dealt with before.
            if (ok)
                ok = sicherung.fehlgeschlagen();
        }
    }
    Pfad = sicherung.ordner();
    return ok;
}

QStringList Datenbankdateien(db::Database& datenbank)
{
    const QDir daten(datenbank.Directory());
    db::Statement s(datenbank.handle(), QStringLiteral("SELECT file FROM pragma_database_list"));
    QStringList namen;
    while (s.step()) {
        const QFileInfo datei(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0))));
        // Leaves out in-memory databases, which have no file name, and databases attached from
        // other folders. Bare names are enough, as datenarchiv passes the data folder separately.
        if (!datei.fileName().isEmpty() && datei.absoluteDir() == daten)
            namen << datei.fileName();
    }
    return namen;
}
