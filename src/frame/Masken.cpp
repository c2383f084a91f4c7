/*
 * Registers the company data and options screens with the main window, together with their
 * buttons, toolbars and the backup action. Most of what is handed over are lambdas that run later,
 * on a click or when a screen is built; they hold references or pointers to dm and the main
 * window, so both must outlive them. Each options screen is wired to the main window's buttons as
 * it is created. A button has to be registered before Schaltflaeche looks it up.
 */
#include "frame/Masken.h"

#include "frame/Data.h"
#include "frame/DatensicherungAusfuehren.h"
#include "frame/Dialog_Systeminfo.h"
#include "frame/Frm_Betriebsarten.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Frm_Optionen.h"
#include "frame/Frm_VersionsUpdateEx.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"

#include <QToolBar>

namespace {

// While the options screen is docked, "E-Mail" is the support mail; while its options are edited, the
// buttons that work on the saved settings or the data are disabled; once they are saved, the main window
// applies them.
void OptionenVerbinden(TFo_Tarvex& Hauptfenster, TFo_Optionen& Optionen)
{
    QAction* email = Hauptfenster.Schaltflaeche(QStringLiteral("But_EMailExport"));
    email->setText(QStringLiteral("Support"));
    email->setToolTip(QStringLiteral("Mailen des aktuellen Datenbestandes an den Support."));
    // Remembers the state at the time the screen is built, so that the end of editing restores it
    // instead of enabling the mail. If it was false, the button stays disabled whatever the signal
    // says.
    const bool supportMail = email->isEnabled();
    // Qt drops both connections when the options screen is destroyed, so a screen built later does
    // not add to those of an earlier one.
    QObject::connect(&Optionen, &TFo_Optionen::Gespeichert, &Hauptfenster, &TFo_Tarvex::EinstellungenLaden);
    QObject::connect(&Optionen, &TFo_Optionen::BearbeitbarGeaendert, &Hauptfenster,
                     [fenster = &Hauptfenster, email, supportMail](bool bearbeitbar) {
                         for (const char* name : {"But_Sichern", "But_Ruecksicherung", "But_Update", "But_Info"})
                             fenster->Schaltflaeche(QLatin1String(name))->setEnabled(!bearbeitbar);
                         email->setEnabled(supportMail && !bearbeitbar);
                     });
}

} // namespace

namespace frame {

void MaskenRegistrieren(TFo_Tarvex& Hauptfenster, TDM& dm)
{
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Betriebsarten"),
                                     QStringLiteral("But_Schliessen|But_Aendern But_Speichern|But_Hilfe"));
    // The strings tie the entries together: "TFo_Betriebsarten" must match the name of the factory
    // below, "Bar_Fo_Betriebsarten" that of the toolbar above.
    Hauptfenster.NavigationRegistrieren({QStringLiteral("Betrieb"), QStringLiteral("TFo_Betriebsarten"),
                                         QStringLiteral("Bar_Fo_Betriebsarten"), QStringLiteral("Betrieb")});
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Betriebsarten"),
                                   [&dm] { return new TFo_Betriebsarten(dm.AUDaten, dm.Programm); });

    QObject::connect(Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_Update"), QStringLiteral("Update"),
                                                            QStringLiteral("Update")),
                     &QAction::triggered, &Hauptfenster, [&dm] { VersionsUpdateStarten(dm); });
    // The statistics connect and enable the support mail.
    Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_EMailExport"), QStringLiteral("E-Mail"),
                                           QStringLiteral("Export der Mängelstatistik per E-Mail"))
        ->setEnabled(false);
    QObject::connect(Hauptfenster.SchaltflaecheRegistrieren(QStringLiteral("But_Info"), QStringLiteral("Info"),
                                                            QStringLiteral("Info")),
                     &QAction::triggered, &Hauptfenster, [&dm, fenster = &Hauptfenster] {
                         // Built anew for each click, with the main window as parent, and
                         // destroyed when the handler returns.
                         TDlg_Systeminfo dialog(dm, fenster);
                         ui::Presenter::current().exec(dialog);
                     });
    const QDate start = dm.CodeDatumLesen(QStringLiteral("AUStatistikEMail"), QStringLiteral("startdatum"));
    // Without a valid start date the button is visible; otherwise from that day on, the day itself
    // included: with 1 March it is hidden on 28 February and shown on 1 March. This is decided
    // once, at registration, so a program left running overnight keeps the earlier result.
    Hauptfenster.Schaltflaeche(QStringLiteral("But_EMailExport"))->setVisible(!start.isValid() || Clock::heute() >= start);
    Hauptfenster.ToolbarRegistrieren(QStringLiteral("Bar_Fo_Optionen"),
                                     QStringLiteral("But_Schliessen But_Aendern But_Speichern|But_Sichern "
                                                    "But_Ruecksicherung|But_Update But_EMailExport|But_Info But_Hilfe"));
    Hauptfenster.NavigationRegistrieren({QStringLiteral("But_Optionen"), QStringLiteral("TFo_Optionen"),
                                         QStringLiteral("Bar_Fo_Optionen"), QStringLiteral("Optionen")});
    TFo_Tarvex* fenster = &Hauptfenster;
    Hauptfenster.MaskeRegistrieren(QStringLiteral("TFo_Optionen"), [fenster, &dm] {
        auto* optionen = new TFo_Optionen(dm.AUDaten, dm.Programm);
        // Connected inside the factory, before the main window gets the screen, so that no signal
        // sent after that is missed.
        OptionenVerbinden(*fenster, *optionen);
        return optionen;
    });

    Hauptfenster.DatensicherungSetzen([fenster, &dm] {
        // Looks up the button's widget when the backup runs, so the toolbar must exist by then.
        // widgetForAction returns null if the action is not on that toolbar; the main window then
        // takes its place.
        QWidget* knopf = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Optionen"))
                             ->widgetForAction(fenster->Schaltflaeche(QStringLiteral("But_Sichern")));
        DatensicherungAusfuehren(dm, *fenster, knopf ? *knopf : static_cast<QWidget&>(*fenster));
        // The main window reloads its settings first, then a docked options screen asks for its
        // controls to be filled again. That overwrites no input, because "But_Sichern" is disabled
        // during editing. With another screen or none, the cast gives null and nothing more
        // happens.
        fenster->EinstellungenLaden();
        if (auto* optionen = qobject_cast<TFo_Optionen*>(fenster->AktuelleMaske.data()))
            optionen->FormShow();
    });
}

} // namespace frame
