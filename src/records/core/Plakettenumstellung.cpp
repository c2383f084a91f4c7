/*
 * Turns sticker bookings into evidence-seal bookings, record by record, and logs the run as a text
 * file. UmstellungskandidatenLesen supplies the candidates; PruefungUmbuchen takes one of them,
 * changes the inspection row and its journal row together and returns the journal row as texts.
 * The log class joins a candidate and such a row into one line. Rebooking changes the type by
 * which a journal row is found, so the row must be identified before the change and read again by
 * its ID.
 */
#include "records/core/Plakettenumstellung.h"

#include "records/core/Journalauswahl.h"
#include "records/core/PlakettenArten.h"

#include "frame/core/Systeminfo.h"
#include "platform/core/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ini/Windows1252.h"

#include <QDir>

namespace {

// Fifteen columns in the order in which zeilentext joins them: seven from the journal row, then
// eight from the candidate. ID therefore stands twice, first for the journal row, then for the
// inspection record.
const QString Kopfzeile = QStringLiteral("ID;aupruefungId;Plakettenjahr;Art;Anzahl;Datum;Typ;ID;FahrzeugKennzeichen;"
                                         "FahrzeugIdentNr;Plakettegueltigmonat;PlaketteJahr;NeuesJahr;UmbuchungText;"
                                         "PruefungGeloescht");

// The journal row of a query over `AUPlaketten`; none past the last row.
std::optional<Journalzeile> journalzeile(db::Query& q)
{
    q.Open();
    if (q.Eof())
        return std::nullopt;
    const auto text = [&q](const char* feld) { return q.FieldByName(QLatin1String(feld)).AsString(); };
    // Filled by position, and since the members are all texts a swapped pair would still compile;
    // keep the order of the struct.
    return Journalzeile{text("ID"), text("AUPruefungID"), text("PlakettenJahr"), text("Art"), text("Anzahl"),
                        text("Datum"), text("Typ")};
}

std::optional<Journalzeile> journalzeileMitId(db::Database& db, qint64 id)
{
    db::Query q(db, QStringLiteral("SELECT * FROM AUPlaketten WHERE ID = :id"));
    q.ParamByName(QStringLiteral("id")).SetValue(id);
    return journalzeile(q);
}

// The first sticker use of a record: its `ID`, none when there is none.
std::optional<qint64> plakettenbuchung(db::Database& db, int pruefungId)
{
    // The type condition goes into the SQL text and its values are bound separately, so
    // TypBedingung and TypenBinden must get the same list of types. With several uses the lowest
    // ID wins.
    db::Query q(db, QStringLiteral("SELECT ID FROM AUPlaketten WHERE AUPruefungID = :pruefung AND %1 "
                                   "ORDER BY ID LIMIT 1")
                        .arg(TypBedingung({PlakettenTyp::Pruefplakette})));
    q.ParamByName(QStringLiteral("pruefung")).SetValue(pruefungId);
    TypenBinden(q, {PlakettenTyp::Pruefplakette});
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.Fields(0).AsLargeInt();
}

// Without a journal row its seven columns stay empty, so the line begins with seven semicolons
// followed by the record's ID, and the later columns keep their places.
QString zeilentext(const Umstellungskandidat& k, const std::optional<Journalzeile>& j)
{
    const Journalzeile leer;
    const Journalzeile& z = j ? *j : leer;
    return QStringList{z.id, z.auPruefungId, z.plakettenJahr, z.art, z.anzahl, z.datum, z.typ,
                       QString::number(k.id), k.fahrzeugKennzeichen, k.fahrzeugIdentNr, k.plakettegueltigmonat,
                       k.plaketteJahr, k.neuesJahr, k.umbuchungText, k.pruefungGeloescht}
        .join(QLatin1Char(';'));
}

} // namespace

QList<Umstellungskandidat> UmstellungskandidatenLesen(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT * FROM AUPruefung WHERE ") + FehlbuchungenBedingung()
                        + QStringLiteral(" ORDER BY PruefungDatum DESC, ID DESC"));
    QList<Umstellungskandidat> kandidaten;
    for (q.Open(); !q.Eof(); q.Next()) {
        const auto text = [&q](const char* feld) { return q.FieldByName(QLatin1String(feld)).AsString(); };
        Umstellungskandidat k;
        k.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        k.pruefungDatum = q.FieldByName(QStringLiteral("PruefungDatum")).AsDate();
        k.fahrzeugKennzeichen = text("FahrzeugKennzeichen");
        k.fahrzeugIdentNr = text("FahrzeugIdentNr");
        k.fahrzeugArt = text("FahrzeugArt");
        k.bestanden = q.FieldByName(QStringLiteral("PruefungBestanden")).AsInteger() == 1;
        k.plaketteJahr = text("PlaketteJahr");
        k.plakettegueltigmonat = text("PlaketteGueltigMonat");
        k.pruefungGeloescht = text("PruefungGeloescht");
        // This text is not what gets stored: PruefungUmbuchen takes the year from pruefungDatum
        // again and writes the plain number.
        k.neuesJahr = SiegeljahrText(k.pruefungDatum.year());
        kandidaten.append(k);
    }
    return kandidaten;
}

