/*
 * Turns inspection records into the marks of a printed sheet and the totals of a list. Each
 * category is a table of rows, built once, in which a row names a block, a caption, a field and
 * the test on it. Kreuze applies the rows to one record and Summen to a whole data set, both
 * through trifftZu, and both return one entry per row in table order. The caption lists address
 * the same rows by index, so inserting, removing or moving a row shifts the ranges, marks and sums
 * together. PruefungenAbfragen prepares the query that selects a category's records.
 */
#include "records/core/PruefnachweisblattDruck.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/PlakettenArten.h"
#include "records/core/TabellenDatensatz.h"

#include "platform/db/Query.h"

namespace {

using Test = Pruefpunkt::Test;

const QString Keine = QStringLiteral("keine");
const QString Leerlaufdrehzahl = QStringLiteral("Leerlaufdrehzahl");
const QString Bestanden = QStringLiteral("Bestanden oder nach Rep. best.");
const QString NichtBestanden = QStringLiteral("Nicht bestanden");
const QString Sichtpruefung = QStringLiteral("Sichtprüfung (bis 31.12.2009)");
const QString SichtKontrollleuchte = QStringLiteral("Sichtprüfung (Kontrollleuchte)");
const QString StatusKontrollleuchte = QStringLiteral("Status Kontrollleuchte");
const QString AnsteuerungKontrollleuchte = QStringLiteral("Ansteuerung Kontrollleuchte");
const QString Fehlerspeicher = QStringLiteral("Fehlerspeicher");
const QString KeinKommunikationsaufbau = QStringLiteral("kein Kommunikationsaufbau");
const QString COLeerlauf = QStringLiteral("CO bei Leerlaufdrehzahl");
const QString LambdaErhoeht = QStringLiteral("L. bei erhöhter Leerlaufdrehzahl");
const QString COErhoeht = QStringLiteral("CO bei erhöhter Leerlaufdrehzahl");

// From here on the constants are field names, not captions; they must match the record's fields
// letter for letter.
const QString Leerlauf = QStringLiteral("MangelFunktionLeerlaufdrehzahl");
const QString Zuendzeitpunkt = QStringLiteral("MangelFunktionZuendzeitpunkt");
const QString Schliesswinkel = QStringLiteral("MangelFunktionSchliesswinkel");
const QString COLeerlaufFeld = QStringLiteral("MangelFunktionCOLeerlauf");
const QString Lambda = QStringLiteral("MangelFunktionLambda");
const QString COErhLeerlauf = QStringLiteral("MangelFunktionCOErhLeerlauf");
const QString Regelkreis = QStringLiteral("MangelFunktionRegelkreis");
const QString ErLeerlauf = QStringLiteral("MangelFunktionErLeerlauf");
const QString Abregeldrehzahl = QStringLiteral("MangelFunktionAbregeldrehzahl");
// Unlike its neighbours this name contains a space, which belongs to the field looked up.
const QString Beschleunigung = QStringLiteral("MangelFunktion Beschleunigungs");
const QString Truebungswert = QStringLiteral("MangelFunktionTruebungswert");
const QString Kommunikation = QStringLiteral("MangelSichtKommunikation");
const QString Mangel02 = QStringLiteral("Mangel02");
const QString Mangel03 = QStringLiteral("Mangel03");
const QString Mangel04 = QStringLiteral("Mangel04");
const QString Mangel05 = QStringLiteral("Mangel05");
const QString Mangel06 = QStringLiteral("Mangel06");

// Every block begins with "keine" and ends with the result.
std::vector<Pruefpunkt> block(int nummer, std::initializer_list<std::pair<QString, QString>> maengel)
{
    // A block has three rows more than defects: "keine" before them and two results after them.
    // Five defects make 8 rows, ten make 13; the ranges of the caption lists depend on this count.
    std::vector<Pruefpunkt> punkte{{nummer, Keine, Feld::KeinMangel, Test::Eins}};
    // MangelSicht is read the other way round: its row holds when the field is not 1, so an empty
    // field counts as a defect too. The other defect rows need a stored 1.
    for (const auto& [titel, feld] : maengel)
        punkte.push_back({nummer, titel, feld, feld == Feld::MangelSicht ? Test::NichtEins : Test::Eins});
    punkte.push_back({nummer, Bestanden, Feld::PruefungBestanden, Test::Eins});
    punkte.push_back({nummer, NichtBestanden, Feld::PruefungBestanden, Test::Null});
    return punkte;
}

std::vector<Pruefpunkt> zeilen(std::initializer_list<std::vector<Pruefpunkt>> bloecke)
{
    std::vector<Pruefpunkt> alle;
    for (const auto& b : bloecke)
        alle.insert(alle.end(), b.begin(), b.end());
    // The seal row closes the table and belongs to no block. Its -1 is not compared, since
    // Test::Siegel ignores the block, and its empty caption lies outside the caption ranges.
    alle.push_back({-1, QString(), Feld::PlaketteZugeteilt, Test::Siegel});
    return alle;
}

int ottoBlock(const QString& art)
{
    if (art == FahrzeugartText::OttoOhneKat)
        return 0;
    if (art == FahrzeugartText::OttoGKat)
        return 1;
    // -1 matches none of the blocks 0 to 2, so a record of an unknown type can only get the seal
    // mark.
    return art == FahrzeugartText::OttoGKatOBD ? 2 : -1;
}

// Both diesel categories tell their blocks apart by the OBD suffix.
int dieselBlock(const QString& art)
{
    // There is no -1 here: a type without the suffix falls into block 0, whatever its text.
    return art.endsWith(QStringLiteral("mit OBD")) ? 1 : 0;
}

int kradBlock(const QString& art)
{
    if (art == FahrzeugartText::KraftradOhneKat)
        return 0;
    return art == FahrzeugartText::KraftradGKat ? 1 : -1;
}

// The two diesel categories share their rows and differ in their records and pipeline names.
Pruefnachweiskategorie diesel(const char* muster, const char* daten, const char* name)
{
    // The name goes into three others: "DieselBis35" gives the caption list of that name,
    // "DatenDieselBis35" and "Pipe_SummenDieselBis35". The arguments are plain ASCII, which
    // fromLatin1 reads correctly.
    const QString n = QString::fromLatin1(name);
    auto punkte = zeilen({block(0, {{Sichtpruefung, Feld::MangelSicht},
                                     {QStringLiteral("Beschleunigungszeit"), Beschleunigung},
                                     {QStringLiteral("Trübungswert"), Truebungswert},
                                     {QStringLiteral("Abregeldrehzahl"), Abregeldrehzahl},
                                     {Leerlaufdrehzahl, Leerlauf}}),
                          block(1, {{Leerlaufdrehzahl, Leerlauf},
                                     {QStringLiteral("Beschleunigungszeit"), Beschleunigung},
                                     {QStringLiteral("Trübungswert"), Truebungswert},
                                     {QStringLiteral("Abregeldrehzahl"), Abregeldrehzahl},
                                     {SichtKontrollleuchte, Feld::MangelSichtKontrolleuchte},
                                     {StatusKontrollleuchte, Mangel04},
                                     {AnsteuerungKontrollleuchte, Kommunikation},
                                     {QStringLiteral("Prüfbereitschaftstest"), Mangel02},
                                     {Fehlerspeicher, Mangel03},
                                     {KeinKommunikationsaufbau, Mangel05}})});
    // One caption list spans both blocks: 5 + 3 = 8 rows and 10 + 3 = 13 rows make 21, and the
    // seal row follows at index 21.
    return {QString::fromLatin1(muster), QString::fromLatin1(daten), {{n, 0, 21}}, QStringLiteral("Daten") + n,
            QStringLiteral("Pipe_Summen") + n, std::move(punkte), dieselBlock, true};
}

std::array<Pruefnachweiskategorie, 4> kategorienAnlegen()
{
    // The petrol blocks have 8, 10 and 13 rows, so their lists start at 0, 8 and 18 and end before
    // the seal row at index 31. A defect added to the first block would make its count 9 and move
    // the other two starts to 9 and 19.
    Pruefnachweiskategorie otto{
        QStringLiteral("Otto%"),
        QStringLiteral("Pipe_otto"),
        {{QStringLiteral("OttoUKat"), 0, 8}, {QStringLiteral("OttoGKat"), 8, 10}, {QStringLiteral("OttoGKatOBD"), 18, 13}},
        QStringLiteral("DatenOtto"),
        QStringLiteral("Pipe_SummenOtto"),
        zeilen({block(0, {{Leerlaufdrehzahl, Leerlauf},
                          {QStringLiteral("Zündzeitpunkt"), Zuendzeitpunkt},
                          {QStringLiteral("Schließwinkel"), Schliesswinkel},
                          {COLeerlauf, COLeerlaufFeld},
                          {Sichtpruefung, Feld::MangelSicht}}),
                block(1, {{Leerlaufdrehzahl, Leerlauf},
                          {QStringLiteral("Zündzeitpunkt"), Zuendzeitpunkt},
                          {COLeerlauf, COLeerlaufFeld},
                          {LambdaErhoeht, Lambda},
                          {COErhoeht, COErhLeerlauf},
                          {QStringLiteral("Regelkreisprüfung"), Regelkreis},
                          {Sichtpruefung, Feld::MangelSicht}}),
                block(2, {{Leerlaufdrehzahl, Leerlauf},
                          {LambdaErhoeht, Lambda},
                          {COErhoeht, COErhLeerlauf},
                          {SichtKontrollleuchte, Feld::MangelSichtKontrolleuchte},
                          {StatusKontrollleuchte, Mangel04},
                          {AnsteuerungKontrollleuchte, Kommunikation},
                          {QStringLiteral("Prüfbereitschaft"), Mangel02},
                          {QStringLiteral("Signale Regelsonden"), Mangel06},
                          {Fehlerspeicher, Mangel03},
                          {KeinKommunikationsaufbau, Mangel05}})}),
        ottoBlock,
        true};
    // Two defects per block give 5 + 5 = 10 captioned rows. The final false lifts the year limit,
    // so motorcycle seals count in every year.
    Pruefnachweiskategorie krad{QStringLiteral("Kraftrad%"),
                                QStringLiteral("Krad"),
                                {{QStringLiteral("Krad_Caption"), 0, 10}},
                                QStringLiteral("DatenKrad"),
                                QStringLiteral("SummenKrad"),
                                zeilen({block(0, {{Leerlaufdrehzahl, Leerlauf}, {COLeerlauf, COLeerlaufFeld}}),
                                        block(1, {{QStringLiteral("erhöhte Leerlaufdrehzahl"), ErLeerlauf},
                                                  {QStringLiteral("CO bei erhöhter Leerlaufdrehz."), COErhLeerlauf}})}),
                                kradBlock,
                                false};
    // KategorieVon uses the value of Pruefnachweisart as the index, so this order must match the
    // enum: petrol, the two diesel categories, motorcycles.
    return {std::move(otto), diesel("Diesel%bis%", "Pipe_Diesel", "DieselBis35"),
            diesel("Diesel%ber%", "Pipe_Diesel2", "DieselUeber35"), std::move(krad)};
}

bool eins(const Datensatz& pruefung, const QString& feld)
{
    // An empty field is not 1, so missing entries give no mark.
    return pruefung.zahl(feld) == 1;
}

// Whether a row holds for a record of the block `eigenerBlock`. The marks take an empty result as "Nicht
// bestanden", the sums only a stored 0; whether the seal row's year counts is the caller's.
bool trifftZu(const Pruefpunkt& punkt, const Datensatz& pruefung, int eigenerBlock, bool fuerSumme, bool siegeljahr)
{
    // Blocks share fields, so the block has to match as well. "Leerlaufdrehzahl" stands in petrol
    // rows 1, 9 and 19 over the same field; a record of block 1 with that defect hits row 9 only.
    switch (punkt.test) {
    case Test::Eins:
        return punkt.block == eigenerBlock && eins(pruefung, punkt.feld);
    case Test::NichtEins:
        return punkt.block == eigenerBlock && !eins(pruefung, punkt.feld);
    case Test::Null:
        return punkt.block == eigenerBlock
               && (fuerSumme ? pruefung.zahl(punkt.feld) == 0 : pruefung.zahl(punkt.feld).value_or(0) == 0);
    // The block is left out on purpose of the row's design: one seal row serves the whole
    // category.
    case Test::Siegel:
        return siegeljahr && eins(pruefung, punkt.feld);
    }
    return false;
}

} // namespace

