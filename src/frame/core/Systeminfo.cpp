/*
 * Gathers figures and texts for a system information display: record counts from the database, the
 * active import sources from an ini file, and a web address built from the company's control
 * number. The counts share one condition for records that are not deleted, and the condition for
 * wrong bookings extends it.
 */
#include "frame/core/Systeminfo.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

namespace {

// IS NOT also holds when the left side is null, where <> would give null and drop the row.
constexpr const char* nichtGeloescht = "wahr(\"PruefungGeloescht\") IS NOT 1";

// Expects a query that answers one row with the number in its first column, as SELECT count(*)
// does.
int zaehlen(db::Database& datenbank, const QString& sql)
{
    db::Query q(datenbank, sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

} // namespace

Systeminfozahlen SysteminfozahlenErmitteln(db::Database& datenbank)
{
    const QString bedingung = QLatin1String(nichtGeloescht);
    Systeminfozahlen z;
    z.Pruefprotokolle = zaehlen(datenbank, QStringLiteral("SELECT count(*) FROM \"AUPruefung\" WHERE ") + bedingung);
    // The table is looked up first because a count on a missing table cannot run; without it the
    // field keeps its 0.
    if (datenbank.TableExists(QStringLiteral("tarveximp")))
        z.ProtokolleInArbeit =
            zaehlen(datenbank, QStringLiteral("SELECT count(*) FROM \"tarveximp\" WHERE ") + bedingung);
    // These records, like the wrong bookings below, are a subset of Pruefprotokolle, so the counts
    // must not be added up.
    z.Uebergebene = zaehlen(datenbank, QStringLiteral("SELECT count(*) FROM \"AUPruefung\" WHERE ") + bedingung +
                                           QStringLiteral(" AND \"ImportDatum\" IS NOT NULL"));
    z.Fehlbuchungen =
        zaehlen(datenbank, QStringLiteral("SELECT count(*) FROM \"AUPruefung\" WHERE ") + FehlbuchungenBedingung());
    return z;
}

// "kraftrad" has 8 letters, hence the cut to 8: "Kraftrad leicht" is left out. A null vehicle type
// becomes '' and stays in, while a null sticker month becomes '' and drops the row.
QString FehlbuchungenBedingung()
{
    return QLatin1String(nichtGeloescht)
           + QStringLiteral(" AND \"PruefungDatum\" >= '2010-01-01'"
                            " AND lower(substr(coalesce(\"FahrzeugArt\", ''), 1, 8)) <> 'kraftrad'"
                            " AND wahr(\"PlaketteZugeteilt\") = 1 AND coalesce(\"PlaketteGueltigMonat\", '') NOT IN ('', 0)");
}

Importquelle ImportquelleLesen(const ini::IniFile& importIni)
{
    const bool verzeichnis = importIni.readString(u"DirImport", u"UseDirImport") == QLatin1String("Y");
    const bool asa = importIni.readString(u"ASA", u"UseASA") == QLatin1String("Y");
    // Text stays empty when neither source is on.
    Importquelle quelle;
    if (verzeichnis && asa)
        quelle.Text = QStringLiteral("Verzeichnisimport, ASA-Netzwerk");
    else if (verzeichnis)
        quelle.Text = QStringLiteral("Verzeichnisimport");
    else if (asa)
        quelle.Text = QStringLiteral("ASA-Netzwerk");
    if (verzeichnis)
        quelle.Verzeichnis = importIni.readString(u"DirImport", u"Dir");
    return quelle;
}

QUrl ServicebereichAdresse(db::Database& datenbank)
{
    db::Query q(datenbank, QStringLiteral("SELECT \"AUNummerBundesland\", \"AUNummerHandwerkskammer\", "
                                          "\"AUNummerKfzInnung\", \"AUNummerBetrieb\" FROM \"Firma\" "
                                          "ORDER BY \"ID\" LIMIT 1"));
    q.Open();
    QString aunr;
    // The parts are joined in column order without separators: "12", "3", "45", "678" give
    // "12345678". Without a company row the loop does not run and the number stays empty.
    for (int i = 0; !q.IsEmpty() && i < 4; ++i)
        aunr += q.Fields(i).AsString();
    QUrl adresse(QStringLiteral("https://www.tarvex.de/servicebereich.aspx"));
    // Encoding keeps a special character inside the value: "1&2" is sent as "1%262" and does not
    // start a second parameter.
    adresse.setQuery(QStringLiteral("aunr=") + QString::fromLatin1(QUrl::toPercentEncoding(aunr)));
    return adresse;
}
