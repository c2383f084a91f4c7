#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QAbstractSpinBox>

#include <optional>

namespace ui {

// A whole-number editor with arrows bound to an integer field. It can be empty (a NULL field); a typed value
// outside the minimum and maximum is kept as typed and refused when it is written (see DbFieldLink), and the
// arrows start from the minimum.
class DbSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit DbSpinEdit(QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    void setRange(qint64 minimum, qint64 maximum);
    // The number shown; empty for an empty editor or text that is no number.
    std::optional<qint64> value() const;
    // Why the editor does not take the text; nothing when it does (empty text included).
    std::optional<QString> refusal(const QString& text) const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField(const db::Field* field);
    void writeField(db::Field& field);
    void updateReadOnly();

    qint64 m_minimum = 0;
    qint64 m_maximum = 2147483647;
    DbFieldLink m_link;
};

} // namespace ui
