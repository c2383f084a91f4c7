#include "TestServer.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace nettest {

namespace {

constexpr int kSilenceMs = 5000;

} // namespace

Connection::Connection(int socket, ssl_st* ssl, int stopFd, const std::atomic<qint64>* readRate)
    : m_socket(socket), m_ssl(ssl), m_stopFd(stopFd), m_readRate(readRate)
{
}

Connection::~Connection()
{
    if (m_ssl)
        SSL_free(m_ssl);
    ::close(m_socket);
}

bool Connection::throttle() const
{
    const qint64 rate = m_readRate ? m_readRate->load() : 0;
    if (rate <= 0)
        return true;
    const auto due = m_opened + std::chrono::microseconds(m_received * 1'000'000 / rate);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    pollfd stopping{m_stopFd, POLLIN, 0};
    return wait.count() <= 0 || ::poll(&stopping, 1, int(wait.count())) == 0;
}

bool Connection::fill()
{
    char chunk[16384];
    if (!throttle())
        return false;
    // A slow line takes a twentieth of a second's worth at a time.
    const qint64 rate = m_readRate ? m_readRate->load() : 0;
    const int size = rate > 0 ? int(std::clamp<qint64>(rate / 20, 1, sizeof chunk)) : int(sizeof chunk);
    if (!m_ssl || SSL_pending(m_ssl) == 0) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(fds, 2, kSilenceMs) <= 0 || fds[1].revents)
            return false;
    }
    const auto received = m_ssl ? SSL_read(m_ssl, chunk, size) : ::recv(m_socket, chunk, size_t(size), 0);
    if (received <= 0)
        return false;
    m_received += received;
    m_buffer.append(chunk, received);
    return true;
}

bool Connection::readLine(QByteArray& line)
{
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) < 0)
        if (!fill())
            return false;
    line = m_buffer.left(end + 1);
    m_buffer.remove(0, end + 1);
    return true;
}

bool Connection::read(qsizetype size, QByteArray& data)
{
    while (m_buffer.size() < size)
        if (!fill())
            return false;
    data = m_buffer.left(size);
    m_buffer.remove(0, size);
    return true;
}

bool Connection::write(QByteArrayView data)
{
    while (!data.isEmpty()) {
        // A peer that stops reading must not keep a stopping server waiting.
        pollfd fds[2] = {{m_socket, POLLOUT, 0}, {m_stopFd, POLLIN, 0}};
        if (!m_ssl && (::poll(fds, 2, -1) <= 0 || fds[1].revents))
            return false;
        const auto sent = m_ssl ? SSL_write(m_ssl, data.data(), int(data.size()))
                                : ::send(m_socket, data.data(), size_t(data.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && !m_ssl && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (sent <= 0)
            return false;
        data = data.sliced(sent);
    }
    return true;
}

void Connection::untilHangUp()
{
    char chunk[4096];
    for (;;) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || fds[1].revents)
            return;
        if (::recv(m_socket, chunk, sizeof chunk, 0) <= 0)
            return;
    }
}

TestServer::TestServer(const QString& certificateFile, const QString& keyFile)
{
    // A client that hangs up while a TLS reply is written must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    if (!certificateFile.isEmpty()) {
        m_tls = SSL_CTX_new(TLS_server_method());
        if (!m_tls || SSL_CTX_use_certificate_chain_file(m_tls, certificateFile.toLocal8Bit().constData()) != 1
            || SSL_CTX_use_PrivateKey_file(m_tls, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("test server: certificate not usable");
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listen, 8) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(m_stopPipe) != 0)
        throw std::runtime_error("test server: no socket on 127.0.0.1");
    m_port = ntohs(address.sin_port);
}

TestServer::~TestServer()
{
    stop();
    ::close(m_listen);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    if (m_tls)
        SSL_CTX_free(m_tls);
}

void TestServer::start()
{
    m_thread = std::thread([this] { run(); });
}

void TestServer::stop()
{
    if (!m_thread.joinable())
        return;
    const char wake = 1;
    (void)!::write(m_stopPipe[1], &wake, 1);
    m_thread.join();
}

bool TestServer::pause(std::chrono::milliseconds duration) const
{
    pollfd stopping{m_stopPipe[0], POLLIN, 0};
    return ::poll(&stopping, 1, int(duration.count())) == 0;
}

void TestServer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents)
            return;
        const int socket = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        ssl_st* ssl = nullptr;
        if (m_tls) {
            const timeval silence{kSilenceMs / 1000, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
            ssl = SSL_new(m_tls);
            SSL_set_fd(ssl, socket);
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                ::close(socket);
                continue;
            }
        }
        {
            Connection connection(socket, ssl, m_stopPipe[0], &m_readRate);
            serve(connection);
        }
        ++m_served;
    }
}

} // namespace nettest
