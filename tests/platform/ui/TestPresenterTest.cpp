/*
 * Checks the presenter that stands in for the user while tests run: message boxes get prepared
 * answers and dialogs are handed to prepared handlers, so nothing waits for input. A TestPresenter
 * becomes the current presenter when constructed and gives way to the previous one when destroyed.
 * Answers and handlers must be queued before the code under test asks. What was shown can be read
 * back afterwards, and whatever stays unanswered or unused is reported as a test failure.
 */
#include "platform/core/Meldungen.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A small dialog with a field, that asks a question when it is accepted.
class Eingabe : public QDialog
{
public:
    Eingabe()
    {
        setObjectName(QStringLiteral("Dlg_Eingabe"));
        auto* layout = new QVBoxLayout(this);
        feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("Edit_Name"));
        layout->addWidget(feld);
        auto* ok = new QPushButton(QStringLiteral("Ok"), this);
        ok->setObjectName(QStringLiteral("But_Ok"));
        layout->addWidget(ok);
        // The question is asked from within the running dialog, so a test needs a dialog handler
        // and a message answer. Any reply but Ja leaves the dialog open.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (MeldungAnzeigen(QStringLiteral("Übernehmen?"), 3, 3) == ui::Button::Ja)
                accept();
        });
    }
    QLineEdit* feld;
};

TEST(TestPresenter, AnswersInOrderAndRecordsWhatWasShown)
{
    ui::TestPresenter presenter;
    presenter.answer(ui::Button::Nein);
    // An answer can also be computed from the message shown; here it picks the last button
    // offered, which is Abbrechen for button set 12.
    presenter.answer([](const ui::Message& m) { return m.buttons.last(); });

    EXPECT_EQ(MeldungAnzeigen(QStringLiteral("eins"), 0, 3), ui::Button::Nein);
    EXPECT_EQ(MeldungAnzeigen(QStringLiteral("zwei"), 2, 12), ui::Button::Abbrechen);
    ASSERT_EQ(presenter.messages().size(), 2);
    EXPECT_EQ(presenter.messages().at(1).text, QStringLiteral("zwei"));
    EXPECT_EQ(presenter.messages().at(1).icon, ui::Icon::Information);
}

TEST(TestPresenter, DialogHandlerFillsFieldsAndMessagesInsideTheDialogAreAnswered)
{
    ui::TestPresenter presenter;
    presenter.onDialog([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Edit_Name"))->setText(QStringLiteral("Müller"));
        // click() runs the connected lambda at once, so the question is asked and answered before
        // the handler returns. That is why the answer can be queued after the handler but must be
        // there before exec().
        d.findChild<QPushButton*>(QStringLiteral("But_Ok"))->click();
    });
    presenter.answer(ui::Button::Ja);

    Eingabe dialog;
    EXPECT_EQ(ui::Presenter::current().exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.feld->text(), QStringLiteral("Müller"));
    EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("Dlg_Eingabe")});
    EXPECT_EQ(presenter.messages().first().text, QStringLiteral("Übernehmen?"));
}

TEST(TestPresenter, UnansweredCallsFailTheTestInsteadOfHanging)
{
    // The macro demands exactly one failure containing the given text. The inner EXPECT_EQ must
    // therefore hold: an unanswered question still returns Abbrechen, and an unanswered dialog
    // Rejected.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestPresenter presenter;
            EXPECT_EQ(MeldungAnzeigen(QStringLiteral("Frage"), 3, 11), ui::Button::Abbrechen);
        },
        "unanswered message box: Frage");
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestPresenter presenter;
            Eingabe dialog;
            EXPECT_EQ(ui::Presenter::current().exec(dialog), QDialog::Rejected);
        },
        "unanswered dialog: Dlg_Eingabe");
}

TEST(TestPresenter, DialogLeftOpenOrAnswersLeftOverFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestPresenter presenter;
            presenter.onDialog([](QDialog&) {});
            Eingabe dialog;
            EXPECT_EQ(ui::Presenter::current().exec(dialog), QDialog::Rejected);
            EXPECT_FALSE(dialog.isVisible());
        },
        "dialog left open by its handler: Dlg_Eingabe");
    // The failure is raised when the presenter is destroyed, so its scope must end inside the
    // macro's statement.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestPresenter presenter;
            presenter.answer(ui::Button::Ok);
        },
        "message box answer never used");
}

TEST(TestPresenter, RestoresThePreviousPresenter)
{
    ui::Presenter* before = &ui::Presenter::current();
    {
        ui::TestPresenter outer;
        {
            ui::TestPresenter inner;
            EXPECT_EQ(&ui::Presenter::current(), &inner);
        }
        EXPECT_EQ(&ui::Presenter::current(), &outer);
    }
    EXPECT_EQ(&ui::Presenter::current(), before);
}

} // namespace
