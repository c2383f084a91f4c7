#include "platform/ui/LinkLabel.h"
#include "platform/ui/Links.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

namespace {

TEST(Links, OnlyWebPagesAndMailAddressesMayBeOpened)
{
    const struct
    {
        const char* url;
        bool openable;
    } faelle[] = {
        {"http://www.example.de/hilfe", true},
        {"HTTPS://example.de", true},
        {"mailto:service@example.de", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.de/datei", false},
        {"smb://server/freigabe", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ui::isOpenableLink(QUrl(QString::fromUtf8(f.url))), f.openable) << f.url;
}

// Records what would have been opened.
class Oeffner : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> geoeffnet;
public slots:
    void oeffnen(const QUrl& url) { geoeffnet << url; }
};

TEST(Links, OpenLinkHandsOnlyAllowedLinksToTheSystem)
{
    Oeffner oeffner;
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &oeffner, "oeffnen");

    EXPECT_TRUE(ui::openLink(QUrl(QStringLiteral("https://example.de"))));
    EXPECT_FALSE(ui::openLink(QUrl(QStringLiteral("file:///tmp/x.sh"))));
    EXPECT_EQ(oeffner.geoeffnet, QList<QUrl>{QUrl(QStringLiteral("https://example.de"))});

    ui::LinkLabel label;
    label.setLink(QStringLiteral("www.example.de/a?b=<c>"));
    EXPECT_TRUE(label.text().contains(QStringLiteral("&lt;c&gt;")));
    emit label.linkActivated(QStringLiteral("http://www.example.de/a"));
    emit label.linkActivated(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(oeffner.geoeffnet.size(), 2);
    EXPECT_EQ(oeffner.geoeffnet.last(), QUrl(QStringLiteral("http://www.example.de/a")));

    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace

#include "LinksTest.moc"
