// Work folders shared by several processes: the second program (schreiber/main.cpp) writes archives or keeps a
// work folder until it is killed.
#include "ZipTestFiles.h"

#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"
#include "support/GehaltenerArbeitsordner.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ziptest;

namespace {

// Several programs writing archives into one folder at once: every write succeeds, and afterwards the folder
// holds the archives and nothing else.
TEST(WorkFolder, WritersInOneFolderNeverTakeEachOthersWorkFolders)
{
    QTemporaryDir dir;
    constexpr int kProzesse = 6;
    constexpr int kArchive = 200;
    std::vector<std::unique_ptr<QProcess>> schreiber;
    for (int p = 0; p < kProzesse; ++p) {
        schreiber.push_back(std::make_unique<QProcess>());
        schreiber.back()->start(QStringLiteral(ZIP_SCHREIBER), {QStringLiteral("schreiben"), dir.path(),
                                                                 QStringLiteral("p%1").arg(p), QString::number(kArchive)});
    }
    QStringList erwartet;
    for (int p = 0; p < kProzesse; ++p) {
        QProcess& s = *schreiber[p];
        ASSERT_TRUE(s.waitForFinished(240000));
        EXPECT_EQ(s.exitCode(), 0) << s.readAllStandardOutput().left(2000).toStdString();
        EXPECT_EQ(s.readAllStandardError(), QByteArray());
        for (int i = 0; i < kArchive; ++i)
            erwartet << QStringLiteral("p%1-%2.zip").arg(p).arg(i);
    }
    erwartet.sort();
    EXPECT_EQ(listing(dir.path()), erwartet);
}

// The next work folder of a prefix removes what a process ended by force left behind, but neither the folder of
// work still running nor a folder that only looks alike: in the temporary folder (the backup's copies) and in
// the folder an archive is written to.
TEST(WorkFolder, OnlyFoldersLeftByAKilledProgramAreRemoved)
{
    const struct
    {
        QString prefix;
        QStringList eigene; // the user's
        std::function<void(const QString&)> naechste;
        QStringList neu;
    } faelle[] = {
        {QStringLiteral("Tarvex-Sicherung-"),
         {QStringLiteral("Tarvex-Sicherung-Januar"), QStringLiteral("Tarvex-Sicherung-abc123"),
          QStringLiteral("Tarvex-Sicherung-Maerz-2026")},
         [](const QString& ordner) { EXPECT_TRUE(archive::WorkFolder(ordner, QStringLiteral("Tarvex-Sicherung-")).isValid()); },
         {}},
        {QStringLiteral(".zipwriter-"),
         {QStringLiteral(".zipwriter-abc123"), QStringLiteral("zipwriter-abc123")},
         [](const QString& ordner) {
             archive::Writer writer(QDir(ordner).filePath(QStringLiteral("a.zip")));
             writer.addData(QStringLiteral("a.txt"), "a");
             EXPECT_TRUE(writer.write(archive::Writer::Mode::Create)) << writer.errorText().toStdString();
         },
         {QStringLiteral("a.zip")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.prefix.toStdString());
        QTemporaryDir dir;
        for (const QString& eigener : f.eigene) {
            QDir(dir.path()).mkpath(eigener);
            writeFile(dir.filePath(eigener + QStringLiteral("/Rechnung.pdf")), "vom Benutzer");
        }
        GehaltenerArbeitsordner getoetet(dir.path(), f.prefix);
        GehaltenerArbeitsordner laufend(dir.path(), f.prefix);
        ASSERT_FALSE(getoetet.name().isEmpty());
        ASSERT_FALSE(laufend.name().isEmpty());
        getoetet.toeten();

        f.naechste(dir.path());
        const QStringList laufendeArbeit{laufend.name(), laufend.name() + QStringLiteral(".arbeitsordner")};
        QStringList erwartet = f.eigene + f.neu + laufendeArbeit;
        erwartet.sort();
        EXPECT_EQ(listing(dir.path()), erwartet);

        EXPECT_EQ(laufend.beenden(), 0);
        for (const QString& name : laufendeArbeit)
            erwartet.removeOne(name);
        EXPECT_EQ(listing(dir.path()), erwartet);
        for (const QString& eigener : f.eigene)
            EXPECT_EQ(readFile(dir.filePath(eigener + QStringLiteral("/Rechnung.pdf"))), "vom Benutzer");
    }
}

} // namespace
