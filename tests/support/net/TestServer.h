#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

struct ssl_ctx_st;
struct ssl_st;

namespace nettest {

// One accepted connection, plain or TLS. Reads give up when the peer is silent for a few seconds, when it
// hangs up, or when the server stops; writes give up when the peer hangs up or the server stops. With a read
// rate, the connection takes the peer's bytes no faster than that (a slow line).
class Connection
{
public:
    Connection(int socket, ssl_st* ssl, int stopFd, const std::atomic<qint64>* readRate = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // One line with its line end.
    bool readLine(QByteArray& line);
    bool read(qsizetype size, QByteArray& data);
    // What has been read and not yet taken by readLine or read.
    const QByteArray& buffered() const { return m_buffer; }
    bool write(QByteArrayView data);
    // Takes and drops what the peer sends until it hangs up or the server stops, however long it is silent.
    void untilHangUp();

private:
    bool fill();
    // Waits until the read rate allows the next bytes; false when the server stops.
    bool throttle() const;

    int m_socket;
    ssl_st* m_ssl;
    int m_stopFd;
    const std::atomic<qint64>* m_readRate;
    qint64 m_received = 0;
    std::chrono::steady_clock::time_point m_opened = std::chrono::steady_clock::now();
    QByteArray m_buffer;
};

// A server on 127.0.0.1 on a free port, serving one connection at a time on a thread of its own.
class TestServer
{
public:
    virtual ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    quint16 port() const { return m_port; }
    // Bytes a second that the server reads from now on (0: as fast as the peer sends).
    void setReadRate(qint64 bytesPerSecond) { m_readRate = bytesPerSecond; }
    // Connections served to their end.
    int served() const { return m_served; }

protected:
    // A certificate and its key (PEM files) make it a TLS server.
    explicit TestServer(const QString& certificateFile = {}, const QString& keyFile = {});
    // Derived servers start when they are complete, and stop before their members go.
    void start();
    void stop();
    // Waits; false when the server is stopping.
    bool pause(std::chrono::milliseconds duration) const;
    virtual void serve(Connection& connection) = 0;

private:
    void run();

    int m_listen = -1;
    int m_stopPipe[2] = {-1, -1};
    quint16 m_port = 0;
    ssl_ctx_st* m_tls = nullptr;
    std::atomic<qint64> m_readRate = 0;
    std::atomic<int> m_served = 0;
    std::thread m_thread;
};

} // namespace nettest
