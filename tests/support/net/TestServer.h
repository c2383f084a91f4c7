#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <thread>

struct ssl_ctx_st;
struct ssl_st;

namespace nettest {

// One accepted connection, plain or TLS. Reads give up when the peer is silent for a few seconds, when it
// hangs up, or when the server stops.
class Connection
{
public:
    Connection(int socket, ssl_st* ssl, int stopFd);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // One line with its line end.
    bool readLine(QByteArray& line);
    bool read(qsizetype size, QByteArray& data);
    bool write(QByteArrayView data);

private:
    bool fill();

    int m_socket;
    ssl_st* m_ssl;
    int m_stopFd;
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
    std::thread m_thread;
};

} // namespace nettest
