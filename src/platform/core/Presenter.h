#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QUrl;

namespace ui {

enum class Icon { None, Warning, Error, Information, Question };

// The pressed button of a message box. Its value is the box's result code: 1 OK, 2 Abbrechen, 6 Ja, 7 Nein.
enum class Button { Ok = 1, Abbrechen = 2, Ja = 6, Nein = 7 };

// A modal message box as the programs ask for it.
struct Message
{
    QString caption;
    QString text; // "\r\n" breaks lines
    Icon icon = Icon::None;
    QList<Button> buttons; // left to right
    Button defaultButton = Button::Ok;
    // Answered by Escape and the window's close box; without one both do nothing.
    std::optional<Button> escapeButton;
};

// Every modal message box and modal dialog of the suite goes through the current presenter, so that tests
// can answer them and read what they said, and so that code without windows (the cores) can ask the user.
// A program installs the presenter that shows real windows (ui::setupApplication); tests install
// ui::TestPresenter.
class Presenter
{
public:
    virtual ~Presenter() = default;

    virtual Button message(const Message& message) = 0;
    // Shows the dialog modally and answers its result code.
    virtual int exec(QDialog& dialog) = 0;
    // Hands a file, a folder or a web address to the desktop's program for it. When nothing can open it,
    // `failed` gets the reason as a German sentence, at once or later from the event loop.
    virtual void openExternally(const QUrl& target, std::function<void(const QString& reason)> failed) = 0;

    // The installed presenter. Without one, every question ends the program with the question's text: a
    // program or a test that forgot to install one would otherwise hang on a window nobody answers.
    static Presenter& current();
    // nullptr uninstalls.
    static void setCurrent(Presenter* presenter);
};

} // namespace ui
