/*
 * Pins down how an INI file is looked up, decoded and rewritten, down to the single byte. Most
 * tests put exact bytes at one path in a fresh temporary folder, let an IniFile work on that path,
 * and compare the returned value or the raw file afterwards. The file carries the state, not the
 * object: several IniFile objects share one path, and each read is expected to see what is on disk
 * at that moment. The last test lets two helper processes write into the same file at once and
 * then looks for lost keys.
 */
#include "platform/ini/IniFile.h"

#include "support/Sonderdateien.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A u8 literal consists of char8_t in C++20, which QByteArray does not take as text; the cast
// keeps the bytes as they are. The copy ends at the first null byte.
QByteArray utf8(const char8_t* text)
{
    return QByteArray(reinterpret_cast<const char*>(text));
}

class IniFileTest : public ::testing::Test
{
protected:
    // Only names the file. It does not exist until a test calls put or writes through an IniFile,
    // and each test has its own folder.
    QString path() const { return m_dir.filePath(QStringLiteral("tarvex.Ini")); }

    // Replaces the whole content. The file is closed on return, so the bytes are on disk before an
    // IniFile looks at them.
    void put(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A file that is missing or cannot be opened also gives an empty array, so an empty result
    // alone does not prove that the file is there.
    QByteArray contents() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    mode_t mode() const
    {
        struct stat st {};
        ::stat(QFile::encodeName(path()).constData(), &st);
        // Cuts off the file type bits, so that the result can be compared with a plain mode such
        // as 0640.
        return st.st_mode & 07777;
    }

    QTemporaryDir m_dir;
};

struct ReadCase
{
    const char* name;
    // Raw bytes rather than a QString, because the encoding is part of what the rows test.
    QByteArray file;
    const char16_t* section;
    const char16_t* key;
    QString expected; // "<default>" when the default must come back
};

TEST_F(IniFileTest, ReadsLikeTheSystemIniFunctions)
{
    // No row stores this text, so getting it back means that the key was not found.
    const QString fallback = QStringLiteral("<default>");
    // The literal "Pr\xFC" is split before the "f", as a hex escape would swallow that letter as a
    // further digit. The bytes E4 80 are not valid UTF-8, so they are read as Windows-1252 and
    // give "ä€". Of the value ""z"" one pair of quotes goes and "z" with its own quotes remains.
    const ReadCase cases[] = {
        {"names ignore case", "[Datensicherung]\r\nPfad=/srv/sich\r\n", u"DATENSICHERUNG", u"pfad", "/srv/sich"},
        {"umlaut in UTF-8", utf8(u8"[Prüfplaketten]\nVerwalten=N\n"), u"PRÜFPLAKETTEN", u"verwalten", "N"},
        {"umlaut in Windows-1252", "[Pr\xFC" "fplaketten]\r\nVerwalten=N\r\n", u"prüfplaketten", u"VERWALTEN", "N"},
        {"invalid UTF-8 read as Windows-1252", "[A]\r\nk=\xE4\x80\r\n", u"A", u"k", QStringLiteral("ä€")},
        {"UTF-8 with byte-order mark", utf8(u8"\uFEFF[A]\nk=ä\n"), u"A", u"k", QStringLiteral("ä")},
        {"first key wins", "[A]\nk=1\nK=2\n", u"A", u"k", "1"},
        {"first section wins", "[A]\nk=1\n[a]\nk=2\nm=3\n", u"A", u"k", "1"},
        {"later duplicate section unseen", "[A]\nk=1\n[a]\nm=3\n", u"A", u"m", fallback},
        {"blanks trimmed", "[A]\n  k  =   wert mit blank   \n", u"A", u"k", "wert mit blank"},
        {"double quotes removed", "[A]\nk=  \"  x \"  \n", u"A", u"k", "  x "},
        {"single quotes removed", "[A]\nk='y'\n", u"A", u"k", "y"},
        {"only one pair removed", "[A]\nk=\"\"z\"\"\n", u"A", u"k", "\"z\""},
        {"unmatched quote kept", "[A]\nk=\"y'\n", u"A", u"k", "\"y'"},
        {"comment is no key", "[A]\n;k=1\n", u"A", u"k", fallback},
        {"key before any section unseen", "k=1\n[A]\n", u"A", u"k", fallback},
        {"odd section name", "[++Layouter%%++!!]\r\naktiv=1\r\n", u"++layouter%%++!!", u"Aktiv", "1"},
        {"CR line ends", "[A]\rk=1\r", u"A", u"k", "1"},
        {"missing key", "[A]\nk=1\n", u"A", u"x", fallback},
        {"empty file", "", u"A", u"k", fallback},
    };
    for (const ReadCase& c : cases) {
        put(c.file);
        EXPECT_EQ(ini::IniFile(path()).readString(c.section, c.key, fallback), c.expected) << c.name;
    }
}

TEST_F(IniFileTest, EmptyValueIsNullNotTheDefault)
{
    put("[A]\nk=\n");
    const QString value = ini::IniFile(path()).readString(u"A", u"k", QStringLiteral("d"));
    // A comparison with "" would also accept an empty string that is not null, so the null state
    // is asked for itself.
    EXPECT_TRUE(value.isNull());
}

TEST_F(IniFileTest, IntegerFallsBackToDefaultOnNonNumericText)
{
    // Blanks and one pair of quotes go before the conversion, and then the whole text has to be a
    // number: "12abc" gives 99, not 12. 99999999999 exceeds the int range and gives 99 too. An
    // empty value also falls back here, although readString does not use its default for it.
    const struct
    {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12}, {" -5 ", -5}, {"+7", 7}, {"\"42\"", 42}, {"abc", 99}, {"12abc", 99},
        {"", 99}, {"1.5", 99}, {"99999999999", 99},
    };
    for (const auto& c : cases) {
        put(QByteArray("[A]\nk=") + c.value + "\n");
        EXPECT_EQ(ini::IniFile(path()).readInteger(u"A", u"k", 99), c.expected) << c.value;
    }
    EXPECT_EQ(ini::IniFile(path()).readInteger(u"A", u"fehlt", -3), -3);
}

