// A second program for the tests of the work folders, started by them as a process of its own:
//   schreiben <folder> <name> <count>   writes <count> archives <folder>/<name>-<i>.zip one after the other and
//                                        prints "fehler <text>" for each that fails; exit code 0 when none did
//   halten <parent> <prefix>             makes a work folder there with a file inside, prints its path and
//                                        keeps it until it is killed or its input closes
#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void sagen(const QString& text)
{
    std::puts(text.toUtf8().constData());
    std::fflush(stdout);
}

int schreiben(const QString& ordner, const QString& name, int anzahl)
{
    int fehler = 0;
    for (int i = 0; i < anzahl; ++i) {
        archive::Writer writer(QStringLiteral("%1/%2-%3.zip").arg(ordner, name).arg(i));
        writer.addData(QStringLiteral("inhalt.txt"), QByteArray(4096, char('a' + i % 26)));
        if (!writer.write(archive::Writer::Mode::Create)) {
            sagen(QStringLiteral("fehler ") + writer.errorText());
            ++fehler;
        }
    }
    return fehler == 0 ? 0 : 1;
}

int halten(const QString& parent, const QString& prefix)
{
    const archive::WorkFolder arbeit(parent, prefix);
    if (!arbeit.isValid())
        return 1;
    QFile datei(arbeit.filePath(QStringLiteral("halb.zip")));
    datei.open(QIODevice::WriteOnly);
    datei.write("halb");
    datei.close();
    sagen(arbeit.path());
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "schreiben") == 0)
        return schreiben(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "halten") == 0)
        return halten(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fputs("Aufruf: schreiben <Ordner> <Name> <Anzahl> | halten <Ordner> <Praefix>\n", stderr);
    return 2;
}
