#pragma once

// The gallery: a picture of every window and dialog, for a look by eye (scripts/screens). Each subsystem
// and program contributes its pictures from its own gallery file (tests/<folder>/screens/*.cpp, added to
// the program by tarvex_gallery_pictures() in that folder's CMakeLists.txt), so that a new window adds a
// few lines in its own subsystem's file and no shared table.

#include "platform/core/Presenter.h"

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace gallery {

// A modal window (a message box or a dialog through the presenter) that a picture function expects: it
// is saved as <program>-<className>[-<state>].png and then answered.
struct Modal
{
    QString className; // empty: the class the picture is registered for
    QString state;
    // The button a message box answers; without one, what Escape would answer.
    std::optional<ui::Button> answer;
    // What a dialog does before it closes (choose a file, say); answers its result code. Without one the
    // dialog is rejected.
    std::function<int(QDialog&)> dialog;
};

// What a picture function works with; one for the whole run.
class Studio
{
public:
    virtual ~Studio() = default;

    // A program folder in a temporary directory, made at the first call and shared by the pictures of the
    // run: "install" with the installation's SQL, "Daten" made from it, "Reports" with the report templates
    // of the test fixtures and of the installation. Ends with "/".
    virtual QString programFolder() = 0;
    // The same, but new and only for the caller: for pictures that change the data.
    virtual QString newProgramFolder() = 0;
    // Shows the window (at the size it has, or the size it wants), lets it lay out and paint, and saves it
    // as <program>-<class>[-<state>].png for the program and class the picture is registered for.
    virtual void save(QWidget& window, const QString& state = {}) = 0;
    // The modal windows to come, in the order they will show. A modal window nobody expected fails the
    // run, and so does an expected one that never showed by the end of the picture function.
    virtual void expect(Modal modal) = 0;
    // Runs open, which shows one modal window: saved as <program>-<class>[-<state>].png, closed with
    // Escape's answer.
    void saveModal(const std::function<void()>& open, const QString& state = {})
    {
        expect({{}, state, {}, {}});
        open();
    }
};

// While it lives, nothing can open what the programs hand to the desktop (files, folders, addresses): for the
// pictures of the warnings that say so. Boxes and dialogs go on to the gallery.
class NothingOpens final : public ui::Presenter
{
public:
    explicit NothingOpens(QString reason)
        : m_gallery(ui::Presenter::current())
        , m_reason(std::move(reason))
    {
        ui::Presenter::setCurrent(this);
    }
    ~NothingOpens() override { ui::Presenter::setCurrent(&m_gallery); }
    NothingOpens(const NothingOpens&) = delete;
    NothingOpens& operator=(const NothingOpens&) = delete;

    ui::Button message(const ui::Message& message) override { return m_gallery.message(message); }
    int exec(QDialog& dialog) override { return m_gallery.exec(dialog); }
    void openExternally(const QUrl&, std::function<void(const QString& reason)> failed) override { failed(m_reason); }

private:
    ui::Presenter& m_gallery;
    QString m_reason;
};

using Pictures = std::function<void(Studio& studio)>;

// Registers the pictures of one window class of a program. In a gallery file, at namespace scope:
//   const gallery::Shot firma("Tarvex2", "TFo_Betriebsarten", [](gallery::Studio& studio) { ... });
// Programs that come later register under their own name ("TarvexIm", "Ruecksicherung", "Delvaro").
struct Shot
{
    Shot(const char* program, const char* className, Pictures take);
};

} // namespace gallery
