#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class LinkLabel;
}

// The base dialog of the main program: a picture at the left, an information area (heading, text,
// note, link) and the buttons Ok, Abbrechen (hidden unless a derived dialog shows it) and Hilfe.
// Derived dialogs set the texts and override FormShow, calling this one first.
class TDlg_Basis_AU : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int HelpContext READ HelpContext WRITE setHelpContext)

public:
    explicit TDlg_Basis_AU(QWidget* parent = nullptr);

    int HelpContext() const { return m_helpContext; }
    void setHelpContext(int context) { m_helpContext = context; }

    void But_HilfeClick();
    void But_AbbruchClick();

protected:
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;

    QFrame* Panel1;
    QLabel* Image1;
    QFrame* Panel2;
    QPushButton* But_Ok;
    QPushButton* But_Abbruch;
    QPushButton* But_Hilfe;
    QFrame* Panel3;
    QFrame* Panel4;
    QFrame* Panel5;
    QLabel* Label2;
    QPlainTextEdit* cxMemo1;
    QLabel* Label4;
    QLabel* Label8;
    ui::LinkLabel* cxHyperLinkEdit1;

private:
    int m_helpContext = 731;
};
