// The print dialog of the inspection record sheet, with each of its two printouts chosen.
#include "gallery/Gallery.h"

#include "records/Frm_Drucken_Periode_Pruefnachweisblaetter.h"

#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

const gallery::Shot druckenPeriode("Tarvex2", "TFo_Drucken_Periode_Pruefnachweisblaetter", [](gallery::Studio& studio) {
    // Fixed before the dialog is built, so that a date it takes from Clock is the same in every
    // run.
    Clock::setzeFest(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    TFo_Drucken_Periode_Pruefnachweisblaetter dialog;
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
    dialog.RB_Pruefungsuebersicht->setChecked(true);
    dialog.CB_Sortierung->setCurrentText(QStringLiteral("Verantwortliche Person"));
    // The same dialog object is shown again, now with the choices made above.
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); }, QStringLiteral("Uebersicht"));
    // The fixed time outlives this function unless it is released here.
    Clock::zuruecksetzen();
});

} // namespace
