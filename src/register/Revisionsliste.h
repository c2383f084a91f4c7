#pragma once

#include "platform/ui/DbGrid.h"

// The list page of the audit and deviations screens: the question and the measure share the width and
// wrap onto two lines; the short columns fit their header.
void RevisionslisteEinrichten(ui::DbGrid& Liste, const QList<ui::DbGridColumn>& Spalten);
