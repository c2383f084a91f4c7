// Creates the data folder of the program folder at build time, unless it already holds a database.
#include "platform/db/Error.h"
#include "platform/db/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: tarvex_mkdaten <Datenordner> <SQL-Ordner>\n");
        return 2;
    }
    const QString daten = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(QDir(daten).filePath(QStringLiteral("tarvex.db"))))
        return 0;
    try {
        db::createDataFolder(daten, QString::fromLocal8Bit(argv[2]));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
