#include "frame/core/Einstellungen.h"

#include "platform/ini/IniFile.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

GemeinsameEinstellungen lesen(const QByteArray& inhalt)
{
    TempProgramDir dir;
    dir.writeFile(QStringLiteral("tarvex.Ini"), inhalt);
    return EinstellungenLesen(ini::IniFile(dir.filePath(QStringLiteral("tarvex.Ini"))));
}

TEST(Einstellungen, OhneDateiGeltenDieVorgabenUndDieDateiEntstehtNicht)
{
    TempProgramDir dir;
    Einstellungen() = GemeinsameEinstellungen();
    EinstellungenLaden(dir.path());
    const GemeinsameEinstellungen& e = Einstellungen();

    EXPECT_FALSE(e.DesignerAktiv);
    EXPECT_TRUE(e.SicherungPfad.isNull());
    EXPECT_EQ(e.SicherungTage, 1);
    EXPECT_TRUE(e.SicherungDatum.isNull());
    EXPECT_FALSE(e.SicherungMitDatum);
    EXPECT_FALSE(e.SicherungDokumente);
    EXPECT_TRUE(e.FahrzeugtypOtto && e.FahrzeugtypDieselBis35 && e.FahrzeugtypDieselUeber35 && e.FahrzeugtypKrad);
    EXPECT_EQ(e.WarnungPlakettenbestand, 0);
    EXPECT_EQ(e.WarnungSiegelbestand, 0);
    EXPECT_EQ(e.WarnungLandessiegelbestand, 0);
    EXPECT_EQ(e.WarnungFeinstaubplakettenRot, 0);
    EXPECT_EQ(e.WarnungFeinstaubplakettenGelb, 0);
    EXPECT_EQ(e.WarnungFeinstaubplakettenGruen, 0);
    EXPECT_TRUE(e.KfzSiegelVerwalten);
    EXPECT_FALSE(e.KfzSiegelNummernVerwalten);
    EXPECT_EQ(e.KfzSiegelNummernReihenfolge, "minzumax");
    EXPECT_EQ(e.KfzSiegelNummernLaenge, 6);
    EXPECT_FALSE(e.KfzSiegelFuerAU);
    EXPECT_TRUE(e.PruefplakettenVerwalten);
    EXPECT_TRUE(e.FeinstaubplakettenVerwalten);
    EXPECT_EQ(e.UpdatePruefTage, 30);
    EXPECT_EQ(e.UpdateLetztePruefung, "31.01.2008");

    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tarvex.Ini"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tarvex.Ini.lock"))));
}

