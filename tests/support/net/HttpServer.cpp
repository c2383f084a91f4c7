/*
 * Answers HTTP requests in tests with the exact bytes a handler returns. For a connection, serve
 * reads the request line, the headers and the body, stores the request, and then sends the
 * handler's reply. The list of requests is shared with the test's thread, so both sides reach it
 * under the mutex.
 */
#include "HttpServer.h"

namespace nettest {

QByteArray HttpRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpReply HttpReply::status(int code, const QByteArray& body, const QByteArray& headers)
{
    return {"HTTP/1.1 " + QByteArray::number(code) + " Status\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n" + headers + "\r\n" + body,
            {}, 0, {}};
}

HttpServer::HttpServer(Handler handler, const QString& certificateFile, const QString& keyFile)
    : TestServer(certificateFile, keyFile), m_handler(std::move(handler)), m_tls(!certificateFile.isEmpty())
{
    start();
}

HttpServer::~HttpServer()
{
    // Must happen here: serve uses the handler, the mutex and the list, which are gone once the
    // base destructor runs.
    stop();
}

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(port()).arg(path);
}

QList<HttpRequest> HttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpServer::serve(Connection& connection)
{
    HttpRequest request;
    QByteArray line;
    if (!connection.readLine(line))
        return;
    const QList<QByteArray> parts = line.trimmed().split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    while (connection.readLine(line) && line != "\r\n") {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing or unreadable length counts as 0, and then no body is read.
    if (const qsizetype length = request.header("Content-Length").toLongLong(); length > 0
        && !connection.read(length, request.body)) {
        request.body = connection.buffered();
        request.complete = false;
    }
    {
        // Stored before the handler runs, so a client that has its reply finds the request in
        // requests().
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
    }
    if (!request.complete)
        return;

    const HttpReply reply = m_handler(request);
    if (!pause(reply.delay))
        return;
    // Without a chunk size the reply goes out in one piece; 10 bytes in chunks of 4 go out as 4, 4
    // and 2.
    const qsizetype chunk = reply.chunk > 0 ? reply.chunk : reply.data.size();
    for (qsizetype start = 0; start < reply.data.size(); start += chunk) {
        if (start > 0 && !pause(reply.chunkDelay))
            return;
        if (!connection.write(QByteArrayView(reply.data).sliced(start, std::min(chunk, reply.data.size() - start))))
            return;
    }
}

} // namespace nettest
