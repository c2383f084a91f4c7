/*
 * Lets the user choose between two printouts, each with its own set of period inputs, and returns
 * the choice and period to the caller. The inputs of each option are kept in a list together with
 * their captions, and AuswahlGeaendert enables one list and disables the other. The two months of
 * the record sheets depend on each other: a change of either passes through a rule function, and
 * MonateSetzen writes the resulting pair back. Zeitraum hides the difference between the options
 * by returning the same structure for both.
 */
#include "records/Frm_Drucken_Periode_Pruefnachweisblaetter.h"

#include "records/core/Pruefungsuebersicht.h"

#include "platform/core/Clock.h"
#include "platform/report/Printing.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Jahresfeld.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Names a control and returns it with its concrete type, so the result can go straight into a
// typed member or local.
template <typename T>
T* benannt(T* komponente, const char* name)
{
    komponente->setObjectName(QLatin1String(name));
    return komponente;
}

QSpinBox* monatsfeld(QWidget* eltern, const char* name, int monat)
{
    auto* feld = benannt(new ui::SpinBox(eltern), name);
    // Values outside 1 to 12 cannot be held, so the month rules and Zeitraum need no check of
    // their own.
    feld->setRange(1, 12);
    feld->setValue(monat);
    feld->setAlignment(Qt::AlignRight);
    return feld;
}

// Returns the concrete type, unlike monatsfeld, because Zeitraum reads the year through Jahr().
ui::Jahresfeld* jahresfeld(QWidget* eltern, const char* name, int jahr)
{
    auto* feld = benannt(new ui::Jahresfeld(eltern, 1999), name);
    feld->setValue(jahr);
    feld->setAlignment(Qt::AlignRight);
    return feld;
}

} // namespace

TFo_Drucken_Periode_Pruefnachweisblaetter::TFo_Drucken_Periode_Pruefnachweisblaetter(QWidget* parent)
    : QDialog(parent)
{
    const QDate heute = Clock::heute();
    setObjectName(QStringLiteral("Fo_Drucken_Periode_Pruefnachweisblaetter"));
    setWindowTitle(QStringLiteral("Drucken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    RB_Pruefnachweisblaetter =
        benannt(new QRadioButton(QStringLiteral("Ausdruck Prüfnachweisblätter"), this), "RB_Pruefnachweisblaetter");
    La_ZeitraumBlaetter = benannt(new QLabel(QStringLiteral("für den Prüfungszeitraum"), this), "La_ZeitraumBlaetter");
    SE_MonatVon = monatsfeld(this, "SE_MonatVon", heute.month());
    SE_MonatBis = monatsfeld(this, "SE_MonatBis", heute.month());
    SE_Jahr = jahresfeld(this, "SE_Jahr", heute.year());
    RB_Pruefungsuebersicht =
        benannt(new QRadioButton(QStringLiteral("Ausdruck Prüfungsübersicht"), this), "RB_Pruefungsuebersicht");
    La_ZeitraumUebersicht =
        benannt(new QLabel(QStringLiteral("für den Prüfungszeitraum"), this), "La_ZeitraumUebersicht");
    SE_VonMonat = monatsfeld(this, "SE_VonMonat", heute.month());
    SE_VonJahr = jahresfeld(this, "SE_VonJahr", heute.year());
    SE_BisMonat = monatsfeld(this, "SE_BisMonat", heute.month());
    SE_BisJahr = jahresfeld(this, "SE_BisJahr", heute.year());
    CB_Sortierung = benannt(new QComboBox(this), "CB_Sortierung");
    CB_Sortierung->addItems(UebersichtSortierungen());
    But_Vorschau = benannt(new QPushButton(QStringLiteral("Vorschau"), this), "But_Vorschau");
    But_Drucken = benannt(new QPushButton(QStringLiteral("Drucken"), this), "But_Drucken");
    But_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "But_Abbrechen");
    But_Vorschau->setDefault(true);
    // Checked before the toggled signal is connected, so nothing is enabled or disabled yet; the
    // call at the end of the constructor does that.
    RB_Pruefnachweisblaetter->setChecked(true);

    // Each option's inputs sit indented below it, their captions right-aligned in one column.
    const auto beschriftung = [this](const char* text, QWidget* feld) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        // The buddy does more than link caption and field: the next statement looks it up to
        // decide which list the caption joins. "Monate:" belongs to SE_MonatVon and goes to the
        // record sheets, while a field not found there sends its caption to the overview.
        label->setBuddy(feld);
        (m_blaetterFelder.contains(feld) ? m_blaetterFelder : m_uebersichtFelder) << label;
        return label;
    };
    // Both lists must be filled before the first call of beschriftung. With an empty
    // m_blaetterFelder the captions of the record sheets would join the overview and be disabled
    // with the wrong option.
    m_blaetterFelder = {La_ZeitraumBlaetter, SE_MonatVon, SE_MonatBis, SE_Jahr};
    m_uebersichtFelder = {La_ZeitraumUebersicht, SE_VonMonat, SE_VonJahr, SE_BisMonat, SE_BisJahr, CB_Sortierung};
    auto* raster = new QGridLayout;
    // Column 0 is the indent of 18 pixels. The radio buttons start in it and span the whole row,
    // the inputs begin in column 1.
    raster->setColumnMinimumWidth(0, 18);
    raster->setColumnStretch(5, 1);
    raster->addWidget(RB_Pruefnachweisblaetter, 0, 0, 1, 6);
    raster->addWidget(La_ZeitraumBlaetter, 1, 1, 1, 5);
    raster->addWidget(beschriftung("Monate:", SE_MonatVon), 2, 1, Qt::AlignRight);
    // Both months and the word between them share one grid cell, so that the year beside them
    // lines up with the years of the overview in column 4.
    auto* monate = new QHBoxLayout;
    monate->addWidget(SE_MonatVon);
    monate->addWidget(beschriftung("bis:", SE_MonatBis));
    monate->addWidget(SE_MonatBis);
    raster->addLayout(monate, 2, 2);
    raster->addWidget(beschriftung("Jahr:", SE_Jahr), 2, 3, Qt::AlignRight);
    raster->addWidget(SE_Jahr, 2, 4);
    raster->setRowMinimumHeight(3, 10);
    raster->addWidget(RB_Pruefungsuebersicht, 4, 0, 1, 6);
    raster->addWidget(La_ZeitraumUebersicht, 5, 1, 1, 5);
    raster->addWidget(beschriftung("von Monat:", SE_VonMonat), 6, 1, Qt::AlignRight);
    raster->addWidget(SE_VonMonat, 6, 2, Qt::AlignLeft);
    raster->addWidget(beschriftung("Jahr:", SE_VonJahr), 6, 3, Qt::AlignRight);
    raster->addWidget(SE_VonJahr, 6, 4);
    raster->addWidget(beschriftung("bis Monat:", SE_BisMonat), 7, 1, Qt::AlignRight);
    raster->addWidget(SE_BisMonat, 7, 2, Qt::AlignLeft);
    raster->addWidget(beschriftung("Jahr:", SE_BisJahr), 7, 3, Qt::AlignRight);
    raster->addWidget(SE_BisJahr, 7, 4);
    raster->addWidget(beschriftung("Sortierung:", CB_Sortierung), 8, 1, Qt::AlignRight);
    raster->addWidget(CB_Sortierung, 8, 2, 1, 3);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton* knopf : {But_Vorschau, But_Drucken, But_Abbrechen})
        knoepfe->addWidget(knopf);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(raster);
    layout->addSpacing(12);
    layout->addLayout(knoepfe);

    // One connection is enough: the two buttons are exclusive, so choosing either of them toggles
    // this one.
    connect(RB_Pruefnachweisblaetter, &QRadioButton::toggled, this,
            &TFo_Drucken_Periode_Pruefnachweisblaetter::AuswahlGeaendert);
    // Which end was changed matters, so each editor has its own rule; both get the current pair
    // and return the pair to show.
    connect(SE_MonatVon, &QSpinBox::valueChanged, this,
            [this] { MonateSetzen(VonMonatGeaendert({SE_MonatVon->value(), SE_MonatBis->value()})); });
    connect(SE_MonatBis, &QSpinBox::valueChanged, this,
            [this] { MonateSetzen(BisMonatGeaendert({SE_MonatVon->value(), SE_MonatBis->value()})); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(report::PrintChoice::Preview); });
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(report::PrintChoice::Print); });
    ui::makeCancelButton(*But_Abbrechen);
    connect(But_Abbrechen, &QPushButton::clicked, this, [this] { done(report::PrintChoice::Cancel); });
    // Sets the starting state, since the preset of the radio button came before the connection.
    AuswahlGeaendert();
}

