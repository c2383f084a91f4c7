// The internal audit: its screen (paused, being answered, as a list), the deviations screen, the print
// dialog and both printouts in the preview.
#include "screens/Gallery.h"

#include "register/Bericht_Revision.h"
#include "register/Frm_Drucken_Revision.h"
#include "register/Frm_InterneAURevision.h"
#include "register/Masken.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Presenter.h"
#include "platform/db/Query.h"
#include "support/Berichtsvorlagen.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// A program folder of its own with the installation's audit templates, its data module, and an audit from
// the catalogue dated 02.03.2026: every check point "Ja" but two "Nein" with measure and re-check date;
// paused, or closed.
struct Revisionsdaten
{
    // A pointer, because the templates are copied into the folder before the module is built. It
    // stands before fenster so that the window, which refers to it, is destroyed first.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Tarvex> fenster;

    Revisionsdaten(gallery::Studio& studio, bool abgeschlossen)
    {
        const QString ordner = studio.newProgramFolder();
        BerichtsvorlagenKopieren(ordner, {"Revision.rtm", "Abweichung.rtm"});
        dm = std::make_unique<TDM>(ordner);
        dm->DataModuleCreate();
        {
            // Lives in a block of its own, so the audit object is gone before the table is updated
            // directly and before the window opens on the stored rows.
            InterneAURevision revision(dm->AUDaten);
            revision.Neu(QDate(2026, 3, 2));
            db::Table& a = revision.Antworten();
            const QList<std::pair<int, const char*>> abweichungen{
                {2, "Herr Weber besucht die Schulung für verantwortliche Personen am 24.03.2026."},
                {6, "Die Software des Abgasmessgeräts wird beim nächsten Wartungstermin aktualisiert."}};
            // Record numbers start at 1. All points get "Ja" first, and the loop after this one
            // overwrites the deviations.
            for (int nr = 1; nr <= a.RecordCount(); ++nr) {
                a.SetRecNo(nr);
                a.Edit();
                a.FieldByName(RevisionFeld::PruefpunktErfuellt).SetAsBoolean(true);
            }
            // The numbers are positions in the answers, not IDs: records 2 and 6 change, so the
            // catalogue must have at least six check points.
            for (const auto& [nr, massnahme] : abweichungen) {
                a.SetRecNo(nr);
                a.Edit();
                a.FieldByName(RevisionFeld::PruefpunktErfuellt).SetAsBoolean(false);
                a.FieldByName(RevisionFeld::NachpruefungDatum).SetAsDate(QDate(2026, 4, 15));
                a.FieldByName(RevisionFeld::PruefpunktMassnahme).SetAsString(QString::fromUtf8(massnahme));
            }
            revision.Speichern();
        }
        // The statement has no WHERE and closes all audits in the table; a second, paused audit
        // added above would be closed too. It runs before the window is built, so the screens meet
        // the final state.
        if (abgeschlossen)
            db::Query(dm->AUDaten, QStringLiteral("UPDATE AURevision SET Abgeschlossen = 1")).ExecSQL();
        fenster = std::make_unique<TFo_Tarvex>(*dm);
        frame::MaskenRegistrieren(*fenster, *dm);
        registers::MaskenRegistrieren(*fenster, *dm);
    }

    // Triggers the window's action by its name, so the pictures take the same path as a user's
    // click.
    void klicken(const char* knopf) { fenster->Schaltflaeche(QLatin1String(knopf))->trigger(); }
};

// Uses the paused audit, because the pictures go on to answer it.
const gallery::Shot revision("Tarvex2", "TFo_InterneAURevision", [](gallery::Studio& studio) {
    Revisionsdaten daten(studio, false);
    daten.klicken("Revision");
    auto* maske = qobject_cast<TFo_InterneAURevision*>(daten.fenster->AktuelleMaske.data());
    maske->Vorwaerts();
    studio.save(*daten.fenster);
    daten.klicken("But_Aendern");
    studio.save(*daten.fenster, QStringLiteral("Aendern"));
    // The list shows the answer just given, before it is stored.
    maske->RB_Nein->click();
    // Going through "Nein" first makes this a real change even if "Ja" was already set: clicking a
    // checked radio button does not toggle it. The point ends up as "Ja".
    maske->RB_Ja->click();
    daten.klicken("But_Tabelle");
    studio.save(*daten.fenster, QStringLiteral("AendernTabelle"));
    // But_Tabelle switches back and forth: the list was opened for the picture above, is left here
    // before saving, and is opened again afterwards for the picture of the stored state.
    daten.klicken("But_Tabelle");
    maske->Speichern();
    daten.klicken("But_Tabelle");
    studio.save(*daten.fenster, QStringLiteral("Tabelle"));
});

// Works on the closed audit, whose two "Nein" points carry the measures and the re-check date
// 15.04.2026.
const gallery::Shot abweichungen("Tarvex2", "TFo_Abweichungen", [](gallery::Studio& studio) {
    Revisionsdaten daten(studio, true);
    daten.klicken("But_Abweichung");
    studio.save(*daten.fenster);
});

const gallery::Shot druckdialog("Tarvex2", "TFo_Drucken_Revision", [](gallery::Studio& studio) {
    Revisionsdaten daten(studio, true);
    // Built after the audit is stored and closed, so the dialog finds it in the database.
    TFo_Drucken_Revision dialog(daten.dm->AUDaten);
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
});

const gallery::Shot druck("Tarvex2", "TReport_Revision", [](gallery::Studio& studio) {
    Revisionsdaten daten(studio, true);
    const QString ordner = daten.dm->Programm.Programmverzeichnis;
    TReport_Revision revision(daten.dm->AUDaten, report::templatePath(ordner, QStringLiteral("Revision.rtm")));
    // Relies on the new program folder, where the audit made by Revisionsdaten is the first one.
    revision.RevisionWaehlen(1);
    studio.saveModal([&] { revision.Vorschau(ordner); });
    TReport_Revision abweichung(daten.dm->AUDaten, report::templatePath(ordner, QStringLiteral("Abweichung.rtm")));
    // The same report class prints the deviations: this switch and the other template must go
    // together, and both are set before the preview opens. Here no audit is chosen first.
    abweichung.SetAbweichung(true);
    studio.saveModal([&] { abweichung.Vorschau(ordner); }, QStringLiteral("Abweichung"));
});

} // namespace
