/*
 * Asks for the import folder with a text field and a "..." button beside it. The path can be typed
 * or picked, and both ways end in the same field, which is where the caller reads the answer. Ok
 * is the base's, so the text is accepted as it stands.
 */
#include "import/Dialog_FehlendesVerzeichnis.h"

#include "platform/ui/VerzeichnisAuswaehlen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace im {

TDlg_FehlendesVerzeichnis::TDlg_FehlendesVerzeichnis(QWidget* parent)
    : TDlg_Basis_AUImport(parent)
    , cxButtonEdit1(new QLineEdit(this))
    , cxButtonEdit1Button(new QToolButton(this))
{
    setObjectName(QStringLiteral("Dlg_FehlendesVerzeichnis"));
    HelpContext = 110;
    Label2->setText(QStringLiteral("Verzeichnis wählen"));
    But_Ok->setText(QStringLiteral("Weiter"));
    text(QStringLiteral("Importmethode: Dateiimport aus Verzeichnis"));
    text(QStringLiteral("Bitte geben Sie an, in welchem Verzeichnis sich die Prüfnachweise befinden"));
    cxButtonEdit1->setObjectName(QStringLiteral("cxButtonEdit1"));
    cxButtonEdit1Button->setObjectName(QStringLiteral("cxButtonEdit1Button"));
    cxButtonEdit1Button->setText(QStringLiteral("..."));
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(2);
    zeile->addWidget(cxButtonEdit1, 1);
    zeile->addWidget(cxButtonEdit1Button);
    Inhalt->addSpacing(6);
    Inhalt->addLayout(zeile);
    connect(cxButtonEdit1Button, &QToolButton::clicked, this, [this] {
        // The picker works on a local copy of the typed path. The field is written back just when
        // it reports success, so a choice that was called off leaves the typed text as it was.
        QString pfad = cxButtonEdit1->text();
        if (VerzeichnisAuswaehlen(QStringLiteral("Verzeichnis auswählen"), QString(), pfad))
            cxButtonEdit1->setText(pfad);
    });
}

} // namespace im
