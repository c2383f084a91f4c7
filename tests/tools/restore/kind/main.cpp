// Restores an archive into a program folder without a window: ruecksicherung_lauf <program folder> <archive>
// [anhalten [<file name>]]. Exit code 0 after a successful restore; a failed one prints its reason and ends with 1.
// With "anhalten" the restore stops at its first progress report, while it holds the data folder; with a file
// name it stops just before it puts a file in place under that name (the database "tarvex.db", "tarvex.Ini", ...).
// Where it stops it prints "angehalten" and goes on once a line arrives on its input.
#include "tools/restore/core/Ruecksicherung.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace {

const char* anhaltenVor = nullptr;

void anhalten()
{
    std::puts("angehalten");
    std::fflush(stdout);
    for (int c = 0; c != '\n' && c != EOF;)
        c = std::getchar();
}

// Stops before a file is put in place under the name given (not when it is unpacked into the staging folder).
void vielleichtAnhalten(const char* ziel)
{
    const char* name = std::strrchr(ziel, '/');
    if (anhaltenVor && std::strcmp(name ? name + 1 : ziel, anhaltenVor) == 0
        && !std::strstr(ziel, "/.Ruecksicherung-")) {
        anhaltenVor = nullptr;
        anhalten();
    }
}

} // namespace

// Every rename of the process passes here (the restore's, and those of the libraries it calls), and every link that
// gives a file written without a name its name (a new file written whole), so that the restore can be held between
// the steps that put its files in place.
extern "C" int rename(const char* alt, const char* neu)
{
    using Umbenennen = int (*)(const char*, const char*);
    static const auto umbenennen = reinterpret_cast<Umbenennen>(::dlsym(RTLD_NEXT, "rename"));
    vielleichtAnhalten(neu);
    return umbenennen(alt, neu);
}

extern "C" int linkat(int altOrdner, const char* alt, int neuOrdner, const char* neu, int flags)
{
    using Verknuepfen = int (*)(int, const char*, int, const char*, int);
    static const auto verknuepfen = reinterpret_cast<Verknuepfen>(::dlsym(RTLD_NEXT, "linkat"));
    vielleichtAnhalten(neu);
    return verknuepfen(altOrdner, alt, neuOrdner, neu, flags);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 5 || (argc > 3 && std::strcmp(argv[3], "anhalten") != 0))
        return 2;
    Ruecksicherung ruecksicherung(QString::fromLocal8Bit(argv[1]));
    if (argc == 5) {
        anhaltenVor = argv[4];
    } else if (argc == 4) {
        ruecksicherung.FortschrittMelden([angehalten = false](int) mutable {
            if (!std::exchange(angehalten, true))
                anhalten();
        });
    }
    if (ruecksicherung.ArchivOeffnen(QString::fromLocal8Bit(argv[2]))
        && ruecksicherung.Ausfuehren() == Ruecksicherung::Ergebnis::Erfolgreich)
        return 0;
    std::puts(ruecksicherung.Fehlertext().toUtf8().constData());
    return 1;
}
