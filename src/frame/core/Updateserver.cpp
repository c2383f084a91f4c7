/*
 * Reads the update server addresses from the code table, loads the version list from the first
 * server that answers with text, and names the program folder belonging to a server. The server
 * number links the steps: the list result carries it, and the folder lookup takes it, so list and
 * program can come from the same server. Network access is passed in as a function.
 */
#include "frame/core/Updateserver.h"

#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/net/NetError.h"

#include <QVariant>

// LIMIT 2 is enough to tell a single row from several; none or a duplicate both answer nullopt.
// Spalte goes into the SQL text because a column name cannot be bound, while the two search values
// are bound and compared without regard to case.
std::optional<QVariant> EinzigerCode(db::Database& datenbank, const QString& Spalte, const QString& Typ,
                                     const QString& TextKurz)
{
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(db::kCaseInsensitiveCollation);
    db::Query q(datenbank, QStringLiteral("SELECT \"%1\" FROM \"Codes\" WHERE \"Typ\" = :Typ%2 "
                                          "AND \"TextKurz\" = :TextKurz%2 LIMIT 2")
                               .arg(Spalte, collate));
    q.ParamByName(QStringLiteral("Typ")).SetAsString(Typ);
    q.ParamByName(QStringLiteral("TextKurz")).SetAsString(TextKurz);
    q.Open();
    if (q.RecordCount() != 1)
        return std::nullopt;
    return q.Fields(0).Value();
}

namespace {

// nullopt means no single row was found, which differs from a row whose text is empty.
std::optional<QString> adresse(db::Database& datenbank, const QString& TextKurz)
{
    const std::optional<QVariant> wert = EinzigerCode(datenbank, QStringLiteral("WertTextLang"), QStringLiteral("UPDATE"), TextKurz);
    if (!wert)
        return std::nullopt;
    return wert->toString().trimmed();
}

} // namespace

Updateadressen UpdateadressenLesen(db::Database& datenbank)
{
    Updateadressen a;
    a.Version1 = adresse(datenbank, QStringLiteral("URL1-VERSION"));
    a.Version2 = adresse(datenbank, QStringLiteral("URL2-VERSION"));
    a.Programm1 = adresse(datenbank, QStringLiteral("URL1-PROGRAMM"));
    a.Programm2 = adresse(datenbank, QStringLiteral("URL2-PROGRAMM"));
    const std::optional<QVariant> zeit =
        EinzigerCode(datenbank, QStringLiteral("WertZahlInt"), QStringLiteral("SENDMESSAGE"), QStringLiteral("TEST-TIMEOUT"));
    // A missing or negative value becomes 0, the mark for no configured limit.
    a.Zeitlimit = zeit ? std::max(0, zeit->toInt()) : 0;
    return a;
}

// Tries the servers in order and stops at the first reply that is not empty. If none gives text,
// the result describes the last one tried: server 1 unreachable and server 2 empty gives
// LeereAntwort with Server 2.
Listenabruf VersionslisteLaden(const Updateadressen& Adressen, const Abrufer& Abrufen,
                               const std::function<void(int Server)>& Verbunden)
{
    std::vector<std::pair<int, QString>> reihe;
    if (Adressen.Version1)
        reihe.emplace_back(1, *Adressen.Version1);
    if (Adressen.Version2)
        reihe.emplace_back(2, *Adressen.Version2);
    // The standard server stands in only when neither address is configured, not when the
    // configured servers fail.
    if (reihe.empty())
        reihe.emplace_back(StandardServerNummer, Adressen.Standardserver + QStringLiteral("/updates/tarvex/version.txt"));

    Listenabruf abruf;
    for (const auto& [server, url] : reihe) {
        abruf.Server = server;
        try {
            abruf.Text = Abrufen(url);
        } catch (const net::NetError& fehler) {
            // An abort by the caller must end the whole search; other network errors only move on
            // to the next server.
            if (fehler.kind() == net::NetError::Kind::Aborted)
                throw;
            abruf.Ausgang = Listenausgang::NichtErreichbar;
            continue;
        }
        // Reported for an empty reply as well, since the server was reached.
        if (Verbunden)
            Verbunden(server);
        if (!abruf.Text.isEmpty()) {
            abruf.Ausgang = Listenausgang::Text;
            return abruf;
        }
        abruf.Ausgang = Listenausgang::LeereAntwort;
    }
    return abruf;
}

// Also nullopt for server 1 or 2 when its program address is not configured, so the caller must
// test the result.
std::optional<QString> Programmordner(const Updateadressen& Adressen, int Server)
{
    switch (Server) {
    case 1:
        return Adressen.Programm1;
    case 2:
        return Adressen.Programm2;
    case StandardServerNummer:
        return Adressen.Standardserver + QStringLiteral("/updates/tarvex/");
    default:
        return std::nullopt;
    }
}
