/*
 * Runs the export of one year as a fixed series of steps. StatistikExportieren drives an
 * Exportlauf, which first settles year, folder and control number, then writes the files and at
 * the end may print. The later steps rely on m_jahr, m_ordner and m_aunr from jahrUndOrdner, and
 * the printout on the sums collected by kategorienSchreiben. A step that cannot go on throws, and
 * StatistikExportieren turns this into a single error box.
 */
#include "statistics/StatistikExport.h"

#include "statistics/TDialog_StatistikExport.h"
#include "statistics/core/AUKontrollnummer.h"
#include "statistics/core/Exportfehler.h"
#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Protokollarchiv.h"
#include "statistics/core/Pruefungsdatei.h"
#include "statistics/core/Statistikdateien.h"
#include "statistics/core/Statistikkategorien.h"
#include "statistics/core/Tabellenbelegt.h"

#include "common/Dateiutilities.h"
#include "frame/core/Einstellungen.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/AskOverwrite.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

namespace {

// The run was cancelled: by the user, or because a check failed and told the user why.
struct Abbruch
{
};

// Disables a window for the length of a scope and enables it again on leaving, also when an
// exception passes through. The QPointer turns null if the window is destroyed meanwhile, so the
// destructor then leaves it alone.
class Gesperrt
{
public:
    explicit Gesperrt(QWidget* fenster)
        : m_fenster(fenster)
    {
        if (m_fenster)
            m_fenster->setEnabled(false);
    }
    ~Gesperrt()
    {
        if (m_fenster)
            m_fenster->setEnabled(true);
    }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

private:
    QPointer<QWidget> m_fenster;
};

// [Datensicherung] TestFileOpen of tarvex.Ini; without the file the test is off.
bool exklusivTestAn(const QString& programmverzeichnis)
{
    const QString datei = QDir(programmverzeichnis).filePath(TarvexIniName.toString());
    if (!QFileInfo::exists(datei))
        return false;
    // A missing key counts as "Y", so the test is on unless the file says otherwise.
    return ini::IniFile(datei).readString(u"Datensicherung", u"TestFileOpen", QStringLiteral("Y"))
           == QLatin1String("Y");
}

// Writes through a QSaveFile, so the target is replaced only by commit. If inhalt throws, the
// unfinished data is dropped and a file already there stays as it was.
void dateiSchreiben(const QString& pfad, const std::function<void(QIODevice&)>& inhalt)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht angelegt werden: %2")
                               .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
    inhalt(datei);
    // commit also fails when an earlier write failed, which is why the writers need not check each
    // write.
    if (!datei.commit())
        throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
}

void dateiSchreiben(const QString& pfad, const QByteArray& bytes)
{
    dateiSchreiben(pfad, [&bytes](QIODevice& datei) { datei.write(bytes); });
}

// Throws Abbruch when a table is held elsewhere, after telling the user. With testen false the
// service answers false and the export goes on.
void exklusivPruefen(const StatistikExportDienste& dienste, bool testen)
{
    if (!dienste.TabellenExklusivPruefen(testen))
        return;
    TabellenBelegtMelden();
    throw Abbruch();
}

// One run of the export; each step throws when the run ends early.
class Exportlauf
{
public:
    // Keeps references to the order and the services, so both must outlive the run.
    Exportlauf(db::Database& datenbank, const StatistikExportAuftrag& auftrag, const StatistikExportDienste& dienste)
        : m_datenbank(datenbank), m_auftrag(auftrag), m_dienste(dienste)
    {
    }

    // The year and the folder, from the order or asked; false when the user cancelled a dialog.
    bool jahrUndOrdner(QMessageBox* warten)
    {
        m_jahr = m_auftrag.Jahr;
        // A year from the order is used unchanged; one from the dialog arrives with short years
        // already expanded, 24 as 2024.
        if (m_jahr == 0) {
            const std::optional<int> gewaehlt = TDialog_StatistikExport::JahrErfragen(m_auftrag.Besitzer);
            if (!gewaehlt)
                return false;
            m_jahr = *gewaehlt;
        }
        m_ordner = m_auftrag.Zielordner;
        if (m_ordner.isEmpty()) {
            if (!VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QStringLiteral("Desktop"), m_ordner))
                return false;
            // This branch runs only when the order names no folder, which is also when
            // StatistikExportieren creates the wait window, so the pointer is set here. The window
            // is shown only now, after the dialogs.
            ui::showAndPaint(*warten);
        }
        // The file paths are plain concatenations of m_ordner and a name, so the folder needs its
        // closing separator.
        m_ordner = MitSchraegstrich(m_ordner);

