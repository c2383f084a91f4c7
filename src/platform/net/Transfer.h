#pragma once

#include "platform/net/NetError.h"
#include "platform/net/Progress.h"
#include "platform/net/Proxy.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>

namespace net::detail {

enum class Protocol { Http, Smtp };

// One libcurl transfer run on the calling thread: restricted to its protocol, no proxy from the
// environment, certificates checked, ended by the abort flag, by the time-out of inactivity or when it
// moves less than a lowest average speed, with every failure turned into a NetError.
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
    // A reply body larger than this is refused, an error page as well.
    void setMaxBytes(qint64 maxBytes);
    void setSink(Sink sink) { m_sink = std::move(sink); }
    // Bytes sent as upload (the mail).
    void setUpload(QByteArray data);

    void perform();

    QString host() const;

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    CURLcode run();
    qint64 bytesMoved() const;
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
    qint64 m_bodyBytes = 0;
    Sink m_sink;
    QByteArray m_upload;
    qsizetype m_uploaded = 0;
    std::exception_ptr m_pending;
};

} // namespace net::detail
