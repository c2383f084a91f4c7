#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QSpinBox;

// Asks the year of a statistics export.
class TDialog_StatistikExport : public QDialog
{
    Q_OBJECT

public:
    explicit TDialog_StatistikExport(QWidget* parent = nullptr);

    // The year entered; a value below 1000 is taken as that value plus 2000.
    int Jahr() const;

    // Shows the dialog through the presenter; empty when it was cancelled.
    static std::optional<int> JahrErfragen(QWidget* owner);

    QLabel* Label1;
    QSpinBox* SE_Jahr;
    QPushButton* But_OK;
    QPushButton* But_Abbrechen;
};
