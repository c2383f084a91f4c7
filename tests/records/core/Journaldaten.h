/*
 * Fills single tables directly with SQL inserts, so that tests can start from given rows without
 * going through the forms. A caller describes a row by a struct or by arguments, optional values
 * pass through wert on their way into the parameters, and letzteId then reads back the ID of the
 * new row. The helpers keep no state of their own; the database passed in is what connects them,
 * so an ID from one call can be given to the next as a reference.
 */
#pragma once

// Rows of the stock journal, the inspection records and the particulate issues as their writers store them,
// for the stock proofs, the stock lists and the stock rebooking.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace journaldaten {

// An empty optional becomes an invalid QVariant, Qt's form of a missing database value, while 0
// stays 0. Tests can thus tell "not set" from "set to zero".
inline QVariant wert(const std::optional<int>& w)
{
    return w ? QVariant(*w) : QVariant();
}

// Likewise for text: an empty string that is present remains a value and does not count as
// missing.
inline QVariant wert(const std::optional<QString>& w)
{
    return w ? QVariant(*w) : QVariant();
}

inline int letzteId(db::Database& db, const QString& tabelle)
{
    // Gives the new row only if called right after the insert, while that row has the highest
    // rowid: with rows 1 to 4 present, the next one is 5. The table name is joined into the text
    // because SQL parameters cannot stand for names, so pass fixed names only.
    db::Query q(db, QStringLiteral("SELECT MAX(rowid) FROM ") + tabelle);
    q.Open();
    return q.Fields(0).AsInteger();
}

struct Buchung
{
    std::optional<QString> typ;
    QString art;
    // Signed: the form books an issued sticker or seal as -1.
    std::optional<int> anzahl;
    std::optional<int> jahr;
    QDate datum;
    std::optional<int> verwendetVon = std::nullopt; // AUPruefungID
    std::optional<QString> koppeltyp = std::nullopt;
};

// Answers the row's `ID`.
inline int Buchen(db::Database& db, const Buchung& b)
{
    db::Query q(db, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum, AUPruefungID, "
                                   "Koppeltyp) VALUES (:typ, :art, :anzahl, :jahr, :datum, :von, :koppeltyp)"));
    q.ParamByName(QStringLiteral("typ")).SetValue(wert(b.typ));
    q.ParamByName(QStringLiteral("art")).SetValue(b.art);
    q.ParamByName(QStringLiteral("anzahl")).SetValue(wert(b.anzahl));
    q.ParamByName(QStringLiteral("jahr")).SetValue(wert(b.jahr));
    q.ParamByName(QStringLiteral("datum")).SetValue(b.datum);
    q.ParamByName(QStringLiteral("von")).SetValue(wert(b.verwendetVon));
    q.ParamByName(QStringLiteral("koppeltyp")).SetValue(wert(b.koppeltyp));
    q.ExecSQL();
    return letzteId(db, QStringLiteral("AUPlaketten"));
}

// The defaults describe a passed inspection of a petrol car with a sticker allotted and no
// deletion mark. Only the date has no usable default and has to be given.
struct Pruefung
{
    QDate datum;
    QString fahrzeugArt = QStringLiteral("Otto mit G-Kat");
    std::optional<int> plaketteJahr = std::nullopt;
    std::optional<int> monat = std::nullopt; // PlaketteGueltigMonat
    std::optional<int> geloescht = std::nullopt;
    QString kennzeichen = QStringLiteral("S-AB 1");
    QString identNr = QStringLiteral("WVWZZZ1JZ3W000001");
    int zugeteilt = 1;
    int bestanden = 1;
};

