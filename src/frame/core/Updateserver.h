#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {
class Database;
}

// The update server used when Codes names no version list: plain HTTP, the list at
// "/updates/tarvex/version.txt", the update programs in "/updates/tarvex/".
inline constexpr QStringView StandardUpdateserver = u"http://update.tarvex.de";

// Where the version list and the update programs are: the Codes rows of Typ "UPDATE" (WertTextLang of
// "URL1-VERSION", "URL2-VERSION", "URL1-PROGRAMM", "URL2-PROGRAMM"; a row counts only when it is the only
// one of its name) and the time-out of Typ "SENDMESSAGE", "TEST-TIMEOUT" (WertZahlInt, seconds).
struct Updateadressen
{
    std::optional<QString> Version1;
    std::optional<QString> Version2;
    std::optional<QString> Programm1;
    std::optional<QString> Programm2;
    int Zeitlimit = 0; // seconds; 0: the client's default
    QString Standardserver = StandardUpdateserver.toString();
};

Updateadressen UpdateadressenLesen(db::Database& datenbank);

// The value of the column Spalte of the only Codes row of that Typ and TextKurz (letter case ignored, as
// the Codes look-ups compare); nothing when there is none or more than one.
std::optional<QVariant> EinzigerCode(db::Database& datenbank, const QString& Spalte, const QString& Typ,
                                     const QString& TextKurz);

// Server numbers: 1 and 2 the Codes servers, 3 the standard server.
inline constexpr int StandardServerNummer = 3;

// How fetching the version list ended.
enum class Listenausgang {
    Text,            // a server sent a text
    LeereAntwort,    // the last server asked answered with nothing
    NichtErreichbar, // the last server asked could not be reached
};

struct Listenabruf
{
    int Server = 0; // the server asked last (1, 2 or 3)
    Listenausgang Ausgang = Listenausgang::NichtErreichbar;
    QByteArray Text;
};

// Fetches one address; throws net::NetError when it fails.
using Abrufer = std::function<QByteArray(const QString& Adresse)>;

// Fetches the version list: server 1 when named; when it fails or answers nothing, server 2 when named;
// the standard server only when neither is named. Verbunden(server) runs whenever a server answered.
// A transfer stopped by the caller's abort flag ends the order at once (the NetError goes to the caller).
Listenabruf VersionslisteLaden(const Updateadressen& Adressen, const Abrufer& Abrufen,
                               const std::function<void(int Server)>& Verbunden = {});

// The folder of the update programs on that server; empty when it has none.
std::optional<QString> Programmordner(const Updateadressen& Adressen, int Server);
