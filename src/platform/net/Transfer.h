#pragma once

#include "platform/net/NetError.h"
#include "platform/net/Progress.h"
#include "platform/net/Proxy.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <QList>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace net::detail {

enum class Protocol { Http, Smtp };

// One libcurl transfer run on the calling thread: restricted to its protocol, no proxy from the
// environment, certificates checked, with every failure turned into a NetError. It ends, wherever it stands
// (name resolution, connecting, an answer of the server, the end of a mail), when the abort flag is set,
// when nothing moves for the time-out, when it moves less than a lowest average speed, or when an answer
// of the server (an SMTP reply, the header lines of an HTTP reply) is not complete within the time-out.
// What moves counts both ways: reply header lines and body, and of an upload what the peer has taken.
// A transfer that ends early drops its connection without a word, so that nothing more reaches the server
// (no end of a half-sent mail) and nothing is waited for.
class Transfer
{
public:
    // Receives the body of a successful HTTP reply as it arrives; may throw NetError.
    using Sink = std::function<void(const char* data, qsizetype size)>;

    Transfer(Protocol protocol, const QString& url, std::chrono::milliseconds timeout,
             const std::atomic<bool>* abort, ProgressCallback progress, const QString& caFile);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return m_easy; }
    void addHeader(const QByteArray& line);
    void setProxy(const ProxySettings& proxy);
    // A reply larger than this, its header lines included, is refused, an error page as well.
    void setMaxBytes(qint64 maxBytes);
    void setSink(Sink sink) { m_sink = std::move(sink); }
    // Bytes sent as upload (the mail).
    void setUpload(QByteArray data);

    void perform();

    QString host() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Stop { None, Aborted, TimedOut };

    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* self, curl_socket_t socket);

    CURLcode run();
    // Whether the transfer has to end now, and why; remembered for perform().
    Stop stopDue();
    // Shuts down every connection still open, so that libcurl's clean-up neither sends nor waits.
    void dropConnections();
    void countReply(qint64 bytes);
    qint64 bytesMoved() const;
    // Of the bytes handed to the connections, those the peer has taken (no longer waiting in the system).
    qint64 uploadTaken() const;
    long responseCode() const;
    [[noreturn]] void fail(CURLcode code) const;
    QString peer() const;

    Protocol m_protocol;
    CURL* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    QString m_url;
    std::chrono::milliseconds m_timeout;
    const std::atomic<bool>* m_abort;
    ProgressCallback m_progress;
    QString m_proxyHost;
    qint64 m_maxBytes = -1;
    qint64 m_replyBytes = 0;  // header lines and body
    qint64 m_headerBytes = 0; // header lines (of HTTP and of a proxy's CONNECT), SMTP replies
    std::optional<Clock::time_point> m_headerStarted; // the header lines of an HTTP reply still arriving
    Sink m_sink;
    QByteArray m_upload;
    qsizetype m_uploaded = 0;
    QList<curl_socket_t> m_sockets;
    Clock::time_point m_start;
    Clock::time_point m_lastActivity;
    qint64 m_moved = -1;
    Stop m_stop = Stop::None;
    std::exception_ptr m_pending;
};

} // namespace net::detail