        m_nummer = AUKontrollnummer::AusFirma(m_datenbank);
        m_aunr = m_nummer.OhneTrenner();
        // The number becomes part of the file names; a separator would lead out of the folder, and a control
        // character (a NUL ends the name for the system) would leave a file under a cut-off name.
        if (m_aunr.contains(QLatin1Char('/')))
            throw Exportfehler(QStringLiteral("Die AU-Kontrollnummer darf das Zeichen \"/\" nicht enthalten."));
        if (std::any_of(m_aunr.cbegin(), m_aunr.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            throw Exportfehler(QStringLiteral("Die AU-Kontrollnummer darf keine Steuerzeichen enthalten."));
        return true;
    }

    // Computes all categories first and then writes one file for each. The sums are kept in the
    // order of the results, which is the order the printout receives them in.
    void kategorienSchreiben()
    {
        Maengelstatistik statistik(m_datenbank);
        statistik.Statistikjahr = m_jahr;
        const auto ergebnisse = statistik.AlleKategorienBerechnen();
        for (const Kategorieergebnis& ergebnis : ergebnisse) {
            const QString name = KategorieDateiname(m_aunr, m_jahr, ergebnis.kategorie);
            dateiSchreiben(m_ordner + name, KategorieDatei(m_nummer, ergebnis));
            m_summen << ergebnis.Summen();
            // Noted only after the write succeeded, so after a failure the list names the files
            // that were completed.
            festhalten(name);
        }
    }

    void kennungSchreiben()
    {
        const QString name = KennungDateiname(m_aunr, m_jahr);
        dateiSchreiben(m_ordner + name, KennungDatei(m_nummer));
        festhalten(name);
    }

    void ordnerPruefen() const
    {
        // The service has already told the user the reason; Abbruch ends the run.
        if (!m_dienste.SicherungspfadMeldung(m_ordner))
            throw Abbruch();
    }

    // Asks before an archive of the year is replaced, and deletes it.
    void archivFreigeben() const
    {
        // Without UeberschreibenFragen, or when there is no such archive, nothing is asked or
        // deleted here.
        const QString zip = archivPfad();
        if (!m_auftrag.UeberschreibenFragen || !QFileInfo::exists(zip))
            return;
        if (!ui::askOverwrite(QDir::toNativeSeparators(zip), MeldungsArt::Frage))
            throw Abbruch();
        if (!QFile::remove(zip))
            throw Exportfehler(
                QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.").arg(QDir::toNativeSeparators(zip)));
    }

    // Streams the inspection records straight into the file instead of building them in memory
    // first. If reading the database throws halfway, the file is not committed.
    void pruefungenSchreiben()
    {
        // The records are chosen by the four-digit form of the year, while the file names are
        // built from m_jahr.
        const int pruefungsjahr = VierstelligesJahr(m_jahr).toInt();
        const QString name = QString::fromLatin1(PruefungsdateiName);
        dateiSchreiben(m_ordner + name, [this, pruefungsjahr](QIODevice& datei) {
            PruefungsdateiSchreiben(m_datenbank, pruefungsjahr, datei);
        });
        festhalten(name);
    }

    // The log archive, or in support mode a full data backup. True when the log archive was written.
    bool datenZippen() const
    {
        if (m_auftrag.Supportmodus) {
            if (!m_dienste.DatenbestandSichern(m_ordner))
                throw Abbruch();
            // False keeps StatistikExportieren from reading the memo that belongs to the log
            // archive.
            return false;
        }
        // Declared before the progress window and so destroyed after it: the owner takes input
        // again only when the progress window is gone.
        const Gesperrt gesperrt(m_auftrag.Besitzer);
        ui::ProgressWindow fortschritt;
        ui::showAndPaint(fortschritt);
        ImportprotokollZippen(m_datenbank, archivPfad(), [&fortschritt](int prozent) { fortschritt.setPercent(prozent); });
        return true;
    }

    void begleitausdruckDrucken() const { m_dienste.BegleitausdruckDrucken(m_jahr, m_summen); }

private:
    QString archivPfad() const { return m_ordner + ArchivDateiname(m_aunr, m_jahr); }

    // Adds the bare name without the folder; an order without a list is allowed.
    void festhalten(const QString& name) const
    {
        if (m_auftrag.Dateiliste)
            *m_auftrag.Dateiliste << name;
    }

    db::Database& m_datenbank;
    const StatistikExportAuftrag& m_auftrag;
    const StatistikExportDienste& m_dienste;
    int m_jahr = 0;
    QString m_ordner;
    AUKontrollnummer m_nummer;
    QString m_aunr;
    QList<QList<int>> m_summen;
};

} // namespace

bool StatistikExportieren(db::Database& datenbank, const QString& Programmverzeichnis,
                          const StatistikExportAuftrag& auftrag, const StatistikExportDienste& dienste)
{
    std::unique_ptr<QMessageBox> warten;
    // A preset folder means that the caller shows its own progress or none, so warten stays null.
    if (auftrag.Zielordner.isEmpty()) {
        warten = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden exportiert.\r\n\r\nBitte warten..."),
                                         MeldungsArt::Information);
        // Disabled, so that the user cannot dismiss it while the export runs.
        warten->setEnabled(false);
    }
    ui::WaitCursor sanduhr;
    Exportlauf lauf(datenbank, auftrag, dienste);