TEST(Einstellungen, WerteUndGrenzenDesLaders)
{
    using E = GemeinsameEinstellungen;
    const struct
    {
        const char* fall;
        QByteArray ini;
        std::function<bool(const E&)> pruefung;
    } faelle[] = {
        {"seal flag needs exactly J", "[KFZSiegel]\r\nVerwalten=j\r\n", [](const E& e) { return !e.KfzSiegelVerwalten; }},
        {"vehicle type flag ignores case", "[Fahrzeugtypen]\r\nOtto=j\r\n", [](const E& e) { return e.FahrzeugtypOtto; }},
        {"vehicle type off for other text", "[Fahrzeugtypen]\r\nKrad=X\r\nDieselBis35=N\r\n",
         [](const E& e) { return !e.FahrzeugtypKrad && !e.FahrzeugtypDieselBis35 && e.FahrzeugtypDieselUeber35; }},
        {"evidence seal threshold at least 0", "[Wiedervorlage]\r\nWarnungSiegelbestand=-5\r\n",
         [](const E& e) { return e.WarnungSiegelbestand == 0; }},
        {"particulate thresholds at least -1",
         "[Wiedervorlage]\r\nWarnungFeinstaubplakettenRot=-5\r\nWarnungFeinstaubplakettenGelb=-1\r\n"
         "WarnungFeinstaubplakettenGruen=7\r\n",
         [](const E& e) {
             return e.WarnungFeinstaubplakettenRot == -1 && e.WarnungFeinstaubplakettenGelb == -1
                 && e.WarnungFeinstaubplakettenGruen == 7;
         }},
        {"sticker and adhesive seal thresholds as they are",
         "[Wiedervorlage]\r\nWarnungPlakettenbestand=-5\r\nWarnungLandessiegelbestand=-9\r\n",
         [](const E& e) { return e.WarnungPlakettenbestand == -5 && e.WarnungLandessiegelbestand == -9; }},
        {"impossible backup date", "[Datensicherung]\r\nDatum=31.02.2026\r\n",
         [](const E& e) { return e.SicherungDatum.isNull(); }},
        {"backup date kept as stored", "[Datensicherung]\r\nDatum=5.3.2026\r\n",
         [](const E& e) { return e.SicherungDatum == "5.3.2026"; }},
        {"backup flags ignore case", "[Datensicherung]\r\nSicherungsdateiMitDatum=j\r\nDokumente=J\r\nPfad=/srv/x\r\n",
         [](const E& e) { return e.SicherungMitDatum && e.SicherungDokumente && e.SicherungPfad == "/srv/x"; }},
        {"non-numeric days give the default", "[Datensicherung]\r\nTage=viele\r\n[OnlineUpdate]\r\ncheckdays=nie\r\n",
         [](const E& e) { return e.SicherungTage == 1 && e.UpdatePruefTage == 30; }},
        {"designer on for any number but 0", "[++Layouter%%++!!]\r\naktiv=-2\r\n", [](const E& e) { return e.DesignerAktiv; }},
        {"designer off for text", "[++Layouter%%++!!]\r\naktiv=ja\r\n", [](const E& e) { return !e.DesignerAktiv; }},
        {"seal number length kept as stored", "[KFZSiegel]\r\nNummernLaengeZahlen=40\r\nNummernReihenfolge=maxzumin\r\n",
         [](const E& e) { return e.KfzSiegelNummernLaenge == 40 && e.KfzSiegelNummernReihenfolge == "maxzumin"; }},
        {"seal use on records stays off", "[KFZSiegel]\r\nVerwaltenFuerAU=J\r\nNummernVerwalten=J\r\n",
         [](const E& e) { return !e.KfzSiegelFuerAU && e.KfzSiegelNummernVerwalten; }},
        {"umlaut section in Windows-1252", "[Pr\xFC" "fplaketten]\r\nVerwalten=N\r\n[Feinstaubplaketten]\r\nVerwalten=N\r\n",
         [](const E& e) { return !e.PruefplakettenVerwalten && !e.FeinstaubplakettenVerwalten; }},
        {"update check", "[OnlineUpdate]\r\ncheckdays=7\r\nlastcheck=01.02.2026\r\n",
         [](const E& e) { return e.UpdatePruefTage == 7 && e.UpdateLetztePruefung == "01.02.2026"; }},
    };
    for (const auto& f : faelle)
        EXPECT_TRUE(f.pruefung(lesen(f.ini))) << f.fall;
}

TEST(Einstellungen, LadenFuelltDieGemeinsamenEinstellungen)
{
    TempProgramDir dir;
    dir.writeFile(QStringLiteral("tarvex.Ini"), "[Wiedervorlage]\r\nWarnungPlakettenbestand=12\r\n");
    EinstellungenLaden(dir.path() + u'/');
    EXPECT_EQ(Einstellungen().WarnungPlakettenbestand, 12);
    dir.writeFile(QStringLiteral("tarvex.Ini"), "[Wiedervorlage]\r\nWarnungPlakettenbestand=3\r\n");
    EinstellungenLaden(dir.path());
    EXPECT_EQ(Einstellungen().WarnungPlakettenbestand, 3);
}

TEST(Einstellungen, SiegelnummerNurBeimZeigenBegrenzt)
{
    const struct
    {
        qint64 nummer;
        int laenge;
        const char* text;
    } faelle[] = {
        {42, 6, "000042"}, {1234567, 6, "1234567"}, {42, 0, "42"}, {42, -3, "42"}, {7, 1, "7"},
        {42, 40, "000000000000000042"}, {0, 3, "000"}, {-5, 6, "-5"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KfzSiegelNummerFormatieren(f.nummer, f.laenge), f.text) << f.nummer << " " << f.laenge;
}

} // namespace