QStringList Pruefnachweiskategorie::titel(const Titelliste& liste) const
{
    QStringList titel;
    // The range is not checked against the table, so it must lie within `punkte`. A list starting
    // at 8 with 10 captions reads rows 8 to 17.
    for (int zeile = liste.erste; zeile < liste.erste + liste.anzahl; ++zeile)
        titel << punkte[size_t(zeile)].titel;
    return titel;
}

const std::array<Pruefnachweiskategorie, 4>& Pruefnachweiskategorien()
{
    // Built on the first call and kept until the program ends, so the references handed out here
    // and by KategorieVon stay valid.
    static const std::array<Pruefnachweiskategorie, 4> kategorien = kategorienAnlegen();
    return kategorien;
}

const Pruefnachweiskategorie& KategorieVon(Pruefnachweisart art)
{
    return Pruefnachweiskategorien()[size_t(art)];
}

QStringList Kreuze(const Pruefnachweiskategorie& kategorie, const Datensatz& pruefung, int druckjahr)
{
    const int eigenerBlock = kategorie.block(pruefung.text(Feld::FahrzeugArt));
    // The year of printing decides here, not the year of the inspection; Summen goes by each
    // record's own PruefungJahr. Without siegelAb2010 the year plays no part.
    const bool siegeljahr = !kategorie.siegelAb2010 || druckjahr >= ErstesSiegeljahr;
    QStringList kreuze;
    kreuze.reserve(int(kategorie.punkte.size()));
    // Rows that do not hold add an empty string instead of being skipped, so entry n of the list
    // stays with row n of the table.
    for (const Pruefpunkt& punkt : kategorie.punkte)
        kreuze << (trifftZu(punkt, pruefung, eigenerBlock, false, siegeljahr) ? QStringLiteral("X") : QString());
    return kreuze;
}

