#pragma once

#include "platform/core/Meldungen.h"

#include <QMessageBox>
#include <QString>

#include <memory>

// Creates, without showing it, a non-modal message window captioned "Tarvex" that stays on top, has no
// title-bar buttons and centres itself on the main window when shown (Knoepfe 0: a window that asks the
// user to wait; the user cannot close it). Show it with ui::showAndPaint so that it is painted before
// the caller's work starts; free it when the work is done.
std::unique_ptr<QMessageBox> MeldungsfensterErzeugen(const QString& Text, int Typ, int Knoepfe = 0);
