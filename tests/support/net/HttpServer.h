#pragma once

#include "TestServer.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <utility>

namespace nettest {

struct HttpRequest
{
    QByteArray method;
    QByteArray target; // as sent: a path, or the absolute URL when the server acts as proxy
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;        // as far as it came
    bool complete = true;   // the body came as long as Content-Length says; otherwise nothing was answered

    // The value of a header (name compared ignoring case); empty when it is missing.
    QByteArray header(QByteArrayView name) const;
};

// What the server sends, byte for byte, before it hangs up: a proper reply, garbage, half a reply.
struct HttpReply
{
    QByteArray data;
    std::chrono::milliseconds delay{0}; // before the first byte
    qsizetype chunk = 0;                // sent in pieces of this size ...
    std::chrono::milliseconds chunkDelay{0}; // ... this far apart

    // A complete reply with Content-Length; extra header lines end with CR LF.
    static HttpReply status(int code, const QByteArray& body = {}, const QByteArray& headers = {});
    static HttpReply ok(const QByteArray& body, const QByteArray& headers = {}) { return status(200, body, headers); }
};

// An HTTP server that answers every request through the handler (on its own thread) and records it, also
// one whose body breaks off.
// It reads absolute URLs like any other target, so it also serves as proxy.
class HttpServer : public TestServer
{
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpServer(Handler handler, const QString& certificateFile = {}, const QString& keyFile = {});
    ~HttpServer() override;

    QString url(const QString& path) const;
    QList<HttpRequest> requests() const;

protected:
    void serve(Connection& connection) override;

private:
    Handler m_handler;
    bool m_tls;
    mutable std::mutex m_mutex;
    QList<HttpRequest> m_requests;
};

} // namespace nettest
