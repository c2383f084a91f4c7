#pragma once

#include <QString>

class QUrl;

namespace help {

// The help of a program: a folder of HTML pages, one per help context ("110.html") and the contents page
// "index.html".
class HelpBook
{
public:
    explicit HelpBook(const QString& folder);

    const QString& folder() const { return m_folder; }

    // The page of the context; the contents page when the context has none; empty when neither exists.
    QString pageFor(int context) const;

    // Whether the address names an existing HTML page or picture inside the folder (after links and ".."
    // are resolved). Nothing else is ever shown.
    bool isOwnFile(const QUrl& url) const;
    bool isOwnPage(const QUrl& url) const;

private:
    QString m_folder; // canonical; empty when the folder does not exist
};

} // namespace help
