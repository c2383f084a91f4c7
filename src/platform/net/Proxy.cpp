/*
 * Turns the proxy section of an INI file into ProxySettings; nothing is checked here, and
 * Transfer::setProxy decides whether the proxy is used.
 */
#include "platform/net/Proxy.h"

#include "platform/ini/IniFile.h"

namespace net {

ProxyAuth AuthSchemeAusText(QStringView text)
{
    // The comparison is case-sensitive: "ntlm" gives Basic.
    if (text == u"Digest")
        return ProxyAuth::Digest;
    if (text == u"Ntlm")
        return ProxyAuth::Ntlm;
    return ProxyAuth::Basic;
}

ProxySettings readProxySettings(const ini::IniFile& iniFile,
                                const std::function<QString(const QString&)>& decodePassword)
{
    const QString section = QStringLiteral("Proxy");
    ProxySettings proxy;
    proxy.useProxy = iniFile.readInteger(section, u"useproxy", 0) != 0;
    proxy.host = iniFile.readString(section, u"proxy").trimmed();
    proxy.port = iniFile.readInteger(section, u"proxy_port", 80);
    proxy.user = iniFile.readString(section, u"username");
    // Decoded even when the proxy is switched off, so decodePassword has to cope with whatever the
    // entry yields.
    proxy.password = decodePassword(iniFile.readString(section, u"passwordCrypt"));
    proxy.auth = AuthSchemeAusText(iniFile.readString(section, u"AuthScheme", QStringLiteral("Basic")));
    return proxy;
}

} // namespace net
