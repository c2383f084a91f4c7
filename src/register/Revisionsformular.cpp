/*
 * Gives the question memo, the re-check date editor and the answer list their bindings and sizes.
 * The sizes are computed from the font metrics at the time of the call, so a font has to be set
 * beforehand.
 */
#include "register/Revisionsformular.h"

#include "register/core/RevisionEntwurf.h"

#include <QHeaderView>

void FrageEinrichten(ui::DbMemo& Frage, db::DataSource& DS)
{
    Frage.link().bind(&DS, RevisionFeld::PruefpunktText);
    Frage.setAlwaysReadOnly(true);
    // With a line spacing of 16 pixels this gives 4 * 16 + 12 = 76.
    Frage.setFixedHeight(Frage.fontMetrics().lineSpacing() * 4 + 12);
}

void NachpruefungEinrichten(ui::DbDateEdit& Datum, db::DataSource& DS)
{
    Datum.link().bind(&DS, RevisionFeld::NachpruefungDatum);
    // The sample has eleven characters, one more than a date such as 31.12.2024, which leaves some
    // room.
    Datum.setFixedWidth(Datum.fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 24);
}

void RevisionslisteEinrichten(ui::DbGrid& Liste, const QList<ui::DbGridColumn>& Spalten)
{
    // The columns come first because the loop below addresses the header sections by index.
    Liste.setColumns(Spalten);
    Liste.setWordWrap(true);
    Liste.verticalHeader()->setDefaultSectionSize(Liste.fontMetrics().lineSpacing() * 2 + 8);
    for (int i = 0; i < Spalten.size(); ++i) {
        const bool text = Spalten[i].fieldName == RevisionFeld::Frage || Spalten[i].fieldName == RevisionFeld::PruefpunktMassnahme;
        Liste.horizontalHeader()->setSectionResizeMode(i, text ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
}
