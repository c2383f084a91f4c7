/*
 * Reads and writes the inspection records in AUPruefung and finds the persons who may be
 * responsible for them. The lookups are single queries with bound parameters; the search for
 * persons goes from the vehicle type to its training bits in Codes, then to a date condition on
 * Personal. Writing keeps record and stock journal in step: PruefungAnlegen() inserts the row and
 * books its seal under the new ID, and PruefnachweisAlsGeloeschtMarkieren() takes that booking
 * back. PruefungAnlegen() opens no transaction, so its caller must hold one.
 */
#include "records/core/AUPruefungDaten.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Feldwerte.h"
#include "records/core/Kennzeichen.h"
#include "records/core/Maengelfelder.h"
#include "records/core/PlakettenJournal.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <array>

std::optional<int> EuroklasseSuchen(db::Database& db, const QString& schluessel)
{
    db::Query q(db, QStringLiteral("SELECT Euroklasse FROM emissionsklassen WHERE SchluesselNrZu1 = :Schluessel"));
    q.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.Fields(0).AsInteger();
}

QString GespeicherteFahrzeugarten()
{
    // Starts at the smallest type and steps to the smallest one above the last. With the types A
    // and B the rows are A, B, NULL: above B, MIN finds nothing and yields NULL, and the WHERE
    // ends the recursion there. An empty table gives the single row NULL.
    return QStringLiteral("WITH RECURSIVE arten(art) AS (SELECT MIN(FahrzeugArt) FROM AUPruefung UNION ALL "
                          "SELECT (SELECT MIN(FahrzeugArt) FROM AUPruefung WHERE FahrzeugArt > art) FROM arten "
                          "WHERE art IS NOT NULL) ");
}

bool NichtGeloeschtePruefungVorhanden(db::Database& db, const QString& fahrzeugArt)
{
    // Three seeks in the index on type and flag, around the flag's value 1: the deleted records of the type (all
    // of them, once the workshop has deleted a type's records) are passed over without being read.
    QStringList suchen;
    // The three ranges leave out just the value 1 and include records whose flag was never set.
    // The test with wahr() still decides on each row found.
    for (const char* flagge : {"IS NULL", "< 1", "> 1"})
        suchen << QStringLiteral("EXISTS (SELECT 1 FROM AUPruefung WHERE FahrzeugArt = :Art AND PruefungGeloescht %1 AND "
                                 "wahr(PruefungGeloescht) IS NOT 1)")
                      .arg(QLatin1String(flagge));
    db::Query q(db, QStringLiteral("SELECT ") + suchen.join(QStringLiteral(" OR ")));
    q.ParamByName(QStringLiteral("Art")).SetAsString(fahrzeugArt);
    q.Open();
    // A SELECT of EXISTS terms without FROM gives exactly one row, so Eof needs no test.
    return q.Fields(0).AsInteger() != 0;
}

