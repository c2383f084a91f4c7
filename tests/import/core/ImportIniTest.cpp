/*
 * Checks how the import settings in tarvexim.Ini are completed at start and how they are read.
 * Constructing im::TDM on a folder stands for the start, and its effect is read back from the ini
 * file. The other tests skip TDM and pass an ini::IniFile straight to
 * im::ImportEinstellungenLesen, which fills a settings struct. Each case has its own folder, so no
 * values carry over.
 */
#include "ImportUmgebung.h"

#include "import/core/ImportIni.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>

#include <tuple>
#include <vector>

namespace {

using ImportIniTest = ImportUmgebung;

TEST_F(ImportIniTest, StartAddsOnlyMissingDefaultsToAnExistingFile)
{
    ImportOrdner ordner;
    ordner.dir.writeFile("tarvexim.Ini", "[Import]\r\nTimer=25\r\nShowAfterDirImport=TABLE\r\n[DirImport]\r\nDir=/x\r\n");
    im::TDM dm(ordner.path());
    // Opened after dm is constructed, so it reads the file as the start left it.
    const ini::IniFile ini(ordner.dir.filePath("tarvexim.Ini"));
    const std::vector<std::tuple<const char*, const char*, const char*>> erwartet = {
        {"Import", "Timer", "25"},
        {"Import", "ShowAfterDirImport", "TABLE"},
        {"Import", "ShowAfterFileImport", "VIEW"},
        {"Import", "ShowAfterASAImport", "VIEW"},
        {"Import", "CompleteToTarvex", "0"},
        {"XML-File", "RenameAfterRead", "BAK"},
        {"Tester", "Datumformat", "dmy"},
        {"DirImport", "Dir", "/x"},
    };
    // The fallback "fehlt" equals none of the expected values, so a key that was not written fails
    // here instead of passing as a default.
    for (const auto& [abschnitt, schluessel, wert] : erwartet)
        EXPECT_EQ(ini.readString(QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel), QStringLiteral("fehlt")),
                  QString::fromLatin1(wert))
            << schluessel;
    // The comparison includes the order: the two sections already present stay in front, and the
    // new ones follow.
    EXPECT_EQ(ini.readSections(), (QStringList{"Import", "DirImport", "XML-File", "Tester"}));
    // UseDirImport is a setting of this section too, but the start must not add it.
    EXPECT_EQ(ini.readSection(u"DirImport"), QStringList{"Dir"});
}

// Defaults go only into an ini file that already exists; without one, the start must leave the
// folder without it.
TEST_F(ImportIniTest, StartCreatesNoFile)
{
    ImportOrdner ordner;
    im::TDM dm(ordner.path());
    EXPECT_FALSE(QFileInfo::exists(ordner.dir.filePath("tarvexim.Ini")));
}

TEST_F(ImportIniTest, MissingKeysReadAsTheirDefaults)
{
    // No ini file is written here, so the values below come from the reader's own defaults.
    const TempProgramDir dir;
    const im::ImportEinstellungen e = im::ImportEinstellungenLesen(ini::IniFile(dir.filePath("tarvexim.Ini")));
    EXPECT_EQ(e.RenameAfterRead, QStringLiteral("BAK"));
    EXPECT_EQ(e.Timer, 0);
    EXPECT_EQ(e.ShowAfterFileImport, QStringLiteral("VIEW"));
    EXPECT_EQ(e.ShowAfterDirImport, QStringLiteral("VIEW"));
    EXPECT_EQ(e.ShowAfterASAImport, QStringLiteral("VIEW"));
    EXPECT_FALSE(e.CompleteToTarvex);
    EXPECT_EQ(e.Datumformat, QStringLiteral("dmy"));
    // QString() equals both null and empty text, so these checks accept either.
    EXPECT_EQ(e.UseDirImport, QString());
    EXPECT_EQ(e.Dir, QString());
    EXPECT_EQ(e.UseASA, QString());
    EXPECT_EQ(e.LastDate, QString());
    EXPECT_EQ(e.TestTarvexDat, QStringLiteral("Y"));
}

TEST_F(ImportIniTest, StoredValuesAreReadAsTheyAre)
{
    const TempProgramDir dir;
    // Section and key of the first entry are in lower case and must still be found as
    // RenameAfterRead.
    dir.writeFile("tarvexim.Ini", "[xml-file]\r\nrenameafterread=DELETE\r\n"
                                         "[Import]\r\nTimer=30\r\nShowAfterFileImport=EDIT\r\nShowAfterDirImport=TABLE\r\n"
                                         "ShowAfterASAImport=NOTHING\r\nCompleteToTarvex=1\r\n"
                                         "[Tester]\r\nDatumformat=ymd\r\n"
                                         "[DirImport]\r\nUseDirImport=Y\r\nDir=%ProgramFiles%\\Tester\r\n"
                                         "[ASA]\r\nUseASA=N\r\nLastDate=01.02.2026\r\n"
                                         "[Startup]\r\nTestTarvexDat=N\r\n");
    const im::ImportEinstellungen e = im::ImportEinstellungenLesen(ini::IniFile(dir.filePath("tarvexim.Ini")));
    EXPECT_EQ(e.RenameAfterRead, QStringLiteral("DELETE"));
    EXPECT_EQ(e.Timer, 30);
    EXPECT_EQ(e.ShowAfterFileImport, QStringLiteral("EDIT"));
    EXPECT_EQ(e.ShowAfterDirImport, QStringLiteral("TABLE"));
    EXPECT_EQ(e.ShowAfterASAImport, QStringLiteral("NOTHING"));
    EXPECT_TRUE(e.CompleteToTarvex);
    EXPECT_EQ(e.Datumformat, QStringLiteral("ymd"));
    EXPECT_EQ(e.UseDirImport, QStringLiteral("Y"));
    // The environment variable stays unexpanded in the setting.
    EXPECT_EQ(e.Dir, QStringLiteral("%ProgramFiles%\\Tester"));
    EXPECT_EQ(e.UseASA, QStringLiteral("N"));
    EXPECT_EQ(e.LastDate, QStringLiteral("01.02.2026"));
    EXPECT_EQ(e.TestTarvexDat, QStringLiteral("N"));
}

TEST_F(ImportIniTest, AutomaticHandOverOnlyForOne)
{
    // "2" and "Y" rule out reading any non-zero number or a yes letter as on; the empty value must
    // count as off.
    const std::vector<std::pair<const char*, bool>> faelle = {{"1", true}, {"0", false}, {"2", false}, {"Y", false}, {"", false}};
    for (const auto& [wert, an] : faelle) {
        SCOPED_TRACE(wert);
        const TempProgramDir dir;
        dir.writeFile("tarvexim.Ini", QByteArray("[Import]\r\nCompleteToTarvex=") + wert + "\r\n");
        EXPECT_EQ(im::ImportEinstellungenLesen(ini::IniFile(dir.filePath("tarvexim.Ini"))).CompleteToTarvex, an);
    }
}

} // namespace
