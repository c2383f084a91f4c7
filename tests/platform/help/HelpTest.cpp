/*
 * Checks which files a help book hands out for a context number or a link, and how the shared help
 * window acts on those answers. The fixture builds a small book in a temporary folder before each
 * test, with further files beside it that do not belong to the book. Its tests then ask HelpBook
 * directly or send link clicks and picture requests to the window's browser. Another test reads
 * the installed help folders as text and follows their links, and the last one opens the window
 * while a modal dialog is up.
 */
#include "platform/help/HelpBook.h"
#include "platform/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

class HelpTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    // Reads root, so it has to stay declared below it: members are initialised in the order of
    // their declaration.
    QString folder = root.filePath(QStringLiteral("Hilfe"));

    void SetUp() override
    {
        // Creates Hilfe and bilder in one call; the writes below need both folders to exist.
        QDir(root.path()).mkpath(QStringLiteral("Hilfe/bilder"));
        put(QStringLiteral("Hilfe/index.html"), "<html><head><title>Inhalt</title></head><body>Inhalt</body></html>");
        put(QStringLiteral("Hilfe/110.html"),
            "<html><body><a href=\"index.html\">Inhalt</a> <a href=\"../geheim.html\">x</a>"
            " <a href=\"file:///etc/hostname\">y</a> <img src=\"bilder/bild.png\"> <img src=\"../bild.png\">"
            "</body></html>");
        // Exists inside the book, so that its refusal comes from its kind and not from a missing
        // file.
        put(QStringLiteral("Hilfe/notiz.txt"), "x");
        put(QStringLiteral("geheim.html"), "<html><body>geheim</body></html>");
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        bild.save(root.filePath(QStringLiteral("Hilfe/bilder/bild.png")));
        // The same valid picture outside the book: if it is refused, the reason is its place and
        // not its content.
        bild.save(root.filePath(QStringLiteral("bild.png")));
        // The name lies in the book but the target lies beside it, which a check of the path text
        // alone would not notice.
        QFile::link(root.filePath(QStringLiteral("geheim.html")), root.filePath(QStringLiteral("Hilfe/link.html")));
    }

    void put(const QString& name, const QByteArray& text)
    {
        QFile f(root.filePath(name));
        // A fatal assertion in a helper leaves only the helper, so after a failure here SetUp goes
        // on with the next file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // filePath only joins the two parts, so a ".." in the name is still there when the URL is
    // made.
    QUrl inFolder(const QString& name) const { return QUrl::fromLocalFile(QDir(folder).filePath(name)); }
};

TEST_F(HelpTest, PageOfAContextFallsBackToTheContents)
{
    const help::HelpBook book(folder);
    const struct
    {
        int context;
        // Only 110 has a page of its own. The row with -110 shows that the sign is not dropped on
        // the way to a file name.
        const char* page;
    } cases[] = {{110, "110.html"}, {731, "index.html"}, {0, "index.html"}, {-110, "index.html"}};
    for (const auto& c : cases)
        EXPECT_EQ(book.pageFor(c.context), QDir(folder).filePath(QLatin1String(c.page))) << c.context;

    // With the contents page gone there is nothing left to fall back to, and the answer is an
    // empty string.
    QFile::remove(QDir(folder).filePath(QStringLiteral("index.html")));
    EXPECT_EQ(book.pageFor(731), QString());
    EXPECT_EQ(help::HelpBook(root.filePath(QStringLiteral("fehlt"))).pageFor(110), QString());
}

