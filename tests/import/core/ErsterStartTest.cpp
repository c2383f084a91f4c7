// The questions of a first start of the import tool.
#include "import/core/ErsterStart.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace {

// The dialogs answer from a script; the sequence writes the answers into tarvexim.Ini of a program folder,
// which the screen reads again as it does.
struct Ablauf
{
    TempProgramDir programm;
    // Holds the result of the last load, overlaid with the kept answers. The sequence gets its
    // settings from here through the einstellungen callback, so a change reaches it once
    // optionenLaden has run.
    im::ImportEinstellungen geladen;
    // Answers the sequence hands back for this run. Every later load passes them in beside the
    // file; the list stays empty when the file took the answers.
    QList<ini::IniFile::Value> behalten;
    QStringList gezeigt;
    // In these scripted answers an empty optional stands for a cancelled dialog. The two flags are
    // the folder source and the network source, in that order.
    std::optional<im::Importquellen> quellen = im::Importquellen{true, false};
    std::optional<QString> verzeichnis = QStringLiteral("/srv/import");
    std::optional<bool> uebergabe = false;
    // The outer optional says whether the dialog was confirmed, the inner one whether a date was
    // entered. This default is a confirmed dialog with an empty date, which is not a cancellation.
    std::optional<std::optional<QDate>> asaDatum = std::optional<QDate>();
    // Receiver calls and the import in the order they happen, kept apart from the dialogs in
    // gezeigt so that both orders can be compared exactly.
    QStringList schritte;

    QString ini() const { return programm.filePath(QStringLiteral("tarvexim.Ini")); }
    // Reads the file without the kept answers, so it shows what really reached the disk, unlike
    // geladen.
    im::ImportEinstellungen gespeichert() const { return im::ImportEinstellungenLesen(ini::IniFile(ini())); }

    // Can run several times on one object as successive starts in the same folder. The lists
    // gezeigt and schritte are not emptied here, so a test that compares a second run clears them
    // first.
    void laufen()
    {
        const auto laden = [this] { geladen = im::ImportEinstellungenLesen(ini::IniFile(ini()), behalten); };
        // The load has to come before the sequence, which otherwise would decide on default
        // settings, or on those of the previous run.
        laden();
        im::ErsterStartUmgebung u;
        u.ini = ini();
        u.einstellungen = [this] { return geladen; };
        u.optionenLaden = laden;
        u.antwortenBehalten = [this](const QList<ini::IniFile::Value>& werte) { behalten = werte; };
        u.ersterStart = [this] {
            gezeigt << QStringLiteral("ErsterStart");
            return quellen;
        };
        u.fehlendesVerzeichnis = [this] {
            gezeigt << QStringLiteral("FehlendesVerzeichnis");
            return verzeichnis;
        };
        u.asaDatum = [this] {
            gezeigt << QStringLiteral("AsaDatum");
            return asaDatum;
        };
        u.automatischeUebergabe = [this] {
            gezeigt << QStringLiteral("Automatische_Uebergabe");
            return uebergabe;
        };
        u.installationAbgeschlossen = [this] { gezeigt << QStringLiteral("InstallationAbgeschlossen"); };
        u.empfaengerStoppen = [this] { schritte << QStringLiteral("stop"); };
        u.empfaengerStarten = [this] { schritte << QStringLiteral("start"); };
        u.empfaengerAbDatum = [this](const QDate& d) { schritte << d.toString(Qt::ISODate); };
        u.importieren = [this] { schritte << QStringLiteral("import"); };
        im::ErsterStartAblauf(u);
    }
};

TEST(ErsterStart, NewInstallationWithTheFolderSource)
{
    Ablauf a;
    a.uebergabe = true;
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("ErsterStart"), QStringLiteral("FehlendesVerzeichnis"),
                                      QStringLiteral("Automatische_Uebergabe"), QStringLiteral("InstallationAbgeschlossen")}));
    EXPECT_EQ(a.schritte, QStringList{QStringLiteral("import")}) << "the receiver is neither stopped nor started";
    const im::ImportEinstellungen e = a.gespeichert();
    EXPECT_EQ(e.UseDirImport, QStringLiteral("Y"));
    EXPECT_EQ(e.UseASA, QStringLiteral("N"));
    EXPECT_EQ(e.Dir, QStringLiteral("/srv/import"));
    EXPECT_TRUE(e.CompleteToTarvex);
    EXPECT_TRUE(a.behalten.isEmpty());

    // The next start asks nothing.
    a.gezeigt.clear();
    // The scripted dialogs would still answer, so an empty list shows that the values in the file
    // alone keep the questions away.
    a.laufen();
    EXPECT_TRUE(a.gezeigt.isEmpty());
}

