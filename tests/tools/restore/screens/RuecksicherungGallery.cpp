// The restore tool's window in its states, its file dialog and its boxes.
#include "screens/Gallery.h"

#include "platform/db/TableLocks.h"
#include "platform/zip/Writer.h"
#include "tools/restore/Frm_Main.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The file dialog chooses the archive.
std::function<int(QDialog&)> waehlen(const QString& archiv)
{
    // The file name is captured by copy, because the returned function runs later, when the dialog
    // opens. accept is called through QDialog&, which reaches QFileDialog's own override, and
    // result() is Accepted only if that override took the file.
    return [archiv](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(archiv);
        d.accept(); // QFileDialog::accept checks the chosen file
        return d.result();
    };
}

// The click runs the restore's whole dialogue before it returns, so the windows it will open have
// to be announced with studio.expect beforehand, in the order they appear.
void weiter(TFo_Main& fenster)
{
    fenster.cxTextEdit1->setText(QStringLiteral("OK"));
    fenster.But_Datei->click();
}

// First the window is pictured at rest, confirmed and with progress, then the same window goes
// through the restore scenarios. Each scenario undoes its obstacle before the next one begins, so
// their order matters. The numbers given to OpenDialog1 do not follow that order: 6 and 7 come
// before 2, 5 and 3.
const gallery::Shot hauptfenster("Ruecksicherung", "TFo_Main", [](gallery::Studio& studio) {
    // The file dialog starts in the backup folder that tarvex.Ini names: the backups lie there.
    const QDir sicherungen(QDir::home().filePath(QStringLiteral("Datensicherung")));
    // mkpath also succeeds when the folder is already there.
    sicherungen.mkpath(QStringLiteral("."));
    // The file and folder names below are appended directly, so this path has to end with a slash.
    const QString programm = studio.newProgramFolder();
    {
        // The block closes the file, and so writes it out, before a window is made for this
        // folder.
        QFile ini(programm + QStringLiteral("tarvex.Ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Datensicherung]\r\nPfad=" + sicherungen.path().toUtf8() + "\r\n");
    }
    const QString daten = programm + QStringLiteral("Daten");
    const QString archiv = sicherungen.filePath(QStringLiteral("Tarvex_08-1-23-4567-01_2026-03-05_.zip"));
    const QString dokumentearchiv = sicherungen.filePath(QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip"));
    const QString unvollstaendig = sicherungen.filePath(QStringLiteral("Tarvex_unvollstaendig.zip"));
    const QString fremd = sicherungen.filePath(QStringLiteral("Tarvex_fremd.zip"));
    {
        // Four archives: one with database and version.dat, one with a document, one with
        // version.dat but no database, and one that has the database and also a file foreign to a
        // backup, 1 << 20 = 1048576 zero bytes long.
        archive::Writer writer(archiv);
        writer.addFile(QDir(daten).filePath(QStringLiteral("tarvex.db")));
        writer.addFile(QDir(daten).filePath(QStringLiteral("version.dat")));
        writer.write(archive::Writer::Mode::Create);
        archive::Writer dokumente(dokumentearchiv);
        dokumente.addData(QStringLiteral("Dokument-1.pdf"), "pdf");
        dokumente.write(archive::Writer::Mode::Create);
        archive::Writer boese(unvollstaendig);
        boese.addData(QStringLiteral("version.dat"), "3.2.0\r\n");
        boese.write(archive::Writer::Mode::Create);
        archive::Writer mitFremdem(fremd);
        mitFremdem.addFile(QDir(daten).filePath(QStringLiteral("tarvex.db")));
        mitFremdem.addData(QStringLiteral("Nullen.dat"), QByteArray(1 << 20, '\0'));
        mitFremdem.write(archive::Writer::Mode::Create);
    }

    {
        TFo_Main fenster(programm);
        studio.save(fenster);
        fenster.cxTextEdit1->setText(QStringLiteral("OK"));
        studio.save(fenster, QStringLiteral("bestaetigt"));
        // No restore runs here; the bar is set by hand to get a picture of it and hidden again
        // before the scenarios.
        fenster.ProgressBar1->setValue(40);
        fenster.ProgressBar1->show();
        studio.save(fenster, QStringLiteral("Fortschritt"));
        fenster.ProgressBar1->hide();

        // A table in use, another restore running, an archive without a database, then the data and the documents
        // restored.
        db::TableLocks anderesProgramm(daten, QStringLiteral("AUPruefung"));
        // Held during one run only. Without the release after it, the following scenarios would
        // still meet a data folder in use.
        anderesProgramm.acquireUse(false);
        studio.expect({QStringLiteral("OpenDialog1"), {}, {}, waehlen(archiv)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("DateienGeoeffnet"), ui::Button::Ok, {}});
        weiter(fenster);
        anderesProgramm.releaseUse(false);
        {
            // The lock object lives in this block alone, so it is gone before the next scenario
            // puts a folder in place of the lock file.
            db::DatabaseFileLock andereRuecksicherung(daten);
            andereRuecksicherung.tryExclusive();
            studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("6"), {}, waehlen(archiv)});
            studio.expect({QStringLiteral("Meldung"), QStringLiteral("RuecksicherungLaeuft"), ui::Button::Ok, {}});
            weiter(fenster);
        }
        // A folder where the lock file of the data belongs: the restore names the file and its fault.
        const QString sperrdatei = QDir(daten).filePath(QStringLiteral("tarvex.db.lck"));
        // The file has to go first, since mkdir fails where a file has that name. The rmdir after
        // the run clears the path for the later restores, which need a lock file there again.
        QFile::remove(sperrdatei);
        QDir().mkdir(sperrdatei);
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("7"), {}, waehlen(archiv)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Sperrdatei"), ui::Button::Ok, {}});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Fehlgeschlagen"), ui::Button::Ok, {}});
        weiter(fenster);
        QDir().rmdir(sperrdatei);
        // Two boxes follow a refused archive, first the reason and then the failure.
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("2"), {}, waehlen(unvollstaendig)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Grund"), ui::Button::Ok, {}});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Fehlgeschlagen"), ui::Button::Ok, {}});
        weiter(fenster);
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("5"), {}, waehlen(fremd)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Fremd"), ui::Button::Ok, {}});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Fehlgeschlagen"), ui::Button::Ok, {}});
        weiter(fenster);
        // With every obstacle gone the data are restored. Ja to the question about the documents
        // opens a second file dialog for their archive, and one success box closes both parts.
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("3"), {}, waehlen(archiv)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Dokumentefrage"), ui::Button::Ja, {}});
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("Dokumente"), {}, waehlen(dokumentearchiv)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Erfolgreich"), ui::Button::Ok, {}});
        weiter(fenster);
    }
    {
        // Nothing creates this subfolder, so the window works on a path without a Daten folder.
        TFo_Main fenster(studio.newProgramFolder() + QStringLiteral("ohneDaten"));
        fenster.show();
        // The archive itself is the good one, which leaves the absent data folder as the cause of
        // the box.
        studio.expect({QStringLiteral("OpenDialog1"), QStringLiteral("4"), {}, waehlen(archiv)});
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("DatenordnerFehlt"), ui::Button::Ok, {}});
        weiter(fenster);
    }
});

} // namespace
