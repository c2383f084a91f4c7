#include "platform/ui/SpinBox.h"

#include "platform/ui/InputRefusal.h"
#include "platform/ui/WholeNumber.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_refusedText.reset(); });
}

bool SpinBox::isSpecialValueText(const QString& text) const
{
    return !specialValueText().isEmpty() && text.trimmed() == specialValueText().trimmed();
}

std::optional<QString> SpinBox::refusal(const QString& text) const
{
    if (isSpecialValueText(text))
        return std::nullopt;
    if (const std::optional<qint64> typed = wholeNumber(text);
        typed && read(*typed) < minimum() && !m_belowMinimum.isEmpty())
        return m_belowMinimum;
    return wholeNumberRefusal(text, minimum(), maximum(), [this](qint64 typed) { return read(typed); });
}

QValidator::State SpinBox::validate(QString& text, int&) const
{
    return refusal(text) ? QValidator::Intermediate : QValidator::Acceptable;
}

int SpinBox::valueFromText(const QString& text) const
{
    if (isSpecialValueText(text))
        return minimum();
    const std::optional<qint64> typed = wholeNumber(text);
    return typed ? int(read(*typed)) : value();
}

// Nothing typed is corrected: what the field cannot take is refused.
void SpinBox::fixup(QString&) const
{
}

void SpinBox::refuse(const QString& message)
{
    m_refusedText = text();
    refuseInput(*this, message);
}

bool SpinBox::takeInput()
{
    if (const std::optional<QString> why = refusal(text())) {
        bringIntoView(*this);
        refuse(*why);
        return false;
    }
    interpretText();
    return true;
}

void SpinBox::focusOutEvent(QFocusEvent* event)
{
    const std::optional<QString> why = refusal(text());
    if (!why) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box's own handling would put the last valid value back.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    if (!focusMovedOn(*event) || windowClosing(*this))
        return;
    if (isVisible())
        refuse(*why);
    else
        leftHidden();
}

// Its page was left (its tab clicked) while the field holds what it refuses: the page comes back, and the
// message is shown unless it was just shown for this text (the click on the tab took the focus first).
void SpinBox::leftHidden()
{
    if (m_refusedText == text())
        takeFocusBack(*this);
    else if (const std::optional<QString> why = refusal(text()))
        refuse(*why);
}

void SpinBox::hideEvent(QHideEvent* event)
{
    if (!refusal(text())) {
        QSpinBox::hideEvent(event);
        return;
    }
    // The spin box's own handling would put the last valid value back here as well.
    QWidget::hideEvent(event);
    if (window()->focusWidget() == this && !windowClosing(*this))
        leftHidden();
}

// Shown again (its page came back), the field would show its last valid value in place of what was typed.
void SpinBox::showEvent(QShowEvent* event)
{
    const QString typed = lineEdit()->text();
    QSpinBox::showEvent(event);
    if (refusal(typed) && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void SpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const std::optional<QString> why = refusal(text())) {
            // Not on to the dialog's default button with a value the field did not take.
            event->accept();
            refuse(*why);
            return;
        }
    }
    QSpinBox::keyPressEvent(event);
}

bool takeNumberInputs(QWidget& form)
{
    for (SpinBox* field : form.findChildren<SpinBox*>())
        if (field->isEnabled() && !field->takeInput())
            return false;
    return true;
}

} // namespace ui
