// The workshop register: the test-equipment and personnel screens in the main window, their print
// dialogs and their printouts in the preview.
#include "screens/Gallery.h"

#include "register/Bericht_AUSchulungsplan.h"
#include "register/Bericht_Geraete.h"
#include "register/Bericht_Pruefmittelliste.h"
#include "register/Frm_Drucken_Pruefmittelliste.h"
#include "register/Frm_Drucken_Schulungsplan.h"
#include "register/Frm_Pruefgeraete.h"
#include "register/Masken.h"
#include "register/core/Dokumente.h"
#include "register/core/Pruefmittelliste.h"
#include "../RegisterDaten.h"

#include "frame/Data.h"
#include "frame/Frm_BasisAU.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

namespace {

// The main window on a program folder of its own with the register's data, on 10.03.2026.
struct Werkstatt
{
    // The steps build on each other: the fixed day, the data module, the register's rows, then the
    // window and its screens.
    explicit Werkstatt(gallery::Studio& studio) : dm(studio.newProgramFolder())
    {
        // Fixed before the data module starts, so that whatever asks the clock from here on gets
        // the same day and the pictures do not change with the calendar.
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        dm.DataModuleCreate();
        RegisterdatenEinfuegen(dm.AUDaten);
        fenster = std::make_unique<TFo_Tarvex>(dm);
        frame::MaskenRegistrieren(*fenster, dm);
        registers::MaskenRegistrieren(*fenster, dm);
    }
    // The fixed time is shared by the whole program; without the reset the next picture function
    // would still run on 10.03.2026.
    ~Werkstatt() { Clock::zuruecksetzen(); }

    // Opens a screen through its button and takes three pictures: as opened, while changing a
    // record, and as a list. For "Geraete" in the picture below these are Tarvex2-TFo_Pruefgeraete
    // and the same name with -Aendern and -Liste. The screen is left in the list view.
    void ansicht(gallery::Studio& studio, const char* knopf)
    {
        fenster->Schaltflaeche(QLatin1String(knopf))->trigger();
        studio.save(*fenster);
        fenster->Schaltflaeche(QStringLiteral("But_Aendern"))->trigger();
        studio.save(*fenster, QStringLiteral("Aendern"));
        // Ends the edit begun with But_Aendern without storing it, so the list opens with no
        // change pending.
        fenster->AktuelleMaske->DS.dataSet()->Cancel();
        fenster->Schaltflaeche(QStringLiteral("But_Tabelle"))->trigger();
        studio.save(*fenster, QStringLiteral("Liste"));
    }

    // Declared before the window, which is built on it: members go in reverse order, so the window
    // is destroyed first.
    TDM dm;
    std::unique_ptr<TFo_Tarvex> fenster;
};

// Constructing the Shot just registers the function under program and class; it runs later from
// main, which sorts the entries by these two names. The order in this file therefore has no
// effect.
const gallery::Shot pruefgeraete("Tarvex2", "TFo_Pruefgeraete", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    werkstatt.ansicht(studio, "Geraete");

    // "Anzeigen" on a document whose copy is there but that nothing can show.
    werkstatt.fenster->Schaltflaeche(QStringLiteral("But_Tabelle"))->trigger();
    const QDir dokumente(DokumentenOrdner(werkstatt.dm.Programm.Programmverzeichnis));
    dokumente.mkpath(QStringLiteral("."));
    // Device 1 gets an empty file for each of its documents, for example Dokument-3.pdf for ID 3.
    // Existence is enough, as the content is never displayed.
    for (const int id : DokumenteDesGeraets(werkstatt.dm.AUDaten, 1)) {
        QFile kopie(dokumente.filePath(QStringLiteral("Dokument-%1.pdf").arg(id)));
        kopie.open(QIODevice::WriteOnly);
    }
    auto* maske = qobject_cast<TFo_Pruefgeraete*>(werkstatt.fenster->AktuelleMaske.data());
    // Goes to the device whose copies were just made, so that the click concerns one of its
    // documents.
    maske->T_Geraete.Locate(QStringLiteral("ID"), 1);
    // Held in a named variable so that it lives until the function ends, and thus through the
    // click below.
    const gallery::NothingOpens nichts(
        QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt."));
    studio.saveModal([maske] { maske->But_Anzeigen->click(); }, QStringLiteral("DokumentNichtAnzeigbar"));
});

const gallery::Shot personaldaten("Tarvex2", "TFo_Personaldaten", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    werkstatt.ansicht(studio, "Personal");
});

const gallery::Shot druckenPruefmittel("Tarvex2", "TFo_Drucken_Pruefmittelliste", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    TFo_Drucken_Pruefmittelliste dialog(werkstatt.dm.AUDaten);
    // The current presenter is the gallery's camera: it shows the dialog, takes the picture, hides
    // it again and answers Rejected unless told otherwise. That is why the same dialog can be
    // executed a second time below.
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
    // Switched after the first picture, which therefore shows the choice the dialog opens with.
    dialog.RB_Geraete->setChecked(true);
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); }, QStringLiteral("Geraeteliste"));
});

const gallery::Shot druckenSchulungsplan("Tarvex2", "TFo_Drucken_Schulungsplan", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    // The dialog takes no database, but Werkstatt has already fixed the day before it is built.
    TFo_Drucken_Schulungsplan dialog;
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

// The equipment list of every kind, the equipment plan and the training plan of 2026.
const gallery::Shot geraeteliste("Tarvex2", "TReport_Geraete", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    TReport_Geraete bericht(werkstatt.dm.AUDaten, werkstatt.dm.Programm.Programmverzeichnis, QStringLiteral("(alle)"),
                            GeraeteSortierungen.first());
    // What appears is the preview, not a window of class TReport_Geraete. The gallery accepts this
    // because the class name contains "Report" and the window holds a TFo_Vorschau.
    studio.saveModal([&bericht] { bericht.Ausgeben(2); });
});

const gallery::Shot pruefmittelliste("Tarvex2", "TReport_Pruefmittelliste", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    // The year is passed explicitly and matches the fixed day in Werkstatt; change both together.
    TReport_Pruefmittelliste bericht(werkstatt.dm.AUDaten, werkstatt.dm.Programm.Programmverzeichnis, 2026);
    studio.saveModal([&bericht] { bericht.Ausgeben(2); });
});

const gallery::Shot schulungsplan("Tarvex2", "TReport_AUSchulungsplan", [](gallery::Studio& studio) {
    Werkstatt werkstatt(studio);
    TReport_AUSchulungsplan bericht(werkstatt.dm.AUDaten, werkstatt.dm.Programm.Programmverzeichnis,
                                    QStringLiteral("Schulungsplan.rtm"), 2026);
    studio.saveModal([&bericht] { bericht.Ausgeben(2); });
    // The same report class with another template. The state "Personalliste" keeps its picture
    // from overwriting the plan's, since the file name is made of program, class and state.
    TReport_AUSchulungsplan liste(werkstatt.dm.AUDaten, werkstatt.dm.Programm.Programmverzeichnis,
                                  QStringLiteral("personaldaten.rtm"), 2026);
    studio.saveModal([&liste] { liste.Ausgeben(2); }, QStringLiteral("Personalliste"));
});

} // namespace