// Answers the record's `ID`.
inline int PruefungAnlegen(db::Database& db, const Pruefung& p)
{
    db::Query q(db, QStringLiteral(
                        "INSERT INTO AUPruefung (PruefungDatum, PruefungJahr, PruefungMonat, FahrzeugArt, PlaketteJahr, "
                        "PlaketteGueltigMonat, PruefungGeloescht, FahrzeugKennzeichen, FahrzeugIdentNr, PlaketteZugeteilt, "
                        "PruefungBestanden) VALUES (:datum, :jahr, :pmonat, :art, :pjahr, :monat, :geloescht, :kz, :vin, "
                        ":zugeteilt, :bestanden)"));
    q.ParamByName(QStringLiteral("datum")).SetValue(p.datum);
    // Year and month have columns of their own and are derived from the date here, so the three
    // cannot disagree: 10.06.2024 gives 2024 and 6. An invalid date would give 0 for both.
    q.ParamByName(QStringLiteral("jahr")).SetValue(p.datum.year());
    q.ParamByName(QStringLiteral("pmonat")).SetValue(p.datum.month());
    q.ParamByName(QStringLiteral("art")).SetValue(p.fahrzeugArt);
    q.ParamByName(QStringLiteral("pjahr")).SetValue(wert(p.plaketteJahr));
    q.ParamByName(QStringLiteral("monat")).SetValue(wert(p.monat));
    q.ParamByName(QStringLiteral("geloescht")).SetValue(wert(p.geloescht));
    q.ParamByName(QStringLiteral("kz")).SetValue(p.kennzeichen);
    q.ParamByName(QStringLiteral("vin")).SetValue(p.identNr);
    q.ParamByName(QStringLiteral("zugeteilt")).SetValue(p.zugeteilt);
    q.ParamByName(QStringLiteral("bestanden")).SetValue(p.bestanden);
    q.ExecSQL();
    return letzteId(db, QStringLiteral("AUPruefung"));
}

// A particulate-sticker issue; answers its `ID`.
inline int FeinstaubAnlegen(db::Database& db, const QString& kennzeichen, const QString& identNr, const QDate& ausgabe,
                            int farbe)
{
    // The deletion mark is written as 0, whereas the form leaves it NULL on a new issue, so a
    // query for undeleted issues meets both values.
    db::Query q(db, QStringLiteral("INSERT INTO Feinstaub (FahrzeugKennzeichen, FahrzeugIdentNr, AusgabeDatum, "
                                   "Feinstaubplakette, Land, Geloescht) VALUES (:kz, :vin, :datum, :farbe, 0, 0)"));
    q.ParamByName(QStringLiteral("kz")).SetValue(kennzeichen);
    q.ParamByName(QStringLiteral("vin")).SetValue(identNr);
    q.ParamByName(QStringLiteral("datum")).SetValue(ausgabe);
    q.ParamByName(QStringLiteral("farbe")).SetValue(farbe);
    q.ExecSQL();
    return letzteId(db, QStringLiteral("Feinstaub"));
}

// A numbered vehicle adhesive seal taken in, optionally used (`id_abgang` with its `Art`) or special-issued.
inline int SiegelnummerAnlegen(db::Database& db, const QString& hersteller, int nummer,
                               std::optional<int> verwendetVon = std::nullopt, const QString& art = QStringLiteral("ZU"),
                               std::optional<int> sonderabgang = std::nullopt, std::optional<QString> koppeltyp = std::nullopt)
{
    // Type and intake reference are fixed; the journal row with ID 1 that the intake points to is
    // not created here.
    db::Query q(db, QStringLiteral("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, id_auplaketten_zugang, "
                                   "id_auplaketten_abgang, id_abgang, Art, koppeltyp) "
                                   "VALUES ('RS', :h, :n, 1, :sa, :ab, :art, :k)"));
    q.ParamByName(QStringLiteral("h")).SetValue(hersteller);
    q.ParamByName(QStringLiteral("n")).SetValue(nummer);
    // A special issue and a use by a record go into different columns. With both left out the
    // number counts as taken in and unused.
    q.ParamByName(QStringLiteral("sa")).SetValue(wert(sonderabgang));
    q.ParamByName(QStringLiteral("ab")).SetValue(wert(verwendetVon));
    // Not derived from verwendetVon: whoever passes a user also has to pass the matching kind, or
    // the row keeps "ZU".
    q.ParamByName(QStringLiteral("art")).SetValue(art);
    q.ParamByName(QStringLiteral("k")).SetValue(wert(koppeltyp));
    q.ExecSQL();
    return letzteId(db, QStringLiteral("AUSiegelNummern"));
}

} // namespace journaldaten
