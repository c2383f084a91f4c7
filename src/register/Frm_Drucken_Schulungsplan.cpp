/*
 * Asks whether to output the training plan of a year or the personnel list, and ends with a
 * Druckergebnis value. The year counts for the plan alone, so its field follows the plan's radio
 * button. The caller reads the radio buttons and Jahr once the dialog has closed.
 */
#include "register/Frm_Drucken_Schulungsplan.h"

#include "frame/Berichtsausgabe.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Jahresfeld.h"

#include "platform/core/Clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFo_Drucken_Schulungsplan::TFo_Drucken_Schulungsplan(QWidget* parent)
    : QDialog(parent)
    , RB_Schulungsplan(new QRadioButton(QStringLiteral("Schulungsplan"), this))
    , SE_Jahr(new ui::Jahresfeld(this, 1990))
    , RB_Personaldaten(new QRadioButton(QStringLiteral("Personaldaten"), this))
    , But_Vorschau(new QPushButton(QStringLiteral("Vorschau"), this))
    , But_Drucken(new QPushButton(QStringLiteral("Drucken"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("Fo_Drucken_Schulungsplan"));
    setWindowTitle(QStringLiteral("Drucken"));
    // The title bar carries no close button, and on Windows the dialog gets the thin border of a
    // fixed-size window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    RB_Schulungsplan->setObjectName(QStringLiteral("RB_Schulungsplan"));
    SE_Jahr->setObjectName(QStringLiteral("SE_Jahr"));
    SE_Jahr->setValue(Clock::heute().year());
    RB_Personaldaten->setObjectName(QStringLiteral("RB_Personaldaten"));
    But_Vorschau->setObjectName(QStringLiteral("But_Vorschau"));
    But_Drucken->setObjectName(QStringLiteral("But_Drucken"));
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));
    // No first call is needed to set the year field's state: it starts enabled, which already
    // matches this choice.
    RB_Schulungsplan->setChecked(true);

    auto* auswahl = new QGridLayout;
    auswahl->addWidget(RB_Schulungsplan, 0, 0);
    auswahl->addWidget(new QLabel(QStringLiteral("für das Jahr:"), this), 0, 1);
    auswahl->addWidget(SE_Jahr, 0, 2);
    auswahl->addWidget(RB_Personaldaten, 1, 0);
    // Column 3 is empty and takes up spare width, so the year field stays next to its label.
    auswahl->setColumnStretch(3, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Vorschau);
    knoepfe->addWidget(But_Drucken);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(auswahl);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The signal's checked state goes straight into setEnabled: true for the plan, false once
    // "Personaldaten" is chosen.
    connect(RB_Schulungsplan, &QRadioButton::toggled, SE_Jahr, &QWidget::setEnabled);
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(Druckergebnis::Drucken); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(Druckergebnis::Vorschau); });
    ui::makeCancelButton(*But_Abbrechen);
    // reject gives 0, which the caller can compare with Druckergebnis::Abbrechen.
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

int TFo_Drucken_Schulungsplan::Jahr() const
{
    return SE_Jahr->Jahr();
}
