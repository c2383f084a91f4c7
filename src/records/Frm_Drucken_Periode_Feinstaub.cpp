/*
 * Asks what to print and, for the overview, for which period and in which order. The constructor
 * creates the controls with today's month and year and lays them out; the radio buttons then
 * decide through AuswahlClick whether period and order can be edited. The dialog prints nothing
 * itself: it ends with a number, and the caller then reads Ausdruck, Zeitraum and Sortierung from
 * the controls, which keep their values after closing.
 */
#include "records/Frm_Drucken_Periode_Feinstaub.h"

#include "platform/core/Clock.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Jahresfeld.h"
#include "platform/ui/Window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer with its own type, so a control can be
// created, named and stored in one expression.
template <typename T>
T* benannt(T* komponente, const char* name)
{
    komponente->setObjectName(QLatin1String(name));
    return komponente;
}

QSpinBox* monatsfeld(QWidget* parent, const char* name, int wert)
{
    auto* spin = benannt(new ui::SpinBox(parent), name);
    // The spin box holds its value within this range, so Zeitraum can return nothing but months
    // from 1 to 12.
    spin->setRange(1, 12);
    spin->setValue(wert);
    return spin;
}

// A value typed below 1000 means 2000 + the value.
QSpinBox* jahresfeld(QWidget* parent, const char* name, int ab, int wert)
{
    // The lower limit comes from the caller, the upper one is 2100 for both year editors.
    auto* spin = benannt(new ui::Jahresfeld(parent, ab, 2100), name);
    spin->setValue(wert);
    return spin;
}

} // namespace

TFo_Drucken_Periode_Feinstaub::TFo_Drucken_Periode_Feinstaub(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Fo_Drucken_Periode_Feinstaub"));
    setWindowTitle(QStringLiteral("Drucken"));
    const QDate heute = Clock::heute();

    RB_Kundeninfo = benannt(new QRadioButton(QStringLiteral("Ausdruck Kundeninformation"), this), "RB_Kundeninfo");
    RB_Ausgabeuebersicht =
        benannt(new QRadioButton(QStringLiteral("Ausdruck Ausgabeübersicht"), this), "RB_Ausgabeuebersicht");
    RB_Kundeninfo->setChecked(true);
    GB_Zeitraum = benannt(new QGroupBox(QStringLiteral("für den Ausgabezeitraum"), this), "GB_Zeitraum");
    // Month and year editors are children of the group box, so enabling or disabling the box
    // covers them along with their captions.
    SE_VonMonat = monatsfeld(GB_Zeitraum, "SE_VonMonat", heute.month());
    SE_VonJahr = jahresfeld(GB_Zeitraum, "SE_VonJahr", 1999, heute.year());
    SE_BisMonat = monatsfeld(GB_Zeitraum, "SE_BisMonat", heute.month());
    SE_BisJahr = jahresfeld(GB_Zeitraum, "SE_BisJahr", 1990, heute.year());
    CB_Sortierung = benannt(new QComboBox(this), "CB_Sortierung");
    CB_Sortierung->addItems(FeinstaubDruckSortierungen());
    But_Drucken = benannt(new QPushButton(QStringLiteral("Drucken"), this), "But_Drucken");
    But_Vorschau = benannt(new QPushButton(QStringLiteral("Vorschau"), this), "But_Vorschau");
    But_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "But_Abbrechen");
    But_Drucken->setDefault(true);

    auto* zeitraum = new QGridLayout(GB_Zeitraum);
    zeitraum->addWidget(new QLabel(QStringLiteral("von Monat:"), GB_Zeitraum), 0, 0);
    zeitraum->addWidget(SE_VonMonat, 0, 1);
    zeitraum->addWidget(new QLabel(QStringLiteral("Jahr:"), GB_Zeitraum), 0, 2);
    zeitraum->addWidget(SE_VonJahr, 0, 3);
    zeitraum->addWidget(new QLabel(QStringLiteral("bis Monat:"), GB_Zeitraum), 1, 0);
    zeitraum->addWidget(SE_BisMonat, 1, 1);
    zeitraum->addWidget(new QLabel(QStringLiteral("Jahr:"), GB_Zeitraum), 1, 2);
    zeitraum->addWidget(SE_BisJahr, 1, 3);
    zeitraum->setColumnStretch(4, 1);
    auto* sortierung = new QHBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), this));
    sortierung->addWidget(CB_Sortierung, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton* knopf : {But_Drucken, But_Vorschau, But_Abbrechen})
        knoepfe->addWidget(knopf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RB_Kundeninfo);
    layout->addWidget(RB_Ausgabeuebersicht);
    layout->addWidget(GB_Zeitraum);
    layout->addLayout(sortierung);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);

    // clicked is emitted for user action and not for setChecked, so the preset above does not
    // reach AuswahlClick; showEvent makes up for that.
    for (QRadioButton* wahl : {RB_Kundeninfo, RB_Ausgabeuebersicht})
        connect(wahl, &QRadioButton::clicked, this, &TFo_Drucken_Periode_Feinstaub::AuswahlClick);
    // The results have to agree with report::PrintChoice, against which
    // TFo_Feinstaubplaketten::Drucken compares them: 1 prints, 2 previews. 0 equals
    // QDialog::Rejected, the result of Escape.
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(1); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(2); });
    ui::makeCancelButton(*But_Abbrechen);
    connect(But_Abbrechen, &QPushButton::clicked, this, [this] { done(0); });
}

void TFo_Drucken_Periode_Feinstaub::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Brings the enabled state into line with the radio buttons on each show, also when a caller
    // has changed the choice in code beforehand.
    AuswahlClick();
    ui::centreOnScreen(*this);
}

// The period and the order belong to the overview only.
void TFo_Drucken_Periode_Feinstaub::AuswahlClick()
{
    // The two radio buttons share a parent and are therefore exclusive, so looking at one is
    // enough.
    const bool uebersicht = RB_Ausgabeuebersicht->isChecked();
    GB_Zeitraum->setEnabled(uebersicht);
    CB_Sortierung->setEnabled(uebersicht);
}

FeinstaubAusdruck TFo_Drucken_Periode_Feinstaub::Ausdruck() const
{
    return RB_Ausgabeuebersicht->isChecked() ? FeinstaubAusdruck::Ausgabeuebersicht : FeinstaubAusdruck::Kundeninformation;
}

Ausgabezeitraum TFo_Drucken_Periode_Feinstaub::Zeitraum() const
{
    // The order is start year, start month, end year, end month: November 2023 to February 2024
    // gives {2023, 11, 2024, 2}. The values are returned even while the group is disabled.
    return {SE_VonJahr->value(), SE_VonMonat->value(), SE_BisJahr->value(), SE_BisMonat->value()};
}

QString TFo_Drucken_Periode_Feinstaub::Sortierung() const
{
    // The displayed text itself is the key handed to the report, so it has to stay one of the
    // entries of FeinstaubDruckSortierungen().
    return CB_Sortierung->currentText();
}
