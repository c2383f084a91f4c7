// Saves the restore tool's window in its states, its file dialog and its boxes as PNG files, for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/restore_screenshots /tmp/tarvex-screenshots
#include "Fotograf.h"

#include "platform/db/TableLocks.h"
#include "platform/ui/Application.h"
#include "platform/zip/Writer.h"
#include "tools/restore/Frm_Main.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The file dialog chooses the archive.
Fotograf::Behandlung waehlen(const QString& archiv)
{
    // Fotograf::exec has already photographed and hidden the dialog when this runs, so the
    // returned value alone tells the caller that a file was chosen; the dialog's own accept is not
    // called.
    return [archiv](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(archiv);
        return int(QDialog::Accepted);
    };
}

// The steps for the boxes and dialogs must be queued with naechste before this call. A window
// without a step is saved as "unerwartet"; a box is then answered with Ok and a dialog with
// Rejected.
void weiter(TFo_Main& fenster)
{
    fenster.cxTextEdit1->setText(QStringLiteral("OK"));
    fenster.But_Datei->click();
}

} // namespace

// The declarations depend on their order: heim outlives everything that reads the archives, the
// application exists before the first widget, and fotograf is the current presenter until the
// windows are gone.
int main(int argc, char** argv)
{
    // The file dialog starts in the home folder: one with backups in it.
    QTemporaryDir heim;
    // Set before the application is made, so that code asking for the home folder from then on
    // gets the temporary one.
    qputenv("HOME", QFile::encodeName(heim.path()));
    QApplication app(argc, argv);
    ui::setupApplication(app);
    Fotograf fotograf(argc, argv);
    // The data folder is created in the constructor; daten below refers to its member, so programm
    // has to stay alive as long as the path is used.
    const Galerieprogramm programm;
    const QString& daten = programm.daten;
    const QString archiv = QDir(heim.path()).filePath(QStringLiteral("Tarvex_08-1-23-4567-01_2026-03-05_.zip"));
    {
        // The first archive can be restored, the second holds one document, and the third has
        // version.dat but no database, for the refused restore.
        archive::Writer writer(archiv);
        writer.addFile(QDir(daten).filePath(QStringLiteral("tarvex.db")));
        writer.addFile(QDir(daten).filePath(QStringLiteral("version.dat")));
        writer.write(archive::Writer::Mode::Create);
        archive::Writer dokumente(QDir(heim.path()).filePath(QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip")));
        dokumente.addData(QStringLiteral("Dokument-1.pdf"), "pdf");
        dokumente.write(archive::Writer::Mode::Create);
        archive::Writer boese(QDir(heim.path()).filePath(QStringLiteral("Tarvex_unvollstaendig.zip")));
        boese.addData(QStringLiteral("version.dat"), "3.2.0\r\n");
        boese.write(archive::Writer::Mode::Create);
    }

    {
        TFo_Main fenster(programm.ordner.path());
        fotograf.foto(fenster, QStringLiteral("Ruecksicherung-TFo_Main"));
        fenster.cxTextEdit1->setText(QStringLiteral("OK"));
        fotograf.foto(fenster, QStringLiteral("Ruecksicherung-TFo_Main-bestaetigt"));
        // A value set by hand for the picture; no restore is running, and the bar is hidden again
        // afterwards.
        fenster.ProgressBar1->setValue(40);
        fenster.ProgressBar1->show();
        fotograf.foto(fenster, QStringLiteral("Ruecksicherung-TFo_Main-Fortschritt"));
        fenster.ProgressBar1->hide();

        // A table in use, an archive without a database, then the data and the documents restored.
        db::TableLocks anderesProgramm(daten, QStringLiteral("AUPruefung"));
        // The hold lasts for one run and is released before the next, which is meant to fail
        // because of its archive and not because of a table in use.
        anderesProgramm.acquireUse(false);
        fotograf.naechste(QStringLiteral("Ruecksicherung-OpenDialog1"), waehlen(archiv));
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-DateienGeoeffnet"), ui::Button::Ok);
        weiter(fenster);
        anderesProgramm.releaseUse(false);
        // The queue is used up from the front: dialog, reason, failure. A step too many or too few
        // would shift the names and answers of all later pictures.
        fotograf.naechste(QStringLiteral("Ruecksicherung-OpenDialog1-2"), waehlen(QDir(heim.path()).filePath(QStringLiteral("Tarvex_unvollstaendig.zip"))));
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-Grund"), ui::Button::Ok);
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-Fehlgeschlagen"), ui::Button::Ok);
        weiter(fenster);
        // Ja leads to a second file dialog, so its step stands between the question and the
        // success box.
        fotograf.naechste(QStringLiteral("Ruecksicherung-OpenDialog1-3"), waehlen(archiv));
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-Dokumentefrage"), ui::Button::Ja);
        fotograf.naechste(QStringLiteral("Ruecksicherung-OpenDialog1-Dokumente"),
                          waehlen(QDir(heim.path()).filePath(QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip"))));
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-Erfolgreich"), ui::Button::Ok);
        weiter(fenster);
    }
    {
        // An empty temporary folder has no Daten folder, which is what this last box reports.
        QTemporaryDir ohneDaten;
        TFo_Main fenster(ohneDaten.path());
        // No picture is taken of this window itself, so it is shown here; the other one was shown
        // by foto.
        fenster.show();
        fotograf.naechste(QStringLiteral("Ruecksicherung-OpenDialog1-4"), waehlen(archiv));
        fotograf.naechste(QStringLiteral("Ruecksicherung-Meldung-DatenordnerFehlt"), ui::Button::Ok);
        weiter(fenster);
    }
    return 0;
}
