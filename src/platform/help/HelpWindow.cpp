/*
 * Shows pages of a help book in a single reusable window. Each page, whether asked for by context
 * or reached by a link, goes through showPage, and what the page loads goes through loadResource;
 * both ask the book first.
 */
#include "platform/help/HelpWindow.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace help {

HelpBrowser::HelpBrowser(const HelpBook& book, QWidget* parent)
    : QTextBrowser(parent)
    , m_book(book)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    // With this off, the browser only reports a click, and followLink decides what happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

bool HelpBrowser::showPage(const QUrl& url)
{
    if (!m_book.isOwnPage(url))
        return false;
    setSource(url);
    return true;
}

void HelpBrowser::followLink(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    // A link within the shown page only scrolls, without loading the page again.
    if (target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        return;
    }
    showPage(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl target = source().resolved(name);
    if (!m_book.isOwnFile(target))
        return {};
    return QTextBrowser::loadResource(type, target);
}

HelpWindow::HelpWindow(const HelpBook& book, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new HelpBrowser(book, this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tarvex Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 560);
}

HelpWindow* showContext(const HelpBook& book, int context)
{
    static QPointer<HelpWindow> window;
    const QString page = book.pageFor(context);
    // This is settled before the window is touched, so a request without a page leaves an open
    // window as it is.
    if (page.isEmpty())
        return nullptr;
    // While a modal dialog is open, only its own windows take input: the help belongs to it then.
    QWidget* modal = QApplication::activeModalWidget();
    // The QPointer becomes null on deletion, so the next step builds a new window.
    if (window && (window->browser()->book().folder() != book.folder() || window->parentWidget() != modal))
        delete window;
    if (!window) {
        window = new HelpWindow(book, modal);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Without a parent nothing else would delete the window before the application object
        // goes.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [] { delete window; });
    }
    if (!window->browser()->showPage(QUrl::fromLocalFile(page)))
        return nullptr;
    window->showNormal();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace help
