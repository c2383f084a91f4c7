#pragma once

#include "platform/net/NetError.h"
#include "platform/net/Progress.h"
#include "platform/net/Proxy.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

namespace net {

// How one HTTP(S) request is made. Every request blocks the calling thread until it is done (progress is
// reported on it meanwhile), and throws NetError when it fails: nothing moving for `timeout` (name resolution
// included), less than 1 KB a second on average both ways after `timeout` counted from the last complete reply
// header or the start of the body (reply header lines count, and of an upload what the server has taken),
// header lines of a reply (a proxy's answer to CONNECT too) not complete within `timeout`, `abort` set by
// another thread (checked at least every 50 ms), a reply above `maxBytes` with its header lines (an error
// page too), an answer other than 2xx after redirects (which are followed only to http and https addresses,
// from https only to https), a certificate that the system's store (or `caFile`) does not trust.
// The last byte of a POST body goes out only once the server has taken the rest: a POST stopped before that
// never reaches the server whole; stopped after it, it waits for the reply, which is its outcome.
struct HttpOptions
{
    ProxySettings proxy;
    std::chrono::milliseconds timeout{60000};
    qint64 maxBytes = 65536;
    const std::atomic<bool>* abort = nullptr;
    ProgressCallback progress;
    // A file of trusted certificates in place of the system's store; empty: the system's store.
    QString caFile;
};

// The body of the reply to a GET (see replyText for text replies).
QByteArray httpGet(const QString& url, const HttpOptions& options);

// GET into a file: the reply goes to a temporary file in the target's folder, which replaces the
// target only when the transfer is complete; after a failure the target is as before.
void httpDownload(const QString& url, const QString& fileName, const HttpOptions& options);

// POST of the body as it is; an empty content type sends no Content-Type header. Returns the reply body.
QByteArray httpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                    const HttpOptions& options);

} // namespace net