bool TFo_Drucken_Periode_Pruefnachweisblaetter::Pruefnachweisblaetter() const
{
    return RB_Pruefnachweisblaetter->isChecked();
}

Pruefungszeitraum TFo_Drucken_Periode_Pruefnachweisblaetter::Zeitraum() const
{
    // The record sheets have a single year, which is used twice: months 3 to 5 of 2024 give {2024,
    // 3, 2024, 5}.
    if (Pruefnachweisblaetter())
        return {SE_Jahr->Jahr(), SE_MonatVon->value(), SE_Jahr->Jahr(), SE_MonatBis->value()};
    return {SE_VonJahr->Jahr(), SE_VonMonat->value(), SE_BisJahr->Jahr(), SE_BisMonat->value()};
}

QString TFo_Drucken_Periode_Pruefnachweisblaetter::Sortierung() const
{
    // Gives the current text whichever option is chosen; it has a meaning for the overview alone.
    return CB_Sortierung->currentText();
}

void TFo_Drucken_Periode_Pruefnachweisblaetter::AuswahlGeaendert()
{
    const bool blaetter = Pruefnachweisblaetter();
    // std::as_const keeps the range loop from detaching the shared QList.
    for (QWidget* feld : std::as_const(m_blaetterFelder))
        feld->setEnabled(blaetter);
    for (QWidget* feld : std::as_const(m_uebersichtFelder))
        feld->setEnabled(!blaetter);
}

void TFo_Drucken_Periode_Pruefnachweisblaetter::MonateSetzen(Monatsbereich bereich)
{
    // setValue emits valueChanged if the value differs, so the handlers above can run again from
    // within this method, at first with the new start month and the old end month. The nesting
    // ends because setting an equal value emits nothing, which requires the rules to return a
    // settled pair unchanged.
    SE_MonatVon->setValue(bereich.von);
    SE_MonatBis->setValue(bereich.bis);
}
