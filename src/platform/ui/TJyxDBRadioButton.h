#pragma once

#include "platform/ui/DbCheckBox.h"

// A data-aware check box drawn as a radio button: a click (or the space key) sets it only while it
// is unchecked, so that a yes/no pair bound to one field cannot be switched off to "no answer".
class TJyxDBRadioButton : public ui::DbCheckBox
{
    Q_OBJECT

public:
    explicit TJyxDBRadioButton(QWidget* parent = nullptr);
    TJyxDBRadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
};
