// Backs up the database files of a data folder without a window, as the backup does:
// sicherung_lauf <program folder> <target folder> <archive name>. Exit code 0 once the archive is written.
#include "frame/backup/Zippen.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString programm = QString::fromLocal8Bit(argv[1]);
    TFo_Zippen zippen(programm);
    return zippen.DateienZippen(QDir(programm).filePath(QStringLiteral("Daten")), QString::fromLocal8Bit(argv[2]),
                                {QStringLiteral("tarvex.db"), QStringLiteral("codes.db")}, true, {},
                                QString::fromLocal8Bit(argv[3]))
        ? 0
        : 1;
}
