#pragma once

#include "import/core/Data.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

// A program folder of the import tool with a data folder made from the installation.
class ImportOrdner
{
public:
    ImportOrdner() { db::createDataFolder(dir.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql")); }

    // Runs SQL on tarvex.db or codes.db before the data module opens them.
    void daten(const char* anweisungen) const { sql("tarvex.db", anweisungen); }
    void codes(const char* anweisungen) const { sql("codes.db", anweisungen); }

    QString path() const { return dir.path(); }

    QByteArray lesen(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempProgramDir dir;

private:
    void sql(const char* datei, const char* anweisungen) const
    {
        sqlite3* db = db::openConnection(QDir(dir.datenPath()).filePath(QString::fromLatin1(datei)), false);
        char* fehler = nullptr;
        const int rc = sqlite3_exec(db, anweisungen, nullptr, nullptr, &fehler);
        const std::string text = fehler ? fehler : "";
        sqlite3_free(fehler);
        sqlite3_close_v2(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }
};

// The clock fixed at 10 March 2026 12:00.
class ImportUmgebung : public ::testing::Test
{
protected:
    void SetUp() override { werteZuruecksetzen(); }
    void TearDown() override { Clock::zuruecksetzen(); }

    // For each case of a table-driven test.
    static void werteZuruecksetzen()
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }
};
