#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace ini {
class IniFile;
}

namespace net {

enum class ProxyAuth { Basic, Digest, Ntlm };

// "Basic", "Digest", "Ntlm"; any other text is Basic.
ProxyAuth AuthSchemeAusText(QStringView text);

// An HTTP proxy (the connection to the proxy itself is never TLS). Off, or on without a host, means a
// direct connection; proxies named in the environment are never used.
struct ProxySettings
{
    bool useProxy = false;
    QString host;
    int port = 80;
    QString user;     // no login when empty
    QString password; // in clear; the layer never shows or logs it
    ProxyAuth auth = ProxyAuth::Basic;
};

// The [Proxy] section of tarvex.Ini: useproxy, proxy, proxy_port (default 80), username, passwordCrypt
// (handed to decodePassword), AuthScheme (default "Basic").
ProxySettings readProxySettings(const ini::IniFile& iniFile,
                                const std::function<QString(const QString&)>& decodePassword);

} // namespace net
