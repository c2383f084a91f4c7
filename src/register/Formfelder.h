#pragma once

#include "register/core/Fristen.h"

#include "platform/db/DataSource.h"

#include <QString>

class QWidget;
namespace ui {
class DbCheckBox;
}

// A data-aware editor of platform/ui under its designer name, bound to a field of the data source.
template <typename T>
T* gebunden(QWidget* eltern, const QString& name, db::DataSource& quelle, const QString& feld)
{
    auto* editor = new T(eltern);
    editor->setObjectName(name);
    editor->link().bind(&quelle, feld);
    return editor;
}

// A data-aware check box whose click takes effect at once (what depends on it follows the click).
ui::DbCheckBox* Kontrollkaestchen(QWidget* eltern, const QString& name, const QString& text, db::DataSource& quelle,
                                  const QString& feld);

// Shows a deadline field on the background of its colour (grey, red, yellow or lime), in black.
void FristfarbeZeigen(QWidget& feld, Fristfarbe farbe);
