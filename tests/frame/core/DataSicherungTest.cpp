/*
 * Checks the text about the age of the last backup, the test whether a backup path can be reached,
 * and the message shown when it cannot. The age depends on the current day, so its fixture fixes
 * the clock; the path tests work on a real temporary folder instead.
 */
#include "frame/core/DataSicherung.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class LetzteSicherung : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0))); }
    void TearDown() override { Clock::zuruecksetzen(); }
};

TEST_F(LetzteSicherung, TextFromTheStoredDate)
{
    const QString keine = QStringLiteral("Es wurde bisher noch keine Datensicherung erstellt.");
    const struct
    {
        const char* datum;
        QString text;
    } faelle[] = {
        {"10.03.2026", QStringLiteral("Die letzte Sicherung wurde heute erstellt.")},
        {"6.3.2026", QStringLiteral("Die letzte Sicherung wurde vor 4 Tagen erstellt.")},
        {"10.03.2025", QStringLiteral("Die letzte Sicherung wurde vor 365 Tagen erstellt.")},
        // a date in the future counts the days to it
        {"12.03.2026", QStringLiteral("Die letzte Sicherung wurde vor 2 Tagen erstellt.")},
        {"01.03.2026 14:30", QStringLiteral("Die letzte Sicherung wurde vor 9 Tagen erstellt.")},
        {"", keine},
        {"1.3.26", keine},
        {"1.3.2026", QStringLiteral("Die letzte Sicherung wurde vor 9 Tagen erstellt.")},
        {"10-03-2026", keine},
        {"10.032026x", keine},
        {"xx.03.2026", keine},
        {"10.03.20x6", keine},
        // impossible dates are unreadable, never a date of another month
        {"31.02.2026", keine},
        {"00.03.2026", keine},
        {"10.13.2026", keine},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LetzteSicherungText(QString::fromUtf8(f.datum)), f.text) << f.datum;
}

TEST(Sicherungspfad, OnlyAnExistingAbsoluteFolderIsReachable)
{
    QTemporaryDir ordner;
    QDir(ordner.path()).mkpath(QStringLiteral("Sicherung"));
    const QString vorhanden = ordner.filePath(QStringLiteral("Sicherung"));
    const QString fehlt = ordner.filePath(QStringLiteral("Stick/Sicherung"));
    const QString datei = ordner.filePath(QStringLiteral("datei"));
    // The temporary QFile creates the file and closes it at the end of the statement. It exists
    // under an absolute path, so only its not being a folder can make it unreachable.
    QFile(datei).open(QIODevice::WriteOnly);

    EXPECT_EQ(SicherungspfadUnerreichbar(vorhanden), std::nullopt);
    EXPECT_EQ(SicherungspfadUnerreichbar(vorhanden + QStringLiteral("/")), std::nullopt);
    // An unreachable path comes back unchanged. For the empty one that is an optional holding an
    // empty string, which still differs from nullopt.
    for (const QString& pfad : {fehlt, datei, QStringLiteral("Sicherung"), QStringLiteral("E:\\Sicherung"),
                                QStringLiteral("\\\\server\\freigabe"), QString()})
        EXPECT_EQ(SicherungspfadUnerreichbar(pfad), pfad) << pfad.toStdString();

    // A relative path never names a folder of the working folder, not even one that exists there.
    const QString vorher = QDir::currentPath();
    // From here the relative name would resolve to the folder created above, so a mere check for
    // existence would accept it.
    QDir::setCurrent(ordner.path());
    EXPECT_EQ(SicherungspfadUnerreichbar(QStringLiteral("Sicherung")), QStringLiteral("Sicherung"));
    // The working folder belongs to the whole process, and ordner is deleted at the end of the
    // test, so it must be left first.
    QDir::setCurrent(vorher);
}

TEST(Sicherungspfad, MessageText)
{
    const QString rest = QStringLiteral(
        "Auf den Pfad \r\n\r\n/media/stick\r\n\r\nkonnte nicht zugegriffen werden.\r\n\r\n"
        "Wenn es sich um einen Wechseldatenträger handelt,\r\nstellen sie bitte sicher, dass dieser eingelegt ist.\r\n"
        "Bei einem Netzwerkpfad stellen sie bitte sicher,\r\ndass das Verzeichnis verbunden ist. \r\n\r\n"
        "Sie können den Pfad unter 'Optionen'\r\nim Register 'Datensicherung & Internet' konfigurieren. ");
    EXPECT_EQ(SicherungspfadMeldungText(QStringLiteral("/media/stick"), false), rest);
    // True only puts the failure heading in front; the rest must match to the character, including
    // the blanks at the line ends.
    EXPECT_EQ(SicherungspfadMeldungText(QStringLiteral("/media/stick"), true),
              QStringLiteral("Datensicherung fehlgeschlagen\r\n\r\n") + rest);
}

} // namespace
