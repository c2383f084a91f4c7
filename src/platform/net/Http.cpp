/*
 * Runs blocking HTTP requests on top of Transfer. Each function sets up one transfer, gives it a
 * sink that takes the reply's body piece by piece, and calls perform(), which returns after a 2xx
 * answer and otherwise throws. The sinks refer to local variables, which works because perform()
 * joins its worker thread before it returns or throws.
 */
#include "platform/net/Http.h"

#include "platform/net/Transfer.h"

#include <QDir>
#include <QSaveFile>

namespace net {

namespace {

using detail::Protocol;
using detail::Transfer;

class HttpTransfer : public Transfer
{
public:
    HttpTransfer(const QString& url, const HttpOptions& options)
        : Transfer(Protocol::Http, url, options.timeout, options.abort, options.progress, options.caFile)
    {
        setProxy(options.proxy);
        // Counts for downloads too, so a file larger than the default of 65536 bytes needs a
        // higher limit; a negative value switches the limit off.
        setMaxBytes(options.maxBytes);
    }
};

NetError fileError(const QString& fileName)
{
    return NetError(NetError::Kind::File, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                              .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

QByteArray httpGet(const QString& url, const HttpOptions& options)
{
    HttpTransfer transfer(url, options);
    QByteArray body;
    transfer.setSink([&body](const char* data, qsizetype size) { body.append(data, size); });
    transfer.perform();
    return body;
}

void httpDownload(const QString& url, const QString& fileName, const HttpOptions& options)
{
    HttpTransfer transfer(url, options);
    // Not committed, the temporary file is removed when `file` goes out of scope.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(fileName);
    transfer.setSink([&file, &fileName](const char* data, qsizetype size) {
        // Runs on the transfer's worker thread: Transfer::onWrite keeps the exception and
        // perform() throws it again on the caller's thread, so commit() is not reached.
        if (file.write(data, size) != size)
            throw fileError(fileName);
    });
    transfer.perform();
    if (!file.commit())
        throw fileError(fileName);
}

QByteArray httpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                    const HttpOptions& options)
{
    HttpTransfer transfer(url, options);
    transfer.setUpload(body);
    // No "Expect: 100-continue" round trip; the header line without a value removes curl's form type.
    transfer.addHeader("Expect:");
    transfer.addHeader("Content-Type:" + (contentType.isEmpty() ? QByteArray() : " " + contentType));
    QByteArray reply;
    transfer.setSink([&reply](const char* data, qsizetype size) { reply.append(data, size); });
    transfer.perform();
    return reply;
}

} // namespace net