TEST_F(IniFileTest, ListsSectionsAndKeysOnceInFileOrder)
{
    // [eins] repeats [Eins] and B repeats b, so neither is listed a second time. The empty section
    // Zwei still counts.
    put("; Kopf\n[Eins]\nb=1\na=2\nB=3\n[Zwei]\n[eins]\nc=4\n");
    const ini::IniFile ini(path());
    EXPECT_EQ(ini.readSections(), QStringList({"Eins", "Zwei"}));
    EXPECT_EQ(ini.readSection(u"EINS"), QStringList({"b", "a"}));
    EXPECT_TRUE(ini.readSection(u"Drei").isEmpty());
    EXPECT_TRUE(ini.sectionExists(u"zwei"));
    EXPECT_FALSE(ini.sectionExists(u"Drei"));
    EXPECT_TRUE(ini.valueExists(u"eins", u"A"));
    // c stands only in the second [eins], and the lookup ends at the first section of that name.
    EXPECT_FALSE(ini.valueExists(u"Eins", u"c"));
    EXPECT_FALSE(ini.valueExists(u"Zwei", u"b"));
}

struct WriteCase
{
    const char* name;
    // A null array means that there is no file at all, while an empty but non-null one would stand
    // for an empty file.
    QByteArray before;
    std::function<void(ini::IniFile&)> change;
    QByteArray after;
};