std::optional<Journalzeile> PlakettenbuchungLesen(db::Database& db, int pruefungId)
{
    const std::optional<qint64> id = plakettenbuchung(db, pruefungId);
    return id ? journalzeileMitId(db, *id) : std::nullopt;
}

Umbuchungsergebnis PruefungUmbuchen(db::Database& db, const Umstellungskandidat& kandidat)
{
    const int jahr = kandidat.pruefungDatum.year();
    Umbuchungsergebnis ergebnis;
    try {
        // Both updates share this transaction: an error thrown before commit leaves the block
        // without it, so the record does not lose its month while its journal row keeps the old
        // type.
        db::Transaction transaktion(db);
        db::Query pruefung(db, QStringLiteral("UPDATE AUPruefung SET PlaketteGueltigMonat = NULL, PlaketteJahr = :jahr "
                                              "WHERE ID = :id"));
        pruefung.ParamByName(QStringLiteral("jahr")).SetValue(jahr);
        pruefung.ParamByName(QStringLiteral("id")).SetValue(kandidat.id);
        pruefung.ExecSQL();

        // Looked up before the journal row changes its type, as the search goes by the sticker
        // type. Finding no row is no error: the inspection record is still updated.
        const std::optional<qint64> buchung = plakettenbuchung(db, kandidat.id);
        if (buchung) {
            db::Query siegel(db, QStringLiteral("UPDATE AUPlaketten SET PlakettenJahr = :jahr, Typ = :typ WHERE ID = :id"));
            siegel.ParamByName(QStringLiteral("jahr")).SetValue(jahr);
            siegel.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::NachweisSiegel);
            siegel.ParamByName(QStringLiteral("id")).SetValue(*buchung);
            siegel.ExecSQL();
        }
        transaktion.commit();
        ergebnis.erfolgt = true;
        // Read by the remembered ID, since a search by sticker type would now miss the row or find
        // another one.
        if (buchung)
            ergebnis.journal = journalzeileMitId(db, *buchung);
    } catch (const db::Error& e) {
        ergebnis.erfolgt = false;
        ergebnis.fehler = e.message();
    }
    return ergebnis;
}

void JournalindexSicherstellen(db::Database& db)
{
    try {
        // Only the name is compared, so an existing ixPruefung ends the function whatever columns
        // it covers.
        for (const db::IndexDef& index : db.Indexes(QStringLiteral("AUPlaketten")))
            if (index.name.compare(QLatin1String("ixPruefung"), Qt::CaseInsensitive) == 0)
                return;
        db::IndexDef index;
        index.name = QStringLiteral("ixPruefung");
        index.fields = QStringList{QStringLiteral("AUPruefungID")};
        db.ExecuteDirect(db::createIndexSql(index, QStringLiteral("AUPlaketten"), QStringLiteral("main")));
    } catch (const db::Error&) {
        // Without the index the rebooking only reads more.
    }
}

Umbuchungsprotokoll::Umbuchungsprotokoll(const QString& ordner, const QDateTime& zeitpunkt)
    : m_datei(QDir(ordner).filePath(Dateiname(zeitpunkt)))
{
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw schreibfehler();
    schreiben({Kopfzeile});
}

void Umbuchungsprotokoll::Zeile(const Umstellungskandidat& kandidat, const std::optional<Journalzeile>& journal)
{
    schreiben({zeilentext(kandidat, journal)});
}

void Umbuchungsprotokoll::Fehler(const Umstellungskandidat& kandidat, const std::optional<Journalzeile>& journal,
                                 const QString& fehler)
{
    // Both lines go out in one write. CR LF is replaced before the lone LF, because the other
    // order would leave a CR behind; each break becomes one space and the message stays on one log
    // line.
    schreiben({zeilentext(kandidat, journal),
               QStringLiteral("Prüfnachweis %1 wurde nicht umgebucht, er und seine Buchungen sind unverändert: %2")
                   .arg(kandidat.id)
                   .arg(QString(fehler).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')))});
}

QString Umbuchungsprotokoll::Dateiname(const QDateTime& zeitpunkt)
{
    return QStringLiteral("umbuchungen-") + zeitpunkt.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"))
           + QStringLiteral(".txt");
}

void Umbuchungsprotokoll::schreiben(const QStringList& zeilen)
{
    QByteArray inhalt;
    for (const QString& zeile : zeilen)
        inhalt += ini::toWindows1252Lossy(zeile + QStringLiteral("\r\n"));
    // A short write counts as a failure too, and flush passes Qt's buffer to the system now, so
    // that an error shows up with this line of the log and not with a later one.
    if (m_datei.write(inhalt) != inhalt.size() || !m_datei.flush())
        throw schreibfehler();
}

tarvex::Error Umbuchungsprotokoll::schreibfehler() const
{
    return tarvex::Error(QStringLiteral("Die Protokolldatei \"%1\" konnte nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(m_datei.fileName())));
}
