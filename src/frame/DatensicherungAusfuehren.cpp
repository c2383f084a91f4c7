/*
 * Runs the backup started from the main window and reports its success. DatensicherungAusfuehren
 * locks the window, has TDM make the archive, records the date and passes the folder on to
 * SicherungErfolgMelden, which chooses between a plain message and a box with a recommendation. A
 * date that cannot be recorded does not make the backup fail; it only adds a note to that one
 * message.
 */
#include "frame/DatensicherungAusfuehren.h"

#include "frame/Data.h"
#include "frame/TQorREMessageBox.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/core/Presenter.h"
#include "platform/ini/IniError.h"

#include <QDir>
#include <QScopeGuard>
#include <QWidget>

void SicherungErfolgMelden(const QString& Ordner, const QString& Programmverzeichnis, const QString& NichtVermerktIn)
{
    // An empty note means that the date was recorded; the tests below use it to choose between
    // information and warning.
    const QString vermerk =
        NichtVermerktIn.isEmpty()
            ? QString()
            : QStringLiteral("Das Datum dieser Sicherung konnte nicht vermerkt werden, da die\r\nEinstellungsdatei "
                             "\"%1\"\r\nnicht geschrieben werden kann. Die Erinnerung an die Datensicherung\r\ngeht "
                             "weiter vom zuletzt vermerkten Datum aus.")
                  .arg(QDir::toNativeSeparators(NichtVermerktIn));
    if (!AufDemProgrammdatentraeger(Ordner, Programmverzeichnis)) {
        if (vermerk.isEmpty())
            MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich."), MeldungsArt::Information, Schaltflaeche::Ok);
        else
            MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich.\r\n\r\n") + vermerk, MeldungsArt::Warnung,
                            Schaltflaeche::Ok);
        return;
    }
    TQorREMessageBox box;
    box.setWindowTitle(QStringLiteral("Tarvex"));
    // The box shows HTML, so the note is escaped because its path may contain characters such as
    // &. The line breaks are replaced after that; the other way round, the escaping would turn
    // each <br> into visible text.
    box.MeldungSetzen(QStringLiteral("<div style=\"font-size:9pt; white-space:pre\">Datensicherung erfolgreich.<br><br>"
                                     "<span style=\"color:red\">Wir empfehlen die Datensicherung nicht auf dem "
                                     "selben lokalen <br>Datenträger vorzunehmen auf dem Tarvex installiert ist. "
                                     "</span><br><br>Den Sicherungspfad können Sie unter 'Optionen' im <br>"
                                     "Register 'Datensicherung &amp; Internet'  einstellen. </div>")
                          + (vermerk.isEmpty() ? QString()
                                               : QStringLiteral("<div style=\"font-size:9pt; white-space:pre\"><br>%1</div>")
                                                     .arg(vermerk.toHtmlEscaped().replace(QStringLiteral("\r\n"),
                                                                                          QStringLiteral("<br>")))),
                      vermerk.isEmpty() ? ui::Icon::Information : ui::Icon::Warning);
    ui::Presenter::current().exec(box);
}

bool DatensicherungAusfuehren(TDM& dm, QWidget& Hauptfenster, QWidget& But_Sichern)
{
    But_Sichern.setEnabled(false);
    Hauptfenster.setEnabled(false);
    // Runs on every way out, also when an exception leaves the function, so the window cannot stay
    // locked. The settings are reloaded after a failed backup too.
    const auto danach = qScopeGuard([&] {
        Hauptfenster.setEnabled(true);
        But_Sichern.setEnabled(true);
        EinstellungenLaden(dm.Programm.Programmverzeichnis);
    });
    QString pfad;
    // Taken once, so that the archive and the settings file carry the same day even if the backup
    // runs past midnight.
    QString zipname;
    // The archive carries the date already; the program folder's file gets it only once the backup is complete.
    const QDate heute = Clock::heute();
    const bool ok = dm.DatenbestandSichern(pfad, Einstellungen().SicherungDokumente, zipname, true, heute);
    // Unlocked here already, because the success box appears before the guard runs; its second
    // call changes nothing. The button itself stays disabled until the box is closed.
    Hauptfenster.setEnabled(true);
    if (ok) {
        // The date first, so that the one box can also say that it could not be recorded.
        QString nichtVermerkt;
        try {
            dm.IniSchreiben(TarvexIniName.toString(), QStringLiteral("Datensicherung"), QStringLiteral("Datum"),
                            SicherungsdatumText(heute));
        } catch (const ini::IniError&) {
            nichtVermerkt = QDir(dm.Programm.Programmverzeichnis).filePath(TarvexIniName.toString());
        }
        SicherungErfolgMelden(pfad, dm.Programm.Programmverzeichnis, nichtVermerkt);
    }
    return ok;
}
