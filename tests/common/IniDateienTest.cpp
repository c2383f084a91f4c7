#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ImportIniVorbelegen, WritesOnlyMissingKeys)
{
    TempProgramDir programm;
    programm.writeFile(QStringLiteral("tarvexim.Ini"),
                       "[import]\r\ntimer=30\r\nshowafterfileimport=\r\n[Sonst]\r\nx=1\r\n");
    ini::IniFile ini(programm.filePath(QStringLiteral("tarvexim.Ini")));
    ImportIniVorbelegen(ini);

    const struct
    {
        const char16_t* abschnitt;
        const char16_t* schluessel;
        const char* wert;
    } erwartet[] = {
        {u"XML-File", u"RenameAfterRead", "BAK"},    {u"Import", u"Timer", "30"},
        {u"Import", u"ShowAfterFileImport", ""},     {u"Import", u"ShowAfterDirImport", "VIEW"},
        {u"Import", u"ShowAfterASAImport", "VIEW"},  {u"Import", u"CompleteToTarvex", "0"},
        {u"Tester", u"Datumformat", "dmy"},          {u"Sonst", u"x", "1"},
    };
    for (const auto& e : erwartet) {
        EXPECT_TRUE(ini.valueExists(e.abschnitt, e.schluessel)) << QStringView(e.schluessel).toString().toStdString();
        EXPECT_EQ(ini.readString(e.abschnitt, e.schluessel, QStringLiteral("?")), QString::fromUtf8(e.wert));
    }
    EXPECT_EQ(ini.readSections().size(), 4) << "no second [Import] section";

    const QByteArray einmal = inhalt(ini.fileName());
    ImportIniVorbelegen(ini);
    EXPECT_EQ(inhalt(ini.fileName()), einmal);
}

TEST(AbgabeMaengelstatistikVorbelegen, FirstStartWritesBothYearsLaterStartsKeepThem)
{
    TempProgramDir programm;
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=3\r\n");
    ini::IniFile ini(programm.filePath(QStringLiteral("tarvex.Ini")));
    AbgabeMaengelstatistikVorbelegen(ini, 2026);
    EXPECT_EQ(ini.readSection(u"AbgabeMaengelstatistik"), (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2025"), QStringLiteral("Y"));
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2026"), QStringLiteral("N"));

    ini.writeString(u"AbgabeMaengelstatistik", u"2026", QStringLiteral("Y"));
    ini.writeString(u"AbgabeMaengelstatistik", u"2025", QStringLiteral("N"));
    AbgabeMaengelstatistikVorbelegen(ini, 2026);
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2025"), QStringLiteral("N"));
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2026"), QStringLiteral("Y"));

    AbgabeMaengelstatistikVorbelegen(ini, 2027);
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2026"), QStringLiteral("Y"));
    EXPECT_EQ(ini.readString(u"AbgabeMaengelstatistik", u"2027"), QStringLiteral("N"));
}

TEST(IniSchreiben, WritesOnlyIntoAnExistingFile)
{
    TempProgramDir programm;
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[A]\r\nx=1\r\n");
    IniSchreiben(programm.path(), QStringLiteral("tarvex.Ini"), QStringLiteral("Dialoge"), QStringLiteral("Gezeigt"),
                 QStringLiteral("J"));
    EXPECT_EQ(inhalt(programm.filePath(QStringLiteral("tarvex.Ini"))), "[A]\r\nx=1\r\n[Dialoge]\r\nGezeigt=J\r\n");

    IniSchreiben(programm.path(), QStringLiteral("fehlt.Ini"), QStringLiteral("A"), QStringLiteral("x"),
                 QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(programm.filePath(QStringLiteral("fehlt.Ini"))));
}

} // namespace
