#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary folder (TMPDIR) of the test's own for this process and the programs it starts, for as long as the
// object lives.
class EigenerTempOrdner
{
public:
    EigenerTempOrdner() { qputenv("TMPDIR", QFile::encodeName(m_ordner.path())); }
    ~EigenerTempOrdner() { m_gesetzt ? qputenv("TMPDIR", m_vorher) : qunsetenv("TMPDIR"); }
    EigenerTempOrdner(const EigenerTempOrdner&) = delete;
    EigenerTempOrdner& operator=(const EigenerTempOrdner&) = delete;

    QString path() const { return m_ordner.path(); }
    QString filePath(const QString& name) const { return m_ordner.filePath(name); }

private:
    QTemporaryDir m_ordner;
    QByteArray m_vorher = qgetenv("TMPDIR");
    bool m_gesetzt = qEnvironmentVariableIsSet("TMPDIR");
};
