/*
 * Builds five combo boxes whose texts form one shared selection, Rahmen.Auswahl, and has Rahmen
 * filter the table whenever a text changes. The boxes are all made by auswahl, which ties each to
 * its own field of the selection. Filling them from code happens with their signals blocked, so
 * ListenFuellen has to set the selection itself. Errors raised while filtering are shown here and
 * do not leave the slots.
 */
#include "records/Frame_PlakettenFilter.h"

#include "frame/Ausnahmebehandlung.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

// Rahmen is declared before the boxes in the class, so it exists when auswahl connects them to it.
TFra_PlakettenFilter::TFra_PlakettenFilter(QWidget* parent)
    : QGroupBox(QStringLiteral("Ansichtsfilter"), parent)
    , CB_Typ(auswahl("CB_Typ", &PlakettenFilterAuswahl::typ))
    , CB_Datum(auswahl("CB_Datum", &PlakettenFilterAuswahl::datum))
    , CB_Jahreszahl(auswahl("CB_Jahreszahl", &PlakettenFilterAuswahl::jahreszahl))
    , CB_Art(auswahl("CB_Art", &PlakettenFilterAuswahl::art))
    , CB_Grund(auswahl("CB_Grund", &PlakettenFilterAuswahl::grund))
    , But_FilterZuruecksetzen(new QPushButton(QStringLiteral("Filter\nzurücksetzen"), this))
{
    setObjectName(QStringLiteral("Fra_PlakettenFilter"));
    But_FilterZuruecksetzen->setObjectName(QStringLiteral("But_FilterZuruecksetzen"));
    fuellen(CB_Typ, TypAuswahlListe());
    fuellen(CB_Art, ArtAuswahlListe());
    // These three depend on the database and hold just the "all" entry until ListenFuellen runs.
    for (QComboBox* box : {CB_Datum, CB_Jahreszahl, CB_Grund})
        fuellen(box, {AlleEintraege});

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QComboBox*> spalten[] = {
        {"Typ:", CB_Typ}, {"Datum:", CB_Datum}, {"Jahreszahl:", CB_Jahreszahl}, {"Art:", CB_Art}, {"Grund:", CB_Grund}};
    int spalte = 0;
    for (const auto& [text, box] : spalten) {
        layout->addWidget(new QLabel(QString::fromUtf8(text), this), 0, spalte);
        layout->addWidget(box, 1, spalte);
        layout->setColumnStretch(spalte, box == CB_Typ || box == CB_Grund ? 2 : 1);
        ++spalte;
    }
    // The loop leaves spalte at 5, the column after the last box; the button spans the label row
    // and the box row.
    layout->addWidget(But_FilterZuruecksetzen, 0, spalte, 2, 1);
    connect(But_FilterZuruecksetzen, &QPushButton::clicked, this, &TFra_PlakettenFilter::AuswahlZuruecksetzen);
}

// The member pointer says which text of the selection this box writes, so one handler serves all
// five.
QComboBox* TFra_PlakettenFilter::auswahl(const char* name, QString PlakettenFilterAuswahl::*feld)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(box, &QComboBox::currentTextChanged, this, [this, feld](const QString& text) {
        Rahmen.Auswahl.*feld = text;
        try {
            Rahmen.FilterAnwenden();
        } catch (...) {
            AusnahmeAnzeigen(std::current_exception());
        }
    });
    return box;
}

void TFra_PlakettenFilter::fuellen(QComboBox* box, const QStringList& eintraege)
{
    // Without the blocker, clearing and refilling would emit text changes and filter by
    // half-filled boxes.
    const QSignalBlocker sperre(box);
    box->clear();
    box->addItems(eintraege);
    box->setCurrentIndex(0);
}

void TFra_PlakettenFilter::ListenFuellen(db::Database& db)
{
    // The prefix reaches the free function that this method's name hides. It runs before any box
    // is touched, so an exception leaves the boxes unchanged.
    const PlakettenFilterListen listen = ::ListenFuellen(db);
    fuellen(CB_Typ, TypAuswahlListe());
    fuellen(CB_Datum, listen.datum);
    fuellen(CB_Jahreszahl, listen.jahreszahl);
    fuellen(CB_Art, ArtAuswahlListe());
    fuellen(CB_Grund, listen.grund);
    // The blocked boxes have not written their texts, so the selection is matched to them by hand;
    // no filter is applied here.
    Rahmen.Auswahl = {AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege, AlleEintraege};
}

void TFra_PlakettenFilter::AuswahlZuruecksetzen()
{
    try {
        // Signals stay live inside the callback: a box that moves still writes its field and calls
        // FilterAnwenden, and combining these calls is left to Rahmen.
        Rahmen.Zuruecksetzen([this] {
            for (QComboBox* box : {CB_Typ, CB_Datum, CB_Jahreszahl, CB_Art, CB_Grund})
                box->setCurrentIndex(0);
        });
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}
