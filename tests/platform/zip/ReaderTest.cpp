/*
 * Checks unpacking of zip archives: what the Reader returns, what it writes to disk, and above all
 * what stays untouched when it refuses. Most tests build an archive with the Writer, or with
 * writeRawArchive for entries of unusual names and kinds, and some then change single bytes or
 * sizes in the finished file. A Reader is created on that file and asked through read(), extract()
 * or extractAll(). After a refusal the tests compare the exact message and list the folders, since
 * a partly written or leftover file would be an error too.
 */
#include "ZipTestFiles.h"

#include "platform/zip/EntryName.h"
#include "platform/zip/Reader.h"
#include "platform/zip/Writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using archive::Reader;
using archive::Writer;
using namespace ziptest;

namespace {

// safeRelativePath() returns a cleaned path relative to the target folder, or an empty string when
// the name is refused. An empty name gives the same result, so callers need to treat empty as "do
// not write".
TEST(ZipEntryName, KeepsNamesInsideTheirFolder)
{
    // Backslashes count as separators, so "..\\x" is caught just like "../x". Dots are refused
    // only as a whole step: "a..b/..c" is a normal name. "a/../x" would end up inside the folder
    // and is refused nevertheless, because any step upwards is. A drive letter is refused with or
    // without a slash after it.
    const std::pair<const char*, const char*> cases[] = {
        {"tarvex.Ini", "tarvex.Ini"},
        {"Ordner/datei.pdf", "Ordner/datei.pdf"},
        {"Ordner\\datei.pdf", "Ordner/datei.pdf"},
        {"./a//b/", "a/b"},
        {"a..b/..c", "a..b/..c"},
        {"", ""},
        {"..", ""},
        {"../x", ""},
        {"a/../../x", ""},
        {"a/../x", ""},
        {"..\\x", ""},
        {"/etc/passwd", ""},
        {"\\x", ""},
        {"C:/x", ""},
        {"c:x", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(archive::safeRelativePath(QString::fromLatin1(name)), QString::fromLatin1(expected)) << name;
}

TEST(ZipReader, BinaryContentRoundTrips)
{
    QTemporaryDir dir;
    const QByteArray data = binaryData(300000);
    writeFile(dir.filePath(QStringLiteral("roh.blb")), data);
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
    Writer writer(zipPath);
    writer.addFile(dir.filePath(QStringLiteral("roh.blb")));
    // An entry without content in a subfolder: unpacking must still create the file, and the
    // folder that the archive has no entry for.
    writer.addData(QStringLiteral("Unterordner/leer.dat"), QByteArray());
    ASSERT_TRUE(writer.write(Writer::Mode::Create));

    Reader reader(zipPath);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.entries().first().size, data.size());
    EXPECT_EQ(reader.read(QStringLiteral("roh.blb")), data);
    // A missing entry gives a result without a value, which differs from an entry that exists but
    // is empty.
    EXPECT_FALSE(reader.read(QStringLiteral("fehlt.dat")));
    EXPECT_EQ(reader.errorText(), QStringLiteral("Das Archiv %1 enthält keinen Eintrag fehlt.dat.").arg(zipPath));

    // The target folder has to exist beforehand, since extractAll() refuses to create it.
    QDir(dir.path()).mkpath(QStringLiteral("ziel"));
    ASSERT_TRUE(reader.extractAll(dir.filePath(QStringLiteral("ziel")))) << reader.errorText().toStdString();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("ziel/roh.blb"))), data);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ziel/Unterordner/leer.dat"))).isFile());
}

