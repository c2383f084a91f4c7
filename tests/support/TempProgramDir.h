#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away program folder for one test: the folder itself plus "Daten" inside it.
class TempProgramDir
{
public:
    TempProgramDir();

    QString path() const { return m_dir.path(); }
    QString datenPath() const;
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Writes text (UTF-8) to a file below the folder, creating subfolders.
    void writeFile(const QString& relativePath, const QByteArray& contents) const;

private:
    QTemporaryDir m_dir;
};
