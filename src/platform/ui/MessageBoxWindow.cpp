#include "platform/ui/MessageBoxWindow.h"

#include "platform/ui/ScreenFitting.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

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

bool MessageBoxWindow::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // The box sizes itself to its text as it shows and lays out.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        keepOnScreen();
    return handled;
}

void MessageBoxWindow::keepOnScreen()
{
    const QSize room = roomOnScreen(*this);
    if (!m_textArea) {
        if (width() <= room.width() && height() <= room.height())
            return;
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !text)
            return;
        m_size = size();
        m_textArea = new QScrollArea(this);
        m_textArea->setObjectName(QStringLiteral("TextArea"));
        m_textArea->setFrameShape(QFrame::NoFrame);
        m_textArea->setWidgetResizable(true);
        delete grid->replaceWidget(text, m_textArea);
        m_textArea->setWidget(text);
    }
    // The text breaks at the box's width, which the box had for it before it scrolled; the box is as high as it
    // was, at most as high as the room.
    qobject_cast<QLabel*>(m_textArea->widget())->setWordWrap(true);
    setFixedSize(std::min(m_size.width() + m_textArea->verticalScrollBar()->sizeHint().width(), room.width()),
                 std::min(m_size.height(), room.height()));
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
