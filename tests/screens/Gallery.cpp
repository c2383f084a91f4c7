// The gallery program: tarvex_gallery <output folder> [<name prefix>...] takes every registered picture (or
// those whose <program>-<class> starts with one of the prefixes) and prints the files it wrote. It works in
// a temporary program folder and a temporary home folder; a box nobody asked for fails the run.
// tarvex_gallery --help-pages <program> <help folder> runs the picture functions of one program without taking
// pictures and fails for every help context a window of theirs holds that has no page in the help folder.
// tarvex_gallery --fits [<name prefix>...] takes no pictures either: it fails for every window that does not
// fit the free area of the screen it runs on, holds a control that cannot be reached with the mouse, or scrolls
// its controls sideways.
#include "screens/Gallery.h"

#include "platform/core/Presenter.h"
#include "platform/db/Installation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Window.h"
#include "support/Erreichbarkeit.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace gallery {

namespace {

struct Entry
{
    QString program;
    QString className;
    Pictures take;
};

std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

void copyFolder(const QString& from, const QString& to, const QStringList& patterns)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(patterns, QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

// The help pages of a program: a page <context>.html for every help context its windows hold (property
// "HelpContext" of the window or of a widget in it, as F1 and the help buttons read it).
class HelpPages
{
public:
    explicit HelpPages(const QString& folder)
        : m_folder(folder)
    {
    }

    // The contexts of the window without a page, each only the first time it is met.
    QList<int> missing(const QWidget& window)
    {
        QList<int> without;
        QList<const QWidget*> widgets{&window};
        for (const QWidget* w : window.findChildren<QWidget*>())
            widgets.append(w);
        for (const QWidget* w : widgets) {
            const int context = w->property("HelpContext").toInt();
            if (context > 0 && m_checked.insert(context).second && !m_folder.exists(page(context)))
                without.append(context);
        }
        return without;
    }

    QString path(int context) const { return m_folder.filePath(page(context)); }

private:
    static QString page(int context) { return QString::number(context) + QStringLiteral(".html"); }

    QDir m_folder;
    std::set<int> m_checked;
};

// Whether the widget is of the class (in whatever namespace) or carries its designer name ("TFo_Tarvex" or
// "Fo_Tarvex").
bool isOfClass(const QWidget& widget, const QString& className)
{
    const QString designerName = className.startsWith(u'T') ? className.mid(1) : className;
    if (widget.objectName() == className || widget.objectName() == designerName)
        return true;
    for (const QMetaObject* meta = widget.metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (name.section(QStringLiteral("::"), -1) == className)
            return true;
    }
    return false;
}

// Whether the window shows the class its picture is named after: the window or a widget shown in it is of
// that class. A report form is no window of its own: its pictures show the print preview.
bool showsClass(const QWidget& window, const QString& className)
{
    if (isOfClass(window, className))
        return true;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    if (std::any_of(widgets.begin(), widgets.end(),
                    [&](const QWidget* w) { return w->isVisible() && isOfClass(*w, className); }))
        return true;
    const bool report = className.contains(u"Report") || className.contains(u"Bericht");
    return report && window.findChild<QWidget*>(QStringLiteral("TFo_Vorschau"));
}

class Camera final : public Studio, public ui::Presenter
{
public:
    // With help pages to check, or with fits, no picture is taken: every window shown is checked against the
    // pages, or against the screen, instead.
    Camera(QString output, std::optional<HelpPages> help, bool fits)
        : m_output(std::move(output))
        , m_help(std::move(help))
        , m_fits(fits)
    {
    }

    void start(const Entry& entry)
    {
        m_current = &entry;
        m_expected.clear();
    }

    // After the picture function: what it expected has shown.
    void finish()
    {
        for (const Modal& modal : m_expected)
            fail(QStringLiteral("the expected window %1 never showed").arg(name(modal.className, modal.state)));
        m_expected.clear();
    }

    int failures() const { return m_failures; }
    void fail(const QString& why)
    {
        std::fprintf(stderr, "%s-%s: %s\n", qPrintable(m_current->program), qPrintable(m_current->className),
                     qPrintable(why));
        ++m_failures;
    }

    QString programFolder() override
    {
        if (!m_shared)
            m_shared = makeProgramFolder();
        return m_shared->path() + QLatin1Char('/');
    }

    QString newProgramFolder() override
    {
        m_own.push_back(makeProgramFolder());
        return m_own.back()->path() + QLatin1Char('/');
    }

    // A picture in a state may show what the window leads to (its next dialog, a popup); the window's own
    // picture shows the window.
    void save(QWidget& window, const QString& state) override { saveAs(window, {}, state, state.isEmpty()); }

    void expect(Modal modal) override { m_expected.push_back(std::move(modal)); }

    ui::Button message(const ui::Message& message) override
    {
        const ui::Button escape = message.escapeButton.value_or(message.buttons.isEmpty() ? ui::Button::Ok
                                                                                          : message.buttons.last());
        if (m_expected.empty()) {
            fail(QStringLiteral("unexpected message box: ") + message.text);
            return escape;
        }
        const Modal modal = takeExpected();
        // A box belongs to the window that asks; it has no class of its own to check.
        ui::MessageBoxWindow box(message, ui::mainWindow());
        saveAs(box, modal.className, modal.state, false);
        box.hide();
        return modal.answer.value_or(escape);
    }

    int exec(QDialog& dialog) override
    {
        if (m_expected.empty()) {
            fail(QStringLiteral("unexpected dialog: ") + dialog.objectName());
            return QDialog::Rejected;
        }
        const Modal modal = takeExpected();
        // Shown, not run: the picture is taken and the answer comes from the picture function. A dialog in a
        // state of the picture's window is one that window opens, as its boxes are.
        saveAs(dialog, modal.className, modal.state, !modal.className.isEmpty() || modal.state.isEmpty());
        dialog.hide();
        return modal.dialog ? modal.dialog(dialog) : int(QDialog::Rejected);
    }

    void openExternally(const QUrl&, std::function<void(const QString&)>) override {}

private:
    static std::unique_ptr<QTemporaryDir> makeProgramFolder()
    {
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = folder->path();
        copyFolder(QStringLiteral(TARVEX_INSTALL_DIR "/sql"), path + QStringLiteral("/install"),
                   {QStringLiteral("*.sql"), QStringLiteral("version.dat")});
        db::createDataFolder(path + QStringLiteral("/Daten"), path + QStringLiteral("/install"));
        copyFolder(QStringLiteral(TARVEX_FIXTURES_DIR "/report"), path + QStringLiteral("/Reports"),
                   {QStringLiteral("*.rtm")});
        copyFolder(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"), path + QStringLiteral("/Reports"),
                   {QStringLiteral("*.rtm")});
        return folder;
    }

    Modal takeExpected()
    {
        Modal modal = std::move(m_expected.front());
        m_expected.pop_front();
        return modal;
    }

    QString name(const QString& className, const QString& state) const
    {
        QString name = m_current->program + QLatin1Char('-')
                       + (className.isEmpty() ? m_current->className : className);
        if (!state.isEmpty())
            name += QLatin1Char('-') + state;
        return name;
    }

    // Saves the picture of the window under the name of the class (the picture's own when empty) and the
    // state. When checked, the window must show that class and no picture of another class may be the same.
    void saveAs(QWidget& window, const QString& className, const QString& state, bool checked)
    {
        const QString klasse = className.isEmpty() ? m_current->className : className;
        const QString name = this->name(klasse, state);
        if (!window.isVisible()) {
            if (!window.testAttribute(Qt::WA_Resized))
                window.adjustSize();
            window.show();
        }
        if (m_help) {
            QCoreApplication::processEvents();
            for (int context : m_help->missing(window))
                fail(QStringLiteral("picture %1: help context %2 has no page %3")
                         .arg(name)
                         .arg(context)
                         .arg(m_help->path(context)));
            return;
        }
        if (!QTest::qWaitForWindowExposed(&window))
            fail(QStringLiteral("the window never showed"));
        if (m_fits) {
            checkFits(window, name);
            return;
        }
        // Layouts settle and deferred updates run before the picture is taken.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
        if (checked && !showsClass(window, klasse))
            fail(QStringLiteral("picture %1 shows %2 \"%3\", not %4")
                     .arg(name, QString::fromLatin1(window.metaObject()->className()), window.objectName(), klasse));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        window.grab().save(&buffer, "PNG");
        if (checked) {
            const auto [same, added] = m_pictures.emplace(QCryptographicHash::hash(png, QCryptographicHash::Sha256),
                                                          std::pair(klasse, name));
            if (!added && same->second.first != klasse)
                fail(QStringLiteral("picture %1 is the same as %2").arg(name, same->second.second));
        }
        const QString file = QDir(m_output).filePath(name + QStringLiteral(".png"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
            fail(QStringLiteral("cannot write ") + file);
        else
            std::printf("%s\n", qPrintable(file));
    }

    // The window (of a widget shown in one: that window) as the user meets it: within the free area of its
    // screen, each control in view or brought into view by a scroll bar, or by the overflow button of a bar in a
    // main window's bar area, which unfolds the bar.
    void checkFits(QWidget& widget, const QString& name)
    {
        QWidget& window = *widget.window();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QList<QToolButton*> unfolded;
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (bar->isVisible() && qobject_cast<QMainWindow*>(bar->parentWidget()) && more && more->isVisible()) {
                more->click();
                unfolded << more;
                const QList<QAction*> actions = bar->actions();
                // A bar that cannot show them all even so leaves them to the check below.
                (void)QTest::qWaitFor([bar, &actions] {
                    return std::all_of(actions.begin(), actions.end(), [bar](QAction* a) {
                        const QWidget* w = bar->widgetForAction(a);
                        return !a->isVisible() || !w || w->isVisible();
                    });
                }, 5000);
            }
        }
        QCoreApplication::processEvents();
        QStringList faults = UnerreichbareBedienelemente(window);
        if (const QString out = FensterRagtHeraus(window); !out.isEmpty())
            faults.prepend(out);
        // A dialog too large for the screen scrolls its controls downwards, never sideways.
        for (const QScrollArea* contents : window.findChildren<QScrollArea*>(QStringLiteral("ScrollingContents"))) {
            if (contents->horizontalScrollBar()->maximum() > 0)
                faults << QStringLiteral("its controls scroll sideways by %1 px")
                              .arg(contents->horizontalScrollBar()->maximum());
        }
        for (QToolButton* more : std::as_const(unfolded))
            more->click();
        for (const QString& fault : std::as_const(faults))
            fail(QStringLiteral("picture %1: %2").arg(name, fault));
        std::printf("%s %dx%d%s\n", qPrintable(name), window.frameGeometry().width(), window.frameGeometry().height(),
                    faults.isEmpty() ? "" : " PASST NICHT");
    }

    QString m_output;
    std::optional<HelpPages> m_help;
    bool m_fits = false;
    const Entry* m_current = nullptr;
    std::unique_ptr<QTemporaryDir> m_shared;
    std::vector<std::unique_ptr<QTemporaryDir>> m_own;
    std::deque<Modal> m_expected;
    // The pictures of windows taken so far by their contents: class and picture name.
    std::map<QByteArray, std::pair<QString, QString>> m_pictures;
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
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    ui::setupApplication(app);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool helpPages = arguments.value(0) == u"--help-pages";
    const bool fits = arguments.value(0) == u"--fits";
    if (arguments.isEmpty() || (helpPages && arguments.size() != 3)) {
        std::fprintf(stderr, "usage: tarvex_gallery <output folder> [<program>-<class> prefix...]\n"
                             "       tarvex_gallery --help-pages <program> <help folder>\n"
                             "       tarvex_gallery --fits [<program>-<class> prefix...]\n");
        return 2;
    }
    QString output;
    QStringList prefixes;
    std::optional<gallery::HelpPages> help;
    if (helpPages) {
        prefixes = {arguments[1] + QLatin1Char('-')};
        help.emplace(arguments[2]);
    } else if (fits) {
        prefixes = arguments.mid(1);
        const QScreen* screen = QGuiApplication::primaryScreen();
        std::printf("free area %dx%d at %d dpi\n", screen->availableGeometry().width(),
                    screen->availableGeometry().height(), qRound(screen->logicalDotsPerInch()));
    } else {
        output = arguments.first();
        prefixes = arguments.mid(1);
        QDir().mkpath(output);
    }

    std::vector<gallery::Entry> entries = gallery::registry();
    std::sort(entries.begin(), entries.end(), [](const gallery::Entry& a, const gallery::Entry& b) {
        return std::pair(a.program, a.className) < std::pair(b.program, b.className);
    });
    gallery::Camera camera(output, std::move(help), fits);
    ui::Presenter::setCurrent(&camera);
    for (const gallery::Entry& entry : entries) {
        const QString name = entry.program + QLatin1Char('-') + entry.className;
        if (!prefixes.isEmpty()
            && std::none_of(prefixes.begin(), prefixes.end(), [&name](const QString& p) { return name.startsWith(p); }))
            continue;
        camera.start(entry);
        try {
            entry.take(camera);
        } catch (const std::exception& e) {
            camera.fail(QString::fromUtf8(e.what()));
        }
        camera.finish();
        // Windows a picture function left behind go before the next one starts.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        QCoreApplication::processEvents();
    }
    ui::Presenter::setCurrent(nullptr);
    return camera.failures() == 0 ? 0 : 1;
}
