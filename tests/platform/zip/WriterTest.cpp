#include "ZipTestFiles.h"

#include "platform/zip/Reader.h"
#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using archive::Method;
using archive::Reader;
using archive::Writer;
using namespace ziptest;

namespace {

QStringList names(const QList<archive::Entry>& entries)
{
    QStringList result;
    for (const archive::Entry& entry : entries)
        result << entry.name;
    result.sort();
    return result;
}

TEST(ZipWriter, StoresPackedFormatsAndDeflatesTheRest)
{
    struct Case
    {
        std::optional<QStringList> storedSuffixes; // nullopt: the default list
        const char* fileName;
        Method expected;
    };
    const Case cases[] = {
        {std::nullopt, "bild.gif", Method::Stored},
        {std::nullopt, "Foto.PNG", Method::Stored},
        {std::nullopt, "alt.Z", Method::Stored},
        {std::nullopt, "paket.zip", Method::Stored},
        {std::nullopt, "archiv.tgz", Method::Stored},
        {std::nullopt, "daten.gzip", Method::Stored},
        {std::nullopt, "aupruefung.dat", Method::Deflated},
        {std::nullopt, "tarvex.Ini", Method::Deflated},
        {std::nullopt, "endet.xyz", Method::Deflated}, // ends with "z" but its suffix is "xyz"
        {std::nullopt, "ohneEndung", Method::Deflated},
        {QStringList{QStringLiteral("DAT")}, "aupruefung.dat", Method::Stored},
        {QStringList{QStringLiteral("DAT")}, "bild.gif", Method::Deflated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        QTemporaryDir dir;
        const QString source = dir.filePath(QString::fromLatin1(c.fileName));
        writeFile(source, compressibleText());
        Writer writer(dir.filePath(QStringLiteral("test.zip")));
        if (c.storedSuffixes)
            writer.setStoredSuffixes(*c.storedSuffixes);
        writer.addFile(source);
        ASSERT_TRUE(writer.write(Writer::Mode::Create)) << writer.errorText().toStdString();

        Reader reader(dir.filePath(QStringLiteral("test.zip")));
        ASSERT_TRUE(reader.open());
        ASSERT_EQ(reader.entries().size(), 1);
        EXPECT_EQ(reader.entries().first().method, c.expected);
        EXPECT_EQ(reader.read(QString::fromLatin1(c.fileName)), compressibleText());
    }
}

TEST(ZipWriter, NamesEntriesBareOrAsGiven)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Daten/unter"));
    writeFile(dir.filePath(QStringLiteral("Daten/unter/firma.dat")), "firma");
    writeFile(dir.filePath(QStringLiteral("Daten/version.dat")), "2.0\r\n");
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));

    Writer writer(zipPath);
    writer.addFile(dir.filePath(QStringLiteral("Daten/unter/firma.dat")));
    writer.addFile(dir.filePath(QStringLiteral("Daten/version.dat")), QStringLiteral("Ordner/version.dat"));
    writer.addData(QStringLiteral("Message.txt"), "Gruß\r\n");
    writer.addData(QStringLiteral("Prüfbericht Größe.pdf"), "pdf");
    ASSERT_TRUE(writer.write(Writer::Mode::Create)) << writer.errorText().toStdString();

    Reader reader(zipPath);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(names(reader.entries()),
              (QStringList{"Message.txt", "Ordner/version.dat", "Prüfbericht Größe.pdf", "firma.dat"}));
    EXPECT_EQ(reader.read(QStringLiteral("firma.dat")), "firma");
    EXPECT_EQ(reader.read(QStringLiteral("Ordner/version.dat")), "2.0\r\n");
    EXPECT_EQ(reader.read(QStringLiteral("Message.txt")), "Gruß\r\n");
    EXPECT_EQ(reader.read(QStringLiteral("Prüfbericht Größe.pdf")), "pdf");
}

