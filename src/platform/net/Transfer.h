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
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>

namespace net::detail {

enum class Protocol { Http, Smtp };

// One libcurl transfer: restricted to its protocol, no proxy from the environment, certificates checked,
// with every failure turned into a NetError. libcurl runs on a thread of its own, so that its own waits (for
// the answer to the end of a mail, for a goodbye) never hold up the calling thread, which meanwhile reports
// progress and watches the abort flag and the time-out, at least every 50 ms.
//
// It ends, wherever it stands (name resolution, connecting, an answer of the server), when the abort flag is
// set, when nothing moves for the time-out, when an answer of the server (an SMTP reply, the header lines of
// an HTTP reply) is not complete within the time-out, or when it moves less than a lowest average speed
// counted from its last complete answer or from the start of the body. What moves counts both ways: reply
// header lines and body, and of an upload what the peer has taken.
//
// An upload is ended towards the peer (the end of a mail, the last byte of an HTTP body) only once the peer
// has taken everything before it. A transfer that ends before that drops its connections abortively: what
// the peer has not taken is discarded, so that it never receives the whole upload, and nothing is waited for.
// Once the end is with the peer, a stop can no longer take the upload back: the transfer then waits, within
// the time-out, for the peer's answer, which is its outcome; after a stop no goodbye follows that answer.
class Transfer
{
public:
    // Receives the body of a successful HTTP reply as it arrives, on the transfer's thread; may throw NetError.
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
    // Bytes sent as upload: the mail, or the body of an HTTP POST.
    void setUpload(QByteArray data);

    // Runs the transfer; returns when it has ended. Progress is reported on the calling thread.
    void perform();

    QString host() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Stop { None, Aborted, TimedOut };

    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static int onSeek(void* self, curl_off_t offset, int origin);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* self, curl_socket_t socket);

    // The transfer's thread: libcurl until the transfer is done or stopped.
    CURLcode run();
    // The calling thread: progress, abort flag and time-outs until the transfer's thread is done.
    void watch();
    // Ends the transfer now, for that reason, unless the end of the upload is with the peer and only the
    // peer's answer to it can tell the outcome.
    void stopLocked(Stop reason);
    // Breaks off every connection at once: what the peer has not taken is discarded, and neither libcurl
    // nor its clean-up can send anything more.
    void dropConnectionsLocked();
    // A complete answer came, or the body starts: the lowest speed counts from here.
    void startPhaseLocked();
    void countReply(qint64 bytes);
    // Bytes handed to the connections that the peer has not yet taken.
    qint64 queuedLocked() const;
    qint64 uploadTakenLocked() const;
    qint64 bytesMovedLocked() const;
    Progress progressLocked() const;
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
    qint64 m_replyBytes = 0; // header lines and body; the transfer's thread only
    Sink m_sink;
    QByteArray m_upload;

    // Shared between the two threads.
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    CURLcode m_code = CURLE_OK;
    QList<curl_socket_t> m_sockets;
    qsizetype m_uploaded = 0;  // bytes of the upload given to libcurl
    qint64 m_handedOver = 0;   // bytes libcurl has written to the connections
    qint64 m_received = 0;     // reply body
    qint64 m_headerBytes = 0;  // header lines (of HTTP and of a proxy's CONNECT), SMTP replies
    qint64 m_receiveTotal = 0;
    qint64 m_sendTotal = 0;
    std::optional<Clock::time_point> m_headerStarted; // the header lines of an HTTP reply still arriving
    bool m_bodyStarted = false;
    bool m_endHeld = false;      // the end of the upload waits until the peer has taken the rest
    bool m_endHandedOver = false;
    bool m_endAnswered = false;  // the server has answered the end of the mail
    Clock::time_point m_phaseStart;
    qint64 m_phaseMoved = 0;
    Clock::time_point m_lastActivity;
    qint64 m_moved = -1;
    Stop m_stop = Stop::None;
    std::exception_ptr m_pending;
};

} // namespace net::detail
