#include "platform/ui/Links.h"

#include "platform/core/OpenExternally.h"

#include <QUrl>

namespace ui {

bool isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool openLink(const QUrl& url)
{
    if (!isOpenableLink(url))
        return false;
    openExternally(url);
    return true;
}

} // namespace ui