TEST(ZipWriter, UpdateKeepsOtherEntriesAndReplacesSameNames)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("TarvexDokumente_.zip"));
    Writer first(zipPath);
    first.addData(QStringLiteral("alt.pdf"), "alt");
    first.addData(QStringLiteral("geraet.pdf"), "Fassung 1");
    ASSERT_TRUE(first.write(Writer::Mode::Create));

    Writer second(zipPath);
    second.addData(QStringLiteral("geraet.pdf"), "Fassung 2");
    second.addData(QStringLiteral("neu.pdf"), "neu");
    ASSERT_TRUE(second.write(Writer::Mode::Update)) << second.errorText().toStdString();

    Reader reader(zipPath);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(names(reader.entries()), (QStringList{"alt.pdf", "geraet.pdf", "neu.pdf"}));
    EXPECT_EQ(reader.read(QStringLiteral("alt.pdf")), "alt");
    EXPECT_EQ(reader.read(QStringLiteral("geraet.pdf")), "Fassung 2");

    Writer third(zipPath);
    third.addData(QStringLiteral("einzig.txt"), "x");
    ASSERT_TRUE(third.write(Writer::Mode::Create));
    Reader replaced(zipPath);
    ASSERT_TRUE(replaced.open());
    EXPECT_EQ(names(replaced.entries()), QStringList{"einzig.txt"});
}

// A write that fails or is cancelled must neither touch an existing archive nor leave any file.
TEST(ZipWriter, FailedWriteKeepsTheOldArchiveAndLeavesNoFile)
{
    struct Case
    {
        const char* what;
        Writer::Mode mode;
        std::function<void(Writer&, const QString& folder)> setUp;
        const char* errorPart;
        bool cancelled;
    };
    const Case cases[] = {
        {"cancelled", Writer::Mode::Create,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             writer.setCancelCallback([] { return true; });
         },
         "Abbruch der Operation durch den Benutzer", true},
        {"cancelled update", Writer::Mode::Update,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             int polls = 0;
             writer.setCancelCallback([polls]() mutable { return ++polls > 3; });
         },
         "Abbruch der Operation durch den Benutzer", true},
        {"missing source", Writer::Mode::Create,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             writer.addFile(folder + "/quelle/fehlt.dat");
         },
         "fehlt.dat wurde nicht gefunden", false},
        {"folder as source", Writer::Mode::Update,
         [](Writer& writer, const QString& folder) { writer.addFile(folder + "/quelle"); },
         "quelle kann nicht gelesen werden", false},
        {"unsafe entry name", Writer::Mode::Create,
         [](Writer& writer, const QString&) { writer.addData(QStringLiteral("../flucht.txt"), "x"); },
         "\"../flucht.txt\" ist als Eintrag eines Archivs nicht zulässig", false},
        {"nothing to add", Writer::Mode::Create, [](Writer&, const QString&) {},
         "keine Dateien zum Packen", false},
    };
    for (const Case& c : cases) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existing ? ", archive exists" : ", no archive"));
            QTemporaryDir dir;
            QDir(dir.path()).mkpath(QStringLiteral("quelle"));
            writeFile(dir.filePath(QStringLiteral("quelle/gross.dat")), binaryData(4 << 20));
            const QString zipPath = dir.filePath(QStringLiteral("Tarvex_.zip"));
            if (existing) {
                Writer old(zipPath);
                old.addData(QStringLiteral("alt.dat"), "alt");
                ASSERT_TRUE(old.write(Writer::Mode::Create));
            }
            const QByteArray before = readFile(zipPath);
            const QStringList filesBefore = listing(dir.path());

            Writer writer(zipPath);
            c.setUp(writer, dir.path());
            EXPECT_FALSE(writer.write(c.mode));
            EXPECT_TRUE(writer.errorText().contains(QString::fromUtf8(c.errorPart)))
                << writer.errorText().toStdString();
            EXPECT_EQ(writer.cancelled(), c.cancelled);
            EXPECT_EQ(listing(dir.path()), filesBefore);
            EXPECT_EQ(readFile(zipPath), before);
        }
    }
}

