/*
 * Builds the dialog from the table BestandsdruckAuswahl(): each entry becomes a row with a radio
 * button and, if it asks for one, a year editor, placed in the box of its group. The index of an
 * entry is the common key, serving as button id, as position in m_wahlen and m_jahre and as the
 * value of Bestandsdruck. Settings merely hide groups and rows, so the arrays are filled the same
 * way for every workshop. After the dialog has ended, Auswahl and Jahr give the caller the choice.
 */
#include "records/Frm_Drucken_Jahr_Plakettennachweis.h"

#include "frame/Berichtsausgabe.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Jahresfeld.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The designer names of the choices, in the order of BestandsdruckAuswahl().
constexpr const char* Namen[Bestandsdruckwahlen] = {
    "Plakettennachweis", "PlakettenZugaenge", "Siegelnachweis",    "SiegelZugaenge",
    "Fahrzeuguebersicht", "KfzSiegelnachweis", "KfzSiegelZugaenge", "KfzSiegelVerklebt",
    "FreieSiegelnummern", "Feinstaubnachweis", "FeinstaubZugaenge", "FeinstaubVerklebt",
};

// The order must follow the values of Bestandsgruppe, because the constructor casts the index to
// that type.
constexpr const char* Gruppennamen[] = {"GB_Pruefplaketten", "GB_Siegel", "GB_KfzSiegel", "GB_Feinstaub"};

// The gap between a choice's caption and its year editor.
constexpr int Jahresabstand = 12;

} // namespace

TFo_Drucken_Jahr_Plakettennachweis::TFo_Drucken_Jahr_Plakettennachweis(const GemeinsameEinstellungen& einstellungen,
                                                                       QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Drucken von:"), this))
    , But_Drucken(new QPushButton(QStringLiteral("Drucken"), this))
    , But_Vorschau(new QPushButton(QStringLiteral("Vorschau"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
    , m_auswahl(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("Fo_Drucken_Jahr_Plakettennachweis"));
    setWindowTitle(QStringLiteral("Drucken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("HelpContext", 710);
    Label1->setObjectName(QStringLiteral("Label1"));
    But_Drucken->setObjectName(QStringLiteral("But_Drucken"));
    But_Vorschau->setObjectName(QStringLiteral("But_Vorschau"));
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    std::array<QVBoxLayout*, 4> zeilen{};
    for (std::size_t g = 0; g < m_gruppen.size(); ++g) {
        m_gruppen[g] = new QGroupBox(this);
        m_gruppen[g]->setObjectName(QLatin1String(Gruppennamen[g]));
        m_gruppen[g]->setVisible(GruppeSichtbar(Bestandsgruppe(g), einstellungen));
        zeilen[g] = new QVBoxLayout(m_gruppen[g]);
        layout->addWidget(m_gruppen[g]);
    }

    const int heute = Clock::heute().year();
    for (std::size_t i = 0; i < BestandsdruckAuswahl().size(); ++i) {
        const Bestandsdruckwahl& wahl = BestandsdruckAuswahl()[i];
        QGroupBox* gruppe = m_gruppen[std::size_t(wahl.gruppe)];
        auto* zeile = new QWidget(gruppe);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(Jahresabstand);
        // The row widget is the parent of button and editor, so hiding the row hides both. Buttons
        // in different rows have no common parent, which is why m_auswahl has to make them
        // exclusive.
        m_wahlen[i] = new QRadioButton(wahl.text, zeile);
        m_wahlen[i]->setObjectName(QStringLiteral("RB_") + QLatin1String(Namen[i]));
        m_auswahl->addButton(m_wahlen[i], int(i));
        reihe->addWidget(m_wahlen[i]);
        // Entries without a year leave nullptr in m_jahre; Jahr and AuswahlGeaendert test for it.
        if (wahl.mitJahr) {
            m_jahre[i] = new ui::Jahresfeld(zeile, wahl.minimum, wahl.maximum);
            m_jahre[i]->setObjectName(QStringLiteral("SE_") + QLatin1String(Namen[i]));
            m_jahre[i]->setNichtVor2000(true);
            // A default from the table wins over the current year. With none set and a clock in
            // 2024, the editor starts at 2024.
            m_jahre[i]->setValue(wahl.vorgabe.value_or(heute));
            reihe->addWidget(m_jahre[i]);
        }
        reihe->addStretch(1);
        zeile->setVisible(WahlSichtbar(wahl, einstellungen));
        zeilen[std::size_t(wahl.gruppe)]->addWidget(zeile);
    }
    m_wahlen[0]->setChecked(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Drucken);
    knoepfe->addWidget(But_Vorschau);
    knoepfe->addWidget(But_Abbrechen);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);
    // Ties the window to its size hint, so it shrinks to the visible groups and cannot be resized
    // by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_auswahl, &QButtonGroup::idToggled, this, &TFo_Drucken_Jahr_Plakettennachweis::AuswahlGeaendert);
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(Druckergebnis::Drucken); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(Druckergebnis::Vorschau); });
    ui::makeCancelButton(*But_Abbrechen);
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The first choice was checked before idToggled was connected, so the year editors need this
    // one call to get their starting state.
    AuswahlGeaendert();
}

Bestandsdruck TFo_Drucken_Jahr_Plakettennachweis::Auswahl() const
{
    // checkedId() is -1 when no button is checked; that case falls back to the first choice
    // instead of an index outside the arrays.
    return Bestandsdruck(std::max(m_auswahl->checkedId(), 0));
}

int TFo_Drucken_Jahr_Plakettennachweis::Jahr() const
{
    const ui::Jahresfeld* jahr = Jahresfeld(Auswahl());
    return jahr ? jahr->Jahr() : 0;
}

void TFo_Drucken_Jahr_Plakettennachweis::AuswahlGeaendert()
{
    // A change of choice toggles two buttons and so arrives here twice. Working out the state of
    // every editor afresh makes the repetition harmless.
    for (std::size_t i = 0; i < m_jahre.size(); ++i)
        if (m_jahre[i])
            m_jahre[i]->setEnabled(m_wahlen[i]->isChecked());
}
