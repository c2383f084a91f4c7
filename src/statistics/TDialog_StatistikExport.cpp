/*
 * Builds a small modal dialog with a year field and two buttons. JahrErfragen is the usual way in:
 * it creates the dialog, runs it and returns the year from Jahr(), or nothing when the dialog was
 * rejected.
 */
#include "statistics/TDialog_StatistikExport.h"

#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/SpinBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TDialog_StatistikExport::TDialog_StatistikExport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TDialog_StatistikExport"));
    setWindowTitle(QStringLiteral("Tarvex"));

    Label1 = new QLabel(QStringLiteral("Statistikexport für Jahr:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SE_Jahr = new ui::SpinBox(this);
    SE_Jahr->setObjectName(QStringLiteral("SE_Jahr"));
    // The range starts at 0 so that a short year can be entered; Jahr() expands it afterwards.
    SE_Jahr->setRange(0, 9999);
    // Until April the statistics of the year before are the ones due.
    const QDate heute = Clock::heute();
    // On 31 March 2024 the field starts with 2023, on 1 April 2024 with 2024.
    SE_Jahr->setValue(heute.month() > 3 ? heute.year() : heute.year() - 1);
    Label1->setBuddy(SE_Jahr);

    But_OK = new QPushButton(QStringLiteral("OK"), this);
    But_OK->setObjectName(QStringLiteral("But_OK"));
    // Enter accepts the suggested year.
    But_OK->setDefault(true);
    But_Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));
    connect(But_OK, &QPushButton::clicked, this, &QDialog::accept);
    ui::makeCancelButton(*But_Abbrechen);
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(But_OK);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(SE_Jahr, 0, 1);
    layout->addLayout(knoepfe, 1, 0, 1, 2);
}

int TDialog_StatistikExport::Jahr() const
{
    const int wert = SE_Jahr->value();
    // 24 becomes 2024 and 0 becomes 2000, while 1000 and above stay. The result is thus never 0,
    // the value that means "ask" in an export order.
    return wert < 1000 ? wert + 2000 : wert;
}

std::optional<int> TDialog_StatistikExport::JahrErfragen(QWidget* owner)
{
    TDialog_StatistikExport dialog(owner);
    // Whatever does not end in Accepted counts as cancelled.
    if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Jahr();
}