// A hostile archive writes nothing at all, not even its harmless entries.
TEST(ZipReader, RefusesEntriesThatLeaveTheTargetFolder)
{
    struct Case
    {
        RawEntry hostile;
        const char* errorPart;
    };
    // The first case checks the whole sentence, the next three only its common part. In the last
    // one the flag true makes the entry a symbolic link, with the content as its destination; its
    // name is ordinary, so only its kind can give it away.
    const Case cases[] = {
        {{"../flucht.txt", "x"}, "Der Eintrag \"../flucht.txt\" würde außerhalb des Zielordners geschrieben."},
        {{"a/../../flucht.txt", "x"}, "würde außerhalb des Zielordners"},
        {{"..\\flucht.txt", "x"}, "würde außerhalb des Zielordners"},
        {{"/tmp/flucht.txt", "x"}, "würde außerhalb des Zielordners"},
        {{"flucht.txt", "/etc/passwd", true}, "Der Eintrag \"flucht.txt\" ist eine symbolische Verknüpfung."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostile.name.toStdString());
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("ziel"));
        const QString zipPath = dir.filePath(QStringLiteral("boese.zip"));
        // The ordinary entry stands first. If names were checked one by one while unpacking,
        // harmlos.txt would already be on disk when the second entry is refused.
        writeRawArchive(zipPath, {{"harmlos.txt", "ok"}, c.hostile});

        Reader reader(zipPath);
        EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("ziel"))));
        EXPECT_TRUE(reader.errorText().startsWith(QStringLiteral("Das Archiv %1 wurde nicht entpackt: ").arg(zipPath)));
        EXPECT_TRUE(reader.errorText().contains(QString::fromUtf8(c.errorPart))) << reader.errorText().toStdString();
        EXPECT_TRUE(listing(dir.filePath(QStringLiteral("ziel"))).isEmpty());
        // Looks one level above the target as well, where "../flucht.txt" would have landed.
        EXPECT_EQ(listing(dir.path()), (QStringList{"boese.zip", "ziel"}));
    }
}

// Here the entry names are ordinary and the link is already in the target folder. Checking the
// names alone would not notice that writing through it changes a file elsewhere.
TEST(ZipReader, RefusesLinksInTheTargetFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"tarvex.db", "tarvex.db"},       // a linked file would be written through
        {"ablage", "ablage/tarvex.db"},   // a linked folder would lead outside
    };
    for (const auto& [link, entry] : cases) {
        SCOPED_TRACE(link);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("ziel"));
        QDir(dir.path()).mkpath(QStringLiteral("draussen"));
        writeFile(dir.filePath(QStringLiteral("draussen/tarvex.db")), "fremd");
        // The link has the kind that the case needs: "ablage" points to the outside folder,
        // "tarvex.db" directly to the file in it.
        const QString outside = QString::fromLatin1(link) == QLatin1String("ablage")
            ? dir.filePath(QStringLiteral("draussen"))
            : dir.filePath(QStringLiteral("draussen/tarvex.db"));
        ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral("ziel/") + QString::fromLatin1(link))));
        const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
        writeRawArchive(zipPath, {{entry, "aus dem Archiv"}});

        Reader reader(zipPath);
        EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("ziel"))));
        EXPECT_TRUE(reader.errorText().contains(QStringLiteral("ist eine symbolische Verknüpfung")))
            << reader.errorText().toStdString();
        // The file behind the link must keep its content; an error message alone would not prove
        // that.
        EXPECT_EQ(readFile(dir.filePath(QStringLiteral("draussen/tarvex.db"))), "fremd");
    }
}

TEST(ZipReader, OverwriteCallbackKeepsChosenExistingFiles)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Daten"));
    writeFile(dir.filePath(QStringLiteral("Daten/codes.dat")), "installiert");
    writeFile(dir.filePath(QStringLiteral("Daten/aupruefung.dat")), "aktuell");
    const QString zipPath = dir.filePath(QStringLiteral("Tarvex_.zip"));
    Writer writer(zipPath);
    writer.addData(QStringLiteral("codes.dat"), "gesichert");
    writer.addData(QStringLiteral("spcodes.dat"), "gesichert");
    writer.addData(QStringLiteral("aupruefung.dat"), "gesichert");
    ASSERT_TRUE(writer.write(Writer::Mode::Create));

    Reader reader(zipPath);
    QStringList asked;
    // The callback decides for each file that already exists: true overwrites, false keeps it. It
    // receives the path relative to the target folder, such as "codes.dat".
    reader.setOverwriteCallback([&asked](const QString& path) {
        asked << path;
        // The prefix applies to the start of the path, so it matches "codes.dat" but would not
        // match "spcodes.dat".
        return !path.startsWith(QLatin1String("codes."));
    });
    ASSERT_TRUE(reader.extractAll(dir.filePath(QStringLiteral("Daten")))) << reader.errorText().toStdString();
    asked.sort();
    // spcodes.dat is missing because it was not in the folder yet, so there was nothing to ask
    // about. Sorting beforehand keeps the order of the questions out of the comparison.
    EXPECT_EQ(asked, (QStringList{"aupruefung.dat", "codes.dat"}));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/codes.dat"))), "installiert");
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/spcodes.dat"))), "gesichert");
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/aupruefung.dat"))), "gesichert");
}