TEST(ErsterStart, CancellingSkipsTheClosingQuestions)
{
    Ablauf a;
    a.verzeichnis.reset();
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("ErsterStart"), QStringLiteral("FehlendesVerzeichnis")}));
    EXPECT_TRUE(a.gespeichert().Dir.isEmpty());

    // Cancelling the very first question still leads to the import, but no settings file is
    // created.
    Ablauf ohne;
    ohne.quellen.reset();
    ohne.laufen();
    EXPECT_EQ(ohne.gezeigt, QStringList{QStringLiteral("ErsterStart")});
    EXPECT_EQ(ohne.schritte, QStringList{QStringLiteral("import")});
    EXPECT_FALSE(QFile::exists(ohne.ini())) << "nothing written";
}

TEST(ErsterStart, NetworkSourceAsksForTheDateAndRestartsTheReceiver)
{
    Ablauf a;
    // Both source switches are present, so the question for the sources is skipped; UseASA=Y
    // without a LastDate brings up the question for the date.
    a.programm.writeFile(QStringLiteral("tarvexim.Ini"), "[DirImport]\r\nUseDirImport=N\r\n[ASA]\r\nUseASA=Y\r\n");
    a.asaDatum = std::optional<QDate>(QDate(2008, 3, 15));
    // Cancelling the hand-over question drops the closing message, yet the date is still written
    // and the import still runs.
    a.uebergabe.reset();
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("AsaDatum"), QStringLiteral("Automatische_Uebergabe")}));
    // The date must reach the receiver between stop and start. It appears here in ISO form because
    // the callback formats it so, while the file holds 15.03.2008.
    EXPECT_EQ(a.schritte, (QStringList{QStringLiteral("stop"), QStringLiteral("2008-03-15"), QStringLiteral("start"),
                                       QStringLiteral("import")}));
    EXPECT_EQ(a.gespeichert().LastDate, QStringLiteral("15.03.2008"));

    // An empty date is confirmed without changing the receiver's mode, and written empty.
    Ablauf leer;
    leer.programm.writeFile(QStringLiteral("tarvexim.Ini"), "[DirImport]\r\nUseDirImport=N\r\n[ASA]\r\nUseASA=Y\r\n");
    leer.laufen();
    EXPECT_EQ(leer.schritte, (QStringList{QStringLiteral("stop"), QStringLiteral("start"), QStringLiteral("import")}));
    // The default answer for the hand-over is false, which is an answer and not a cancellation, so
    // the closing message appears.
    EXPECT_EQ(leer.gezeigt.last(), QStringLiteral("InstallationAbgeschlossen"));
    // An existing but empty entry differs from a missing one, so the test asks for the entry
    // itself and not for its text.
    EXPECT_TRUE(ini::IniFile(leer.ini()).valueExists(u"ASA", u"LastDate"));
}

// A settings file that cannot be written: every answer is used for this run, the user is told once, the
// sequence goes on to the import, and the file stays as it was.
TEST(ErsterStart, AnswersAFileCannotTakeServeThisRunWithOneNote)
{
    Ablauf a;
    a.programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=0\r\n");
    QFile::setPermissions(a.ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Both sources are chosen so that the folder question and the date question both come up in
    // one run.
    a.quellen = im::Importquellen{true, true};
    a.asaDatum = std::optional<QDate>(QDate(2026, 1, 2));
    a.uebergabe = true;
    // The presenter is not handed to the sequence, so it has to exist, with its answer ready,
    // before laufen is called.
    ui::TestPresenter presenter;
    presenter.answer(ui::Button::Ok);

    a.laufen();

    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("ErsterStart"), QStringLiteral("FehlendesVerzeichnis"),
                                      QStringLiteral("AsaDatum"), QStringLiteral("Automatische_Uebergabe"),
                                      QStringLiteral("InstallationAbgeschlossen")}));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, im::AntwortenNichtGespeichertText(a.ini()));
    EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(a.schritte, (QStringList{QStringLiteral("stop"), QStringLiteral("2026-01-02"), QStringLiteral("start"),
                                       QStringLiteral("import")}));
    EXPECT_EQ(a.geladen.UseDirImport, QStringLiteral("Y"));
    EXPECT_EQ(a.geladen.Dir, QStringLiteral("/srv/import"));
    // Loads as the running tool does, file plus kept answers: UseASA comes from the kept list,
    // Timer from the file.
    const im::ImportEinstellungen laufend = im::ImportEinstellungenLesen(ini::IniFile(a.ini()), a.behalten);
    EXPECT_EQ(laufend.UseASA, QStringLiteral("Y"));
    EXPECT_EQ(laufend.LastDate, QStringLiteral("02.01.2026"));
    EXPECT_TRUE(laufend.CompleteToTarvex);
    EXPECT_EQ(laufend.Timer, 0) << "the file's other values stand";
    EXPECT_TRUE(a.gespeichert().UseDirImport.isEmpty()) << "the file is as it was";
}

} // namespace
