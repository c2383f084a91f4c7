#include "platform/net/Transfer.h"

#include <QLocale>
#include <QUrl>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace net::detail {

namespace {

// How often the transfer loop looks at the abort flag and the time-out.
constexpr std::chrono::milliseconds kPollInterval{50};

// Beyond the time-out, a transfer gets one second for every this many bytes it has moved since its last
// complete answer or the start of its body, so that a peer that sends a byte now and then cannot keep it
// running.
constexpr qint64 kLowestBytesPerSecond = 1024;

NetError notStarted()
{
    return NetError(NetError::Kind::Other, QStringLiteral("Die Internetfunktionen konnten nicht gestartet werden."));
}

void initCurlOnce()
{
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised)
        throw notStarted();
}

QString hostOf(const QString& url)
{
    return QUrl(url).host();
}

} // namespace

Transfer::Transfer(Protocol protocol, const QString& url, std::chrono::milliseconds timeout,
                   const std::atomic<bool>* abort, ProgressCallback progress, const QString& caFile)
    : m_protocol(protocol), m_url(url), m_timeout(timeout), m_abort(abort), m_progress(std::move(progress))
{
    initCurlOnce();
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    const bool schemeFits = protocol == Protocol::Http ? scheme == u"http" || scheme == u"https" : scheme == u"smtp";
    if (!parsed.isValid() || !schemeFits || parsed.host().isEmpty())
        throw NetError(NetError::Kind::Invalid,
                       QStringLiteral("Die Adresse \"%1\" ist keine gültige Internetadresse.")
                           .arg(parsed.toDisplayString(QUrl::RemoveUserInfo)));

    m_easy = curl_easy_init();
    if (!m_easy)
        throw notStarted();
    const char* protocols = protocol == Protocol::Http ? "http,https" : "smtp";
    curl_easy_setopt(m_easy, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, protocols);
    // What was sent over TLS never goes on in clear.
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == u"https" ? "https" : protocols);
    // An empty proxy and an empty exception list shut out the proxy variables of the environment.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::onOpenSocket);
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::onCloseSocket);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETDATA, this);
    // The connection ends with the transfer, on this handle, under its time-out and abort flag.
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
    // Ending never waits for a name server that the system's resolver still asks.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    // Every SMTP reply, a greeting of endless continuation lines too, has to be complete within the time-out.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count();
    curl_easy_setopt(m_easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max<qint64>(1, seconds)));
    if (!caFile.isEmpty())
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, caFile.toLocal8Bit().constData());
    if (protocol == Protocol::Http) {
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
    }
}

Transfer::~Transfer()
{
    curl_slist_free_all(m_headers);
    curl_easy_cleanup(m_easy);
}

void Transfer::addHeader(const QByteArray& line)
{
    m_headers = curl_slist_append(m_headers, line.constData());
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
}

void Transfer::setProxy(const ProxySettings& proxy)
{
    if (!proxy.useProxy || proxy.host.trimmed().isEmpty())
        return;
    m_proxyHost = proxy.host.trimmed();
    curl_easy_setopt(m_easy, CURLOPT_PROXY, m_proxyHost.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_PROXYPORT, long(proxy.port));
    curl_easy_setopt(m_easy, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    if (proxy.user.isEmpty())
        return;
    curl_easy_setopt(m_easy, CURLOPT_PROXYUSERNAME, proxy.user.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_PROXYPASSWORD, proxy.password.toUtf8().constData());
    const unsigned long scheme = proxy.auth == ProxyAuth::Digest ? CURLAUTH_DIGEST
                                 : proxy.auth == ProxyAuth::Ntlm ? CURLAUTH_NTLM
                                                                 : CURLAUTH_BASIC;
    curl_easy_setopt(m_easy, CURLOPT_PROXYAUTH, scheme);
}

void Transfer::setMaxBytes(qint64 maxBytes)
{
    m_maxBytes = maxBytes;
}

void Transfer::setUpload(QByteArray data)
{
    m_upload = std::move(data);
    if (m_protocol == Protocol::Http) {
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_upload.size()));
    } else {
        curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_upload.size()));
    }
    curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &Transfer::onRead);
    curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
    // A redirect or a proxy's login may ask for the body again.
    curl_easy_setopt(m_easy, CURLOPT_SEEKFUNCTION, &Transfer::onSeek);
    curl_easy_setopt(m_easy, CURLOPT_SEEKDATA, this);
}

void Transfer::countReply(qint64 bytes)
{
    m_replyBytes += bytes;
    if (m_maxBytes >= 0 && m_replyBytes > m_maxBytes)
        throw NetError(NetError::Kind::TooLarge, QStringLiteral("Die Antwort vom %1 ist größer als erlaubt (höchstens %2 Bytes).")
                                                     .arg(peer(), QLocale().toString(m_maxBytes)));
}

