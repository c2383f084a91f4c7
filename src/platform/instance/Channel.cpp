#include "platform/instance/Channel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

namespace instance {

namespace {

constexpr quint8 OhneText = 0;
constexpr quint8 MitText = 1;
constexpr char Quittung = 'Q';
constexpr int SperreWarteMs = 10000;
constexpr auto BeschaeftigtEigenschaft = "instanceBusy";

QString channelBase(const QString& name, const QString& programFolder)
{
    QFileInfo folder(programFolder);
    const QString canonical = folder.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("tarvex-%1-%2").arg(name, QString::fromLatin1(hash)));
}

QDataStream& setUp(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    return stream;
}

} // namespace

Channel::Channel(const QString& name, const QString& programFolder, QObject* parent)
    : QObject(parent)
{
    const QString base = channelBase(name, programFolder);
    m_socketPath = base + QStringLiteral(".sock");
    m_lockPath = base + QStringLiteral(".lock");
}

Channel::~Channel() = default;

bool Channel::isListening() const
{
    return m_server && m_server->isListening();
}

bool Channel::claim()
{
    // The lock makes "nobody answers, so listen" one step for every instance that starts at the same moment.
    // A lock left by a killed process is found stale and taken over.
    QLockFile lock(m_lockPath);
    const bool locked = lock.tryLock(SperreWarteMs);
    if (connectToFirst())
        return false;
    if (locked) {
        // Nobody answered while we hold the lock: a socket file that is there was left by a killed instance.
        QLocalServer::removeServer(m_socketPath);
        if (!listen())
            qWarning("instance channel: cannot listen at %s", qPrintable(m_socketPath));
    } else {
        qWarning("instance channel: cannot lock %s", qPrintable(m_lockPath));
    }
    return true;
}

bool Channel::connectToFirst()
{
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(m_socketPath);
    if (socket->waitForConnected(SperreWarteMs)) {
        m_toFirst = socket;
        return true;
    }
    delete socket;
    return false;
}

bool Channel::listen()
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &Channel::acceptConnections);
    return true;
}

void Channel::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
        readMessages(socket);
    }
}

void Channel::readMessages(QLocalSocket* socket)
{
    // A slot may run a nested event loop (a dialog); messages that arrive meanwhile wait for the outer loop
    // here, so that they are handled in order.
    if (socket->property(BeschaeftigtEigenschaft).toBool())
        return;
    socket->setProperty(BeschaeftigtEigenschaft, true);
    QPointer<QLocalSocket> guard(socket);
    for (;;) {
        QDataStream in(socket);
        setUp(in).startTransaction();
        quint8 kind = 0;
        QString text;
        in >> kind >> text;
        if (!in.commitTransaction()) {
            if (in.status() == QDataStream::ReadCorruptData)
                socket->abort();
            break;
        }
        if (kind != OhneText && kind != MitText) {
            socket->abort();
            break;
        }
        emit received(kind == MitText ? std::optional<QString>(text) : std::nullopt);
        if (!guard)
            return;
        socket->putChar(Quittung);
        socket->flush();
    }
    if (guard)
        socket->setProperty(BeschaeftigtEigenschaft, false);
}

bool Channel::send(const std::optional<QString>& payload)
{
    if (!m_toFirst || m_toFirst->state() != QLocalSocket::ConnectedState)
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    setUp(out) << (payload ? MitText : OhneText) << payload.value_or(QString());
    m_toFirst->write(block);
    while (m_toFirst->bytesToWrite() > 0) {
        if (!m_toFirst->waitForBytesWritten(-1))
            return false;
    }
    // As long as the first instance takes to handle it: it may show a dialog first.
    while (m_toFirst->bytesAvailable() < 1) {
        if (!m_toFirst->waitForReadyRead(-1))
            return false;
    }
    char answer = 0;
    return m_toFirst->getChar(&answer) && answer == Quittung;
}

} // namespace instance
