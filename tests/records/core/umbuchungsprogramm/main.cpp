// The rebooking run that the log tests kill: walks the wizard's pages of a data folder as the user does and
// rebooks every candidate, printing "umgebucht <ID>" once a record is done, one per line and at once.
//   test_records_core_umbuchungsprogramm <Daten> <Programmordner> <Zeitpunkt> [<Mal>]
// Zeitpunkt (ISO) is the run's "now", which names its log. With Mal it kills itself (SIGKILL) right after
// the Mal-th record, so that the point between two records is met exactly. Ends with 0 when all are done.
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "records/core/Umstellungsablauf.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    int mal = argc == 5 ? std::atoi(argv[4]) : 0;
    Clock::setzeFest(QDateTime::fromString(QString::fromLatin1(argv[3]), Qt::ISODate));
    db::Database datenbank;
    datenbank.Open(QString::fromLocal8Bit(argv[1]));
    Umstellungsablauf ablauf(datenbank, QString::fromLocal8Bit(argv[2]));
    while (ablauf.AktuelleSeite() < Umstellungsablauf::Umbuchung)
        ablauf.Weiter([] { return true; });
    ablauf.Umbuchen([](int) {},
                    [&](int zeile) {
                        std::printf("umgebucht %d\n", ablauf.Zeile(zeile).id);
                        std::fflush(stdout);
                        if (--mal == 0)
                            std::raise(SIGKILL);
                    });
    std::puts("fertig");
    return 0;
}
