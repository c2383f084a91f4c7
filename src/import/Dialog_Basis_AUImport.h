#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace im {

// The check box of the automatic hand-over: the widest line of the first start's dialogs.
inline const QString UebergabeFrage =
    QStringLiteral("Vollständig empfangene Prüfnachweise direkt an das Tarvex Grundmodul übergeben.");

// The base of the import tool's first-start dialogs: a picture at the left, a bold heading with a line
// below it, the dialog's own content, and the buttons Ok, Abbrechen and Hilfe. The dialogs come one after
// the other in windows of one width: the content column holds the widest line among them, and the texts
// wrap within it.
class TDlg_Basis_AUImport : public QDialog
{
    Q_OBJECT
    // Read by F1 as well as by the button Hilfe.
    Q_PROPERTY(int HelpContext MEMBER HelpContext)

public:
    explicit TDlg_Basis_AUImport(QWidget* parent = nullptr);

    int HelpContext = 100;

    QLabel* Label2;
    QPushButton* But_Ok;
    QPushButton* BitBtn2;
    QPushButton* But_Hilfe;

protected:
    // A line of text of the dialog's content.
    QLabel* text(const QString& text);
    // Where a derived dialog puts its controls, below the heading.
    QVBoxLayout* Inhalt;
    // What Ok writes; the dialog ends with OK afterwards.
    virtual void But_OkClick();
};

} // namespace im
