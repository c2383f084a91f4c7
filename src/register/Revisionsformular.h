#pragma once

#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"

// What the audit screen, the deviations screen and the audit print dialog lay out alike.

// Gives a component its designer name.
template <typename T>
T* Benannt(T* Komponente, const char* Name)
{
    Komponente->setObjectName(QLatin1String(Name));
    return Komponente;
}

// The question of the current answer: read only, four lines high.
void FrageEinrichten(ui::DbMemo& Frage, db::DataSource& DS);
// The re-check date, as wide as a date.
void NachpruefungEinrichten(ui::DbDateEdit& Datum, db::DataSource& DS);
// The list page: the question and the measure share the width and wrap onto two lines; the short columns
// fit their header.
void RevisionslisteEinrichten(ui::DbGrid& Liste, const QList<ui::DbGridColumn>& Spalten);