size_t Transfer::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<Transfer*>(self);
    const size_t length = size * count;
    try {
        {
            const std::lock_guard lock(transfer->m_mutex);
            transfer->m_received += qint64(length);
        }
        // Error pages count against the limit too, though they are not the caller's data.
        transfer->countReply(qint64(length));
        if (transfer->responseCode() / 100 != 2)
            return length;
        if (transfer->m_sink)
            transfer->m_sink(data, qsizetype(length));
    } catch (...) {
        const std::lock_guard lock(transfer->m_mutex);
        transfer->m_pending = std::current_exception();
        return 0;
    }
    return length;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<Transfer*>(self);
    const size_t length = size * count;
    const QByteArrayView line(data, qsizetype(length));
    {
        const std::lock_guard lock(transfer->m_mutex);
        transfer->m_headerBytes += qint64(length);
        if (transfer->m_protocol == Protocol::Http) {
            // An empty line ends the header lines of a reply (of a proxy's CONNECT, a 1xx, a redirect, the last).
            if (line == "\r\n" || line == "\n") {
                transfer->m_headerStarted.reset();
                transfer->startPhaseLocked();
            } else if (!transfer->m_headerStarted) {
                transfer->m_headerStarted = Clock::now();
            }
        } else if (line.size() < 4 || line[3] != '-') {
            // The last line of an SMTP reply: "250 OK", not "250-SIZE".
            transfer->startPhaseLocked();
            if (transfer->m_endHandedOver && !transfer->m_endAnswered) {
                transfer->m_endAnswered = true;
                // The outcome is known; a stop taken meanwhile says no goodbye.
                if (transfer->m_abort && transfer->m_abort->load())
                    transfer->stopLocked(Stop::Aborted);
            }
        }
    }
    try {
        transfer->countReply(qint64(length));
    } catch (...) {
        const std::lock_guard lock(transfer->m_mutex);
        transfer->m_pending = std::current_exception();
        return 0;
    }
    return length;
}

size_t Transfer::onRead(char* buffer, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer->m_mutex);
    if (transfer->m_stop != Stop::None)
        return CURL_READFUNC_ABORT;
    if (!std::exchange(transfer->m_bodyStarted, true))
        transfer->startPhaseLocked();
    if (transfer->m_endHandedOver)
        return 0;
    // The last byte completes the upload for the peer: libcurl ends a body of the size it was given at once,
    // a mail with its end of data.
    const qsizetype left = transfer->m_upload.size() - transfer->m_uploaded;
    qsizetype length = std::min<qsizetype>(qsizetype(size * count), left - 1);
    if (length <= 0) {
        // libcurl asks for more only once it has written all it had; what the system still holds, the peer
        // has not taken yet.
        if (transfer->queuedLocked() > 0) {
            transfer->m_endHeld = true;
            return CURL_READFUNC_PAUSE;
        }
        transfer->m_endHandedOver = true;
        length = left;
    }
    std::memcpy(buffer, transfer->m_upload.constData() + transfer->m_uploaded, size_t(length));
    transfer->m_uploaded += length;
    return size_t(length);
}

int Transfer::onSeek(void* self, curl_off_t offset, int origin)
{
    auto* transfer = static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer->m_mutex);
    if (origin != SEEK_SET || offset < 0 || offset > transfer->m_upload.size())
        return CURL_SEEKFUNC_CANTSEEK;
    transfer->m_uploaded = qsizetype(offset);
    transfer->m_endHandedOver = false;
    return CURL_SEEKFUNC_OK;
}

int Transfer::onProgress(void* self, curl_off_t dlTotal, curl_off_t /*dlNow*/, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* transfer = static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer->m_mutex);
    transfer->m_receiveTotal = qint64(dlTotal);
    transfer->m_sendTotal = qint64(ulTotal);
    transfer->m_handedOver = qint64(ulNow);
    // libcurl waits for some answers inside its own calls (the server's answer to the end of a mail, its
    // goodbye) and asks here meanwhile whether to go on.
    return transfer->m_stop == Stop::None ? 0 : 1;
}

curl_socket_t Transfer::onOpenSocket(void* self, curlsocktype /*purpose*/, curl_sockaddr* address)
{
    auto* transfer = static_cast<Transfer*>(self);
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket < 0)
        return CURL_SOCKET_BAD;
    const std::lock_guard lock(transfer->m_mutex);
    transfer->m_sockets.append(socket);
    return socket;
}

int Transfer::onCloseSocket(void* self, curl_socket_t socket)
{
    auto* transfer = static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer->m_mutex);
    transfer->m_sockets.removeOne(socket);
    return ::close(socket);
}

