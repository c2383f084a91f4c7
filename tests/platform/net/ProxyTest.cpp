/*
 * Reads proxy settings through an ini path twice, first while no file exists there and then after
 * writing one, and checks the defaults and the values read.
 */
#include "support/net/NetTestSupport.h"

#include "platform/ini/IniFile.h"
#include "platform/net/Proxy.h"

#include <QFile>
#include <QTemporaryDir>

TEST(Proxy, SettingsComeFromTheProxySectionWithThePasswordDecodedByTheCaller)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("tarvex.Ini");
    // The prefix shows in the result that the password went through this callback.
    const auto decode = [](const QString& scrambled) { return "klar:" + scrambled; };

    const net::ProxySettings none = net::readProxySettings(ini::IniFile(path), decode);
    EXPECT_FALSE(none.useProxy);
    EXPECT_EQ(none.port, 80);
    EXPECT_EQ(none.auth, net::ProxyAuth::Basic);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The blanks around the host must be gone from the value read.
    file.write("[proxy]\r\nuseproxy=1\r\nproxy= proxy.werkstatt.local \r\nproxy_port=3128\r\nusername=werkstatt\r\n"
               "passwordCrypt=X7Q\r\nAuthScheme=Ntlm\r\n");
    // Closing flushes QFile's buffer, so the reader finds the whole text.
    file.close();
    const net::ProxySettings proxy = net::readProxySettings(ini::IniFile(path), decode);
    EXPECT_TRUE(proxy.useProxy);
    EXPECT_EQ(proxy.host, "proxy.werkstatt.local");
    EXPECT_EQ(proxy.port, 3128);
    EXPECT_EQ(proxy.user, "werkstatt");
    EXPECT_EQ(proxy.password, "klar:X7Q");
    EXPECT_EQ(proxy.auth, net::ProxyAuth::Ntlm);
}
