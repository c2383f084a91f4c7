/*
 * Adapts the common work screen to the import tool: its own question before closing, a close that
 * hides and frees the screen, and import operations that do nothing or answer false until a screen
 * overrides them.
 */
#include "import/Frm_BasisAU.h"

#include "frame/Ausnahmebehandlung.h"
#include "import/core/Data.h"
#include "platform/core/Meldungen.h"

namespace im {

TFo_BasisAU::TFo_BasisAU(QWidget* parent)
    : ::TFo_BasisAU(parent)
{
}

void TFo_BasisAU::FormCreate()
{
    // The hint names the view a click leads to, not the one on show. Both signals reach the main
    // window only if it was connected before this call.
    emit TabelleHinweisGeaendert(ListeAktiv() ? QStringLiteral("Ansicht als Formular") : QStringLiteral("Ansicht als Tabelle"));
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

bool TFo_BasisAU::FormCloseQuery()
{
    if (!Bearbeitet())
        return true;
    const ui::Button antwort = MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                                               Schaltflaeche::JaNeinAbbrechen, Meldungstitel.toString());
    if (antwort == ui::Button::Abbrechen)
        return false;
    // An error while saving or cancelling is shown and not passed on. The screen then still counts
    // as being edited, so the last line answers false and it stays open with the input.
    try {
        if (antwort == ui::Button::Nein)
            DS.dataSet()->Cancel();
        else
            Speichern();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
    return !Bearbeitet();
}

void TFo_BasisAU::FormClose()
{
    hide();
    Freigeben();
}

void TFo_BasisAU::Importieren() {}

bool TFo_BasisAU::KannOptionen()
{
    return false;
}

bool TFo_BasisAU::KannImportieren()
{
    return false;
}

bool TFo_BasisAU::KannReorganisieren()
{
    return false;
}

} // namespace im
