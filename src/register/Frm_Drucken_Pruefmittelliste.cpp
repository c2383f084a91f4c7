/*
 * Lets the user choose between the yearly plan and the device list, and ends with a Druckergebnis
 * value. The caller reads the choice from the public controls and from Jahr after the dialog has
 * closed. The controls belonging to the list not chosen are disabled by AuswahlGeaendert.
 */
#include "register/Frm_Drucken_Pruefmittelliste.h"

#include "frame/Berichtsausgabe.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Jahresfeld.h"
#include "register/core/Pruefmittelliste.h"

#include "platform/core/Clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFo_Drucken_Pruefmittelliste::TFo_Drucken_Pruefmittelliste(db::Database& AUDaten, QWidget* parent)
    : QDialog(parent)
    , RB_Pruefmittel(new QRadioButton(QStringLiteral("Prüfmittelliste für das Jahr:"), this))
    , dxDBSpinEdit1(new ui::Jahresfeld(this, 1999))
    , RB_Geraete(new QRadioButton(QStringLiteral("Geräteliste"), this))
    , CB_Art(new QComboBox(this))
    , CB_Sortierung(new QComboBox(this))
    , But_Drucken(new QPushButton(QStringLiteral("Drucken"), this))
    , But_Vorschau(new QPushButton(QStringLiteral("Vorschau"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("Fo_Drucken_Pruefmittelliste"));
    setWindowTitle(QStringLiteral("Drucken"));
    // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
    // again, so the dialog is left through its own buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    RB_Pruefmittel->setObjectName(QStringLiteral("RB_Pruefmittel"));
    dxDBSpinEdit1->setObjectName(QStringLiteral("dxDBSpinEdit1"));
    dxDBSpinEdit1->setValue(Clock::heute().year());
    RB_Geraete->setObjectName(QStringLiteral("RB_Geraete"));
    CB_Art->setObjectName(QStringLiteral("CB_Art"));
    CB_Sortierung->setObjectName(QStringLiteral("CB_Sortierung"));
    But_Drucken->setObjectName(QStringLiteral("But_Drucken"));
    But_Vorschau->setObjectName(QStringLiteral("But_Vorschau"));
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));

    CB_Art->addItems(GeraeteArtenAuswahl(AUDaten));
    CB_Sortierung->addItems(GeraeteSortierungen);
    // Set before the toggled signal is connected, so this first choice does not reach
    // AuswahlGeaendert by itself.
    RB_Pruefmittel->setChecked(true);

    auto* auswahl = new QGridLayout;
    // Spans columns 0 and 1, which puts the year field into column 2 above the two combo boxes.
    auswahl->addWidget(RB_Pruefmittel, 0, 0, 1, 2);
    auswahl->addWidget(dxDBSpinEdit1, 0, 2);
    auswahl->addWidget(RB_Geraete, 1, 0, 1, 3);
    auswahl->addWidget(new QLabel(QStringLiteral("Art:"), this), 2, 1);
    auswahl->addWidget(CB_Art, 2, 2);
    auswahl->addWidget(new QLabel(QStringLiteral("Sortierung:"), this), 3, 1);
    auswahl->addWidget(CB_Sortierung, 3, 2);
    // The empty first column indents "Art:" and "Sortierung:" by at least 20 pixels beneath their
    // radio button.
    auswahl->setColumnMinimumWidth(0, 20);
    auswahl->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Drucken);
    knoepfe->addWidget(But_Vorschau);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(auswahl);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);

    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing either one toggles this one.
    connect(RB_Pruefmittel, &QRadioButton::toggled, this, &TFo_Drucken_Pruefmittelliste::AuswahlGeaendert);
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(Druckergebnis::Drucken); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(Druckergebnis::Vorschau); });
    ui::makeCancelButton(*But_Abbrechen);
    // reject ends the dialog with 0, the same number as Druckergebnis::Abbrechen.
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the enabled states in line with the preset choice.
    AuswahlGeaendert();
}

int TFo_Drucken_Pruefmittelliste::Jahr() const
{
    return dxDBSpinEdit1->Jahr();
}

void TFo_Drucken_Pruefmittelliste::AuswahlGeaendert()
{
    // With the plan chosen the year is enabled and both combo boxes are disabled; with the device
    // list it is the other way round.
    const bool plan = RB_Pruefmittel->isChecked();
    dxDBSpinEdit1->setEnabled(plan);
    CB_Art->setEnabled(!plan);
    CB_Sortierung->setEnabled(!plan);
}
