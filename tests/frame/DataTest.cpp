#include "frame/Data.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "DataTestProgramm.h"
#include "support/Sonderdateien.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <functional>

namespace {

class DataTest : public ::testing::Test
{
protected:
    DataTestProgramm programm;
    ui::TestPresenter presenter; // every box a test does not answer fails it

    void SetUp() override
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    }
    void TearDown() override
    {
        Clock::zuruecksetzen();
        Einstellungen() = GemeinsameEinstellungen();
    }

    std::unique_ptr<TDM> erzeugen()
    {
        auto dm = std::make_unique<TDM>(programm.path());
        dm->DataModuleCreate();
        return dm;
    }

    QString ini(const char* name) const { return programm.filePath(QLatin1String(name)); }

    static int firmenzeilen(TDM& dm)
    {
        db::Table firma(dm.AUDaten, QStringLiteral("Firma"));
        firma.Open();
        return firma.RecordCount();
    }
};

TEST_F(DataTest, FirstStartWritesIniDefaultsAndTheCompanyRowOnce)
{
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nSicherungBeiProgrammEnde=1\r\n");
    {
        auto dm = erzeugen();
        EXPECT_EQ(dm->Programm.Programmverzeichnis, programm.path() + QStringLiteral("/"));
        EXPECT_TRUE(QFileInfo::exists(programm.filePath(QStringLiteral("Daten/tarvex.db"))));
        EXPECT_TRUE(dm->Programm.SicherungBeiProgrammEnde);
        EXPECT_TRUE(dm->Programm.Leitfaden4Aktiv);
        EXPECT_FALSE(dm->Programm.ProgrammEndet);
        db::Table firma(dm->AUDaten, QStringLiteral("Firma"));
        firma.Open();
        ASSERT_EQ(firma.RecordCount(), 1);
        EXPECT_EQ(firma.FieldByName(QStringLiteral("Ansprechpartner")).AsString(), QStringLiteral(" "));
        EXPECT_FALSE(dm->Firma.Active());
    }
    const ini::IniFile tarvexIni(ini("tarvex.Ini"));
    EXPECT_EQ(tarvexIni.readSection(u"AbgabeMaengelstatistik"),
              (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    EXPECT_EQ(tarvexIni.readString(u"AbgabeMaengelstatistik", u"2025"), QStringLiteral("Y"));
    EXPECT_EQ(tarvexIni.readString(u"AbgabeMaengelstatistik", u"2026"), QStringLiteral("N"));
    EXPECT_FALSE(QFileInfo::exists(ini("tarvexim.Ini"))) << "never created";

    ini::IniFile(ini("tarvex.Ini")).writeString(u"AbgabeMaengelstatistik", u"2026", QStringLiteral("Y"));
    auto dm = erzeugen();
    EXPECT_EQ(tarvexIni.readString(u"AbgabeMaengelstatistik", u"2026"), QStringLiteral("Y"));
    EXPECT_EQ(firmenzeilen(*dm), 1);
}

TEST_F(DataTest, MissingIniFilesAreNotCreated)
{
    auto dm = erzeugen();
    EXPECT_FALSE(QFileInfo::exists(ini("tarvex.Ini")));
    EXPECT_FALSE(QFileInfo::exists(ini("tarvexim.Ini")));
    EXPECT_FALSE(dm->Programm.SicherungBeiProgrammEnde);
}

TEST_F(DataTest, ImportIniGetsItsDefaults)
{
    programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=20\r\n");
    auto dm = erzeugen();
    const ini::IniFile importIni(ini("tarvexim.Ini"));
    EXPECT_EQ(importIni.readString(u"Import", u"Timer"), QStringLiteral("20"));
    EXPECT_EQ(importIni.readString(u"XML-File", u"RenameAfterRead"), QStringLiteral("BAK"));
}

// A settings file that cannot be read (a pipe, a link to an endless device, a folder, a file above 1 MB) is
// reported as such, with the reason, and the start goes on with the defaults; together with a file that
// cannot be written, in one note.
TEST_F(DataTest, SettingsFilesThatCannotBeReadAreReportedWithTheirReason)
{
    const QString keineDatei = QStringLiteral("Sie ist keine gewöhnliche Datei.");
    const struct
    {
        const char* fall;
        std::function<void(const QString&)> anlegen;
        QString grund;
    } faelle[] = {
        {"pipe", [](const QString& p) { sonderdatei::anlegen(p, sonderdatei::Art::Pipe); }, keineDatei},
        {"link to /dev/zero", [](const QString& p) { sonderdatei::anlegen(p, sonderdatei::Art::Endlos); }, keineDatei},
        {"folder", [](const QString& p) { QDir().mkdir(p); }, keineDatei},
        {"100 MB", [](const QString& p) { sonderdatei::anlegen(p, sonderdatei::Art::Riesig); },
         QStringLiteral("Sie ist größer als 1.048.576 Bytes.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString tarvexIni = ini("tarvex.Ini");
        QFile::remove(tarvexIni);
        QDir(tarvexIni).removeRecursively();
        f.anlegen(tarvexIni);
        presenter.answer(ui::Button::Ok);
        erzeugen();

        const ui::Message meldung = presenter.messages().last();
        EXPECT_EQ(meldung.icon, ui::Icon::Warning);
        EXPECT_EQ(meldung.text, QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: %2\r\n\r\n"
                                               "Tarvex arbeitet mit den Standardeinstellungen. Geänderte Einstellungen "
                                               "können erst gespeichert werden, wenn die Datei gelesen werden kann.")
                                    .arg(QDir::toNativeSeparators(tarvexIni), f.grund));
    }

    // With the import tool's file read-only and lacking its defaults: one note on both.
    programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\n");
    QFile::setPermissions(ini("tarvexim.Ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    presenter.answer(ui::Button::Ok);
    const qsizetype vorher = presenter.messages().size();
    erzeugen();
    ASSERT_EQ(presenter.messages().size(), vorher + 1);
    const QString text = presenter.messages().last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: Sie ist größer")
                                    .arg(QDir::toNativeSeparators(ini("tarvex.Ini")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\nDie Einstellungsdatei \"%1\" kann nicht geschrieben werden.")
                                  .arg(QDir::toNativeSeparators(ini("tarvexim.Ini")))))
        << text.toStdString();
}

TEST_F(DataTest, BackupAtProgramEndOnlyForTheInteger1)
{
    const struct
    {
        const char* wert;
        bool ein;
    } faelle[] = {{"1", true}, {"0", false}, {"2", false}, {"J", false}, {"", false}, {"1x", false}};
    for (const auto& f : faelle) {
        programm.writeFile(QStringLiteral("tarvex.Ini"),
                           QByteArray("[Datensicherung]\r\nSicherungBeiProgrammEnde=") + f.wert + "\r\n");
        auto dm = erzeugen();
        EXPECT_EQ(dm->Programm.SicherungBeiProgrammEnde, f.ein) << f.wert;
    }
}

TEST_F(DataTest, Leitfaden4FromItsDate)
{
    const struct
    {
        QDate heute;
        bool aktiv;
    } faelle[] = {{QDate(2009, 12, 31), false}, {QDate(2010, 1, 1), true}, {QDate(2026, 3, 10), true}};
    for (const auto& f : faelle) {
        Clock::setzeFest(QDateTime(f.heute, QTime(8, 0)));
        auto dm = erzeugen();
        EXPECT_EQ(dm->Programm.Leitfaden4Aktiv, f.aktiv) << f.heute.toString().toStdString();
    }
    programm.sqlAendern(QStringLiteral("010_codes.sql"), "'2010-01-01'", "NULL");
    QDir(programm.datenPath()).removeRecursively();
    auto dm = erzeugen();
    EXPECT_FALSE(dm->Programm.Leitfaden4Aktiv) << "no date";
}

TEST_F(DataTest, CodesOfAnotherVersionAreWarnedAbout)
{
    programm.sqlAendern(QStringLiteral("010_codes.sql"), "'3.2'", "'3.2 '");
    presenter.answer(ui::Button::Ok);
    auto dm = erzeugen();
    ASSERT_EQ(presenter.messages().size(), 1);
    const ui::Message& m = presenter.messages().first();
    EXPECT_EQ(m.caption, QStringLiteral("Unstimmige Systemdateien"));
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    EXPECT_EQ(m.buttons, QList<ui::Button>{ui::Button::Ok});
    EXPECT_EQ(m.text,
              QStringLiteral("Tarvex hat festgestellt, dass einige Systemdateien nicht zu der\r\n"
                             "installierten Tarvex Version passen. Dies kann z.B. durch eine\r\n"
                             "Rücksicherung des Datenbestandes aus einer älteren Tarvex Version\r\nvorkommen.\r\n\r\n"
                             "Es ist erforderlich, das aktuelle Update aus dem Servicebereich\r\n"
                             "https://www.tarvex.de/service/ zu installieren. Falls Ihr PC mit dem\r\n"
                             "Internet verbunden ist, können Sie auch unter 'Optionen' und dem\r\n"
                             "Punkt 'Update' ein Onlineupdate durchführen."));
    EXPECT_EQ(firmenzeilen(*dm), 1) << "the start goes on";
}

TEST_F(DataTest, FailedStructureCheckEndsTheProgramWithoutMoreSteps)
{
    programm.sqlAendern(QStringLiteral("010_codes.sql"), "'3.2'", "'3.1'");
    presenter.answer(ui::Button::Ok); // the version warning of the first start
    {
        auto dm = erzeugen();
        dm->AUDaten.ExecuteDirect(QStringLiteral("DROP TABLE \"Personal\""));
        dm->AUDaten.ExecuteDirect(QStringLiteral("DELETE FROM \"Firma\""));
    }
    presenter.answer([](const ui::Message& m) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Datenbankstruktur konnte nicht geprüft werden.")));
        return ui::Button::Ok;
    });
    auto dm = erzeugen();
    EXPECT_TRUE(dm->Programm.ProgrammEndet);
    EXPECT_EQ(presenter.messages().size(), 2) << "no version warning after the failed check";
    EXPECT_EQ(dm->Markierung, nullptr);
    EXPECT_EQ(firmenzeilen(*dm), 0);
}

TEST_F(DataTest, LookupsLeaveTheSharedTablesCursorAlone)
{
    auto dm = erzeugen();
    dm->Codes.Open();
    dm->Codes.Last();
    const int zeile = dm->Codes.RecNo();
    ASSERT_GT(zeile, 1);
    EXPECT_EQ(dm->CodeTextLesen(QStringLiteral("version"), QStringLiteral("codes")), QStringLiteral("3.2"));
    EXPECT_EQ(dm->CodeZahlLesen(QStringLiteral("Fehlt"), QStringLiteral("x")), 0);
    EXPECT_EQ(dm->Codes.RecNo(), zeile);

    dm->Codes.Close();
    dm->CodeDatumLesen(QStringLiteral("Leitfaden4"), QString());
    EXPECT_TRUE(dm->Codes.Active()) << "opened and left open";
}

TEST_F(DataTest, AuditAnswersFollowTheCurrentAudit)
{
    auto dm = erzeugen();
    dm->AUDaten.ExecuteDirect(QStringLiteral(
        "INSERT INTO \"AURevision\" (\"ID\", \"Datum\", \"Abgeschlossen\") VALUES (1, '2026-01-05', 1), (2, '2026-02-05', 0);"
        "INSERT INTO \"AURevisionAntworten\" (\"ID\", \"RevisionID\", \"MangelBehoben\", \"PruefpunktErfüllt\") VALUES"
        " (10, 1, NULL, NULL), (11, 1, 1, NULL), (12, 1, 0, 1), (13, 1, 0, 0), (20, 2, NULL, 0)"));
    dm->AURevision.Open();
    dm->AURevisionAntworten.Open();
    const auto ids = [&] {
        QList<int> liste;
        for (dm->AURevisionAntworten.First(); !dm->AURevisionAntworten.Eof(); dm->AURevisionAntworten.Next())
            liste << dm->AURevisionAntworten.FieldByName(QStringLiteral("ID")).AsInteger();
        return liste;
    };
    EXPECT_EQ(ids(), (QList<int>{10, 13}));
    dm->AURevision.Next();
    EXPECT_EQ(ids(), QList<int>{20});
}

TEST_F(DataTest, BackupPathMessageAndLastBackupText)
{
    auto dm = erzeugen();
    EXPECT_TRUE(TDM::SicherungspfadMeldung(programm.path(), true));
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(TDM::SicherungspfadMeldung(QStringLiteral("Sicherung"), true));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().icon, ui::Icon::Warning);
    EXPECT_TRUE(presenter.messages().first().text.startsWith(
        QStringLiteral("Datensicherung fehlgeschlagen\r\n\r\nAuf den Pfad \r\n\r\nSicherung\r\n\r\n")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Sicherung")));

    Einstellungen().SicherungDatum = QStringLiteral("07.03.2026");
    EXPECT_EQ(TDM::LetzteSicherungText(), QStringLiteral("Die letzte Sicherung wurde vor 3 Tagen erstellt."));
}

TEST_F(DataTest, SixStickerPictures)
{
    auto dm = erzeugen();
    const QList<QPixmap>& bilder = dm->Plaketten();
    ASSERT_EQ(bilder.size(), 6);
    QList<QRgb> farben;
    for (const QPixmap& bild : bilder) {
        EXPECT_EQ(bild.size(), QSize(87, 104));
        const QRgb mitte = bild.toImage().pixel(20, 56);
        EXPECT_FALSE(farben.contains(mitte));
        farben << mitte;
    }
}

} // namespace
