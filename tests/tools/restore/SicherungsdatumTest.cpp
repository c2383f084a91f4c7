#include "frame/HauptfensterTestUmgebung.h"

#include "frame/Frm_Optionen.h"
#include "frame/Frm_Startseite.h"
#include "platform/ini/IniFile.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <QDir>
#include <QPlainTextEdit>

namespace {

// A program folder whose backups go to a folder of their own and are due every 7 days; no backup was made yet.
class SicherungsdatumTest : public HauptfensterTest
{
protected:
    QTemporaryDir ablage;

    void vorbereiten() override
    {
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[AbgabeMaengelstatistik]\r\n2025=Y\r\n[Datensicherung]\r\nPfad="
                                                             + ablage.path().toUtf8() + "\r\nTage=7\r\n");
    }

    TFo_Optionen* optionen() const { return qobject_cast<TFo_Optionen*>(fenster->AktuelleMaske.data()); }

    void optionenOeffnen()
    {
        klicken("But_Optionen");
        ASSERT_NE(optionen(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !optionen()->ApplicationEvents1->isActive(); }, 30000));
    }

    QString startseite() const
    {
        TFo_Startseite* seite = fenster->Startseite;
        EXPECT_TRUE(QTest::qWaitFor([seite] { return seite->Tag() > WiedervorlageLetzterSchritt; }, 30000));
        return seite->Memo->toPlainText();
    }

    // The main program ends (starten() starts it again).
    void beenden()
    {
        fenster.reset();
        DM = nullptr;
        dm.reset();
        Einstellungen() = GemeinsameEinstellungen();
    }
};

// A backup made with "Sichern" and brought back by the restore: the start page and the options screen know the
// day of that backup, as they did right after it.
TEST_F(SicherungsdatumTest, AfterRestoringABackupTheProgramKnowsWhenItWasMade)
{
    optionenOeffnen();
    presenter.onDialog([](QDialog& d) { d.accept(); }); // "Datensicherung erfolgreich." on the program's disk
    klicken("But_Sichern");
    ASSERT_EQ(presenter.dialogs(), QStringList{QStringLiteral("QorREMessageBox")});
    const QStringList archive = QDir(ablage.path()).entryList({QStringLiteral("Tarvex_*.zip")}, QDir::Files);
    ASSERT_EQ(archive.size(), 1);

    // Later the settings change (the backup folder moves) and the data go wrong: the user restores the backup.
    Clock::setzeFest(QDateTime(QDate(2026, 3, 20), QTime(8, 0)));
    ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).writeString(u"Datensicherung", u"Pfad", QStringLiteral("/anderswo"));
    beenden();
    Ruecksicherung ruecksicherung(programm.path());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(QDir(ablage.path()).filePath(archive.first()))) << ruecksicherung.Fehlertext().toStdString();
    ASSERT_EQ(ruecksicherung.Ausfuehren(), Ruecksicherung::Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();
    EXPECT_EQ(ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).readString(u"Datensicherung", u"Pfad"),
              ablage.path())
        << "the settings of the backup are back";

    starten();
    const QString liste = startseite();
    EXPECT_TRUE(liste.contains(QStringLiteral("Ihre letzte Datensicherung wurde am 10.03.2026 erstellt.")))
        << liste.toStdString();
    EXPECT_FALSE(liste.contains(QStringLiteral("Sie haben noch keine Datensicherung durchgeführt.")));
    optionenOeffnen();
    EXPECT_EQ(optionen()->Label9->text(), QStringLiteral("Die letzte Sicherung wurde vor 10 Tagen erstellt."));
}

} // namespace
