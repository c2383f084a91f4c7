#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace instance {

// The messages between the instances of one program: one channel per program name, user and program folder.
// The first instance listens; a later one finds it, hands over its messages one by one, each waiting until the
// first instance has handled it, and ends. The socket lives in the user's runtime folder and only the same user
// may connect to it.
class Channel : public QObject
{
    Q_OBJECT

public:
    Channel(const QString& name, const QString& programFolder, QObject* parent = nullptr);
    ~Channel() override;

    // Looks for a running instance and, when none answers, starts listening at once, so that of two instances
    // starting together only one becomes the first. A socket left behind by a killed instance is taken over.
    // True when this process is the first instance; also true (without listening) when the channel cannot be
    // set up at all, so that the program still starts.
    bool claim();
    bool isListening() const;

    // In a later instance, after claim() answered false: delivers one message (with or without a text) and
    // waits until the first instance has handled it. False when the first instance went away before.
    bool send(const std::optional<QString>& payload = std::nullopt);

    QString socketPath() const { return m_socketPath; }

signals:
    // In the first instance, once per message, in the order sent. The sender waits until the slots return.
    void received(const std::optional<QString>& payload);

private:
    void acceptConnections();
    void readMessages(QLocalSocket* socket);
    bool connectToFirst();
    bool listen();

    QString m_socketPath;
    QString m_lockPath;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_toFirst = nullptr;
};

} // namespace instance