TEST_F(IniFileTest, WritesKeepEverythingTheyDoNotChange)
{
    // Returns the change to be run later. The inner lambda captures by copy because s, k and v are
    // gone by the time the row runs; the pointers stay valid as they point to literals.
    const auto write = [](const char16_t* s, const char16_t* k, QString v) {
        return [=](ini::IniFile& ini) { ini.writeString(s, k, v); };
    };
    // A line is rewritten only when its value changes: 'k = "1"' stays untouched when 1 is
    // written, while "KEY = 1" becomes "KEY=2" without the blanks. New lines take the line end of
    // the file, and a new file gets CR LF. Erasing a section also takes the comment lines in it,
    // here "; zu A". Text that Windows-1252 cannot hold, such as "Łódź", recodes the whole file,
    // so the old byte E4 becomes the two UTF-8 bytes of ä.
    const WriteCase cases[] = {
        {"value replaced in place", "; Kopf\r\n[A]\r\nk=1\r\n; Notiz\r\nx = 2\r\nkaputt\r\n\r\n[B]\r\n",
         write(u"a", u"K", "5"), "; Kopf\r\n[A]\r\nk=5\r\n; Notiz\r\nx = 2\r\nkaputt\r\n\r\n[B]\r\n"},
        {"stored key spelling kept", "[a]\nKEY = 1\n", write(u"A", u"key", "2"), "[a]\nKEY=2\n"},
        {"same value leaves the line alone", "[A]\nk = \"1\"\n", write(u"A", u"k", "1"), "[A]\nk = \"1\"\n"},
        {"missing key after the section's last key", "[A]\r\nk=1\r\n\r\n[B]\r\nm=2\r\n",
         write(u"A", u"n", "3"), "[A]\r\nk=1\r\nn=3\r\n\r\n[B]\r\nm=2\r\n"},
        {"missing key in an empty section", "[A]\n[B]\n", write(u"A", u"n", "3"), "[A]\nn=3\n[B]\n"},
        {"missing key goes to the first of two sections", "[A]\nk=1\n[A]\nm=2\n", write(u"A", u"n", "3"),
         "[A]\nk=1\nn=3\n[A]\nm=2\n"},
        {"missing section appended with LF", "[A]\nk=1\n", write(u"B", u"m", "2"), "[A]\nk=1\n[B]\nm=2\n"},
        {"last line without line end", "[A]\r\nk=1", write(u"A", u"n", "2"), "[A]\r\nk=1\r\nn=2\r\n"},
        {"new file in Windows form", QByteArray(), write(u"A", u"k", "1"), "[A]\r\nk=1\r\n"},
        {"value with outer blanks quoted", "[A]\n", write(u"A", u"k", " x "), "[A]\nk=\" x \"\n"},
        {"quoted value quoted again", "[A]\n", write(u"A", u"k", "'x'"), "[A]\nk=\"'x'\"\n"},
        {"empty value", "[A]\nk=1\n", write(u"A", u"k", QString()), "[A]\nk=\n"},
        {"odd section name", "[++Layouter%%++!!]\r\naktiv=0\r\n", write(u"++Layouter%%++!!", u"aktiv", "1"),
         "[++Layouter%%++!!]\r\naktiv=1\r\n"},
        {"Windows-1252 stays Windows-1252", "[Pr\xFC" "fplaketten]\r\nVerwalten=J\r\n",
         write(u"Prüfplaketten", u"Verwalten", QStringLiteral("Nö")), "[Pr\xFC" "fplaketten]\r\nVerwalten=N\xF6\r\n"},
        {"UTF-8 stays UTF-8", utf8(u8"[Prüfplaketten]\nVerwalten=J\n"),
         write(u"Prüfplaketten", u"Verwalten", QStringLiteral("Nö")), utf8(u8"[Prüfplaketten]\nVerwalten=Nö\n")},
        {"byte-order mark kept", utf8(u8"\uFEFF[A]\nk=ä\n"), write(u"A", u"k", QStringLiteral("ü")),
         utf8(u8"\uFEFF[A]\nk=ü\n")},
        {"ASCII file takes Windows-1252", "[A]\r\n", write(u"Prüfplaketten", u"Verwalten", "J"),
         "[A]\r\n[Pr\xFC" "fplaketten]\r\nVerwalten=J\r\n"},
        {"character outside Windows-1252 turns the file to UTF-8", "[A]\r\nk=\xE4\r\n",
         write(u"A", u"m", QStringLiteral("Łódź")), utf8(u8"[A]\r\nk=ä\r\nm=Łódź\r\n")},
        {"integer", "[A]\n", [](ini::IniFile& ini) { ini.writeInteger(u"A", u"k", -17); }, "[A]\nk=-17\n"},
        {"erase every occurrence of a section", "[A]\nk=1\n; zu A\n[B]\nm=2\n[a]\nz=3\n",
         [](ini::IniFile& ini) { ini.eraseSection(u"a"); }, "[B]\nm=2\n"},
        {"delete every occurrence of a key", "[A]\nk=1\nK=2\nm=3\n[B]\nk=4\n",
         [](ini::IniFile& ini) { ini.deleteKey(u"A", u"k"); }, "[A]\nm=3\n[B]\nk=4\n"},
    };
    for (const WriteCase& c : cases) {
        // Clears the result of the row before, which would otherwise be the starting content of a
        // row without a file.
        QFile::remove(path());
        if (!c.before.isNull())
            put(c.before);
        ini::IniFile ini(path());
        c.change(ini);
        EXPECT_EQ(contents(), c.after) << c.name;
    }
}

TEST_F(IniFileTest, WrittenValuesReadBackUnchanged)
{
    ini::IniFile ini(path());
    // Values that a careless writer would change: outer blanks and quotes would be stripped on
    // reading, and "a=b;c" holds a separator and a comment sign.
    for (const QString& value : {QStringLiteral(" x "), QStringLiteral("\"q\""), QStringLiteral("'"),
                                 QStringLiteral("a=b;c"), QStringLiteral("Łódź")}) {
        ini.writeString(u"A", u"k", value);
        // Reads through a new object, so that the value has to come from the file.
        EXPECT_EQ(ini::IniFile(path()).readString(u"A", u"k"), value);
    }
}

