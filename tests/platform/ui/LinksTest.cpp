#include "platform/ui/LinkLabel.h"
#include "platform/ui/Links.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest.h>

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

TEST(Links, OpenLinkHandsOnlyAllowedLinksToTheSystem)
{
    ui::TestPresenter presenter;
    EXPECT_TRUE(ui::openLink(QUrl(QStringLiteral("https://example.de"))));
    EXPECT_FALSE(ui::openLink(QUrl(QStringLiteral("file:///tmp/x.sh"))));
    EXPECT_EQ(presenter.openedFiles(), QStringList{QStringLiteral("https://example.de")});

    ui::LinkLabel label;
    label.setLink(QStringLiteral("www.example.de/a?b=<c>"));
    EXPECT_TRUE(label.text().contains(QStringLiteral("&lt;c&gt;")));
    emit label.linkActivated(QStringLiteral("http://www.example.de/a"));
    emit label.linkActivated(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(presenter.openedFiles(), (QStringList{QStringLiteral("https://example.de"), QStringLiteral("http://www.example.de/a")}));
    EXPECT_TRUE(presenter.messages().isEmpty());

    // Where no browser is set up, the link says so.
    presenter.refuseOpening(QStringLiteral("Auf diesem Rechner ist kein Internetbrowser eingerichtet."));
    presenter.answer(ui::Button::Ok);
    emit label.linkActivated(QStringLiteral("http://www.example.de/a"));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Die Adresse\r\nhttp://www.example.de/a\r\nkann nicht geöffnet "
                                                           "werden.\r\n\r\nAuf diesem Rechner ist kein Internetbrowser eingerichtet."));
}

} // namespace

