#include "platform/ui/WidgetPresenter.h"

#include "platform/ui/MessageBoxWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ui {

Button WidgetPresenter::message(const Message& message)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    MessageBoxWindow box(message, owner);
    box.exec();
    return box.answer();
}

int WidgetPresenter::exec(QDialog& dialog)
{
    return dialog.exec();
}

namespace {

// xdg-open's exit codes: 2 the file does not exist, 3 no program for it, 4 the program failed.
QString xdgOpenReason(const QUrl& target, int exitCode)
{
    switch (exitCode) {
    case 2: return QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden.");
    case 3:
        if (!target.isLocalFile())
            return target.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("Auf diesem Rechner ist kein E-Mail-Programm eingerichtet.")
                : QStringLiteral("Auf diesem Rechner ist kein Internetbrowser eingerichtet.");
        return QFileInfo(target.toLocalFile()).isDir()
            ? QStringLiteral("Auf diesem Rechner ist kein Dateimanager eingerichtet.")
            : QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt.");
    case 4: return QStringLiteral("Das Programm zum Öffnen meldete einen Fehler.");
    default: return QStringLiteral("Das Öffnen ist fehlgeschlagen (xdg-open endete mit dem Fehler %1).").arg(exitCode);
    }
}

} // namespace

void WidgetPresenter::openExternally(const QUrl& target, std::function<void(const QString& reason)> failed)
{
    // Not owned by a window: a viewer still open when the window or the program ends stays open. Nothing
    // is read from it, so a viewer that outlives it writes into nothing that could break.
    auto* xdgOpen = new QProcess;
    xdgOpen->setProgram(QStringLiteral("xdg-open"));
    xdgOpen->setArguments({target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
    xdgOpen->setStandardInputFile(QProcess::nullDevice());
    xdgOpen->setStandardOutputFile(QProcess::nullDevice());
    xdgOpen->setStandardErrorFile(QProcess::nullDevice());
    xdgOpen->start();
    if (!xdgOpen->waitForStarted()) {
        delete xdgOpen;
        failed(QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien, Ordner und "
                              "Internetadressen öffnet (xdg-open fehlt)."));
        return;
    }
    QObject::connect(xdgOpen, &QProcess::finished, xdgOpen,
                     [xdgOpen, target, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                         xdgOpen->deleteLater();
                         if (status != QProcess::NormalExit)
                             failed(QStringLiteral("Das Öffnen wurde abgebrochen."));
                         else if (exitCode != 0)
                             failed(xdgOpenReason(target, exitCode));
                     });
}

} // namespace ui