QString SchulungGueltigBedingung(int schulungsarten)
{
    // The next-due date of each training kind, by its bit.
    static const std::array<std::pair<int, const char*>, 4> faelligkeit{{{1, "SchulungNaechsteDatum"},
                                                                          {2, "SchulungDieselBis75NaechsteD"},
                                                                          {4, "SchulungDieselUeber28NaechsteD"},
                                                                          {8, "SchulungKradNaechsteD"}}};
    QStringList bedingungen;
    // The set 5 (1 + 4) gives "(SchulungNaechsteDatum >= :Tag OR SchulungDieselUeber28NaechsteD >=
    // :Tag)": one valid training is enough. Bits outside the table add nothing, so 16 alone counts
    // as an empty set.
    for (const auto& [bit, feld] : faelligkeit)
        if (schulungsarten & bit)
            bedingungen << QStringLiteral("%1 >= :Tag").arg(QLatin1String(feld));
    if (bedingungen.isEmpty())
        return {};
    // The parentheses keep the ORs together when the caller joins the condition with AND.
    return QLatin1Char('(') + bedingungen.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QStringList VerantwortlichePersonen(db::Database& db, const QString& fahrzeugArt, const QDate& tag)
{
    db::Query art(db, QStringLiteral("SELECT WertZahlInt FROM Codes WHERE Typ = 'FahrzeugArt' AND WertTextLang = :Art"));
    art.ParamByName(QStringLiteral("Art")).SetAsString(fahrzeugArt.trimmed());
    art.Open();
    // A type without a Codes row becomes the empty set 0 and so yields nobody.
    return VerantwortlichePersonenMitSchulung(db, art.Eof() ? 0 : art.Fields(0).AsInteger(), tag);
}

QStringList VerantwortlichePersonenMitSchulung(db::Database& db, int schulungsarten, const QDate& tag)
{
    const QString bedingung = SchulungGueltigBedingung(schulungsarten);
    // Must return before the query is built: an empty condition would leave "AND" directly before
    // "ORDER BY", which is no valid SQL.
    if (bedingung.isEmpty())
        return {};

    // IFNULL treats a missing first name like an empty one; joined with ||, a NULL would make the
    // whole name NULL.
    db::Query q(db, QStringLiteral("SELECT CASE WHEN IFNULL(Vorname, '') = '' THEN Name ELSE Name || ', ' || Vorname "
                                   "END AS Ganz FROM Personal WHERE wahr(FunktionAUVP) = 1 AND %1 "
                                   "ORDER BY Ganz COLLATE NOCASE_DE")
                        .arg(bedingung));
    q.ParamByName(QStringLiteral("Tag")).SetAsDate(tag);
    q.Open();
    QStringList personen;
    for (q.First(); !q.Eof(); q.Next())
        personen << q.Fields(0).AsString();
    return personen;
}

bool PruefnachweisMitSiegelVorhanden(db::Database& db, const QString& vin, const QDate& datum)
{
    // "+" keeps the planner off the index of the seal answer, which most rows share: the VIN and the day find
    // the few rows to test.
    db::Query q(db, QStringLiteral("SELECT ID FROM AUPruefung WHERE FahrzeugIdentNr = :Vin AND PruefungDatum = :Datum "
                                   "AND wahr(PruefungGeloescht) IS NOT 1 AND +PlaketteZugeteilt = 1 LIMIT 1"));
    q.ParamByName(QStringLiteral("Vin")).SetAsString(vin);
    q.ParamByName(QStringLiteral("Datum")).SetAsDate(datum);
    q.Open();
    return !q.Eof();
}

int PruefungAnlegen(db::Database& db, const db::DataSet& quelle, const std::function<void(Datensatz&)>& anpassen)
{
    Feldwerte zeile = FelderUebernehmen(quelle);
    // Comes before anpassen, so values that anpassen sets are stored in the case it gives them.
    KennungenGrossschreiben(zeile);
    anpassen(zeile);
    Zeileneinfuegung einfuegung(db, QStringLiteral("AUPruefung"));
    // The converted values are kept because the booking below must judge what the row really
    // holds, after anpassen and the conversion, not what quelle held.
    const Feldwerte gespeichert = einfuegung.Umwandeln(zeile);
    const int id = int(einfuegung.Einfuegen(gespeichert));

    // A row that arrives already marked as deleted uses no seal. The booking follows the insertion
    // because it needs the new ID; a missing date is passed as a null QDate and a missing year as
    // 0.
    if (gespeichert.zahl(Feld::PlaketteZugeteilt) == 1 && !gespeichert.wert(Feld::PruefungGeloescht).toBool())
        PlakettenJournal(db).verbrauchBuchen({.typ = QStringLiteral("NS"),
                                              .art = QStringLiteral("AU"),
                                              .verwendetVon = id,
                                              .datum = gespeichert.datum(Feld::PruefungDatum).value_or(QDate()),
                                              .plakettenJahr = gespeichert.zahl(Feld::PlaketteJahr).value_or(0)});
    return id;
}

int PruefnachweisEintragen(db::Database& db, const db::DataSet& neu)
{
    // Opened before the row is created, so that the row and its seal booking are committed
    // together or not at all.
    db::Transaction transaktion(db);
    const int id = PruefungAnlegen(db, neu, [](Datensatz& zeile) {
        // Stored rows carry the seal year only, and KeinMangel follows the defects.
        zeile.leeren(Feld::PlaketteGueltigMonat);
        // KeinMangel is 1 or NULL, never 0, whatever the new record carried in it.
        zeile.setzen(Feld::KeinMangel, MangelVorhanden(zeile) ? QVariant() : QVariant(1));
    });
    transaktion.commit();
    return id;
}

void PruefnachweisAlsGeloeschtMarkieren(db::Database& db, int id)
{
    db::Transaction transaktion(db);
    db::Query q(db, QStringLiteral("UPDATE AUPruefung SET PruefungGeloescht = 1 WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ExecSQL();
    // The ID and "AU" are the pair under which PruefungAnlegen() booked the use. Undone before the
    // commit, so that no deleted record keeps its seal.
    PlakettenJournal(db).verbrauchAufheben(id, QStringLiteral("AU"));
    transaktion.commit();
}
