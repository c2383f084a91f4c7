// Restores an archive into a program folder without a window: ruecksicherung_lauf <program folder> <archive>.
// Exit code 0 after a successful restore.
#include "tools/restore/core/Ruecksicherung.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Ruecksicherung ruecksicherung(QString::fromLocal8Bit(argv[1]));
    if (!ruecksicherung.ArchivOeffnen(QString::fromLocal8Bit(argv[2])))
        return 1;
    return ruecksicherung.Ausfuehren() == Ruecksicherung::Ergebnis::Erfolgreich ? 0 : 1;
}
