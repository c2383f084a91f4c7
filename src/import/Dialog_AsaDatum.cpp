#include "import/Dialog_AsaDatum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace im {

TDlg_AsaDatum::TDlg_AsaDatum(QWidget* parent)
    : TDlg_Basis_AUImport(parent)
    , dxDateEdit1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Dlg_AsaDatum"));
    HelpContext = 120;
    Label2->setText(QStringLiteral("Import vorhandener Prüfnachweise"));
    But_Ok->setText(QStringLiteral("Weiter"));
    text(QStringLiteral("Importmethode: ASA-Netzwerk"));
    text(QStringLiteral("Bitte geben Sie an, bis zu welchem rückwärtigen Zeitpunkt alte Prüfprotokolle aus dem "
                        "ASA-Netzwerk importiert werden sollen"));
    text(QStringLiteral("Voraussetzung dafür ist, daß die Protokolle im ASA-Netzwerk gespeichert sind."));
    dxDateEdit1->setObjectName(QStringLiteral("dxDateEdit1"));
    dxDateEdit1->setInputMask(QStringLiteral("99.99.9999;_"));
    dxDateEdit1->setFixedWidth(110);
    auto* zeile = new QHBoxLayout;
    auto* beschriftung = new QLabel(QStringLiteral("Import ab Datum:"), this);
    beschriftung->setBuddy(dxDateEdit1);
    zeile->addWidget(beschriftung);
    zeile->addWidget(dxDateEdit1);
    zeile->addStretch(1);
    Inhalt->addSpacing(6);
    Inhalt->addLayout(zeile);
}

std::optional<QDate> TDlg_AsaDatum::Datum() const
{
    const QDate d = QDate::fromString(dxDateEdit1->text(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace im
