// The main program's frame: company screen, options, base dialog,
// message boxes, splash screen, the upgrade dialog and the folder dialog.
#include "screens/Gallery.h"

#include "frame/Data.h"
#include "frame/DatensicherungAusfuehren.h"
#include "frame/Dialog_Update3.h"
#include "frame/Frm_Betriebsarten.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Frm_Optionen.h"
#include "frame/Masken.h"
#include "frame/TDlg_Basis_AU.h"
#include "frame/TFo_Splashscreen.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Query.h"
#include "platform/db/TableLocks.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// The data module on the gallery's program folder, with a company.
std::unique_ptr<TDM> datenmodul(gallery::Studio& studio)
{
    auto dm = std::make_unique<TDM>(studio.programFolder());
    // Has to run before the query below, which works on the AUDaten connection of the data module.
    dm->DataModuleCreate();
    // There is no WHERE, so the values go into each row of Firma; the screens then show a complete
    // company with its AU number parts.
    db::Query(dm->AUDaten, QStringLiteral("UPDATE \"Firma\" SET \"Name\" = 'Kfz-Meisterbetrieb Müller', "
                                          "\"Strasse\" = 'Industriestraße 12', \"PLZ\" = '70565', \"Ort\" = 'Stuttgart', "
                                          "\"Telefon\" = '0711 123456', \"Fax\" = '0711 123457', "
                                          "\"Email\" = 'info@kfz-mueller.de', \"AUNummerBundesland\" = '08', "
                                          "\"AUNummerHandwerkskammer\" = '1', \"AUNummerKfzInnung\" = '23', "
                                          "\"AUNummerBetrieb\" = '4567', \"AUNummerKennziffer\" = '01'"))
        .ExecSQL();
    return dm;
}

// Builds the main window on the data module and registers the screens, which the toolbar actions
// need before they are triggered. The window works on the caller's dm, so callers declare dm first
// and the window is destroyed before it.
std::unique_ptr<TFo_Tarvex> hauptfenster(TDM& dm)
{
    auto fenster = std::make_unique<TFo_Tarvex>(dm);
    frame::MaskenRegistrieren(*fenster, dm);
    return fenster;
}

// The company screen twice: as it opens, and again under the suffix "Aendern" in edit state.
const gallery::Shot betriebsarten("Tarvex2", "TFo_Betriebsarten", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    const auto fenster = hauptfenster(*dm);
    fenster->Schaltflaeche(QStringLiteral("Betrieb"))->trigger();
    studio.save(*fenster);
    fenster->Schaltflaeche(QStringLiteral("But_Aendern"))->trigger();
    studio.save(*fenster, QStringLiteral("Aendern"));
    // Gives up the edit begun by But_Aendern, so no open record is left when the window and the
    // data module are destroyed.
    fenster->AktuelleMaske->DS.dataSet()->Cancel();
});

// Both pages in edit state, the proxy chosen.
const gallery::Shot optionen("Tarvex2", "TFo_Optionen", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    const auto fenster = hauptfenster(*dm);
    fenster->Schaltflaeche(QStringLiteral("But_Optionen"))->trigger();
    // AktuelleMaske is the options screen only after But_Optionen was triggered; the cast gives
    // access to that screen's own controls.
    auto* maske = qobject_cast<TFo_Optionen*>(fenster->AktuelleMaske.data());
    // The screen has work pending as long as ApplicationEvents1 is active, and it needs the event
    // loop to finish it. Editing starts only after that, so the late work cannot change the
    // picture.
    while (maske->ApplicationEvents1->isActive())
        QCoreApplication::processEvents();
    fenster->Schaltflaeche(QStringLiteral("But_Aendern"))->trigger();
    maske->CB_Siegelnummern->setChecked(true);
    studio.save(*fenster, QStringLiteral("SiegelPlaketten"));
    // The first page is already saved here; the remaining values are for the second page and its
    // own picture.
    maske->cxPageControl1->setCurrentWidget(maske->Tab_DatensicherungInternet);
    maske->dxButtonEdit1->setText(QStringLiteral("/media/sicherung/tarvex"));
    maske->cxRadioButton2->setChecked(true);
    maske->ED_Adresse->setText(QStringLiteral("proxy.werkstatt.lan"));
    maske->SE_Port->setValue(3128);
    maske->ED_User->setText(QStringLiteral("werkstatt"));
    maske->ED_Passwort->setText(QStringLiteral("geheim"));
    // Text and colour of the status are set by hand. No connection is tested, so the picture does
    // not depend on a network.
    maske->La_Status->setText(QStringLiteral("Verbindung erfolgreich getestet"));
    maske->La_Status->setStyleSheet(QStringLiteral("color: blue;"));
    studio.save(*fenster, QStringLiteral("DatensicherungInternet"));
});

