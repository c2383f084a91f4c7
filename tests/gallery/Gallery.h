#pragma once

// The gallery: a picture of every window and dialog, for a look by eye (scripts/screens). Each subsystem
// and program contributes its pictures from its own gallery file (tests/<folder>/gallery/*.cpp, added to
// the program by tarvex_gallery_pictures() in that folder's CMakeLists.txt), so that a new window adds a
// few lines in its own subsystem's file and no shared table.

#include <QString>

#include <functional>

class QWidget;

namespace gallery {

// What a picture function works with; one for the whole run.
class Studio
{
public:
    virtual ~Studio() = default;

    // A program folder in a temporary directory, made at the first call and shared by every picture of the
    // run: "install" with the installation's SQL, "Daten" made from it, "Reports" with the report templates
    // of the test fixtures. Ends with "/".
    virtual QString programFolder() = 0;
    // Shows the window (at the size it has, or the size it wants), lets it lay out and paint, and saves it
    // as <program>-<class>[-<state>].png for the program and class the picture is registered for.
    virtual void save(QWidget& window, const QString& state = {}) = 0;
    // Runs open, which shows a modal dialog or message box through the presenter; that window is saved
    // as by save() and then closed with Escape's answer.
    virtual void saveModal(const std::function<void()>& open, const QString& state = {}) = 0;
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
