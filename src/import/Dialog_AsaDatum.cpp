/*
 * Asks for the day from which old results are fetched, with one masked text field below the base
 * dialog's heading and texts. Ok and Datum() both read the field through getippt, so an untouched
 * mask reaches the parser as an empty string. Ok passes on to the base, which accepts, once the
 * text can be read; the caller then takes the day from Datum().
 */
#include "import/Dialog_AsaDatum.h"

#include "platform/ui/DbDateEdit.h"
#include "platform/ui/InputRefusal.h"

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

namespace {

// The field's text without the mask's separators, empty when nothing was typed.
QString getippt(const QLineEdit& feld)
{
    // With the mask set, text() of an untouched field still gives the separators "..", so a plain
    // isEmpty() test would fail. Without its dots ".." becomes "" and counts as nothing typed,
    // while "01.02.2024" is returned with its dots.
    return QString(feld.text()).remove(QLatin1Char('.')).trimmed().isEmpty() ? QString() : feld.text();
}

} // namespace

// No value from the parser and a value holding an invalid date both become none here, so a caller
// can't tell the two apart.
std::optional<QDate> TDlg_AsaDatum::Datum() const
{
    const std::optional<QDateTime> d = ui::DbDateEdit::lesen(getippt(*dxDateEdit1), false);
    return d && d->isValid() ? std::optional<QDate>(d->date()) : std::nullopt;
}

void TDlg_AsaDatum::But_OkClick()
{
    // Tests just whether the parser returned a value, not isValid(): a value holding an invalid
    // date passes here and shows up as none in Datum().
    if (!ui::DbDateEdit::lesen(getippt(*dxDateEdit1), false)) {
        ui::refuseInput(*dxDateEdit1, ui::DbDateEdit::texte().ungueltigesDatum);
        return;
    }
    TDlg_Basis_AUImport::But_OkClick();
}

} // namespace im
