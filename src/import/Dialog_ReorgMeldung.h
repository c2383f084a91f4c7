#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace im {

// The result of a reorganisation: the heading "Reorganisation", a text and the button Schließen.
class TDlg_ReorgMeldung : public QDialog
{
    Q_OBJECT

public:
    TDlg_ReorgMeldung(const QString& text, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* LabelText;
    QPushButton* But_Schliessen;
    QPushButton* But_Hilfe;
};

// The reorganisation was refused or failed.
class TDlg_KeinExclusiv : public TDlg_ReorgMeldung
{
    Q_OBJECT

public:
    explicit TDlg_KeinExclusiv(QWidget* parent = nullptr);
};

// The reorganisation has run.
class TDlg_ReorgErfolgreich : public TDlg_ReorgMeldung
{
    Q_OBJECT

public:
    explicit TDlg_ReorgErfolgreich(QWidget* parent = nullptr);
};

} // namespace im
