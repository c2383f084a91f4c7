// The gallery program: tarvex_gallery <output folder> [<name prefix>...] takes every registered picture (or
// those whose <program>-<class> starts with one of the prefixes) and prints the files it wrote. It works in
// a temporary program folder and a temporary home folder; a box nobody asked for fails the run.
#include "gallery/Gallery.h"

#include "platform/core/Presenter.h"
#include "platform/db/Installation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace gallery {

namespace {

// One registered picture function, with the two names that form the start of its file name.
struct Entry
{
    QString program;
    QString className;
    Pictures take;
};

// Shot objects at namespace scope in other source files register before main, in no fixed order
// between files. A static inside the function exists from the first call, whichever Shot comes
// first.
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

// Takes just the files directly in the folder that match a pattern; subfolders are not followed.
void copyFolder(const QString& from, const QString& to, const QStringList& patterns)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(patterns, QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

// Plays both sides of a picture: picture functions call it as the Studio, and the windows they
// open reach it as the current presenter. saveModal arms it, and the next box or dialog uses that
// up.
class Camera final : public Studio, public ui::Presenter
{
public:
    explicit Camera(QString output)
        : m_output(std::move(output))
    {
    }

    // Has to run before the picture function, since save and fail read the names from the entry.
    // Only the pointer is kept, so the entry must stay in place meanwhile.
    void start(const Entry& entry)
    {
        m_current = &entry;
    }

    int failures() const { return m_failures; }
    // Counts the failure and goes on, so one run reports the trouble of all its pictures.
    void fail(const QString& why)
    {
        std::fprintf(stderr, "%s-%s: %s\n", qPrintable(m_current->program), qPrintable(m_current->className),
                     qPrintable(why));
        ++m_failures;
    }

    QString programFolder() override
    {
        if (!m_program) {
            m_program.emplace();
            const QString folder = m_program->path();
            // The SQL has to be in "install" first, because the data folder is created from it.
            copyFolder(QStringLiteral(TARVEX_INSTALL_DIR "/sql"), folder + QStringLiteral("/install"),
                       {QStringLiteral("*.sql"), QStringLiteral("version.dat")});
            db::createDataFolder(folder + QStringLiteral("/Daten"), folder + QStringLiteral("/install"));
            copyFolder(QStringLiteral(TARVEX_FIXTURES_DIR "/report"), folder + QStringLiteral("/Reports"),
                       {QStringLiteral("*.rtm")});
        }
        return m_program->path() + QLatin1Char('/');
    }

    void save(QWidget& window, const QString& state) override
    {
        // A window already on screen keeps its size. WA_Resized tells that a size was set
        // explicitly; without it the window takes its preferred size.
        if (!window.isVisible()) {
            if (!window.testAttribute(Qt::WA_Resized))
                window.adjustSize();
            window.show();
        }
        if (!QTest::qWaitForWindowExposed(&window))
            fail(QStringLiteral("the window never showed"));
        // Layouts settle and deferred updates run before the picture is taken.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
        // For example, "Tarvex2", "TFo_Betriebsarten" and the state "leer" give
        // Tarvex2-TFo_Betriebsarten-leer.png.
        QString name = m_current->program + QLatin1Char('-') + m_current->className;
        if (!state.isEmpty())
            name += QLatin1Char('-') + state;
        const QString file = QDir(m_output).filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(file))
            fail(QStringLiteral("cannot write ") + file);
        else
            std::printf("%s\n", qPrintable(file));
    }

    void saveModal(const std::function<void()>& open, const QString& state) override
    {
        m_modalState = state;
        m_armed = true;
        open();
        // Still armed means that neither message nor exec was reached while open ran.
        if (m_armed)
            fail(QStringLiteral("no dialog or message box was shown"));
        m_armed = false;
    }

    ui::Button message(const ui::Message& message) override
    {
        // The escape button if there is one, else the last button, else Ok for a message without
        // buttons.
        const ui::Button answer = message.escapeButton.value_or(message.buttons.isEmpty() ? ui::Button::Ok
                                                                                          : message.buttons.last());
        if (!m_armed) {
            fail(QStringLiteral("unexpected message box: ") + message.text);
            return answer;
        }
        // Disarmed before the picture is taken, so a second box out of the same open call counts
        // as unexpected.
        m_armed = false;
        ui::MessageBoxWindow box(message);
        save(box, m_modalState);
        box.hide();
        return answer;
    }

    int exec(QDialog& dialog) override
    {
        if (!m_armed) {
            fail(QStringLiteral("unexpected dialog: ") + dialog.objectName());
            return QDialog::Rejected;
        }
        m_armed = false;
        // The dialog runs its own loop as it would for the user; the picture is taken once it is up.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            // Runs inside the loop of exec below; done comes after the picture because it hides
            // the dialog and ends that loop.
            save(dialog, m_modalState);
            dialog.done(QDialog::Rejected);
        });
        return dialog.exec();
    }

    // Does nothing, so no outside viewer starts during a run.
    void openFile(const QString&) override {}

private:
    QString m_output;
    const Entry* m_current = nullptr;
    // Made by the first programFolder call and deleted together with the camera.
    std::optional<QTemporaryDir> m_program;
    QString m_modalState;
    bool m_armed = false;
    int m_failures = 0;
};

} // namespace

Shot::Shot(const char* program, const char* className, Pictures take)
{
    registry().push_back({QString::fromUtf8(program), QString::fromUtf8(className), std::move(take)});
}

} // namespace gallery

int main(int argc, char** argv)
{
    // Nothing the pictures do may reach the real home folder.
    QTemporaryDir home;
    // Set before the application object exists, so that paths looked up from then on lie in the
    // temporary folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    ui::setupApplication(app);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: tarvex_gallery <output folder> [<program>-<class> prefix...]\n");
        return 2;
    }
    const QString output = arguments.first();
    const QStringList prefixes = arguments.mid(1);
    QDir().mkpath(output);

    // Sorted because the order of registration depends on the order of static initialisation. The
    // camera points into this vector, which therefore stays unchanged during the loop.
    std::vector<gallery::Entry> entries = gallery::registry();
    std::sort(entries.begin(), entries.end(), [](const gallery::Entry& a, const gallery::Entry& b) {
        return std::pair(a.program, a.className) < std::pair(b.program, b.className);
    });
    gallery::Camera camera(output);
    ui::Presenter::setCurrent(&camera);
    for (const gallery::Entry& entry : entries) {
        const QString name = entry.program + QLatin1Char('-') + entry.className;
        // Without prefixes every picture is taken; otherwise one match is enough, such as
        // "Tarvex2-TFo_B".
        if (!prefixes.isEmpty()
            && std::none_of(prefixes.begin(), prefixes.end(), [&name](const QString& p) { return name.startsWith(p); }))
            continue;
        camera.start(entry);
        // An exception fails this entry alone; the loop goes on with the next.
        try {
            entry.take(camera);
        } catch (const std::exception& e) {
            camera.fail(QString::fromUtf8(e.what()));
        }
        // Windows a picture function left behind go before the next one starts.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        QCoreApplication::processEvents();
    }
    // The camera is a local object, so the presenter must not keep pointing at it.
    ui::Presenter::setCurrent(nullptr);
    return camera.failures() == 0 ? 0 : 1;
}
