// The online update window in its states and the system information dialog.
#include "screens/Gallery.h"

#include "frame/Data.h"
#include "frame/Dialog_Systeminfo.h"
#include "frame/Frm_VersionsUpdateEx.h"
#include "platform/db/Query.h"
#include "support/net/HttpServer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

// Creates the file or replaces its content. QFile closes when it goes out of scope, so the file is
// complete on return and can be read by a data module created next.
void schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}

// A program folder whose update servers are the local server: 1 answers with the list the picture wants,
// 2 cannot be reached.
std::unique_ptr<TDM> datenmodul(gallery::Studio& studio, const HttpServer& server)
{
    const QString programm = studio.newProgramFolder();
    // Without the data folder, DataModuleCreate has to build the data anew, and the script written
    // next takes part in that.
    QDir(programm + QStringLiteral("Daten")).removeRecursively();
    // The addresses of the first server contain the port of the running HttpServer, so they can
    // only be written at run time. The second server gets just a list address, on a port of this
    // machine where no connection is expected.
    schreiben(programm + QStringLiteral("install/zz_update.sql"),
              "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL1-VERSION', '" +
                  server.url(QStringLiteral("/version.txt")).toUtf8() + "');\n"
                  "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL1-PROGRAMM', '" +
                  server.url(QStringLiteral("/updates")).toUtf8() + "');\n"
                  "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL2-VERSION', "
                  "'http://127.0.0.1:1/version.txt');\n");
    auto dm = std::make_unique<TDM>(programm);
    dm->DataModuleCreate();
    return dm;
}

// Keeps the event loop running while it waits, so timers and network replies go on. After 10
// seconds it throws, which ends the shot instead of saving a picture of the wrong state.
template<typename Bedingung>
void warten(Bedingung bedingung, const char* worauf)
{
    if (!QTest::qWaitFor(bedingung, 10000))
        throw std::runtime_error(std::string("waited in vain for ") + worauf);
}

void geprueft(TFo_VersionsUpdateEx& fenster)
{
    // Both conditions are needed: the window may be enabled while Timer1 is still to fire, and
    // Timer1 may be over while the window is still disabled.
    warten([&fenster] { return fenster.isEnabled() && !fenster.Timer1->isActive(); }, "the end of the check");
}

const gallery::Shot versionsupdate("Tarvex2", "TFo_VersionsUpdateEx", [](gallery::Studio& studio) {
    // The server's callback reads this list by reference, so each state changes the answer without
    // a new server. It is declared before the server and therefore outlives it.
    QByteArray liste;
    HttpServer server([&liste](const HttpRequest& r) {
        if (r.target == "/version.txt")
            return liste.isEmpty() ? HttpReply::status(503) : HttpReply::ok(liste);
        // Any other request gets the program, slowly: 4,000,000 bytes in pieces of 20,000 are 200
        // pieces, and 20 ms between them make about 4 seconds. That leaves time to photograph the
        // download and cancel it.
        HttpReply langsam = HttpReply::ok(QByteArray(4'000'000, '#'));
        langsam.chunk = 20000;
        langsam.chunkDelay = 20ms;
        return langsam;
    });
    const struct
    {
        const char* zustand;
        // Empty makes the server answer 503 instead of a list.
        QByteArray liste;
    } zustaende[] = {
        {"Neu", "0110\t3.2.0.9\t3900000\n0111\t3.2.0.10\t4000000\n"},
        {"Aktuell", "0110\t3.2.0\t3900000\n"},
        {"NichtErreichbar", {}},
    };
    for (const auto& z : zustaende) {
        // Set before the window exists, because its check fetches the list.
        liste = z.liste;
        const auto dm = datenmodul(studio, server);
        TFo_VersionsUpdateEx fenster(*dm);
        // Taken before the event loop is run for the check, so the window still shows that it is
        // connecting.
        if (qstrcmp(z.zustand, "Neu") == 0)
            studio.save(fenster, QStringLiteral("Verbinden"));
        geprueft(fenster);
        studio.save(fenster, QString::fromLatin1(z.zustand));
        if (qstrcmp(z.zustand, "Neu") == 0) {
            QTest::mouseClick(fenster.But_Installieren, Qt::LeftButton);
            warten([&fenster] { return fenster.cxProgressBar1->value() >= 30; }, "the download");
            studio.save(fenster, QStringLiteral("Laden"));
            // Pressed while the download is running. The window object lives on in this scope, so
            // the cancelled state can still be saved.
            QTest::mouseClick(fenster.But_Close, Qt::LeftButton);
            studio.save(fenster, QStringLiteral("Abgebrochen"));
        }
    }
});

const gallery::Shot systeminfo("Tarvex2", "TDlg_Systeminfo", [](gallery::Studio& studio) {
    const QString programm = studio.newProgramFolder();
    // Written before the data module is created, so that its start finds the import settings.
    schreiben(programm + QStringLiteral("tarvexim.Ini"),
              "[ASA]\r\nUseASA=Y\r\n[DirImport]\r\nUseDirImport=Y\r\nDir=/srv/tarvex/import\r\n");
    TDM dm(programm);
    dm.DataModuleCreate();
    db::Query(dm.AUDaten, QStringLiteral("UPDATE \"Firma\" SET \"AUNummerBundesland\" = '08', "
                                         "\"AUNummerHandwerkskammer\" = '1', \"AUNummerKfzInnung\" = '23', "
                                         "\"AUNummerBetrieb\" = '4567', \"AUNummerKennziffer\" = '01'"))
        .ExecSQL();
    // Three tests that differ in what can be counted: two have a plaque, two have an import date,
    // and the second has neither.
    db::Query(dm.AUDaten, QStringLiteral("INSERT INTO AUPruefung (PruefungDatum, FahrzeugArt, PlaketteZugeteilt, "
                                         "PlaketteGueltigMonat, ImportDatum) VALUES "
                                         "('2011-03-01', 'Otto mit G-Kat', 1, 3, '2011-03-01'), "
                                         "('2011-03-02', 'Otto mit G-Kat', 0, 0, NULL), "
                                         "('2011-03-03', 'Kraftrad mit G-Kat', 1, 3, '2011-03-03')"))
        .ExecSQL();
    db::Query(dm.AUDaten, QStringLiteral("INSERT INTO tarveximp (PruefungGeloescht) VALUES (NULL)")).ExecSQL();
    // A static setting that would apply to later dialogs too. It is set only around the
    // constructor, where the dialog has to take it up, and cleared before the picture is taken.
    TDlg_Systeminfo::UmstellungsassistentSetzen([] {});
    TDlg_Systeminfo dialog(dm);
    TDlg_Systeminfo::UmstellungsassistentSetzen({});
    studio.save(dialog);

    // The service area where no browser is set up.
    const gallery::NothingOpens nichts(QStringLiteral("Auf diesem Rechner ist kein Internetbrowser eingerichtet."));
    // Emits the link's signal as a click would. The connected code runs within the emit, so the
    // box opens inside the callback, where saveModal expects it.
    studio.saveModal([&dialog] { emit dialog.cxHyperLinkEdit1->linkActivated(QStringLiteral("#")); },
                     QStringLiteral("ServicebereichNichtGeoeffnet"));
});

} // namespace