void Transfer::dropConnectionsLocked()
{
    // Connecting a TCP socket to no address disconnects it at once with a reset and discards what it still
    // holds; the socket stays libcurl's to close.
    sockaddr unspecified{};
    unspecified.sa_family = AF_UNSPEC;
    for (const curl_socket_t socket : std::as_const(m_sockets))
        ::connect(socket, &unspecified, sizeof unspecified);
}

void Transfer::startPhaseLocked()
{
    m_phaseStart = Clock::now();
    m_phaseMoved = bytesMovedLocked();
}

qint64 Transfer::queuedLocked() const
{
    qint64 queued = 0;
    for (const curl_socket_t socket : m_sockets) {
        int bytes = 0;
        if (::ioctl(socket, SIOCOUTQ, &bytes) == 0)
            queued += bytes;
    }
    return queued;
}

qint64 Transfer::uploadTakenLocked() const
{
    // A slow peer leaves much of what libcurl has sent waiting in the system's buffers.
    return std::max<qint64>(0, m_handedOver - queuedLocked());
}

qint64 Transfer::bytesMovedLocked() const
{
    return m_received + m_headerBytes + uploadTakenLocked();
}

Progress Transfer::progressLocked() const
{
    // Dot-stuffing makes a mail count a few bytes more than its size.
    const qint64 taken = uploadTakenLocked();
    return Progress{m_received, m_receiveTotal, m_sendTotal > 0 ? std::min(taken, m_sendTotal) : taken, m_sendTotal};
}

void Transfer::stopLocked(Stop reason)
{
    if (m_stop != Stop::None)
        return;
    // The outcome of an upload whose end is with the peer is the peer's answer, which a stop waits for; a
    // time-out does not. Once the server has answered the end of a mail, only the goodbye is left.
    if (m_endAnswered || (reason == Stop::Aborted && m_endHandedOver)) {
        if (m_endAnswered)
            dropConnectionsLocked();
        return;
    }
    m_stop = reason;
    dropConnectionsLocked();
}

long Transfer::responseCode() const
{
    long code = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

CURLcode Transfer::run()
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, m_easy);

    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        if (const CURLMsg* message = curl_multi_info_read(multi, &queued); message && message->msg == CURLMSG_DONE) {
            result = message->data.result;
            break;
        }
        bool resume = false;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop != Stop::None) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            resume = m_endHeld && queuedLocked() == 0;
            if (resume)
                m_endHeld = false;
        }
        if (resume) {
            curl_easy_pause(m_easy, CURLPAUSE_CONT);
            continue;
        }
        curl_multi_poll(multi, nullptr, 0, int(kPollInterval.count()), nullptr);
    }
    {
        // Removing a transfer that has not ended would otherwise complete it: libcurl sends the end of a
        // half-sent mail and waits for the server's answer.
        const std::lock_guard lock(m_mutex);
        dropConnectionsLocked();
    }
    curl_multi_remove_handle(multi, m_easy);
    curl_multi_cleanup(multi);
    return result;
}

void Transfer::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_done) {
        const auto now = Clock::now();
        const qint64 moved = bytesMovedLocked();
        if (moved != m_moved) {
            m_moved = moved;
            m_lastActivity = now;
        }
        const auto deadline = m_phaseStart + m_timeout
                              + std::chrono::milliseconds(std::max<qint64>(0, moved - m_phaseMoved) * 1000 / kLowestBytesPerSecond);
        if (now - m_lastActivity >= m_timeout || now >= deadline || (m_headerStarted && now - *m_headerStarted >= m_timeout))
            stopLocked(Stop::TimedOut);
        else if (m_abort && m_abort->load())
            stopLocked(Stop::Aborted);
        if (m_progress && m_stop == Stop::None) {
            const Progress progress = progressLocked();
            lock.unlock();
            m_progress(progress);
            lock.lock();
        }
        m_finished.wait_for(lock, kPollInterval, [this] { return m_done; });
    }
}