// Several values in one change: in their order, or none of them when one cannot be written.
TEST_F(IniFileTest, WritesSeveralValuesAllOrNone)
{
    put("; Kopf\r\n[B]\r\nm=1\r\n");
    ini::IniFile ini(path());
    // B exists, so m is replaced in place and o follows it. A is missing and is appended at the
    // end, with k before n as in the call.
    ini.writeValues({{"A", "k", "1"}, {"B", "m", "2"}, {"A", "n", "3"}, {"B", "o", "4"}});
    EXPECT_EQ(contents(), "; Kopf\r\n[B]\r\nm=2\r\no=4\r\n[A]\r\nk=1\r\nn=3\r\n");

    // k=5 could be written on its own, but the line break in the value of p fails the whole call,
    // so k has to stay 1 as well.
    EXPECT_THROW(ini.writeValues({{"A", "k", "5"}, {"A", "p", "x\r\ny=1"}}), ini::IniError);
    EXPECT_EQ(contents(), "; Kopf\r\n[B]\r\nm=2\r\no=4\r\n[A]\r\nk=1\r\nn=3\r\n");
    EXPECT_EQ(ini.readString(u"A", u"k"), "1") << "the object forgets the half-done change";
}

TEST_F(IniFileTest, RefusesWhatCannotBeALineAndNeverNamesTheValue)
{
    put("[A]\nk=1\n");
    ini::IniFile ini(path());
    // Each row would read back as something else: a line break starts a new line, "=" ends the key
    // early, ";" makes a comment, a leading blank is trimmed and "]" closes the section name.
    const std::function<void()> refused[] = {
        [&] { ini.writeString(u"A", u"passwordCrypt", QStringLiteral("0A1B\r\n[B]\r\nx=1")); },
        [&] { ini.writeString(u"A", u"k=x", QStringLiteral("v")); },
        [&] { ini.writeString(u"A", u";k", QStringLiteral("v")); },
        [&] { ini.writeString(u"A", u" k", QStringLiteral("v")); },
        [&] { ini.writeString(u"A", u"", QStringLiteral("v")); },
        [&] { ini.writeString(u"A]", u"k", QStringLiteral("v")); },
        [&] { ini.writeString(u"A\nB", u"k", QStringLiteral("v")); },
    };
    for (const auto& write : refused) {
        try {
            write();
            // Reached only when the write came back without an error.
            ADD_FAILURE() << "accepted";
        } catch (const ini::IniError& e) {
            // 0A1B occurs only in the first row's value, so this check has its effect there.
            EXPECT_FALSE(e.message().contains(QStringLiteral("0A1B")));
        }
    }
    EXPECT_EQ(contents(), "[A]\nk=1\n");
}

TEST_F(IniFileTest, KeepsTheFileModeAndRefusesAReadOnlyFile)
{
    put("[A]\nk=1\n");
    ::chmod(QFile::encodeName(path()).constData(), 0640);
    ini::IniFile ini(path());
    ini.writeString(u"A", u"k", QStringLiteral("2"));
    // Holds for a write that replaces the file by a new one too: the new file must take over the
    // old mode.
    EXPECT_EQ(mode(), 0640u);

    ::chmod(QFile::encodeName(path()).constData(), 0444);
    // Replacing a file needs write permission only on its folder, so the file's own mode has to be
    // respected explicitly. Unlike the next test this one does not skip root, so the refusal is
    // expected there as well.
    EXPECT_THROW(ini.writeString(u"A", u"k", QStringLiteral("3")), ini::IniError);
    EXPECT_EQ(contents(), "[A]\nk=2\n");
    EXPECT_EQ(ini.readString(u"A", u"k"), "2");
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten)
{
    // Mode 0200 does not keep root from reading, so the case cannot be set up for that user.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    put("[A]\nk=1\n");
    ::chmod(QFile::encodeName(path()).constData(), 0200);
    ini::IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("d")), "d");
    // The mode would allow writing, but the existing lines are unknown and would be lost, so the
    // write has to fail.
    EXPECT_THROW(ini.writeString(u"A", u"m", QStringLiteral("2")), ini::IniError);
    ::chmod(QFile::encodeName(path()).constData(), 0600);
    // Works only because the mode was set back first; contents would otherwise return an empty
    // array.
    EXPECT_EQ(contents(), "[A]\nk=1\n");
}

