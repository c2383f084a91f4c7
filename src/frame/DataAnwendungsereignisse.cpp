/*
 * Filters the key events of the whole application and leads help requests to the help pages. The
 * constructor installs the object on qApp and registers it as help handler, so F1 seen by
 * eventFilter and requests raised through the ui layer both end in ApplicationEvents1Help. Both
 * ways share LetzteHilfeZeit.
 */
#include "frame/DataAnwendungsereignisse.h"

#include "platform/help/HelpWindow.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>

namespace {

constexpr qint64 HilfeSperreMs = 300;

qint64 tickMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool istStrgTab(const QKeyEvent& taste)
{
    return (taste.key() == Qt::Key_Tab || taste.key() == Qt::Key_Backtab)
           && taste.modifiers().testFlag(Qt::ControlModifier);
}

int hilfekontextUm(const QWidget* w)
{
    // A widget without the property yields an invalid QVariant, whose toInt is 0, so the walk goes
    // on to its parent.
    for (; w; w = w->parentWidget()) {
        const int kontext = w->property("HelpContext").toInt();
        if (kontext > 0)
            return kontext;
    }
    return 0;
}

} // namespace

Anwendungsereignisse::Anwendungsereignisse(const QString& programmordner, const QString& Hilfeordner)
    : m_hilfeordner(QDir(programmordner).filePath(Hilfeordner))
{
    qApp->installEventFilter(this);
    ui::setHelpHandler([this](int kontext) { ApplicationEvents1Help(kontext); });
}

Anwendungsereignisse::~Anwendungsereignisse()
{
    // The handler captures this and must not outlive the object; Qt drops the event filter by
    // itself.
    ui::setHelpHandler(nullptr);
}

void Anwendungsereignisse::ApplicationEvents1Help(int Kontext)
{
    if (!ui::mainWindow() || Kontext != HauptfensterHilfekontext || tickMs() - LetzteHilfeZeit > HilfeSperreMs)
        help::showContext(help::HelpBook(m_hilfeordner), Kontext);
    // Renewed even by a held-back request: the main context asked for at 1000, 1200 and 1400 ms
    // opens once, as 1400 - 1200 is again not above 300.
    LetzteHilfeZeit = tickMs();
}

bool Anwendungsereignisse::eventFilter(QObject* ziel, QEvent* ereignis)
{
    // The cast below relies on this test, since both types arrive as QKeyEvent.
    if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(ziel, ereignis);
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (istStrgTab(*taste)) {
        // Accepting the override keeps a shortcut from taking the key; the key press itself is dropped.
        taste->accept();
        return true;
    }
    if (ereignis->type() == QEvent::KeyPress && taste->key() == Qt::Key_F1 && taste->modifiers() == Qt::NoModifier) {
        QWidget* bei = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (const int kontext = hilfekontextUm(bei); kontext > 0) {
            ApplicationEvents1Help(kontext);
            return true;
        }
    }
    return QObject::eventFilter(ziel, ereignis);
}