    QString grund;
    try {
        // Read once, so that both exclusive tests of the run follow the same setting.
        const bool testen = exklusivTestAn(Programmverzeichnis);
        if (auftrag.ExklusivPruefenUndDatenZip)
            exklusivPruefen(dienste, testen);
        // Leaves without the error box, since the user closed a dialog on purpose; up to here no
        // file has been written.
        if (!lauf.jahrUndOrdner(warten.get()))
            return false;
        // In support mode the categories are computed only for the printout, which needs their
        // sums.
        if (!auftrag.Supportmodus || auftrag.Begleitausdruck)
            lauf.kategorienSchreiben();
        // Tested again because another program may have opened a table during the dialogs and the
        // computation.
        if (auftrag.ExklusivPruefenUndDatenZip)
            exklusivPruefen(dienste, testen);
        lauf.kennungSchreiben();
        lauf.ordnerPruefen();
        // Has to come before datenZippen, which writes the archive under the same name.
        lauf.archivFreigeben();
        lauf.pruefungenSchreiben();
        // datenZippen is not called at all unless the order asks for the archive.
        const bool protokollGezippt = auftrag.ExklusivPruefenUndDatenZip && lauf.datenZippen();

        const QString hinweis =
            protokollGezippt ? dienste.CodeMemoLesen(QStringLiteral("Export"), QStringLiteral("MIT_IMP")) : QString();
        // The wait window has to go before the memo or the print dialogs appear.
        warten.reset();
        // With a folder chosen by the user, a memo that is not empty is enough to bring up both
        // memo and printout; with a preset folder both depend on Begleitausdruck.
        if ((auftrag.Zielordner.isEmpty() && !hinweis.isEmpty()) || auftrag.Begleitausdruck) {
            if (!hinweis.isEmpty())
                MeldungAnzeigen(hinweis, MeldungsArt::Information, Schaltflaeche::Ok);
            lauf.begleitausdruckDrucken();
        }
        return true;
    } catch (const Abbruch&) {
        grund = QStringLiteral("Operation abgebrochen");
    } catch (const tarvex::Error& e) {
        // This message is already a QString; what() below has to be converted from the local 8-bit
        // encoding.
        grund = e.message();
    } catch (const std::exception& e) {
        grund = QString::fromLocal8Bit(e.what());
    }
    // Wait window and wait cursor are ended first, so that the error box appears with a normal
    // cursor and nothing in front of it.
    warten.reset();
    sanduhr.end();
    MeldungAnzeigen(QStringLiteral("Der Export wurde nicht ordnungsgemäss durchgeführt.\r\nGrund: \r\n") + grund,
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
    return false;
}
