// Writes <count> keys "<prefix><i>" into one section of an ini file, after reading one line from stdin, so
// that a test can start two of them at the same moment.
#include "platform/ini/IniFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("ini_schreiber <datei> <abschnitt> <praefix> <anzahl>\n", stderr);
        return 2;
    }
    std::string start;
    std::getline(std::cin, start);
    ini::IniFile ini(args[1]);
    const int anzahl = args[4].toInt();
    try {
        for (int i = 0; i < anzahl; ++i)
            ini.writeInteger(args[2], args[3] + QString::number(i), i);
    } catch (const ini::IniError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
