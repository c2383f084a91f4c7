#include "platform/ui/LinkLabel.h"

#include "platform/ui/Links.h"

#include <QUrl>

namespace ui {

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [](const QString& href) { openLink(QUrl(href)); });
}

void LinkLabel::setLink(const QString& link)
{
    m_link = link;
    if (link.isEmpty()) {
        clear();
        return;
    }
    const QString href = QString::fromLatin1(QUrl::fromUserInput(link).toEncoded());
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), link.toHtmlEscaped()));
}

} // namespace ui