void Transfer::perform()
{
    {
        const std::lock_guard lock(m_mutex);
        m_phaseStart = m_lastActivity = Clock::now();
    }
    std::thread worker([this] {
        const CURLcode code = run();
        const std::lock_guard lock(m_mutex);
        m_code = code;
        m_done = true;
        m_finished.notify_all();
    });
    try {
        watch();
    } catch (...) {
        // The progress callback threw: the transfer ends at once, and the caller gets what it threw.
        {
            const std::lock_guard lock(m_mutex);
            m_stop = Stop::Aborted;
            dropConnectionsLocked();
        }
        worker.join();
        throw;
    }
    worker.join();

    CURLcode code = m_code;
    if (m_pending)
        std::rethrow_exception(m_pending);
    // A transfer that completed stays complete, though a stop cut the goodbye after it short.
    if (code != CURLE_OK && m_stop != Stop::None)
        code = m_stop == Stop::Aborted ? CURLE_ABORTED_BY_CALLBACK : CURLE_OPERATION_TIMEDOUT;
    if (code != CURLE_OK)
        fail(code);
    if (m_progress)
        m_progress(progressLocked());
    if (m_protocol != Protocol::Http)
        return;
    const long status = responseCode();
    if (status == 407 && !m_proxyHost.isEmpty())
        throw NetError(NetError::Kind::Login,
                       QStringLiteral("Der Proxyserver \"%1\" hat die Anmeldung abgelehnt.").arg(m_proxyHost));
    if (status / 100 != 2)
        throw NetError(NetError::Kind::HttpStatus,
                    QStringLiteral("Der %1 hat mit dem Fehler %2 geantwortet.").arg(peer()).arg(status));
}

QString Transfer::host() const
{
    const char* effective = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &effective);
    return effective ? hostOf(QString::fromUtf8(effective)) : hostOf(m_url);
}

QString Transfer::peer() const
{
    const QString word = m_protocol == Protocol::Http ? QStringLiteral("Server") : QStringLiteral("Mailserver");
    return QStringLiteral("%1 \"%2\"").arg(word, host());
}

void Transfer::fail(CURLcode code) const
{
    using Kind = NetError::Kind;
    const QString proxy = QStringLiteral("Proxyserver \"%1\"").arg(m_proxyHost);
    const QString reached = m_proxyHost.isEmpty() ? peer() : proxy;
    long connectCode = 0;
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    if (connectCode == 407 && !m_proxyHost.isEmpty())
        throw NetError(Kind::Login, QStringLiteral("Der %1 hat die Anmeldung abgelehnt.").arg(proxy));
    if (m_protocol == Protocol::Smtp && responseCode() >= 400 && code != CURLE_LOGIN_DENIED)
        throw NetError(Kind::Refused,
                    QStringLiteral("Der %1 hat die E-Mail abgelehnt (Antwort %2).").arg(peer()).arg(responseCode()));

    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        throw NetError(Kind::Aborted, QStringLiteral("Die Übertragung mit dem %1 wurde abgebrochen.").arg(peer()));
    case CURLE_OPERATION_TIMEDOUT:
        throw NetError(Kind::Timeout, QStringLiteral("Der %1 antwortet nicht (Zeitüberschreitung).").arg(peer()));
    case CURLE_URL_MALFORMAT:
        throw NetError(Kind::Invalid, QStringLiteral("Die Adresse des %1 ist ungültig.").arg(peer()));
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw NetError(Kind::Connect, QStringLiteral("Der %1 wurde nicht gefunden.").arg(proxy));
    case CURLE_COULDNT_RESOLVE_HOST:
        throw NetError(Kind::Connect, QStringLiteral("Der %1 wurde nicht gefunden.").arg(peer()));
    case CURLE_COULDNT_CONNECT:
        throw NetError(Kind::Connect, QStringLiteral("Keine Verbindung zum %1 möglich.").arg(reached));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        throw NetError(Kind::Certificate,
                    QStringLiteral("Der %1 weist sich mit einem nicht vertrauenswürdigen Zertifikat aus.").arg(peer()));
    case CURLE_SSL_CONNECT_ERROR:
        throw NetError(Kind::Certificate, QStringLiteral("Die sichere Verbindung zum %1 ist fehlgeschlagen.").arg(peer()));
    case CURLE_LOGIN_DENIED:
        throw NetError(Kind::Login, QStringLiteral("Der %1 hat die Anmeldung abgelehnt.").arg(peer()));
    case CURLE_TOO_MANY_REDIRECTS:
        throw NetError(Kind::BadReply, QStringLiteral("Der %1 leitet auf eine nicht erlaubte Adresse weiter.").arg(peer()));
    case CURLE_UNSUPPORTED_PROTOCOL:
        // A redirect to another protocol, or a reply without status line.
        if (responseCode() / 100 == 3)
            throw NetError(Kind::BadReply, QStringLiteral("Der %1 leitet auf eine nicht erlaubte Adresse weiter.").arg(peer()));
        [[fallthrough]];
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        throw NetError(Kind::BadReply, QStringLiteral("Der %1 hat eine unverständliche Antwort gesendet.").arg(peer()));
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        throw NetError(Kind::Interrupted, QStringLiteral("Die Verbindung zum %1 wurde unterbrochen.").arg(reached));
    default:
        throw NetError(Kind::Other,
                    QStringLiteral("Die Übertragung mit dem %1 ist fehlgeschlagen (Fehler %2).").arg(peer()).arg(int(code)));
    }
}

} // namespace net::detail
