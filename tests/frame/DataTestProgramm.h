#pragma once

#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QString>

// A program folder whose "install" holds the installation's SQL, so that the data module creates the data
// folder from it. Lines of 010_codes.sql can be replaced before.
class DataTestProgramm : public TempProgramDir
{
public:
    DataTestProgramm()
    {
        QDir(path()).rmdir(QStringLiteral("Daten"));
        QDir(path()).mkpath(QStringLiteral("install"));
        const QDir installation(QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        for (const QString& datei : installation.entryList(QDir::Files))
            QFile::copy(installation.filePath(datei), filePath(QStringLiteral("install/") + datei));
    }

    // Replaces a text in one of the installation's SQL files.
    void sqlAendern(const QString& datei, const QByteArray& alt, const QByteArray& neu) const
    {
        QFile f(filePath(QStringLiteral("install/") + datei));
        f.open(QIODevice::ReadOnly);
        QByteArray text = f.readAll();
        f.close();
        writeFile(QStringLiteral("install/") + datei, text.replace(alt, neu));
    }
};
