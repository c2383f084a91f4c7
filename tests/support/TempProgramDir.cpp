/*
 * Builds a test's files inside a QTemporaryDir, which deletes them when the object goes.
 */
#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramDir::TempProgramDir()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Daten"));
}

QString TempProgramDir::datenPath() const
{
    return m_dir.filePath(QStringLiteral("Daten"));
}

void TempProgramDir::writeFile(const QString& relativePath, const QByteArray& contents) const
{
    const QString full = m_dir.filePath(relativePath);
    // Opening a file for writing creates no folders, so its parent folders must be there first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contents);
}
