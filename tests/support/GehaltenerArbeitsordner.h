#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>

// A work folder (platform/zip/WorkFolder) kept by another process, the test program zip_schreiber
// (tests/platform/zip/schreiber): its test target defines ZIP_SCHREIBER. Killed, it leaves the folder behind
// as a program ended by force does.
class GehaltenerArbeitsordner
{
public:
    GehaltenerArbeitsordner(const QString& parent, const QString& prefix)
    {
        m_prozess.start(QStringLiteral(ZIP_SCHREIBER), {QStringLiteral("halten"), parent, prefix});
        while (m_prozess.waitForReadyRead(30000) && !m_prozess.canReadLine()) {
        }
        m_pfad = QString::fromLocal8Bit(m_prozess.readLine()).trimmed();
    }
    ~GehaltenerArbeitsordner() { toeten(); }
    GehaltenerArbeitsordner(const GehaltenerArbeitsordner&) = delete;
    GehaltenerArbeitsordner& operator=(const GehaltenerArbeitsordner&) = delete;

    // The folder's name; empty when none was made.
    QString name() const { return QFileInfo(m_pfad).fileName(); }
    // Ended by force: the folder stays behind.
    void toeten()
    {
        m_prozess.kill();
        m_prozess.waitForFinished();
    }
    // Ended as it should: the folder goes with it.
    int beenden()
    {
        m_prozess.closeWriteChannel();
        m_prozess.waitForFinished(30000);
        return m_prozess.exitCode();
    }

private:
    QProcess m_prozess;
    QString m_pfad;
};

