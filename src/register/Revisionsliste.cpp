/*
 * Sets up an answer list with its columns, rows two text lines high and one resize mode for each
 * column.
 */
#include "register/Revisionsliste.h"

#include "register/core/RevisionEntwurf.h"

#include <QHeaderView>

void RevisionslisteEinrichten(ui::DbGrid& Liste, const QList<ui::DbGridColumn>& Spalten)
{
    Liste.setColumns(Spalten);
    Liste.setWordWrap(true);
    Liste.verticalHeader()->setDefaultSectionSize(Liste.fontMetrics().lineSpacing() * 2 + 8);
    for (int i = 0; i < Spalten.size(); ++i) {
        const bool text = Spalten[i].fieldName == RevisionFeld::Frage || Spalten[i].fieldName == RevisionFeld::PruefpunktMassnahme;
        // Column i of Spalten is header section i. Stretched sections divide the width that the
        // fitted ones leave.
        Liste.horizontalHeader()->setSectionResizeMode(i, text ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
}
