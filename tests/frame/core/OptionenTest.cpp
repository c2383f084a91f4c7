#include "frame/core/Optionen.h"

#include "CodesDatenordner.h"
#include "frame/core/Passwort.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"
#include "support/net/HttpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <sys/stat.h>

using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Optionswerte lesen(const QString& datei)
{
    const ini::IniFile ini(datei);
    return OptionswerteLesen(EinstellungenLesen(ini), ini);
}

// Every key of the screen in its order and form, with the comments and keys of others left where they are.
const QByteArray vollstaendig = "; Einstellungen der Werkstatt\r\n"
                                "[Datensicherung]\r\nPfad=/srv/sicherung\r\nTage=7\r\nDatum=01.03.2026\r\n"
                                "SicherungsdateiMitDatum=J\r\nDokumente=N\r\nTestFileOpen=Y\r\nSicherungBeiProgrammEnde=1\r\n"
                                "[Wiedervorlage]\r\n; Mindestbestaende\r\nWarnungPlakettenbestand=-5\r\nWarnungSiegelbestand=20\r\n"
                                "WarnungLandessiegelbestand=-1\r\nWarnungFeinstaubplakettenGruen=5\r\n"
                                "WarnungFeinstaubplakettenGelb=-1\r\nWarnungFeinstaubplakettenRot=0\r\n"
                                "[Fahrzeugtypen]\r\nKrad=N\r\nOtto=J\r\nDieselBis35=J\r\nDieselUeber35=N\r\n"
                                "[KFZSiegel]\r\nVerwalten=J\r\nNummernVerwalten=J\r\nNummernReihenfolge=maxzumin\r\n"
                                "NummernLaengeZahlen=8\r\nVerwaltenFuerAU=N\r\n"
                                "[Feinstaubplaketten]\r\nVerwalten=J\r\n[Prüfplaketten]\r\nVerwalten=N\r\n"
                                "[Proxy]\r\nuseproxy=1\r\nproxy=proxy.werkstatt.lan\r\nproxy_port=3128\r\nusername=au\r\n"
                                "passwordCrypt=\r\nAuthScheme=Digest\r\n"
                                "[OnlineUpdate]\r\ncheckdays=7\r\nlastcheck=01.03.2026\r\n"
                                "[AbgabeMaengelstatistik]\r\n2025=Y\r\n";

TEST(Optionen, ReadAndWrittenAgainTheFileStaysAsItWas)
{
    TempProgramDir programm;
    const QString datei = programm.filePath(QStringLiteral("tarvex.Ini"));
    programm.writeFile(QStringLiteral("tarvex.Ini"), vollstaendig);
    const Optionswerte w = lesen(datei);
    EXPECT_EQ(w.Einstellungen.SicherungPfad, "/srv/sicherung");
    EXPECT_TRUE(w.SicherungBeiProgrammEnde);
    EXPECT_EQ(w.Einstellungen.WarnungPlakettenbestand, -5);
    EXPECT_EQ(w.Einstellungen.KfzSiegelNummernReihenfolge, "maxzumin");
    EXPECT_TRUE(w.ProxyVerwenden);
    EXPECT_EQ(w.ProxyPort, 3128);
    EXPECT_EQ(w.ProxyAuthentifizierung, "Digest");
    EXPECT_EQ(w.Einstellungen.UpdatePruefTage, 7);

    ini::IniFile ini(datei);
    OptionswerteSchreiben(w, ini);
    EXPECT_EQ(inhalt(datei), vollstaendig);
    EXPECT_EQ(lesen(datei).Einstellungen.SicherungPfad, w.Einstellungen.SicherungPfad);
}

TEST(Optionen, AFirstSaveWritesEveryKeyInTheScreensOrder)
{
    TempProgramDir programm;
    const QString datei = programm.filePath(QStringLiteral("tarvex.Ini"));
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[OnlineUpdate]\r\ncheckdays=14\r\n");
    Optionswerte w = lesen(datei);
    EXPECT_EQ(w.Einstellungen.UpdatePruefTage, 0) << "a number without an item of its own is \"niemals\"";
    w.Einstellungen.SicherungPfad = QStringLiteral("/srv/sicherung");
    ini::IniFile ini(datei);
    OptionswerteSchreiben(w, ini);
    EXPECT_EQ(inhalt(datei), "[OnlineUpdate]\r\ncheckdays=0\r\n"
                             "[Datensicherung]\r\nPfad=/srv/sicherung\r\nTage=1\r\nSicherungsdateiMitDatum=N\r\n"
                             "Dokumente=N\r\nSicherungBeiProgrammEnde=0\r\n"
                             "[Wiedervorlage]\r\nWarnungPlakettenbestand=0\r\nWarnungSiegelbestand=0\r\n"
                             "WarnungLandessiegelbestand=0\r\nWarnungFeinstaubplakettenGruen=0\r\n"
                             "WarnungFeinstaubplakettenGelb=0\r\nWarnungFeinstaubplakettenRot=0\r\n"
                             "[Fahrzeugtypen]\r\nKrad=J\r\nOtto=J\r\nDieselBis35=J\r\nDieselUeber35=J\r\n"
                             "[KFZSiegel]\r\nVerwalten=J\r\nNummernVerwalten=N\r\nNummernReihenfolge=minzumax\r\n"
                             "NummernLaengeZahlen=6\r\nVerwaltenFuerAU=N\r\n"
                             "[Feinstaubplaketten]\r\nVerwalten=J\r\n[Pr\xFC" "fplaketten]\r\nVerwalten=J\r\n"
                             "[Proxy]\r\nuseproxy=0\r\nproxy=\r\nproxy_port=80\r\nusername=\r\npasswordCrypt=\r\n"
                             "AuthScheme=Basic\r\n");
}

