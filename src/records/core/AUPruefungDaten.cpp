#include "records/core/AUPruefungDaten.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Maengelfelder.h"
#include "records/core/PlakettenJournal.h"
#include "records/core/TabellenDatensatz.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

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

QStringList VerantwortlichePersonen(db::Database& db, const QString& fahrzeugArt, const QDate& tag)
{
    db::Query art(db, QStringLiteral("SELECT WertZahlInt FROM Codes WHERE Typ = 'FahrzeugArt' AND WertTextLang = :Art"));
    art.ParamByName(QStringLiteral("Art")).SetAsString(fahrzeugArt.trimmed());
    art.Open();
    const int schulungsarten = art.Eof() ? 0 : art.Fields(0).AsInteger();

    // The next-due date of each training kind, by its bit in the type's Codes row.
    static const std::array<std::pair<int, const char*>, 4> faelligkeit{{{1, "SchulungNaechsteDatum"},
                                                                          {2, "SchulungDieselBis75NaechsteD"},
                                                                          {4, "SchulungDieselUeber28NaechsteD"},
                                                                          {8, "SchulungKradNaechsteD"}}};
    QStringList bedingungen;
    for (const auto& [bit, feld] : faelligkeit)
        if (schulungsarten & bit)
            bedingungen << QStringLiteral("%1 >= :Tag").arg(QLatin1String(feld));
    if (bedingungen.isEmpty())
        return {};

    db::Query q(db, QStringLiteral("SELECT CASE WHEN IFNULL(Vorname, '') = '' THEN Name ELSE Name || ', ' || Vorname "
                                   "END AS Ganz FROM Personal WHERE FunktionAUVP = 1 AND (%1) "
                                   "ORDER BY Ganz COLLATE NOCASE_DE")
                        .arg(bedingungen.join(QStringLiteral(" OR "))));
    q.ParamByName(QStringLiteral("Tag")).SetAsDate(tag);
    q.Open();
    QStringList personen;
    for (q.First(); !q.Eof(); q.Next())
        personen << q.Fields(0).AsString();
    return personen;
}

bool PruefnachweisMitSiegelVorhanden(db::Database& db, const QString& vin, const QDate& datum)
{
    // "+" keeps the planner off the index of the seal answer, which half the table shares: the VIN and the
    // day find the few rows to test.
    db::Query q(db, QStringLiteral("SELECT ID FROM AUPruefung WHERE FahrzeugIdentNr = :Vin AND PruefungDatum = :Datum "
                                   "AND IFNULL(PruefungGeloescht, 0) <> 1 AND +PlaketteZugeteilt = 1 LIMIT 1"));
    q.ParamByName(QStringLiteral("Vin")).SetAsString(vin);
    q.ParamByName(QStringLiteral("Datum")).SetAsDate(datum);
    q.Open();
    return !q.Eof();
}

namespace {
int eintragen(db::Table& pruefung, const db::DataSet& neu)
{
    db::Database& db = pruefung.database();
    db::Transaction transaktion(db);
    pruefung.Append();
    for (int i = 0; i < neu.FieldCount(); ++i) {
        const db::Field& feld = neu.Fields(i);
        if (!feld.Calculated())
            pruefung.FieldByName(feld.FieldName()).SetValue(feld.Value());
    }
    // Stored rows carry the seal year only, and KeinMangel follows the defects.
    pruefung.FieldByName(Feld::PlaketteGueltigMonat).Clear();
    const TabellenDatensatz zeile(pruefung);
    pruefung.FieldByName(Feld::KeinMangel).SetValue(MangelVorhanden(zeile) ? QVariant() : QVariant(1));
    pruefung.Post();
    const int id = pruefung.FieldByName(Feld::ID).AsInteger();

    if (pruefung.FieldByName(Feld::PlaketteZugeteilt).AsInteger() == 1
        && !pruefung.FieldByName(Feld::PruefungGeloescht).AsBoolean())
        PlakettenJournal(db).verbrauchBuchen({.typ = QStringLiteral("NS"),
                                              .art = QStringLiteral("AU"),
                                              .verwendetVon = id,
                                              .datum = pruefung.FieldByName(Feld::PruefungDatum).AsDate(),
                                              .plakettenJahr = pruefung.FieldByName(Feld::PlaketteJahr).AsInteger()});
    transaktion.commit();
    return id;
}
}

int PruefnachweisEintragen(db::Table& pruefung, const db::DataSet& neu)
{
    try {
        return eintragen(pruefung, neu);
    } catch (...) {
        // The rolled-back row may stand in the table's list already.
        if (pruefung.State() == db::DataSetState::Insert)
            pruefung.Cancel();
        pruefung.Refresh();
        throw;
    }
}

void PruefnachweisAlsGeloeschtMarkieren(db::Database& db, int id)
{
    db::Transaction transaktion(db);
    db::Query q(db, QStringLiteral("UPDATE AUPruefung SET PruefungGeloescht = 1 WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ExecSQL();
    PlakettenJournal(db).verbrauchAufheben(id, QStringLiteral("AU"));
    transaktion.commit();
}
