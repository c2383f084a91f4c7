#include "platform/ui/MessageBoxWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Button button)
{
    switch (button) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Abbrechen: return QMessageBox::Cancel;
    case Button::Ja: return QMessageBox::Yes;
    case Button::Nein: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageBoxWindow::MessageBoxWindow(const Message& message, QWidget* parent)
    : QMessageBox(parent)
    , m_message(message)
{
    setWindowTitle(message.caption);
    setTextFormat(Qt::PlainText);
    setText(QString(message.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    setIcon(qtIcon(message.icon));
    setStandardButtons(QMessageBox::NoButton);
    for (ui::Button b : message.buttons)
        addButton(qtButton(b))->setText(buttonText(b));
    if (!message.buttons.isEmpty())
        setDefaultButton(qtButton(message.defaultButton));
    if (message.escapeButton)
        setEscapeButton(qtButton(*message.escapeButton));
    else
        setWindowFlag(Qt::WindowCloseButtonHint, false);
}

QString MessageBoxWindow::buttonText(ui::Button button)
{
    switch (button) {
    case ui::Button::Ok: return QStringLiteral("OK");
    case ui::Button::Abbrechen: return QStringLiteral("Abbrechen");
    case ui::Button::Ja: return QStringLiteral("&Ja");
    case ui::Button::Nein: return QStringLiteral("&Nein");
    }
    return {};
}

ui::Button MessageBoxWindow::answer() const
{
    for (ui::Button b : m_message.buttons) {
        if (clickedButton() && clickedButton() == button(qtButton(b)))
            return b;
    }
    if (m_message.escapeButton)
        return *m_message.escapeButton;
    return m_message.buttons.isEmpty() ? ui::Button::Ok : m_message.buttons.last();
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event)
{
    if (!m_message.escapeButton && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void MessageBoxWindow::closeEvent(QCloseEvent* event)
{
    if (!m_message.escapeButton) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

} // namespace ui
