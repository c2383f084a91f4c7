/*
 * Exercises archive::Writer by building small archives in temporary folders and checking them with
 * archive::Reader, and once with the external unzip program. A Writer first gathers its entries,
 * suffix list, password and callbacks; write() then does the work in Create or Update mode, and on
 * failure errorText() and cancelled() say why. Each test, or each case in a table, makes its own
 * QTemporaryDir, so nothing carries over between them and the folder goes away at the end of the
 * scope. The failure cases compare the folder before and after the write, which shows leftovers as
 * well as damage to an existing archive.
 */
#include "ZipTestFiles.h"

#include "platform/zip/Reader.h"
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
    // Sorted so that comparisons don't depend on the order of entries in the archive. The default
    // sort is case-sensitive, with ASCII capitals before small letters, so expected lists must be
    // written that way: "Message.txt" comes before "firma.dat".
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
    // The default rows fix two rules: the suffix matches whatever its letter case, and it must
    // match whole, not just at the end of the name. The two "DAT" rows show that a given list
    // replaces the default one instead of adding to it: "aupruefung.dat" becomes Stored, while
    // "bild.gif", stored by default, is now Deflated.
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
        // Every case gets the same compressible content, so the expected method can only follow
        // from the file name.
        writeFile(source, compressibleText());
        Writer writer(dir.filePath(QStringLiteral("test.zip")));
        // Skipped for nullopt so that the writer keeps its built-in list; an empty list passed
        // here would be a different setting.
        if (c.storedSuffixes)
            writer.setStoredSuffixes(*c.storedSuffixes);
        writer.addFile(source);
        ASSERT_TRUE(writer.write(Writer::Mode::Create)) << writer.errorText().toStdString();

        Reader reader(dir.filePath(QStringLiteral("test.zip")));
        ASSERT_TRUE(reader.open());
        // Must be an ASSERT: first() below may not be called on an empty list.
        ASSERT_EQ(reader.entries().size(), 1);
        EXPECT_EQ(reader.entries().first().method, c.expected);
        EXPECT_EQ(reader.read(QString::fromLatin1(c.fileName)), compressibleText());
    }
}

// Without a second argument addFile() uses only the file name, so "Daten/unter/firma.dat" becomes
// "firma.dat"; with one, that text is the entry name, including its folder part. The umlauts and
// line ends must come back unchanged.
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
    // Update merges by name: from alt and geraet in the archive plus geraet and neu in the writer
    // come three entries, with geraet taken from the writer.
    ASSERT_TRUE(second.write(Writer::Mode::Update)) << second.errorText().toStdString();

    Reader reader(zipPath);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(names(reader.entries()), (QStringList{"alt.pdf", "geraet.pdf", "neu.pdf"}));
    EXPECT_EQ(reader.read(QStringLiteral("alt.pdf")), "alt");
    EXPECT_EQ(reader.read(QStringLiteral("geraet.pdf")), "Fassung 2");

    // Create on the same path starts from nothing, so none of the three earlier entries may
    // remain.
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
        // Prepares the writer only; the failure is expected later, from write(), not from the add
        // calls.
        std::function<void(Writer&, const QString& folder)> setUp;
        // A part of the message is enough, since the full text can contain the path of the
        // temporary folder, which differs from run to run.
        const char* errorPart;
        bool cancelled;
    };
    const Case cases[] = {
        {"cancelled", Writer::Mode::Create,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             // Cancels at the first poll.
             writer.setCancelCallback([] { return true; });
         },
         "Abbruch der Operation durch den Benutzer", true},
        {"cancelled update", Writer::Mode::Update,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             int polls = 0;
             // Lets three polls pass and cancels from the fourth on, so the write is stopped after
             // it has begun. The counter is captured by value because the callback outlives this
             // function; a reference would dangle once write() runs. "mutable" lets the callback's
             // own copy count up.
             writer.setCancelCallback([polls]() mutable { return ++polls > 3; });
         },
         "Abbruch der Operation durch den Benutzer", true},
        {"missing source", Writer::Mode::Create,
         [](Writer& writer, const QString& folder) {
             writer.addFile(folder + "/quelle/gross.dat");
             // A good file comes before the missing one, so one bad source must fail the whole
             // write rather than yield an archive with the rest.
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
        // Runs each case twice: with an archive in place its bytes must survive, without one none
        // may appear.
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existing ? ", archive exists" : ", no archive"));
            QTemporaryDir dir;
            QDir(dir.path()).mkpath(QStringLiteral("quelle"));
            // 4 << 20 is 4,194,304 bytes, large enough that the cancelled cases have real data to
            // work through.
            writeFile(dir.filePath(QStringLiteral("quelle/gross.dat")), binaryData(4 << 20));
            const QString zipPath = dir.filePath(QStringLiteral("Tarvex_.zip"));
            if (existing) {
                Writer old(zipPath);
                old.addData(QStringLiteral("alt.dat"), "alt");
                ASSERT_TRUE(old.write(Writer::Mode::Create));
            }
            const QByteArray before = readFile(zipPath);
            // Taken after the sources and the old archive exist but before the writer under test
            // is used, so any difference later comes from that writer.
            const QStringList filesBefore = listing(dir.path());

            Writer writer(zipPath);
            c.setUp(writer, dir.path());
            EXPECT_FALSE(writer.write(c.mode));
            EXPECT_TRUE(writer.errorText().contains(QString::fromUtf8(c.errorPart)))
                << writer.errorText().toStdString();
            // Both kinds of failure return false from write(); this flag alone separates a user's
            // cancel from an error.
            EXPECT_EQ(writer.cancelled(), c.cancelled);
            EXPECT_EQ(listing(dir.path()), filesBefore);
            EXPECT_EQ(readFile(zipPath), before);
        }
    }
}

