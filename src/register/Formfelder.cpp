/*
 * Holds two helpers for the forms: one colours a field by its deadline state, the other builds a
 * bound check box with its caption.
 */
#include "register/Formfelder.h"

#include "platform/ui/DbCheckBox.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void FristfarbeZeigen(QWidget& feld, Fristfarbe farbe)
{
    QColor hintergrund;
    switch (farbe) {
    case Fristfarbe::Grau: hintergrund = QColor(0x80, 0x80, 0x80); break;
    case Fristfarbe::Rot: hintergrund = Qt::red; break;
    case Fristfarbe::Gelb: hintergrund = Qt::yellow; break;
    case Fristfarbe::Lime: hintergrund = QColor(0x00, 0xff, 0x00); break;
    }
    // Changing a copy of the field's own palette keeps its other colour roles.
    QPalette palette = feld.palette();
    palette.setColor(QPalette::Base, hintergrund);
    palette.setColor(QPalette::Text, Qt::black);
    feld.setPalette(palette);
}

ui::DbCheckBox* Kontrollkaestchen(QWidget* eltern, const QString& name, const QString& text, db::DataSource& quelle,
                                  const QString& feld)
{
    auto* box = gebunden<ui::DbCheckBox>(eltern, name, quelle, feld);
    box->setText(text);
    // Lets dependent controls react to the click itself, without waiting for the focus to leave
    // the box.
    box->link().setImmediatePost(true);
    return box;
}
