#pragma once

#include "platform/help/HelpBook.h"

#include <QTextBrowser>

namespace help {

// A text browser that shows only the pages and pictures of one help book: links elsewhere are not followed
// and resources outside the book are not loaded.
class HelpBrowser : public QTextBrowser
{
public:
    explicit HelpBrowser(const HelpBook& book, QWidget* parent = nullptr);

    // Shows the page when it belongs to the book; false otherwise.
    bool showPage(const QUrl& url);
    const HelpBook& book() const { return m_book; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    HelpBook m_book;
};

// The help window of the program: one at a time, reused for every request. It has no owner window, except
// that of a modal dialog, whose windows alone take input while it is open.
class HelpWindow : public QWidget
{
public:
    explicit HelpWindow(const HelpBook& book, QWidget* parent = nullptr);

    HelpBrowser* browser() const { return m_browser; }

private:
    HelpBrowser* m_browser;
};

// Shows the book's page of the context in the program's help window and brings the window to the front.
// Nothing happens when the book has neither that page nor its contents page. Answers the window, or nullptr.
HelpWindow* showContext(const HelpBook& book, int context);

} // namespace help
