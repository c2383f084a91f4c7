#include "platform/ui/TJyxDBRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TJyxDBRadioButton::TJyxDBRadioButton(QWidget* parent) : TJyxDBRadioButton(QString(), parent)
{
}

TJyxDBRadioButton::TJyxDBRadioButton(const QString& text, QWidget* parent) : ui::DbCheckBox(text, parent)
{
}

void TJyxDBRadioButton::nextCheckState()
{
    if (!isChecked())
        ui::DbCheckBox::nextCheckState();
}

void TJyxDBRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_RadioButton, option);
}
