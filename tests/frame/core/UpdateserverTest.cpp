/*
 * Checks where the version list and the update program are fetched from. The addresses of servers
 * 1 and 2 are rows of the table Codes; VersionslisteLaden tries them in order and falls back to
 * the standard server, number 3, only when neither has a row. The number of the server it settles
 * on is then given to Programmordner, so that the program comes from the same place as the list.
 */
#include "CodesDatenordner.h"

#include "frame/core/Updateserver.h"
#include "platform/net/Http.h"
#include "support/net/HttpServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

// An address where nothing listens.
const QString unerreichbar = QStringLiteral("http://127.0.0.1:1/version.txt");

// The values go into the SQL text as they are, so they must not contain an apostrophe. Each row
// ends with a semicolon and a line break, which lets several be joined into one script.
QByteArray codesZeile(const QString& textKurz, const QString& adresse)
{
    return QStringLiteral("INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', '%1', '%2');\n")
        .arg(textKurz, adresse)
        .toUtf8();
}

TEST(Updateserver, AddressesCountOnlyWhenTheirRowIsTheOnlyOne)
{
    // The two rows for server 2 differ only in case and so count as the same name. Neither address
    // is used, since nothing says which one is right. The blanks around the program folder are
    // there to be trimmed.
    CodesDatenordner ordner(codesZeile("URL1-VERSION", "https://eins/version.txt") +
                            codesZeile("url2-version", "https://zwei/a.txt") + codesZeile("URL2-VERSION", "https://zwei/b.txt") +
                            codesZeile("URL1-PROGRAMM", " https://eins/updates ") +
                            "INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('SENDMESSAGE', 'TEST-TIMEOUT', 7);\n");
    const Updateadressen a = UpdateadressenLesen(ordner.datenbank);
    EXPECT_EQ(a.Version1, QStringLiteral("https://eins/version.txt"));
    EXPECT_EQ(a.Version2, std::nullopt);
    EXPECT_EQ(a.Programm1, QStringLiteral("https://eins/updates"));
    EXPECT_EQ(a.Programm2, std::nullopt);
    EXPECT_EQ(a.Zeitlimit, 7);

    CodesDatenordner leer;
    const Updateadressen keine = UpdateadressenLesen(leer.datenbank);
    // Missing rows have to stay without a value; an empty string would count as a named server.
    EXPECT_FALSE(keine.Version1 || keine.Version2 || keine.Programm1 || keine.Programm2);
    EXPECT_EQ(keine.Zeitlimit, 0);
}

TEST(Updateserver, ServerOrder)
{
    HttpServer server([](const HttpRequest& r) {
        if (r.target == "/leer.txt")
            return HttpReply::ok({});
        if (r.target == "/fehlt.txt")
            return HttpReply::status(404);
        return HttpReply::ok("0110 3.3 100\n");
    });
    const QString liste = server.url("/version.txt");
    const QString leer = server.url("/leer.txt");
    const QString fehlt = server.url("/fehlt.txt");
    // Only the base address: the path /updates/tarvex/version.txt is added by the code under test.
    const QString standard = server.url("");

    const struct
    {
        const char* name;
        // nullopt means there is no row, an empty QString a row without an address. The difference
        // matters, as even an empty row rules out the standard server.
        std::optional<QString> eins;
        std::optional<QString> zwei;
        // The servers reported as reached, in order. An empty answer still counts as reached, a
        // 404 or a refused connection does not.
        QList<int> verbunden;
        // The server the result belongs to, which is the last one tried even if it failed.
        int server;
        Listenausgang ausgang;
        QList<QByteArray> anfragen;
    } faelle[] = {
        {"server 1 answers", liste, unerreichbar, {1}, 1, Listenausgang::Text, {"/version.txt"}},
        {"server 1 empty, server 2 answers", leer, liste, {1, 2}, 2, Listenausgang::Text, {"/leer.txt", "/version.txt"}},
        {"server 1 fails, server 2 answers", fehlt, liste, {2}, 2, Listenausgang::Text, {"/fehlt.txt", "/version.txt"}},
        {"server 1 named but empty address", QString(), liste, {2}, 2, Listenausgang::Text, {"/version.txt"}},
        {"only server 2, unreachable: no standard server", std::nullopt, unerreichbar, {}, 2,
         Listenausgang::NichtErreichbar, {}},
        {"only server 2, empty answer", std::nullopt, leer, {2}, 2, Listenausgang::LeereAntwort, {"/leer.txt"}},
        {"only server 1, failing", fehlt, std::nullopt, {}, 1, Listenausgang::NichtErreichbar, {"/fehlt.txt"}},
        {"neither row: the standard server", std::nullopt, std::nullopt, {3}, 3, Listenausgang::Text,
         {"/updates/tarvex/version.txt"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // All rows share one server, so only the requests after this point belong to the current
        // row.
        const qsizetype vorher = server.requests().size();
        Updateadressen a;
        a.Version1 = f.eins;
        a.Version2 = f.zwei;
        a.Standardserver = standard;
        net::HttpOptions optionen;
        optionen.timeout = 2s;
        QList<int> verbunden;
        // The download is passed in as a function, which lets the test set a short time limit of
        // its own.
        const Listenabruf abruf = VersionslisteLaden(
            a, [&](const QString& url) { return net::httpGet(url, optionen); },
            [&](int s) { verbunden << s; });
        EXPECT_EQ(abruf.Server, f.server);
        EXPECT_EQ(abruf.Ausgang, f.ausgang);
        EXPECT_EQ(verbunden, f.verbunden);
        EXPECT_EQ(abruf.Text.isEmpty(), f.ausgang != Listenausgang::Text);
        QList<QByteArray> anfragen;
        for (const HttpRequest& r : server.requests().mid(vorher))
            anfragen << r.target;
        EXPECT_EQ(anfragen, f.anfragen);
    }
}

TEST(Updateserver, ProgramFolderOfTheServerThatDeliveredTheList)
{
    Updateadressen a;
    a.Programm2 = QStringLiteral("https://zwei/updates");
    a.Standardserver = QStringLiteral("http://standard");
    // Server 1 has no folder, and that of server 2 must not stand in for it.
    EXPECT_EQ(Programmordner(a, 1), std::nullopt);
    EXPECT_EQ(Programmordner(a, 2), QStringLiteral("https://zwei/updates"));
    // For the standard server the folder is derived from its base address and needs no row of its
    // own.
    EXPECT_EQ(Programmordner(a, 3), QStringLiteral("http://standard/updates/tarvex/"));
}

} // namespace
