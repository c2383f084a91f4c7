// Restores an archive into a program folder without a window: ruecksicherung_lauf <program folder> <archive>
// [anhalten]. Exit code 0 after a successful restore. With "anhalten" the restore stops at its first progress
// report, while it holds the data folder, prints "angehalten" and goes on once a line arrives on its input.
#include "tools/restore/core/Ruecksicherung.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    Ruecksicherung ruecksicherung(QString::fromLocal8Bit(argv[1]));
    if (argc == 4) {
        ruecksicherung.FortschrittMelden([angehalten = false](int) mutable {
            if (std::exchange(angehalten, true))
                return;
            std::puts("angehalten");
            std::fflush(stdout);
            for (int c = 0; c != '\n' && c != EOF;)
                c = std::getchar();
        });
    }
    if (!ruecksicherung.ArchivOeffnen(QString::fromLocal8Bit(argv[2])))
        return 1;
    return ruecksicherung.Ausfuehren() == Ruecksicherung::Ergebnis::Erfolgreich ? 0 : 1;
}
