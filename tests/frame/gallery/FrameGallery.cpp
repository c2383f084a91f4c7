// Saves pictures of the message box, the waiting window, the base dialog, the rich-text box and the
// folder dialog as PNG files, for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/frame_screenshots /tmp/tarvex-screenshots
#include "frame/TDlg_Basis_AU.h"
#include "frame/TQorREMessageBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Target folder of the pictures. main sets it before the first window is shown, and speichern
// reads it.
QString ziel;

// Saves two pictures for each name: the window as the widget paints itself, and the whole primary
// screen with whatever else is on it. "meldung" gives meldung.png and meldung-bildschirm.png; only
// the first path is printed.
void speichern(QWidget& fenster, const QString& name)
{
    const QString datei = QDir(ziel).filePath(name + QStringLiteral(".png"));
    fenster.grab().save(datei);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(ziel).filePath(name + QStringLiteral("-bildschirm.png")));
    std::printf("%s\n", qPrintable(datei));
}

// Photographs the next modal window once it is up, then closes it.
void naechstesModalesFenster(const QString& name)
{
    // Has to be called before the modal call, which blocks its caller: the timer then fires inside
    // the event loop of that modal window. Closing the dialog with done() ends this loop and lets
    // main go on to the next picture.
    QTimer::singleShot(400, [name] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            speichern(*w, name);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
        }
    });
}

// The base dialog filled with sample texts, since TDlg_Basis_AU gets its wording from the class
// derived from it.
class Beispieldialog : public TDlg_Basis_AU
{
public:
    Beispieldialog()
    {
        cxMemo1->setPlainText(QStringLiteral("Für die Umstellung auf Tarvex 3 müssen Änderungen an den Datenbanken "
                                             "vorgenommen werden.\nAus Sicherheitsgründen muss zuerst eine "
                                             "Datensicherung erstellt werden."));
        Label4->setText(QStringLiteral("Bitte stellen Sie sicher, dass bei einem Netzwerkbetrieb kein weiteres "
                                       "Tarvex geöffnet ist. Ebenso darf kein Importmodul geöffnet sein."));
        But_Abbruch->show();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/tarvex-screenshots");
    // Creates missing parent folders too and accepts an existing folder. Saving a picture does not
    // create its folder, so this comes first.
    QDir().mkpath(ziel);

    // Stays open until the end of main, so that the screen pictures show the dialogs in front of a
    // main window.
    QWidget haupt;
    haupt.setWindowTitle(QStringLiteral("Tarvex "));
    haupt.setGeometry(100, 60, 1200, 800);
    haupt.show();
    ui::setMainWindow(&haupt);

    naechstesModalesFenster(QStringLiteral("meldung"));
    MeldungAnzeigen(QStringLiteral("In dem von Ihnen gewählten Verzeichnis\r\ngibt es schon eine Datei "
                                   "\"Tarvex_Sicherung.zip\"\r\n\r\nSoll diese Datei überschrieben werden?"),
                    MeldungsArt::Warnung, Schaltflaeche::JaNeinAbbrechen);

    {
        // This window is not modal, so it is photographed directly and not by the timer. The block
        // destroys it before the base dialog opens and keeps it out of the later screen pictures.
        auto fenster = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden gesichert.\r\n\r\nBitte warten..."),
                                               MeldungsArt::Information);
        QPalette weiss = fenster->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        fenster->setPalette(weiss);
        // No event loop runs at this point, so the window has to be painted explicitly before it
        // is photographed.
        ui::showAndPaint(*fenster);
        speichern(*fenster, QStringLiteral("wartefenster"));
    }

    Beispieldialog dialog;
    naechstesModalesFenster(QStringLiteral("basisdialog"));
    dialog.exec();

    TQorREMessageBox box;
    box.setWindowTitle(QStringLiteral("Tarvex"));
    box.MeldungSetzen(
        QStringLiteral("<div style=\"font-size:9pt\">Datensicherung erfolgreich.<br><br>"
                       "<span style=\"color:red\">Wir empfehlen die Datensicherung nicht auf dem selben lokalen <br>"
                       "Datenträger vorzunehmen auf dem Tarvex installiert ist. </span><br><br>"
                       "Den Sicherungspfad können Sie unter 'Optionen' im <br>"
                       "Register 'Datensicherung &amp; Internet'  einstellen. </div>"),
        ui::Icon::Information);
    naechstesModalesFenster(QStringLiteral("richtext"));
    box.exec();

    QString pfad = QDir::homePath();
    // The folder dialog also ends as rejected once its picture is taken, so nobody has to choose a
    // folder.
    naechstesModalesFenster(QStringLiteral("ordnerdialog"));
    VerzeichnisAuswaehlen(QStringLiteral("Sicherungspfad auswählen"), QStringLiteral("Desktop"), pfad);
    return 0;
}