TEST(ZipReader, ReportsArchivesItCannotRead)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.zip"));
    const QString notZip = dir.filePath(QStringLiteral("brief.zip"));
    writeFile(notZip, "kein Archiv, nur Text");
    // The last part of an archive spread over several disks says so in its end record.
    const QString split = dir.filePath(QStringLiteral("Tarvex_teil.zip"));
    writeRawArchive(split, {{"tarvex.db", "x"}});
    QByteArray bytes = readFile(split);
    // The end record is searched from the back because it closes the archive. Its signature takes
    // 4 bytes and the disk number follows in two, low byte first, so this turns disk 0 into disk
    // 1.
    bytes[bytes.lastIndexOf(QByteArray("PK\x05\x06", 4)) + 4] = 1; // number of this disk
    writeFile(split, bytes);
    const std::pair<QString, QString> cases[] = {
        {missing, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(missing)},
        {notZip, QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(notZip)},
        {split, QStringLiteral("Das Archiv %1 ist auf mehrere Datenträger verteilt. Solche Archive können nicht "
                               "gelesen werden.")
                    .arg(split)},
    };
    for (const auto& [path, expected] : cases) {
        Reader reader(path);
        EXPECT_FALSE(reader.open());
        EXPECT_EQ(reader.errorText(), expected);
        // extractAll() runs into the same problem by itself and must report the same reason,
        // although open() has failed before.
        EXPECT_FALSE(reader.extractAll(dir.path()));
        EXPECT_EQ(reader.errorText(), expected);
    }

    const QString good = dir.filePath(QStringLiteral("gut.zip"));
    Writer writer(good);
    writer.addData(QStringLiteral("a.txt"), "a");
    ASSERT_TRUE(writer.write(Writer::Mode::Create));
    Reader reader(good);
    // The archive is fine this time and the folder is missing. It is reported instead of being
    // created, so a mistyped target does not go unnoticed.
    EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("ziel"))));
    EXPECT_EQ(reader.errorText(),
              QStringLiteral("Der Ordner %1 existiert nicht.").arg(dir.filePath(QStringLiteral("ziel"))));
}

TEST(ZipReader, DamagedEntryLeavesTheExistingFileWhole)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Daten"));
    writeFile(dir.filePath(QStringLiteral("Daten/firma.dat")), "aktuell");
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
    Writer writer(zipPath);
    writer.setStoredSuffixes({QStringLiteral("dat")}); // stored, so that one changed byte only breaks the checksum
    writer.addData(QStringLiteral("firma.dat"), "INHALT-DER-SICHERUNG");
    ASSERT_TRUE(writer.write(Writer::Mode::Create));
    QByteArray bytes = readFile(zipPath);
    // The text can be found in the archive only because the entry is stored unpacked. The ASSERT
    // below stops the test if it is not found, as -1 would be no valid index.
    const qsizetype at = bytes.indexOf("INHALT");
    ASSERT_GE(at, 0);
    bytes[at] = 'X';
    writeFile(zipPath, bytes);

    Reader reader(zipPath);
    EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("Daten"))));
    EXPECT_EQ(reader.errorText(),
              QStringLiteral("Das Archiv %1 ist beschädigt: Der Eintrag firma.dat hat eine falsche Prüfsumme.").arg(zipPath));
    // The checksum is known only after the last byte. The old file can survive only if the new
    // content replaces it after that check, and the listing shows that no temporary file remains.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/firma.dat"))), "aktuell");
    EXPECT_EQ(listing(dir.filePath(QStringLiteral("Daten"))), QStringList{"firma.dat"});
}

