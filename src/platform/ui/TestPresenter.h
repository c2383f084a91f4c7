#pragma once

// For tests only (needs GoogleTest): answers message boxes and dialogs from a script, records
// what they said, and fails the running test for every call it has no answer for.

#include "platform/core/Presenter.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <variant>

namespace ui {

class TestPresenter final : public Presenter
{
public:
    using MessageAnswer = std::function<Button(const Message&)>;
    using DialogHandler = std::function<void(QDialog&)>;

    TestPresenter()
        : m_previous(&Presenter::current())
    {
        Presenter::setCurrent(this);
    }

    ~TestPresenter() override
    {
        for (std::size_t i = 0; i < m_steps.size(); ++i)
            ADD_FAILURE() << (std::holds_alternative<MessageAnswer>(m_steps[i]) ? "message box" : "dialog")
                          << " answer never used";
        Presenter::setCurrent(m_previous);
    }

    TestPresenter(const TestPresenter&) = delete;
    TestPresenter& operator=(const TestPresenter&) = delete;

    // Answers the next message box with this button.
    void answer(Button button)
    {
        m_steps.emplace_back(MessageAnswer([button](const Message&) { return button; }));
    }
    void answer(MessageAnswer answer) { m_steps.emplace_back(std::move(answer)); }

    // Drives the next modal dialog: the handler runs once the dialog is shown and must close it
    // (accept, reject, done, or a click on one of its buttons).
    void onDialog(DialogHandler handler) { m_steps.emplace_back(std::move(handler)); }

    const QList<Message>& messages() const { return m_messages; }
    // The texts of the boxes shown, in order.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : m_messages)
            texts << m.text;
        return texts;
    }
    // Every file, folder and address handed to the desktop, in order: files and folders as paths, addresses
    // as text.
    const QStringList& openedFiles() const { return m_openedFiles; }
    // From now on nothing can open what is handed to the desktop: each fails with this reason.
    void refuseOpening(const QString& reason) { m_refusal = reason; }
    // Object name (or class name) of every modal dialog shown, in order.
    const QStringList& dialogs() const { return m_dialogs; }

    Button message(const Message& message) override
    {
        m_messages.append(message);
        if (m_steps.empty() || !std::holds_alternative<MessageAnswer>(m_steps.front())) {
            ADD_FAILURE() << "unanswered message box: " << message.text.toStdString();
            return message.escapeButton.value_or(message.buttons.isEmpty() ? Button::Ok : message.buttons.last());
        }
        MessageAnswer answer = std::get<MessageAnswer>(std::move(m_steps.front()));
        m_steps.pop_front();
        return answer(message);
    }

    int exec(QDialog& dialog) override
    {
        const QString name = dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                                           : dialog.objectName();
        m_dialogs.append(name);
        if (m_steps.empty() || !std::holds_alternative<DialogHandler>(m_steps.front())) {
            ADD_FAILURE() << "unanswered dialog: " << name.toStdString();
            return QDialog::Rejected;
        }
        DialogHandler handler = std::get<DialogHandler>(std::move(m_steps.front()));
        m_steps.pop_front();
        QTimer::singleShot(0, &dialog, [&dialog, handler, name] {
            handler(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "dialog left open by its handler: " << name.toStdString();
                dialog.done(QDialog::Rejected);
            }
        });
        return dialog.exec();
    }

    void openExternally(const QUrl& target, std::function<void(const QString& reason)> failed) override
    {
        m_openedFiles.append(target.isLocalFile() ? target.toLocalFile() : target.toString());
        if (!m_refusal.isEmpty())
            failed(m_refusal);
    }

private:
    Presenter* m_previous;
    std::deque<std::variant<MessageAnswer, DialogHandler>> m_steps;
    QList<Message> m_messages;
    QStringList m_dialogs;
    QStringList m_openedFiles;
    QString m_refusal;
};

} // namespace ui
