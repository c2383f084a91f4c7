/*
 * Offers the newest audit or an older one by date. The ids are read from the database once, in the
 * constructor, so GewaehlteRevision answers without another query. Radio buttons and combo box are
 * kept in step: picking a date selects "Revision vom:", and going back to "aktuelle Revision"
 * clears the date.
 */
#include "register/Frm_Drucken_Revision.h"

#include "register/Revisionsformular.h"
#include "register/core/RevisionDruck.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFo_Drucken_Revision::TFo_Drucken_Revision(db::Database& AUDaten, QWidget* parent)
    : QDialog(parent)
    , Label1(Benannt(new QLabel(QStringLiteral("Welche Revision möchten Sie drucken?"), this), "Label1"))
    , RB_Aktuell(Benannt(new QRadioButton(QStringLiteral("aktuelle Revision"), this), "RB_Aktuell"))
    , RB_RevisionVom(Benannt(new QRadioButton(QStringLiteral("Revision vom:"), this), "RB_RevisionVom"))
    , CB_Revision(Benannt(new QComboBox(this), "CB_Revision"))
    , But_Drucken(Benannt(new QPushButton(QStringLiteral("Drucken"), this), "But_Drucken"))
    , But_Vorschau(Benannt(new QPushButton(QStringLiteral("Vorschau"), this), "But_Vorschau"))
    , But_Abbrechen(Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "But_Abbrechen"))
{
    setObjectName(QStringLiteral("Fo_Drucken_Revision"));
    setWindowTitle(QStringLiteral("Drucken"));
    RB_Aktuell->setChecked(true);
    // The date is what the user sees; the id travels along as item data for GewaehlteRevision.
    for (const RevisionKopf& revision : AlleRevisionen(AUDaten))
        CB_Revision->addItem(revision.datum.toString(QStringLiteral("dd.MM.yyyy")), revision.id);
    // A combo box selects its first entry when filled, which would show a date although "aktuelle
    // Revision" is checked.
    CB_Revision->setCurrentIndex(-1);
    // Ten characters are the length of a date such as 31.12.2024.
    CB_Revision->setMinimumContentsLength(10);
    // Without any audit m_neueste keeps its 0, the value for no choice.
    if (const std::optional<RevisionKopf> neueste = NeuesteRevision(AUDaten))
        m_neueste = neueste->id;
    But_Drucken->setDefault(true);

    auto* wahl = new QGridLayout;
    wahl->addWidget(RB_Aktuell, 0, 0, 1, 2);
    wahl->addWidget(RB_RevisionVom, 1, 0);
    wahl->addWidget(CB_Revision, 1, 1);
    wahl->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton* knopf : {But_Drucken, But_Vorschau, But_Abbrechen})
        knoepfe->addWidget(knopf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(wahl);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);

    // activated comes from the user's pick and not from setCurrentIndex, so clearing the box below
    // does not switch the radio button back.
    connect(CB_Revision, &QComboBox::activated, this, [this] { RB_RevisionVom->setChecked(true); });
    connect(RB_Aktuell, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            CB_Revision->setCurrentIndex(-1);
    });
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(1); });
    connect(But_Vorschau, &QPushButton::clicked, this, [this] { done(2); });
    connect(But_Abbrechen, &QPushButton::clicked, this, [this] { done(0); });
}

int TFo_Drucken_Revision::GewaehlteRevision() const
{
    if (RB_Aktuell->isChecked())
        return m_neueste;
    // "Revision vom:" can be checked without a date picked; the index is then -1 and the answer 0.
    return CB_Revision->currentIndex() < 0 ? 0 : CB_Revision->currentData().toInt();
}
