// What the command line, tarvex.Ini and version.dat give the import tool's start and main window.
#include "ImportUmgebung.h"

#include "import/core/Hauptfensterregeln.h"
#include "import/core/ImportIni.h"
#include "import/core/Programmstart.h"

namespace {

TEST(Programmstart, OnlyTheExactSwitchSwitchesTheLogAndIsNeverHandedOver)
{
    const QStringList argumente{QStringLiteral("/a/1.xml"), QStringLiteral("-L"), QString(), QStringLiteral("/a/2.xml")};
    EXPECT_EQ(im::UebergabePfade(argumente), (QStringList{QStringLiteral("/a/1.xml"), QStringLiteral("/a/2.xml")}));
    EXPECT_TRUE(im::ProtokollSchalter(argumente));
    EXPECT_TRUE(im::ProtokollSchalter({QStringLiteral("-l")}));
    // The whole argument is compared without regard to case and without trimming, so a longer
    // word, a slash, a doubled letter or a leading blank leaves the log off.
    for (const QString& kein : {QStringLiteral("-log"), QStringLiteral("/L"), QStringLiteral("-LL"), QStringLiteral(" -L")})
        EXPECT_FALSE(im::ProtokollSchalter({kein})) << kein.toStdString();
    EXPECT_TRUE(im::UebergabePfade({}).isEmpty());
}

TEST(Programmstart, ProgramFilesIsTheFolderHoldingTheProgramFolder)
{
    // The slash after the program folder must not count as a folder of its own: /opt/tarvex/ still
    // has /opt as its parent.
    EXPECT_EQ(im::ImportverzeichnisAufloesen(QStringLiteral("%programfiles%/tarvex/Import"), QStringLiteral("/opt/tarvex/")),
              QStringLiteral("/opt/tarvex/Import"));
    // The placeholder is replaced wherever it stands and the result is not tidied: /srv/ followed
    // by /opt keeps both slashes.
    EXPECT_EQ(im::ImportverzeichnisAufloesen(QStringLiteral("/srv/%PROGRAMFILES%"), QStringLiteral("/opt/tarvex")),
              QStringLiteral("/srv//opt"));
    EXPECT_EQ(im::ImportverzeichnisAufloesen(QStringLiteral("/srv/import"), QStringLiteral("/opt/tarvex/")),
              QStringLiteral("/srv/import"));
}

TEST(Programmstart, SealSettingsAndVersionLine)
{
    ImportOrdner ordner;
    im::SiegelOptionen s = im::SiegelOptionenLesen(ordner.path());
    EXPECT_TRUE(s.KfzSiegelVerwalten);
    EXPECT_FALSE(s.KfzSiegelFuerAU);
    EXPECT_FALSE(s.KfzSiegelNummernVerwalten);
    ordner.dir.writeFile(QStringLiteral("tarvex.Ini"),
                         "[KFZSiegel]\r\nVerwalten=j\r\nVerwaltenFuerAU=J\r\nNummernVerwalten=J\r\n");
    s = im::SiegelOptionenLesen(ordner.path());
    // A lower-case j turns this flag off although it was on before the file was written, so a
    // present value replaces the default instead of falling back to it.
    EXPECT_FALSE(s.KfzSiegelVerwalten) << "only \"J\" switches a flag on";
    EXPECT_TRUE(s.KfzSiegelFuerAU);
    EXPECT_TRUE(s.KfzSiegelNummernVerwalten);

    ordner.dir.writeFile(QStringLiteral("Daten/version.dat"), " 3.1.4 \r\n2026-03-01\r\n");
    EXPECT_EQ(im::Versionszeile(ordner.path()), QStringLiteral("Version 3.1.4"));
    ordner.dir.writeFile(QStringLiteral("Daten/version.dat"), "");
    // An empty file gives no value rather than the bare word Version.
    EXPECT_FALSE(im::Versionszeile(ordner.path()).has_value());
    // A file of one endless line is read only at its start.
    ordner.dir.writeFile(QStringLiteral("Daten/version.dat"), "3.1.4" + QByteArray(20'000'000, '9'));
    // The five characters of 3.1.4 and 59 nines make 64, the most that is taken from the file.
    EXPECT_EQ(im::Versionszeile(ordner.path()), QStringLiteral("Version 3.1.4") + QString(59, u'9'));
}

} // namespace
