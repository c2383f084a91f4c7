#pragma once

#include <QSpinBox>

#include <optional>

namespace ui {

// A whole-number field with arrows that keeps what was typed: a value outside its range, or text that is no
// whole number, is refused with a message when the field is left or Enter is pressed; the text stays and so does
// the focus. Only the arrows change the value on their own.
class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);

    // The message for a value below the minimum, in place of the general one.
    void setBelowMinimumMessage(const QString& message) { m_belowMinimum = message; }

    // Why the field does not take the text; nothing when it does.
    std::optional<QString> refusal(const QString& text) const;
    // Takes what was typed before the value is used: false, with the message shown and the focus in the field,
    // when the field refuses it.
    bool takeInput();

protected:
    // The value a typed number stands for.
    virtual qint64 read(qint64 typed) const { return typed; }

    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isSpecialValueText(const QString& text) const;
    void refuse(const QString& message);
    void leftHidden();

    QString m_belowMinimum;
    std::optional<QString> m_refusedText; // refused with its message, not typed in since
};

// Takes the input of every number field of a form before its values are stored: the first one that refuses is
// brought into view with its message and the focus. False then.
bool takeNumberInputs(QWidget& form);

} // namespace ui
