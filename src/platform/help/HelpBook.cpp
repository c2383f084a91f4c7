/*
 * Turns a help context number into the path of a page file and decides which local files belong to
 * the book. The folder is resolved once, at construction, and both membership checks compare a
 * file's own resolved path against it.
 */
#include "platform/help/HelpBook.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace help {

namespace {

bool isPageName(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

bool isPictureName(const QFileInfo& file)
{
    static const QStringList pictures{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("gif")};
    return pictures.contains(file.suffix().toLower());
}

} // namespace

HelpBook::HelpBook(const QString& folder)
    : m_folder(QFileInfo(folder).canonicalFilePath())
{
}

QString HelpBook::pageFor(int context) const
{
    if (m_folder.isEmpty())
        return {};
    const QDir dir(m_folder);
    const QFileInfo page(dir.filePath(QStringLiteral("%1.html").arg(context)));
    // Contexts of 0 and below have no page of their own and go on to the contents page.
    if (context > 0 && page.isFile())
        return page.filePath();
    const QFileInfo contents(dir.filePath(QStringLiteral("index.html")));
    return contents.isFile() ? contents.filePath() : QString();
}

bool HelpBook::isOwnFile(const QUrl& url) const
{
    if (m_folder.isEmpty() || !url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    const QString canonical = file.canonicalFilePath();
    // The added slash keeps "/help2/a.html" out of a book in "/help". The suffix is taken from the
    // resolved path, so the target of a link decides, not the link's name.
    return file.isFile() && canonical.startsWith(m_folder + QLatin1Char('/'))
           && (isPageName(QFileInfo(canonical)) || isPictureName(QFileInfo(canonical)));
}

bool HelpBook::isOwnPage(const QUrl& url) const
{
    return isOwnFile(url) && isPageName(QFileInfo(QFileInfo(url.toLocalFile()).canonicalFilePath()));
}

} // namespace help