// Names that differ only in letter case never share an archive, since unpacking one would replace the other: two
// such files fail the write, naming both, and leave no archive; an entry added to an archive replaces the one
// whose name differs from its own only in letter case.
TEST(ZipWriter, NamesThatDifferOnlyInLetterCaseNeverShareAnArchive)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("tarvex.Ini")), "[Test]\r\nStand=richtig\r\n");
    // Stays a second file only on a file system that distinguishes letter case.
    writeFile(dir.filePath(QStringLiteral("TARVEX.INI")), "[Test]\r\nStand=alt\r\n");
    const QString zipPath = dir.filePath(QStringLiteral("Tarvex_.zip"));
    const QStringList vorher = listing(dir.path());
    // Neither mode finds an archive here, as the listing check at the end of the first pass
    // confirms for the second. The clash is therefore between the writer's own two files.
    for (const Writer::Mode mode : {Writer::Mode::Create, Writer::Mode::Update}) {
        Writer writer(zipPath);
        writer.addData(QStringLiteral("version.dat"), "3.2.0");
        writer.addFile(dir.filePath(QStringLiteral("tarvex.Ini")));
        writer.addFile(dir.filePath(QStringLiteral("TARVEX.INI")));
        EXPECT_FALSE(writer.write(mode));
        for (const char* teil : {"tarvex.Ini", "TARVEX.INI", "nur in der Groß- und Kleinschreibung"})
            EXPECT_TRUE(writer.errorText().contains(QString::fromUtf8(teil))) << writer.errorText().toStdString();
        // The two names look almost alike, so the message must also say which folder they are in.
        EXPECT_TRUE(writer.errorText().contains(dir.path())) << writer.errorText().toStdString();
        EXPECT_EQ(listing(dir.path()), vorher);
    }

    const QString dokumente = dir.filePath(QStringLiteral("TarvexDokumente_.zip"));
    Writer erste(dokumente);
    erste.addData(QStringLiteral("Dokument-1.pdf"), "Fassung 1");
    erste.addData(QStringLiteral("Dokument-2.pdf"), "zwei");
    ASSERT_TRUE(erste.write(Writer::Mode::Create));
    Writer zweite(dokumente);
    zweite.addData(QStringLiteral("dokument-1.pdf"), "Fassung 2");
    ASSERT_TRUE(zweite.write(Writer::Mode::Update)) << zweite.errorText().toStdString();
    Reader reader(dokumente);
    ASSERT_TRUE(reader.open());
    // The replaced entry takes the new spelling, "dokument-1.pdf", and sorts last because "D"
    // comes before "d".
    EXPECT_EQ(names(reader.entries()), (QStringList{"Dokument-2.pdf", "dokument-1.pdf"}));
    EXPECT_EQ(reader.read(QStringLiteral("dokument-1.pdf")), "Fassung 2");
}

TEST(ZipWriter, ReportsArchivesItCannotWrite)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("brief.zip"));
    writeFile(notZip, "kein Archiv");

    Writer update(notZip);
    update.addData(QStringLiteral("a.txt"), "a");
    // Update has to build on the existing archive, so a file that isn't one makes it fail, and the
    // file must keep its content.
    EXPECT_FALSE(update.write(Writer::Mode::Update));
    EXPECT_EQ(update.errorText(), QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(notZip));
    EXPECT_EQ(readFile(notZip), "kein Archiv");

    // The writer doesn't create the target folder; the message names the folder, not the archive.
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
        // The enclosing block closes the file, which flushes the marks before the writer reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        // The odd 17 bytes shift each mark further from the 3 MiB grid. Seventeen marks fit, the
        // last at 16 * 3,145,745 = 50,331,920, and each holds its own offset, so swapped blocks
        // change the hash.
        for (qint64 offset = 0; offset < size; offset += 3 * 1024 * 1024 + 17) {
            file.seek(offset);
            file.write("Markierung " + QByteArray::number(offset));
        }
    }
    // Hashes through the open device, so the 50 MiB are not loaded at once; a file that can't be
    // opened gives an empty result.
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
    // Repeated values are allowed, but progress may never go back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.last(), 100);

    QDir(dir.path()).mkpath(QStringLiteral("ziel"));
    Reader reader(zipPath);
    // Called without open() first, unlike read() in the other tests; the target folder is created
    // beforehand.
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
    // The entry list stays readable without the password; only reading the content fails.
    EXPECT_TRUE(reader.entries().first().encrypted);
    EXPECT_FALSE(reader.read(QStringLiteral("V32_0812345671_2025.txt")));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("ist verschlüsselt")));

    QProcess unzip;
    // Needs unzip on the search path. "-p" writes just the entry's content to standard output, so
    // it can be compared byte for byte.
    unzip.start(QStringLiteral("unzip"), {"-P", "Qd4Tv8Wk2P", "-p", zipPath, "V32_0812345671_2025.txt"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0);
    EXPECT_EQ(unzip.readAllStandardOutput(), "08-1-23-4567\r\n");
}

} // namespace