QList<int> Summen(const Pruefnachweiskategorie& kategorie, db::DataSet& pruefungen)
{
    QList<int> summen(int(kategorie.punkte.size()), 0);
    // One view serves the whole loop, as it reads the row on which the data set stands.
    const TabellenDatensatz pruefung(pruefungen);
    for (pruefungen.First(); !pruefungen.Eof(); pruefungen.Next()) {
        const int eigenerBlock = kategorie.block(pruefung.text(Feld::FahrzeugArt));
        // An empty PruefungJahr compares as false with any year, so such a record adds no seal
        // where the limit applies.
        const bool siegeljahr = !kategorie.siegelAb2010 || pruefung.zahl(Feld::PruefungJahr) >= ErstesSiegeljahr;
        for (size_t zeile = 0; zeile < kategorie.punkte.size(); ++zeile)
            summen[int(zeile)] += trifftZu(kategorie.punkte[zeile], pruefung, eigenerBlock, true, siegeljahr) ? 1 : 0;
    }
    // The loop has moved the caller's data set to its end; this puts it back on the first row. An
    // empty data set gives a zero for each row.
    pruefungen.First();
    return summen;
}

void PruefungenAbfragen(db::Query& abfrage, const Pruefnachweiskategorie& kategorie, const Pruefungszeitraum& zeitraum)
{
    // The period includes :Von and excludes :Bis, so adjoining periods share no record: with 1
    // January as the end, 31 December is the last day counted. IS NOT also holds for NULL, where
    // <> would drop the row. ID settles the order of records with the same plate.
    abfrage.SetSQL(QStringLiteral("SELECT * FROM AUPruefung WHERE PruefungDatum >= :Von AND PruefungDatum < :Bis "
                                  "AND wahr(PruefungGeloescht) IS NOT 1 AND FahrzeugArt LIKE :Muster "
                                  "ORDER BY FahrzeugKennzeichen, ID"));
    // The values are bound to the statement set above, so SetSQL has to come first. Opening the
    // query is left to the caller.
    abfrage.ParamByName(QStringLiteral("Von")).SetAsDate(zeitraum.von());
    abfrage.ParamByName(QStringLiteral("Bis")).SetAsDate(zeitraum.bis());
    abfrage.ParamByName(QStringLiteral("Muster")).SetAsString(kategorie.fahrzeugartMuster);
}
