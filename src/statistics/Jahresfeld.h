#pragma once

#include <QSpinBox>

// The year field of the statistics' dialogs: 1990 to 2100; a year typed below 1000 is taken as that
// value plus 2000 ("24" is 2024).
class Jahresfeld : public QSpinBox
{
    Q_OBJECT

public:
    explicit Jahresfeld(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
};