// A write ended by force leaves its work folder, locked by nobody, whatever moment it was killed at; the next
// write into that folder removes it, but neither the folder of a write still running nor anything that only
// looks alike.
TEST(ZipWriter, NextWriteRemovesTheWorkFolderOfAKilledOne)
{
    QTemporaryDir dir;
    const QString prefix = QStringLiteral(".zipwriter-");
    const auto workFolder = [&dir](const QString& name, bool withArchive) {
        QDir(dir.path()).mkdir(name);
        if (withArchive)
            writeFile(dir.filePath(name + QStringLiteral("/a.zip")), "halb");
    };
    workFolder(prefix + QStringLiteral("abc123"), true);
    workFolder(prefix + QStringLiteral("leer01"), false); // killed right after making its folder
    workFolder(prefix + QStringLiteral("laenger1"), true);
    workFolder(QStringLiteral("zipwriter-abc123"), true);
    const archive::WorkFolder running(dir.path(), prefix);
    ASSERT_TRUE(running.isValid());
    const QString runningName = QFileInfo(running.path()).fileName();

    Writer writer(dir.filePath(QStringLiteral("a.zip")));
    writer.addData(QStringLiteral("a.txt"), "a");
    ASSERT_TRUE(writer.write(Writer::Mode::Create));

    QStringList expected{prefix + QStringLiteral("laenger1"), runningName,
                         QStringLiteral("a.zip"), QStringLiteral("zipwriter-abc123")};
    expected.sort();
    EXPECT_EQ(listing(dir.path()), expected);
}

TEST(ZipWriter, ReportsArchivesItCannotWrite)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("brief.zip"));
    writeFile(notZip, "kein Archiv");

    Writer update(notZip);
    update.addData(QStringLiteral("a.txt"), "a");
    EXPECT_FALSE(update.write(Writer::Mode::Update));
    EXPECT_EQ(update.errorText(), QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(notZip));
    EXPECT_EQ(readFile(notZip), "kein Archiv");

    Writer missingFolder(dir.filePath(QStringLiteral("fehlt/test.zip")));
    missingFolder.addData(QStringLiteral("a.txt"), "a");
    EXPECT_FALSE(missingFolder.write(Writer::Mode::Create));
    EXPECT_EQ(missingFolder.errorText(),
              QStringLiteral("Der Ordner %1 existiert nicht.").arg(dir.filePath(QStringLiteral("fehlt"))));
}

TEST(ZipWriter, LargeFileRoundTripWithProgress)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("aupruefung.dat"));
    constexpr qint64 size = 50LL * 1024 * 1024;
    {
        // Mostly a sparse hole, with marks spread over it so that misplaced blocks show.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        for (qint64 offset = 0; offset < size; offset += 3 * 1024 * 1024 + 17) {
            file.seek(offset);
            file.write("Markierung " + QByteArray::number(offset));
        }
    }
    const auto hashOf = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    };

    const QString zipPath = dir.filePath(QStringLiteral("gross.zip"));
    Writer writer(zipPath);
    QList<int> percents;
    writer.setProgressCallback([&percents](int percent) { percents << percent; });
    writer.addFile(source);
    ASSERT_TRUE(writer.write(Writer::Mode::Create)) << writer.errorText().toStdString();
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.last(), 100);

    QDir(dir.path()).mkpath(QStringLiteral("ziel"));
    Reader reader(zipPath);
    ASSERT_TRUE(reader.extractAll(dir.filePath(QStringLiteral("ziel")))) << reader.errorText().toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("ziel/aupruefung.dat"))).size(), size);
    EXPECT_EQ(hashOf(dir.filePath(QStringLiteral("ziel/aupruefung.dat"))), hashOf(source));
}

TEST(ZipWriter, PasswordEncryptsEntriesThatStandardToolsOpen)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("V32_0812345671_2025.zip"));
    Writer writer(zipPath);
    writer.setPassword("Qd4Tv8Wk2P");
    writer.addData(QStringLiteral("V32_0812345671_2025.txt"), "08-1-23-4567\r\n");
    ASSERT_TRUE(writer.write(Writer::Mode::Create)) << writer.errorText().toStdString();

    Reader reader(zipPath);
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(reader.entries().size(), 1);
    EXPECT_TRUE(reader.entries().first().encrypted);
    EXPECT_FALSE(reader.read(QStringLiteral("V32_0812345671_2025.txt")));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("ist verschlüsselt")));

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {"-P", "Qd4Tv8Wk2P", "-p", zipPath, "V32_0812345671_2025.txt"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0);
    EXPECT_EQ(unzip.readAllStandardOutput(), "08-1-23-4567\r\n");
}

} // namespace