// A settings file that is a pipe, a link to an endless device or far too large reads as empty at once, tells
// why it cannot be read, and a write says so and leaves it as it is. A file that is missing or can be read
// has no such reason.
TEST_F(IniFileTest, SpecialFilesReadAsEmptyAtOnceAndAreNeverReplaced)
{
    for (const sonderdatei::Art art : sonderdatei::alle) {
        SCOPED_TRACE(sonderdatei::name(art));
        sonderdatei::anlegen(path(), art);
        // Riesig is the one kind that is a regular file, so it is refused for its size and the
        // others for their type.
        const QString grund = art == sonderdatei::Art::Riesig ? QStringLiteral("Sie ist größer als 1.048.576 Bytes.")
                                                              : QStringLiteral("Sie ist keine gewöhnliche Datei.");
        EXPECT_BEGRENZT([&] {
            ini::IniFile ini(path());
            // Stays empty when writeString does not throw, and then the comparison with the
            // expected message fails.
            QString meldung;
            try {
                ini.writeString(u"A", u"k", QStringLiteral("1"));
            } catch (const ini::IniError& e) {
                meldung = e.message();
            }
            return ini.readString(u"A", u"k", QStringLiteral("d")) == QStringLiteral("d") && ini.readSections().isEmpty()
                   && ini.readFailure() == grund
                   && meldung == QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: %2").arg(path(), grund);
        }());
        const QFileInfo danach(path());
        // Replacing the file would turn the link into a regular file. isFile follows links, so for
        // Endlos it reports on the device behind the link.
        EXPECT_EQ(danach.isSymLink(), art == sonderdatei::Art::Endlos);
        EXPECT_EQ(danach.isFile(), art == sonderdatei::Art::Riesig);
    }
    QFile::remove(path());
    ini::IniFile ini(path());
    // A missing file reads as empty as well, but that is no failure and gives no reason.
    EXPECT_EQ(ini.readFailure(), std::nullopt);
    put("[A]\nk=1\n");
    EXPECT_EQ(ini.readFailure(), std::nullopt);
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFails)
{
    // The folder is not created on the way; the write reports an error instead.
    ini::IniFile ini(m_dir.filePath(QStringLiteral("fehlt/tarvex.Ini")));
    EXPECT_THROW(ini.writeString(u"A", u"k", QStringLiteral("1")), ini::IniError);
}

TEST_F(IniFileTest, ReadingAndDeletingNeverCreateTheFile)
{
    ini::IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("d")), "d");
    // Deleting from a missing file does nothing: it neither throws nor leaves an empty file
    // behind.
    ini.deleteKey(u"A", u"k");
    ini.eraseSection(u"A");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    put("[A]\nk=1\n");
    const ini::IniFile reader(path());
    EXPECT_EQ(reader.readString(u"A", u"k"), "1");
    // Writes through a second object, so that reader can learn of the change only from the file.
    ini::IniFile(path()).writeString(u"A", u"k", QStringLiteral("2"));
    EXPECT_EQ(reader.readString(u"A", u"k"), "2");
    QFile::remove(path());
    EXPECT_FALSE(reader.sectionExists(u"A"));
}

TEST_F(IniFileTest, TwoProcessesWritingAtOnceLoseNothing)
{
    put("[A]\r\nvorher=1\r\n");
    const int anzahl = 150;
    QProcess schreiber[2];
    const QString praefix[2] = {QStringLiteral("eins"), QStringLiteral("zwei")};
    for (int i = 0; i < 2; ++i) {
        // The helper gets the file, the section, its own key prefix and the number of keys, so the
        // two never write the same key.
        schreiber[i].start(QStringLiteral(INI_SCHREIBER),
                           {path(), QStringLiteral("A"), praefix[i], QString::number(anzahl)});
        ASSERT_TRUE(schreiber[i].waitForStarted());
    }
    // Sent only after both processes have started, so that their writes can overlap.
    for (auto& p : schreiber)
        p.write("los\n");
    for (auto& p : schreiber)
        ASSERT_TRUE(p.waitForBytesWritten());
    for (auto& p : schreiber) {
        // Allows each process up to 60 seconds, so a deadlock between the two ends as a failure
        // instead of hanging the test.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    const ini::IniFile ini(path());
    const QStringList keys = ini.readSection(u"A");
    // 2 * 150 + 1 = 301: the keys of both processes and the earlier key vorher. An update made on
    // an outdated copy of the file would drop keys of the other process and lower the count.
    ASSERT_EQ(keys.size(), 2 * anzahl + 1);
    for (int i = 0; i < anzahl; ++i) {
        // Key eins7 has to hold 7. The default -1 cannot be mistaken for a value, as i starts at
        // 0.
        for (const QString& p : praefix)
            EXPECT_EQ(ini.readInteger(u"A", p + QString::number(i), -1), i) << p.toStdString() << i;
    }
    EXPECT_EQ(ini.readString(u"A", u"vorher"), "1");
}

} // namespace