TEST_F(HelpTest, OnlyTheBooksOwnFilesCount)
{
    const help::HelpBook book(folder);
    const struct
    {
        QUrl url;
        // The picture is the row where the two answers differ: a file of the book, but no page.
        // "bilder/../index.html" counts because it ends inside the folder.
        bool file;
        bool page;
    } cases[] = {
        {inFolder(QStringLiteral("110.html")), true, true},
        {inFolder(QStringLiteral("bilder/../index.html")), true, true},
        {inFolder(QStringLiteral("bilder/bild.png")), true, false},
        {inFolder(QStringLiteral("../geheim.html")), false, false},
        {inFolder(QStringLiteral("link.html")), false, false},
        {inFolder(QStringLiteral("notiz.txt")), false, false},
        {inFolder(QStringLiteral("fehlt.html")), false, false},
        {QUrl(QStringLiteral("https://example.com/110.html")), false, false},
        {QUrl::fromLocalFile(folder), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(book.isOwnFile(c.url), c.file) << c.url.toString().toStdString();
        EXPECT_EQ(book.isOwnPage(c.url), c.page) << c.url.toString().toStdString();
    }
}

TEST_F(HelpTest, WindowFollowsOnlyLinksToOwnPages)
{
    // The book is a temporary that ends with this statement, so the window has to follow later
    // links without this object.
    help::HelpWindow* window = help::showContext(help::HelpBook(folder), 110);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    help::HelpBrowser* browser = window->browser();
    EXPECT_EQ(browser->source(), inFolder(QStringLiteral("110.html")));

    // The source is compared after each click, so the first link that gets through is named in the
    // failure.
    for (const char* link : {"../geheim.html", "file:///etc/hostname", "https://example.com/", "link.html"}) {
        emit browser->anchorClicked(QUrl(QLatin1String(link)));
        EXPECT_EQ(browser->source(), inFolder(QStringLiteral("110.html"))) << link;
    }
    emit browser->anchorClicked(QUrl(QStringLiteral("index.html")));
    EXPECT_EQ(browser->source(), inFolder(QStringLiteral("index.html")));

    // 999 has no page either, but what counts here is that the pointer is the same as before.
    EXPECT_EQ(help::showContext(help::HelpBook(folder), 999), window) << "one window, reused";
    window->close();
}

TEST_F(HelpTest, PicturesComeOnlyFromTheBook)
{
    help::HelpWindow* window = help::showContext(help::HelpBook(folder), 110);
    ASSERT_NE(window, nullptr);
    help::HelpBrowser* browser = window->browser();
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilder/bild.png"))).isValid());
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../bild.png"))).isValid());
    // The same outside picture by its absolute address, which contains no ".." that could give it
    // away.
    EXPECT_FALSE(
        browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(root.filePath(QStringLiteral("bild.png"))))
            .isValid());
    window->close();
}

TEST_F(HelpTest, NothingToShowOpensNoWindow)
{
    // A book without any page gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(help::showContext(help::HelpBook(root.filePath(QStringLiteral("fehlt"))), 110), nullptr);
}

} // namespace

namespace {

// The help pages of Tarvex2 and of TarvexIm: links stay inside their book, and the contents link every page.
TEST(InstalledHelp, LinksLeadToPagesAndTheContentsListsEvery)
{
    for (const char* bookFolder : {"help", "HilfeIm"}) {
        const QString folder = QStringLiteral(TARVEX_INSTALL_DIR "/") + QLatin1String(bookFolder);
        const help::HelpBook book(folder);
        // Stops here when a folder is missing; otherwise the page list would be empty and the
        // checks below would pass without testing anything.
        ASSERT_FALSE(book.pageFor(100).isEmpty()) << bookFolder;
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
        QStringList unlisted = pages;
        // The contents page need not link to itself.
        unlisted.removeOne(QStringLiteral("index.html"));
        for (const QString& name : pages) {
            QFile f(QDir(folder).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            const QUrl page = QUrl::fromLocalFile(f.fileName());
            for (auto it = href.globalMatch(text); it.hasNext();) {
                const QString link = it.next().captured(1);
                // A link counts from the page it stands on: "120.html" in help/110.html becomes
                // help/120.html. A web address stays as it is and fails, so these pages may link
                // only into their book.
                EXPECT_TRUE(book.isOwnPage(page.resolved(QUrl(link)))) << bookFolder << "/" << name.toStdString() << " -> "
                                                                        << link.toStdString();
                // Names are struck off by exact text, so a link such as "110.html#x" would leave
                // 110.html unlisted.
                if (name == u"index.html")
                    unlisted.removeOne(link);
            }
        }
        EXPECT_TRUE(unlisted.isEmpty()) << bookFolder << ": not in index.html: " << unlisted.join(u' ').toStdString();
    }
}

} // namespace

namespace {

TEST(HelpWindowInModalDialog, BelongsToTheDialogSoThatItTakesInput)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Hilfe"));
    QFile seite(root.filePath(QStringLiteral("Hilfe/index.html")));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.write("<html><body>Inhalt</body></html>");
    // Writes the buffered text to disk before the book is used, as seite itself lives until the
    // end of the test.
    seite.close();
    const help::HelpBook book(root.filePath(QStringLiteral("Hilfe")));

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // Without an active modal widget the parent check below would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    help::HelpWindow* imDialog = help::showContext(book, 710);
    ASSERT_NE(imDialog, nullptr);
    EXPECT_EQ(imDialog->parentWidget(), &dialog);
    // A child widget without a window flag would be drawn inside the dialog instead of standing on
    // its own.
    EXPECT_TRUE(imDialog->isWindow());
    // Ends the modal state, so that the next call finds no dialog to belong to.
    dialog.hide();

    help::HelpWindow* ohneDialog = help::showContext(book, 710);
    ASSERT_NE(ohneDialog, nullptr);
    EXPECT_EQ(ohneDialog->parentWidget(), nullptr);
    ohneDialog->close();
}

} // namespace
