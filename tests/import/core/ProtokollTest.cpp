/*
 * Runs im::TDM on an import folder with a fixed clock and checks the log it writes and what
 * becomes of it afterwards. The second constructor argument turns the log on, Protokollieren adds
 * entries, and the end of the object hands the finished file to the presenter for display. The
 * tests therefore keep TDM in an inner block and look at file and presenter after it. Answers to
 * message boxes are given to the presenter before TDM is built.
 */
#include "ImportUmgebung.h"

#include <QFileInfo>

#include <vector>

namespace {

const QByteArray kStriche(200, '-');

class ProtokollTest : public ImportUmgebung
{
protected:
    void SetUp() override
    {
        ImportUmgebung::SetUp();
        Clock::setzeFest(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    }

    QString log() const { return ordner.dir.filePath(QStringLiteral("TarvexIm.Log")); }

    ImportOrdner ordner;
    ui::TestPresenter presenter; // takes the place of the desktop's viewer
};

TEST_F(ProtokollTest, WritesEntriesInTheLogsLayout)
{
    struct Fall
    {
        const char* name;
        std::optional<QByteArray> vorher; // the file before the start; none: missing
        QByteArray anfang;                // what the start leaves before the entries
    };
    // A missing and an empty file both get the title line. One with text keeps it and gets an
    // empty line before the dashes, which sets the new start off from the old entries.
    const std::vector<Fall> faelle = {
        {"new file", std::nullopt, "Tarvex-Import Protokolldatei\r\n" + kStriche},
        {"empty file", QByteArray(), "Tarvex-Import Protokolldatei\r\n" + kStriche},
        {"file with text", QByteArray("alt\r\n"), "alt\r\n\r\n" + kStriche},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(log());
        if (f.vorher)
            ordner.dir.writeFile(QStringLiteral("TarvexIm.Log"), *f.vorher);
        {
            im::TDM dm(ordner.path(), true);
            // With true an entry starts a new line with time and tab; with false the text is
            // joined to what is there. So Start follows the dashes directly and ok ends up behind
            // "a.xml lesen".
            dm.Protokollieren(QStringLiteral(" Start"), false);
            dm.Protokollieren(QStringLiteral("Datei a.xml lesen"), true);
            dm.Protokollieren(QStringLiteral(" ok"), false);
            // The clock moves while TDM lives, which shows that the time is taken at the entry and
            // not once at the start.
            Clock::setzeFest(QDateTime(QDate(2026, 12, 24), QTime(9, 5, 0)));
            dm.Protokollieren(QString::fromUtf8("Größe 5 € – Łódź"), true);
            Clock::setzeFest(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        }
        // The log is in Windows-1252: € becomes 80 and the dash 96, while Ł and ź do not exist
        // there and turn into question marks. The literal is split after \xdf and \xf3 because the
        // following e and d would otherwise be read as further hex digits.
        EXPECT_EQ(ordner.lesen(QStringLiteral("TarvexIm.Log")),
                  f.anfang + " Start\r\n05.03.2026 14:07:09\tDatei a.xml lesen ok"
                             "\r\n24.12.2026 09:05:00\tGr\xf6\xdf" "e 5 \x80 \x96 ?\xf3" "d?");
    }
    EXPECT_EQ(presenter.openedFiles(), QStringList(faelle.size(), QFileInfo(log()).absoluteFilePath()));
}

// Where nothing can show the log when the program ends, the user learns where it is.
TEST_F(ProtokollTest, ALogNothingCanShowIsNamedAtTheEnd)
{
    const QString grund = QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt.");
    presenter.refuseOpening(grund);
    presenter.answer(ui::Button::Ok);
    {
        im::TDM dm(ordner.path(), true);
        dm.Protokollieren(QStringLiteral("Datei a.xml lesen"), true);
    }
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Die Datei wurde unter\r\n%1\r\ngespeichert, kann aber nicht geöffnet werden.\r\n\r\n%2")
                  .arg(QFileInfo(log()).absoluteFilePath(), grund));
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("Tarvex - Importmodul"));
}

TEST_F(ProtokollTest, NothingWithoutTheSwitch)
{
    {
        im::TDM dm(ordner.path());
        dm.Protokollieren(QStringLiteral("Datei a.xml lesen"), true);
    }
    EXPECT_FALSE(QFileInfo::exists(log()));
    EXPECT_TRUE(presenter.openedFiles().isEmpty());
}

TEST_F(ProtokollTest, ALogThatCannotBeOpenedLeavesTheStartChecksRunning)
{
    // A folder with the log's name makes opening it as a file fail, and the dropped table makes
    // the database check fail too. Each failure shows its own message, hence two answers.
    QDir(ordner.path()).mkdir(QStringLiteral("TarvexIm.Log"));
    ordner.daten("DROP TABLE LOGIM");
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    {
        im::TDM dm(ordner.path(), true);
        dm.Protokollieren(QStringLiteral("Datei a.xml lesen"), true);
        EXPECT_FALSE(dm.AUDaten.Connected());
    }
    ASSERT_EQ(presenter.messages().size(), 2);
    EXPECT_TRUE(presenter.messages()[0].text.startsWith(QStringLiteral("Die Protokolldatei ")));
    EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Error);
    EXPECT_TRUE(presenter.messages()[1].text.startsWith(QStringLiteral("Die Datenbanken von Tarvex wurden nicht gefunden.")));
    EXPECT_TRUE(presenter.openedFiles().isEmpty());
}

} // namespace
