#include "platform/ui/WidgetPresenter.h"

#include "platform/ui/MessageBoxWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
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

void WidgetPresenter::openFile(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ui