TEST(ZipReader, ExtractStreamsOneEntryIntoItsFile)
{
    QTemporaryDir dir;
    const QByteArray data = binaryData(300000);
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
    Writer writer(zipPath);
    writer.addData(QStringLiteral("version.dat"), "3.2.0\r\n");
    writer.addData(QStringLiteral("tarvex.db"), data);
    ASSERT_TRUE(writer.write(Writer::Mode::Create));
    const QString target = dir.filePath(QStringLiteral("tarvex.db"));
    writeFile(target, "vorher");

    Reader reader(zipPath);
    QList<int> percents;
    // Percentages may repeat but not go back, and the last one must be 100, so that a progress bar
    // ends full.
    reader.setProgressCallback([&percents](int percent) { percents << percent; });
    ASSERT_TRUE(reader.extract(QStringLiteral("tarvex.db"), target)) << reader.errorText().toStdString();
    EXPECT_EQ(readFile(target), data);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.last(), 100);

    // A name that the archive does not contain must not leave an empty file behind, which the
    // listing below confirms.
    EXPECT_FALSE(reader.extract(QStringLiteral("fehlt.dat"), dir.filePath(QStringLiteral("fehlt.dat"))));
    EXPECT_EQ(reader.errorText(), QStringLiteral("Das Archiv %1 enthält keinen Eintrag fehlt.dat.").arg(zipPath));
    EXPECT_EQ(listing(dir.path()), (QStringList{"tarvex.db", "test.zip"}));
}

// An entry that unpacks to another size than the archive declares is refused by every way of reading it, as
// soon as it passes the declared size; nothing of it reaches the disk.
TEST(ZipReader, RefusesEntriesWhoseRealSizeDiffersFromTheDeclaredOne)
{
    const QByteArray data = compressibleText(2000);
    // Tests both directions. With a tenth of the real size the data runs past the declared end;
    // with one byte more it ends too early.
    for (const quint32 declared : {quint32(data.size() / 10), quint32(data.size() + 1)}) {
        SCOPED_TRACE(declared);
        QTemporaryDir dir;
        const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
        Writer writer(zipPath);
        writer.addData(QStringLiteral("gross.dat"), data);
        writer.addData(QStringLiteral("klein.txt"), "klein");
        ASSERT_TRUE(writer.write(Writer::Mode::Create));
        // The Writer records the true size, so the false one is put into the finished archive
        // afterwards.
        declareSize(zipPath, "gross.dat", declared);
        const QString expected =
            QStringLiteral("Das Archiv %1 ist beschädigt: Der Eintrag gross.dat ist nicht so groß, wie das Archiv angibt.")
                .arg(zipPath);

        Reader reader(zipPath);
        ASSERT_TRUE(reader.open());
        // entries() repeats what the archive declares. The number is not proven until the entry
        // has been unpacked, so it must not be taken as the real length.
        EXPECT_EQ(reader.entries().first().size, declared);
        EXPECT_FALSE(reader.read(QStringLiteral("gross.dat")));
        EXPECT_EQ(reader.errorText(), expected);

        const QString target = dir.filePath(QStringLiteral("gross.dat"));
        // Gives extract() an existing file to lose; it must still read "vorher" after the failure.
        writeFile(target, "vorher");
        EXPECT_FALSE(reader.extract(QStringLiteral("gross.dat"), target));
        EXPECT_EQ(reader.errorText(), expected);
        EXPECT_EQ(readFile(target), "vorher");

        QDir(dir.path()).mkpath(QStringLiteral("ziel"));
        EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("ziel"))));
        EXPECT_EQ(reader.errorText(), expected);
        // gross.dat comes first and stops the run, so klein.txt is not written either, although it
        // is intact.
        EXPECT_TRUE(listing(dir.filePath(QStringLiteral("ziel"))).isEmpty());
    }
}

