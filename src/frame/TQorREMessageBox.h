#pragma once

#include "platform/core/Presenter.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;

// A white message box for formatted text (HTML) with links. The text reads like a label: it cannot
// be selected, and a click on a link opens it (web and mail links only). Bare web addresses in the
// text become links. The caller sets the caption and shows the box modally through ui::Presenter.
class TQorREMessageBox : public QDialog
{
    Q_OBJECT

public:
    explicit TQorREMessageBox(QWidget* parent = nullptr);

    // Sets the text and the symbol at its left; ui::Icon::None hides the symbol and its spacer.
    // The box then takes the size its text needs.
    void MeldungSetzen(const QString& html, ui::Icon symbol);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void groesseAnpassen();

    QTextBrowser* RE;
    QLabel* ImageIcon;
    QFrame* Panel22;
    QFrame* Panel1;
    QPushButton* But_OK;
};