TEST(Optionen, AStoredProxyPasswordIsScrambledAndTheFileKeptFromOthers)
{
    TempProgramDir programm;
    const QString datei = programm.filePath(QStringLiteral("tarvex.Ini"));
    ini::IniFile ini(datei);
    Optionswerte w;
    OptionswerteSchreiben(w, ini);
    struct stat st {};
    ::stat(QFile::encodeName(datei).constData(), &st);
    EXPECT_NE(st.st_mode & 0077, 0u) << "without a password the file keeps the usual mode";

    w.ProxyPasswort = QStringLiteral("Geheim42");
    OptionswerteSchreiben(w, ini);
    ::stat(QFile::encodeName(datei).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(inhalt(datei).contains("Geheim42"));
    EXPECT_EQ(ini.readString(u"Proxy", u"passwordCrypt"), PasswortVerschluesseln(w.ProxyPasswort, Passwortschluessel(ini)));
    EXPECT_EQ(lesen(datei).ProxyPasswort, "Geheim42");

    // A new file is made for its owner alone before the password gets in.
    QFile::remove(datei);
    OptionswerteSchreiben(w, ini);
    ::stat(QFile::encodeName(datei).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Optionen, OnlyAProxyPasswordThatSurvivesItsScramblingMayBeStored)
{
    const auto fehler = [](int laenge) {
        return QStringLiteral("Das Passwort für den Proxyserver kann so nicht gespeichert werden.\r\nEs darf höchstens "
                              "%1 Zeichen lang sein und nur Zeichen des westeuropäischen Zeichensatzes enthalten.")
            .arg(laenge);
    };
    const struct
    {
        const char* fall;
        QByteArray ini;
        QString passwort;
        std::optional<QString> erwartet;
    } faelle[] = {
        {"empty", "", QString(), std::nullopt},
        {"as long as the key, with a euro sign", "", QString(51, u'x') + QStringLiteral("\u20ac"), std::nullopt},
        {"longer than the key", "", QString(53, u'x'), fehler(52)},
        {"outside Windows-1252", "", QStringLiteral("Schl\u00fcssel\u2713"), fehler(52)},
        {"longer than a site's own key", "[Proxy]\r\npasswordKey=k3y!\r\n", QStringLiteral("Geheim"), fehler(4)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        TempProgramDir programm;
        programm.writeFile(QStringLiteral("tarvex.Ini"), f.ini);
        const ini::IniFile ini(programm.filePath(QStringLiteral("tarvex.Ini")));
        EXPECT_EQ(ProxyPasswortPruefen(f.passwort, ini), f.erwartet);
    }
}

TEST(Optionen, BackupFolderOnTheRootOrOnTheProgramsFileSystem)
{
    TempProgramDir programm;
    const QString ordner = programm.path() + u'/';
    struct stat proc {};
    struct stat tmp {};
    ::stat("/proc", &proc);
    ::stat(QFile::encodeName(programm.path()).constData(), &tmp);
    const struct
    {
        QString pfad;
        Sicherungsziel ziel;
    } faelle[] = {
        {"/", Sicherungsziel::Wurzelverzeichnis},
        {"//", Sicherungsziel::Wurzelverzeichnis},
        {" / ", Sicherungsziel::Wurzelverzeichnis},
        {"", Sicherungsziel::Geeignet},
        {programm.datenPath(), Sicherungsziel::Programmdatentraeger},
        {programm.filePath("Sicherung/neu"), Sicherungsziel::Programmdatentraeger},
        {"/proc", proc.st_dev != tmp.st_dev ? Sicherungsziel::Geeignet : Sicherungsziel::Programmdatentraeger},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SicherungszielPruefen(f.pfad, ordner), f.ziel) << f.pfad.toStdString();
}

TEST(Optionen, VehicleTypeInUseCannotBeSwitchedOff)
{
    ui::TestPresenter presenter;
    CodesDatenordner ordner;
    ordner.datenbank.ExecuteDirect(QStringLiteral("INSERT INTO AUPruefung (FahrzeugArt, PruefungGeloescht) VALUES "
                                                  "('Kraftrad mit G-Kat', 1), ('Diesel über 3,5 t. zul.ges.Gew. mit OBD', NULL)"));
    EXPECT_TRUE(FahrzeugtypAbschaltenPruefen(ordner.datenbank, Fahrzeugtypgruppe::Krad)) << "deleted records only";
    EXPECT_TRUE(FahrzeugtypAbschaltenPruefen(ordner.datenbank, Fahrzeugtypgruppe::Otto));
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(FahrzeugtypAbschaltenPruefen(ordner.datenbank, Fahrzeugtypgruppe::DieselUeber35));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              "Dieser Fahrzeugtyp kann nicht deaktiviert werden, \r\nda Prüfnachweise zu diesem Typ existieren.");
    EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Warning);
}

TEST(Optionen, ProxyFromTheEnvironment)
{
    const struct
    {
        const char* variable;
        const char* wert;
        std::optional<std::pair<QString, int>> server;
    } faelle[] = {
        {"http_proxy", "http://proxy.werkstatt.lan:3128/", std::pair{QStringLiteral("proxy.werkstatt.lan"), 3128}},
        {"HTTP_PROXY", "proxy:8080", std::pair{QStringLiteral("proxy"), 8080}},
        {"https_proxy", "http://au:geheim@10.0.0.1:3129", std::pair{QStringLiteral("10.0.0.1"), 3129}},
        {"http_proxy", "proxy:http", std::pair{QStringLiteral("proxy"), 80}},
        {"http_proxy", "http://proxy.werkstatt.lan", std::nullopt},
        {"no_proxy", "proxy:3128", std::nullopt},
    };
    for (const auto& f : faelle) {
        QProcessEnvironment umgebung;
        umgebung.insert(QLatin1String(f.variable), QLatin1String(f.wert));
        const auto server = ProxyAusUmgebungLesen(umgebung);
        ASSERT_EQ(server.has_value(), f.server.has_value()) << f.wert;
        if (server) {
            EXPECT_EQ(server->Adresse, f.server->first) << f.wert;
            EXPECT_EQ(server->Port, f.server->second) << f.wert;
        }
    }
}

TEST(Optionen, ConnectionTestTriesTheUpdateServersInTheirOrderThroughTheProxy)
{
    HttpServer server([](const HttpRequest& r) {
        return r.target.endsWith("/zwei/version.txt") ? HttpReply::ok("0111\t3.2.0.10\t1\n") : HttpReply::status(404);
    });
    QString geschlossen;
    {
        HttpServer weg([](const HttpRequest&) { return HttpReply::ok("x"); });
        geschlossen = weg.url(QStringLiteral("/version.txt"));
    }
    Updateadressen adressen;
    adressen.Version1 = server.url(QStringLiteral("/eins/version.txt"));
    adressen.Version2 = server.url(QStringLiteral("/zwei/version.txt"));
    EXPECT_TRUE(VerbindungTesten(adressen, {}));
    EXPECT_EQ(server.requests().size(), 2);

    // The server as proxy: the request names the whole address.
    net::ProxySettings proxy;
    proxy.useProxy = true;
    proxy.host = QStringLiteral("127.0.0.1");
    proxy.port = QUrl(server.url(QStringLiteral("/"))).port();
    adressen.Version1.reset();
    adressen.Version2 = QStringLiteral("http://update.invalid/zwei/version.txt");
    EXPECT_TRUE(VerbindungTesten(adressen, proxy));
    EXPECT_EQ(server.requests().last().target, "http://update.invalid/zwei/version.txt");

    adressen.Version2 = geschlossen;
    EXPECT_FALSE(VerbindungTesten(adressen, {}));

    // On a thread of its own, the result on the owner's thread.
    Verbindungstest test;
    std::optional<bool> ergebnis;
    ASSERT_TRUE(test.Starten(adressen, {}, [&ergebnis](bool ok) { ergebnis = ok; }));
    EXPECT_TRUE(test.Laeuft());
    EXPECT_FALSE(test.Starten(adressen, {}, [](bool) {})) << "one test at a time";
    QElapsedTimer uhr;
    uhr.start();
    while (!ergebnis && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(ergebnis.has_value());
    EXPECT_FALSE(*ergebnis);
    EXPECT_FALSE(test.Laeuft());
}

} // namespace