// Deflate never packs more than about 1032:1, so honest data passes the guard and a declared size beyond it
// stops the archive before anything is written.
TEST(ZipReader, RefusesEntriesThatDeclareAnImplausibleSize)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
    // 8 MiB of equal bytes, that is 8388608, pack about as tightly as Deflate can. This entry
    // shows that the guard does not refuse real data close to the limit.
    const QByteArray zeros(8 << 20, '\0');
    Writer writer(zipPath);
    writer.addData(QStringLiteral("nullen.dat"), zeros);
    writer.addData(QStringLiteral("bombe.dat"), compressibleText(50));
    ASSERT_TRUE(writer.write(Writer::Mode::Create));

    Reader honest(zipPath);
    ASSERT_TRUE(honest.extract(QStringLiteral("nullen.dat"), dir.filePath(QStringLiteral("nullen.dat"))))
        << honest.errorText().toStdString();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("nullen.dat"))), zeros);
    // Removed so that the listing at the end shows only what the refused calls might have left.
    QFile::remove(dir.filePath(QStringLiteral("nullen.dat")));

    // About 2 GB declared for an entry of a few packed bytes, far beyond the possible ratio. A new
    // Reader follows, so that the changed archive is read afresh.
    declareSize(zipPath, "bombe.dat", 2000000000u);
    Reader reader(zipPath);
    // Opening still succeeds, so an archive like this can be listed; only unpacking or reading the
    // entry is refused.
    ASSERT_TRUE(reader.open());
    EXPECT_FALSE(archive::plausibleSize(reader.entries().last()));
    const QString expected = QStringLiteral("Das Archiv %1 wurde nicht entpackt: Der Eintrag \"bombe.dat\" gibt eine "
                                            "unglaubwürdige Größe an (2000000000 Bytes aus %2 gepackten Bytes).")
                                 .arg(zipPath)
                                 .arg(reader.entries().last().compressedSize);
    QDir(dir.path()).mkpath(QStringLiteral("ziel"));
    EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("ziel"))));
    EXPECT_EQ(reader.errorText(), expected);
    // nullen.dat stands before the refused entry and could be unpacked, yet it is absent: the
    // sizes of all entries are checked before the first one is written.
    EXPECT_TRUE(listing(dir.filePath(QStringLiteral("ziel"))).isEmpty());
    EXPECT_FALSE(reader.read(QStringLiteral("bombe.dat")));
    EXPECT_EQ(reader.errorText(), expected);
    EXPECT_FALSE(reader.extract(QStringLiteral("bombe.dat"), dir.filePath(QStringLiteral("bombe.dat"))));
    EXPECT_EQ(reader.errorText(), expected);
    EXPECT_EQ(listing(dir.path()), (QStringList{"test.zip", "ziel"}));
}

TEST(ZipReader, CancelStopsWithoutHalfWrittenFiles)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Daten"));
    writeFile(dir.filePath(QStringLiteral("Daten/gross.dat")), "vorher");
    const QString zipPath = dir.filePath(QStringLiteral("test.zip"));
    Writer writer(zipPath);
    writer.addData(QStringLiteral("a.dat"), "a");
    // By size, a.dat with its single byte hardly counts against these 2097152 bytes, so 50 percent
    // is reached in the middle of gross.dat.
    writer.addData(QStringLiteral("gross.dat"), binaryData(2 << 20));
    ASSERT_TRUE(writer.write(Writer::Mode::Create));

    Reader reader(zipPath);
    // Shared by both callbacks: progress stores the value and the cancel callback reads it.
    // Starting at 0 means that nothing is cancelled before progress has been reported.
    int lastPercent = 0;
    reader.setProgressCallback([&lastPercent](int percent) { lastPercent = percent; });
    reader.setCancelCallback([&lastPercent] { return lastPercent >= 50; });
    EXPECT_FALSE(reader.extractAll(dir.filePath(QStringLiteral("Daten"))));
    // A cancel also makes extractAll() return false; cancelled() is what tells it apart from a
    // damaged archive.
    EXPECT_TRUE(reader.cancelled());
    EXPECT_EQ(reader.errorText(), QStringLiteral("Abbruch der Operation durch den Benutzer"));
    // Files finished before the cancel stay in place. The interrupted one keeps its old content,
    // so after a cancel the folder can hold a mixture of new and old files.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/a.dat"))), "a");
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("Daten/gross.dat"))), "vorher");
    EXPECT_EQ(listing(dir.filePath(QStringLiteral("Daten"))), (QStringList{"a.dat", "gross.dat"}));
}

} // namespace
