#include "common/Dateiutilities.h"

#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void anlegen(const QString& pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(Dateiutilities, DateienAuflisten)
{
    TempProgramDir dir;
    for (const char* name : {"Daten/AUPRUEFUNG.DAT", "Daten/codes.dat", "Daten/codes.idx", "Daten/ohne",
                             "Daten/.versteckt.dat", "Daten/unter.dat/x"})
        anlegen(dir.filePath(QString::fromLatin1(name)));
    const QString daten = dir.datenPath();

    const struct
    {
        const char* maske;
        DateiAttribute attribute;
        QStringList erwartet;
    } faelle[] = {
        {"/*.dat", {}, {"AUPRUEFUNG.DAT", "codes.dat"}},
        {"/*.dat", DateiAttribut::Verzeichnisse, {"AUPRUEFUNG.DAT", "codes.dat", "unter.dat"}},
        {"/*.dat", DateiAttribut::Versteckte, {".versteckt.dat", "AUPRUEFUNG.DAT", "codes.dat"}},
        {"/*.*", {}, {"AUPRUEFUNG.DAT", "codes.dat", "codes.idx", "ohne"}},
        {"/codes.???", {}, {"codes.dat", "codes.idx"}},
        {"/*.zip", {}, {}},
    };
    for (const auto& f : faelle) {
        QStringList liste;
        const bool gefunden = DateienAuflisten(daten + QString::fromLatin1(f.maske), f.attribute, liste);
        liste.sort(Qt::CaseInsensitive);
        EXPECT_EQ(liste, f.erwartet) << f.maske;
        EXPECT_EQ(gefunden, !f.erwartet.isEmpty()) << f.maske;
    }

    QStringList liste{QStringLiteral("vorher")};
    EXPECT_TRUE(DateienAuflisten(daten + QStringLiteral("/ohne"), {}, liste));
    EXPECT_EQ(liste, QStringList({"vorher", "ohne"}));
    EXPECT_FALSE(DateienAuflisten(dir.filePath(QStringLiteral("fehlt/*.*")), {}, liste));
}

TEST(Dateiutilities, BackslashEntfernen)
{
    EXPECT_EQ(BackslashEntfernen(QStringLiteral("/a/b/")), "/a/b");
    EXPECT_EQ(BackslashEntfernen(QStringLiteral("/a/b//")), "/a/b/");
    EXPECT_EQ(BackslashEntfernen(QStringLiteral("C:\\Daten\\")), "C:\\Daten");
    EXPECT_EQ(BackslashEntfernen(QStringLiteral("/a/b")), "/a/b");
    EXPECT_EQ(BackslashEntfernen(QStringLiteral("/")), "/");
    EXPECT_EQ(BackslashEntfernen(QString()), "");
}

TEST(Dateiutilities, GeschuetzteOrdner)
{
    QTemporaryDir links;
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), links.filePath(QStringLiteral("wurzel"))));
    ASSERT_TRUE(QFile::link(QDir::homePath(), links.filePath(QStringLiteral("heim"))));
    for (const QString& ordner : {QString(), QStringLiteral("/"), QStringLiteral("//"), QStringLiteral("/tmp/.."),
                                  QDir::homePath(), QDir::homePath() + QStringLiteral("/"),
                                  links.filePath(QStringLiteral("wurzel")), links.filePath(QStringLiteral("heim"))})
        EXPECT_TRUE(VerzeichnisGeschuetzt(ordner)) << ordner.toStdString();
    EXPECT_FALSE(VerzeichnisGeschuetzt(links.path()));
    EXPECT_FALSE(VerzeichnisGeschuetzt(QStringLiteral("/gibt/es/nicht")));
}

TEST(Dateiutilities, VerzeichnisLoeschenLaesstDenHeimordnerStehen)
{
    QTemporaryDir heim;
    anlegen(heim.filePath(QStringLiteral("bleibt")));
    const QByteArray altesHeim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(heim.path()));
    const bool geloescht = VerzeichnisLoeschen(heim.path(), false, true, true);
    qputenv("HOME", altesHeim);
    EXPECT_FALSE(geloescht);
    EXPECT_TRUE(QFile::exists(heim.filePath(QStringLiteral("bleibt"))));
}

TEST(Dateiutilities, VerzeichnisLoeschenFolgtKeinemLink)
{
    TempProgramDir draussen;
    anlegen(draussen.filePath(QStringLiteral("Daten/wichtig.dat")));
    TempProgramDir dir;
    const QString ordner = dir.filePath(QStringLiteral("export"));
    anlegen(ordner + QStringLiteral("/a.txt"));
    anlegen(ordner + QStringLiteral("/unter/b.txt"));
    ASSERT_TRUE(QFile::link(draussen.datenPath(), ordner + QStringLiteral("/unter/zum_ordner")));
    ASSERT_TRUE(QFile::link(draussen.filePath(QStringLiteral("Daten/wichtig.dat")), ordner + QStringLiteral("/zur_datei")));

    EXPECT_TRUE(VerzeichnisLoeschen(ordner, false, true, true));
    EXPECT_FALSE(QFileInfo::exists(ordner));
    EXPECT_TRUE(QFile::exists(draussen.filePath(QStringLiteral("Daten/wichtig.dat"))));
}

TEST(Dateiutilities, VerzeichnisLoeschenMitUndOhneUnterordner)
{
    const struct
    {
        const char* fall;
        bool rekursiv;
        bool ordnerSelbst;
        bool erfolg;
        QStringList bleibt; // below the folder; "." for the folder itself
    } faelle[] = {
        {"files only", false, false, false, {".", "unter", "unter/b.txt"}},
        {"recursive, folders kept", true, false, true, {".", "unter"}},
        {"recursive, folders removed", true, true, true, {}},
        {"not recursive, folder kept because a subfolder remains", false, true, false,
         {".", "unter", "unter/b.txt"}},
    };
    for (const auto& f : faelle) {
        TempProgramDir dir;
        const QString ordner = dir.filePath(QStringLiteral("arbeit"));
        anlegen(ordner + QStringLiteral("/a.txt"));
        anlegen(ordner + QStringLiteral("/schreibgeschuetzt.txt"));
        ::chmod(QFile::encodeName(ordner + QStringLiteral("/schreibgeschuetzt.txt")).constData(), 0444);
        anlegen(ordner + QStringLiteral("/unter/b.txt"));
        ::chmod(QFile::encodeName(ordner + QStringLiteral("/unter")).constData(), 0555);

        EXPECT_EQ(VerzeichnisLoeschen(ordner, false, f.rekursiv, f.ordnerSelbst), f.erfolg) << f.fall;
        QStringList bleibt;
        if (QFileInfo::exists(ordner))
            bleibt << QStringLiteral(".");
        for (const char* name : {"a.txt", "schreibgeschuetzt.txt", "unter", "unter/b.txt"}) {
            if (QFileInfo::exists(ordner + u'/' + QString::fromLatin1(name)))
                bleibt << QString::fromLatin1(name);
        }
        EXPECT_EQ(bleibt, f.bleibt) << f.fall;
        ::chmod(QFile::encodeName(ordner + QStringLiteral("/unter")).constData(), 0755);
    }
    EXPECT_FALSE(VerzeichnisLoeschen(QStringLiteral("/gibt/es/nicht"), false, true, true));
}

} // namespace