// The base dialog as the upgrade and the e-mail dialogs use it: texts set, Abbrechen shown.
class Basisdialog : public TDlg_Basis_AU
{
public:
    Basisdialog()
    {
        cxMemo1->setPlainText(QStringLiteral("Für die Umstellung auf Tarvex 3 müssen Änderungen an den Datenbanken "
                                             "vorgenommen werden.\nAus Sicherheitsgründen muss zuerst eine "
                                             "Datensicherung erstellt werden."));
        Label4->setText(QStringLiteral("Bitte stellen Sie sicher, dass bei einem Netzwerkbetrieb kein weiteres "
                                       "Tarvex geöffnet ist. Ebenso darf kein Importmodul geöffnet sein."));
        But_Abbruch->show();
    }
};

// The dialog is saved without being executed. Nothing blocks here, so save is enough; saveModal is
// for calls that return only once their window is closed.
const gallery::Shot basisdialog("Tarvex2", "TDlg_Basis_AU", [](gallery::Studio& studio) {
    Basisdialog dialog;
    studio.save(dialog);
});

const gallery::Shot update("Tarvex2", "TDlg_Update3", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    // The environment gets the real connection and program folder but inert services: opening a
    // table does nothing, no table is in use, each path counts as reachable and each code text is
    // empty. The dialog can thus be shown without the rest of the program.
    const DatenbankUpgradeUmgebung umgebung{dm->AUDaten, dm->Programm.Programmverzeichnis,
                                            [](db::Table&) {}, [] { return false; },
                                            [](const QString&) { return true; },
                                            [](const QString&, const QString&) { return QString(); }};
    TDlg_Update3 dialog(umgebung);
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

// The box that ends a backup onto the program's own disk.
const gallery::Shot richtext("Tarvex2", "TQorREMessageBox", [](gallery::Studio& studio) {
    // Works in a folder of its own, because the shot writes settings, makes backups and takes away
    // write permission.
    const QString programm = studio.newProgramFolder();
    QDir(programm).mkdir(QStringLiteral("Sicherung"));
    // The folder path ends with a separator, so file names are appended to it directly, here and
    // in the Pfad entry.
    QFile ini(programm + QStringLiteral("tarvex.Ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Datensicherung]\r\nPfad=" + QFile::encodeName(programm) + "Sicherung\r\n");
    // Closing writes the buffered settings to disk; the data module created next must find them
    // complete.
    ini.close();
    TDM dm(programm);
    dm.DataModuleCreate();
    // A plain widget is enough for both window arguments of DatensicherungAusfuehren.
    QWidget hauptfenster;
    studio.saveModal([&] { DatensicherungAusfuehren(dm, hauptfenster, hauptfenster); });
    // tarvex.Ini holds an older backup date and cannot take the new one.
    ini.open(QIODevice::WriteOnly);
    // Opening with WriteOnly has emptied the file, so the whole section is written again, now with
    // a Datum entry.
    ini.write("[Datensicherung]\r\nDatum=02.01.2026\r\nPfad=" + QFile::encodeName(programm) + "Sicherung\r\n");
    ini.close();
    // Comes after writing and closing, since the file could not be opened for writing afterwards.
    // Only the settings file is locked; the backup folder stays writable, so the backup itself can
    // succeed.
    QFile::setPermissions(ini.fileName(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Removes what the first backup left behind, so the second run starts on an empty folder like
    // the first.
    QDir(programm + QStringLiteral("Sicherung")).removeRecursively();
    QDir(programm).mkdir(QStringLiteral("Sicherung"));
    studio.saveModal([&] { DatensicherungAusfuehren(dm, hauptfenster, hauptfenster); }, QStringLiteral("DatumNichtVermerkt"));
});

const gallery::Shot splash("Tarvex2", "TFo_Splashscreen", [](gallery::Studio& studio) {
    TFo_Splashscreen splash;
    studio.save(splash);
});

// Six boxes. The first three come from direct calls with fixed arguments; the last three appear
// while a data module starts on a folder prepared to make it complain.
const gallery::Shot meldung("Tarvex2", "MessageBoxWindow", [](gallery::Studio& studio) {
    studio.saveModal(
        [] {
            MeldungAnzeigen(QStringLiteral("In dem von Ihnen gewählten Verzeichnis\r\ngibt es schon eine Datei "
                                           "\"Tarvex_Sicherung.zip\"\r\n\r\nSoll diese Datei überschrieben werden?"),
                            MeldungsArt::Warnung, Schaltflaeche::JaNeinAbbrechen);
        },
        QStringLiteral("Warnung"));
    studio.saveModal(
        [] {
            MeldungAnzeigen(QStringLiteral("Die Felder Name, Strasse, PLZ, Ort und AU-Kontrollnummer müssen "
                                           "eingegeben werden."),
                            MeldungsArt::Fehler, Schaltflaeche::Ok);
        },
        QStringLiteral("Fehler"));
    // The success box of a backup onto another disk (/proc stands for one) that could not record its date.
    const QString programm = studio.programFolder();
    // Only the closing message is called, with the target, the program folder and the settings
    // file; no backup is made.
    studio.saveModal([&] { SicherungErfolgMelden(QStringLiteral("/proc"), programm, programm + QStringLiteral("tarvex.Ini")); },
                     QStringLiteral("DatumNichtVermerkt"));
    // The start on a settings file that cannot be read (a folder) and one that cannot be written.
    const QString unbrauchbar = studio.newProgramFolder();
    // A folder under the name of the settings file cannot be read as a file, whatever rights the
    // user has.
    QDir().mkdir(unbrauchbar + QStringLiteral("tarvex.Ini"));
    QFile importIni(unbrauchbar + QStringLiteral("tarvexim.Ini"));
    if (importIni.open(QIODevice::WriteOnly))
        importIni.write("[Import]\r\n");
    importIni.close();
    // Permission is taken away after the content is written and the file closed. The start thus
    // meets two different faults in one folder: one file unreadable, the other not writable.
    importIni.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    studio.saveModal(
        [&unbrauchbar] {
            // The data module is created inside the callback because the box appears during its
            // start and blocks there. It is also gone again before the next case begins.
            TDM dm(unbrauchbar);
            dm.DataModuleCreate();
        },
        QStringLiteral("Einstellungsdateien"));
    // The start while a restore replaces the data.
    const QString neu = studio.newProgramFolder();
    // Holds the lock until the end of the shot, so it is still in force when the data module
    // starts on this folder. The next case uses another folder and is not affected.
    db::DatabaseFileLock ruecksicherung(neu + QStringLiteral("Daten"));
    ruecksicherung.tryExclusive();
    studio.saveModal(
        [&neu] {
            TDM dm(neu);
            dm.DataModuleCreate();
        },
        QStringLiteral("Ruecksicherung"));
    // The start with a folder where the lock file of the data belongs: the program names the file and its fault.
    const QString ohneSperre = studio.newProgramFolder();
    // mkdir creates only the last part of the path, so this relies on the new program folder
    // already having its Daten folder.
    QDir().mkdir(ohneSperre + QStringLiteral("Daten/tarvex.db.lck"));
    studio.saveModal(
        [&ohneSperre] {
            TDM dm(ohneSperre);
            dm.DataModuleCreate();
        },
        QStringLiteral("Sperrdatei"));
});

const gallery::Shot wartefenster("Tarvex2", "Meldungsfenster", [](gallery::Studio& studio) {
    const auto fenster = MeldungsfensterErzeugen(QStringLiteral("Sicherungssatz 'Tarvex Daten' wird erstellt.\r\n\r\n"
                                                                "Bitte warten..."),
                                                 MeldungsArt::Information);
    // A changed copy of the palette: only the window background becomes white, the other colours
    // stay as the message type set them.
    QPalette weiss = fenster->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    fenster->setPalette(weiss);
    studio.save(*fenster, QStringLiteral("Warten"));
});

const gallery::Shot ordnerdialog("Tarvex2", "VerzeichnisAuswaehlen", [](gallery::Studio& studio) {
    // The program folder is the path the dialog starts with. The variable outlives the modal call,
    // which works on it by reference.
    QString pfad = studio.programFolder();
    studio.saveModal([&pfad] {
        VerzeichnisAuswaehlen(QStringLiteral("Sicherungspfad auswählen"), QStringLiteral("Desktop"), pfad);
    });
});

} // namespace
