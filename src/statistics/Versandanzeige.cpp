/*
 * Shared helpers of the sending dialogs: one puts a Versandstatus on the widgets, one lets pending
 * events run during the work, and one turns a close request into a stop of the transfer.
 */
#include "statistics/Versandanzeige.h"

#include "statistics/core/Statistikversand.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

void StatuszeileBinden(QLabel& status, QProgressBar& fortschritt, const Versandstatus& zustand)
{
    status.setText(zustand.text);
    switch (zustand.art) {
    // The empty style sheet removes the colour of an earlier error or success.
    case Statusart::Normal: status.setStyleSheet({}); break;
    case Statusart::Fehler: status.setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;")); break;
    case Statusart::Erfolg: status.setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;")); break;
    }
    fortschritt.setVisible(zustand.fortschrittSichtbar);
    // The bar counts in thousandths, so that archives beyond 2 GB fit its range.
    const qint64 maximum = std::max<qint64>(1, zustand.fortschrittMaximum);
    fortschritt.setRange(0, 1000);
    // Multiplied before dividing, as integer division would otherwise give 0 until the end: 3 of 4
    // gives 750.
    fortschritt.setValue(int(std::clamp<qint64>(zustand.fortschritt * 1000 / maximum, 0, 1000)));
}

void VersandanzeigeAuffrischen(bool eingabenZulassen)
{
    QCoreApplication::processEvents(eingabenZulassen ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool UebertragungStattSchliessenAbbrechen(Statistikversand& versand)
{
    if (!versand.Uebertraegt())
        return false;
    versand.Abbrechen();
    return true;
}
