// The second program of the multi-user tests: it works on the same data folder as the test, prints
// "bereit" once it holds what it was asked to hold, and keeps it until its input closes (or it is killed).
//   erhoehen <Daten> <ID> <Warten>         adds 1 to AUPlaketten.Anzahl of row ID through Edit and
//                                          Post; Warten=1 prints "bearbeite" and then waits for the row
//                                          however long it stays locked
//   halten <Daten> <Tabelle> <Exklusiv> <ID>  opens the table (exclusively when 1) and, for an ID above
//                                          0, keeps that row in edit
//   buchen <Daten> <Commit>                writes a record with its 2000 stock rows in one transaction,
//                                          committed when 1
// A refused lock prints "gesperrt <ms>" and the message, and ends with 3.
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRefused = 3;

void say(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void waitForEndOfInput()
{
    while (std::getchar() != EOF) {
    }
}

void findRow(db::Table& t, int id)
{
    if (!t.Locate(QStringLiteral("ID"), id))
        throw db::Error(QStringLiteral("Zeile %1 fehlt").arg(id));
}

int erhoehen(db::Database& database, int id, bool waitForRow)
{
    db::Table t(database, QStringLiteral("AUPlaketten"));
    t.Open();
    findRow(t, id);
    if (waitForRow)
        say(QStringLiteral("bearbeite"));
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        try {
            t.Edit();
            break;
        } catch (const db::Error& e) {
            if (!e.isLocked())
                throw;
            if (waitForRow)
                continue;
            say(QStringLiteral("gesperrt %1").arg(timer.elapsed()));
            say(e.message());
            return kRefused;
        }
    }
    t.FieldByName(QStringLiteral("Anzahl")) = t.FieldByName(QStringLiteral("Anzahl")).AsInteger() + 1;
    t.Post();
    return 0;
}

int halten(db::Database& database, const QString& table, bool exclusive, int id)
{
    db::Table t(database, table);
    t.SetExclusive(exclusive);
    QElapsedTimer timer;
    timer.start();
    try {
        t.Open();
        if (id > 0) {
            findRow(t, id);
            t.Edit();
        }
    } catch (const db::Error& e) {
        if (!e.isLocked())
            throw;
        say(QStringLiteral("gesperrt %1").arg(timer.elapsed()));
        say(e.message());
        return kRefused;
    }
    say(QStringLiteral("bereit"));
    waitForEndOfInput();
    return 0;
}

int buchen(db::Database& database, bool commit)
{
    // A small cache makes the transaction spill into the data file before it ends.
    database.ExecuteDirect(QStringLiteral("PRAGMA cache_size=10"));
    db::Table pruefung(database, QStringLiteral("AUPruefung"));
    db::Table plaketten(database, QStringLiteral("AUPlaketten"));
    pruefung.Open();
    plaketten.Open();
    database.StartTransaction();
    pruefung.Append();
    pruefung.FieldByName(QStringLiteral("FahrzeugKennzeichen")) = QStringLiteral("B-XY 1");
    pruefung.FieldByName(QStringLiteral("PruefungDatum")) = QDate(2025, 3, 10);
    pruefung.Post();
    const int pruefungId = pruefung.FieldByName(QStringLiteral("ID")).AsInteger();
    for (int i = 0; i < 2000; ++i) {
        plaketten.Append();
        plaketten.FieldByName(QStringLiteral("AUPruefungID")) = pruefungId;
        plaketten.FieldByName(QStringLiteral("Typ")) = QStringLiteral("NS");
        plaketten.FieldByName(QStringLiteral("Art")) = QStringLiteral("AU");
        plaketten.FieldByName(QStringLiteral("Anzahl")) = -1;
        plaketten.FieldByName(QStringLiteral("Datum")) = QDate(2025, 3, 10);
        plaketten.FieldByName(QStringLiteral("Erlaeuterung")) = QStringLiteral("Buchung %1 zur Prüfung").arg(i);
        plaketten.Post();
    }
    if (commit)
        database.Commit();
    say(QStringLiteral("bereit"));
    waitForEndOfInput();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("Aufruf: erhoehen|halten|buchen <Daten> ...\n", stderr);
        return 2;
    }
    const char* command = argv[1];
    try {
        db::Database database;
        database.Open(QString::fromLocal8Bit(argv[2]));
        if (std::strcmp(command, "erhoehen") == 0 && argc == 5)
            return erhoehen(database, std::atoi(argv[3]), std::atoi(argv[4]) == 1);
        if (std::strcmp(command, "halten") == 0 && argc == 6)
            return halten(database, QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]) == 1, std::atoi(argv[5]));
        if (std::strcmp(command, "buchen") == 0 && argc == 4)
            return buchen(database, std::atoi(argv[3]) == 1);
    } catch (const db::Error& e) {
        say(e.message());
        return 1;
    }
    std::fputs("Unbekannter Aufruf\n", stderr);
    return 2;
}
