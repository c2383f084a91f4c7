#pragma once

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>

// A program folder whose data folder comes from the installation's SQL plus rows of the test's own
// (Codes can only be filled that way: it is read-only for the programs).
class CodesDatenordner : public TempProgramDir
{
public:
    explicit CodesDatenordner(const QByteArray& zusaetzlichesSql = {})
    {
        QDir(path()).mkpath(QStringLiteral("sql"));
        const QDir installation(QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        for (const QString& datei : installation.entryList({QStringLiteral("*.sql"), QStringLiteral("version.dat")}))
            QFile::copy(installation.filePath(datei), filePath(QStringLiteral("sql/") + datei));
        writeFile(QStringLiteral("sql/zz_test.sql"), zusaetzlichesSql);
        db::createDataFolder(datenPath(), filePath(QStringLiteral("sql")));
        datenbank.Open(datenPath());
    }

    db::Database datenbank;
};
