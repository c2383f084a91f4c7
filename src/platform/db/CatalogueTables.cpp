// The tables of the data folder in their current shape (after every upgrade of the structure).
#include "platform/db/Catalogue.h"
#include "platform/db/PrefixSearch.h"

namespace db {
namespace Catalogue {
namespace {

// Names are read as UTF-8 because one column, PruefpunktErfüllt, holds an umlaut; this source must
// stay in that encoding. The size is the text length; the other types go through col, which sets
// it to 0.
ColumnDef str(const char* name, int size)
{
    return {QString::fromUtf8(name), FieldType::String, size, {}};
}

// Without a default value the column gets an invalid QVariant, which is not the same as a default
// of 0 or false.
ColumnDef col(const char* name, FieldType type, const QVariant& defaultValue = {})
{
    return {QString::fromUtf8(name), type, 0, defaultValue};
}

IndexDef primaryKey(const char* field, const char* name = "")
{
    IndexDef i;
    i.name = QString::fromUtf8(name);
    i.fields = {QString::fromUtf8(field)};
    i.primary = true;
    return i;
}

enum Option { None = 0, Descending = 1, CaseInsensitive = 2 };

// The order of the fields is their order in the index: {"Typ", "Datum"} serves a search by Typ or
// by Typ and Datum, but not one by Datum alone. The options hold for the index as a whole, not for
// single fields.
IndexDef index(const char* name, std::initializer_list<const char*> fields, int options = None)
{
    IndexDef i;
    i.name = QString::fromUtf8(name);
    for (const char* f : fields)
        i.fields << QString::fromUtf8(f);
    i.descending = options & Descending;
    i.caseInsensitive = options & CaseInsensitive;
    return i;
}

// The columns get no default value, so the conditions below have to reckon with NULL as well as 0.
QList<ColumnDef> smallInts(std::initializer_list<const char*> names)
{
    QList<ColumnDef> result;
    for (const char* n : names)
        result << col(n, FieldType::SmallInt);
    return result;
}

// The columns that AUPruefung and the import store tarveximp share.
QList<ColumnDef> pruefungColumns()
{
    // buildTables calls this for each of the two tables, so a column added here lands in both. A
    // later one also belongs in DurchUmstellungErgaenzt, under aupruefung and tarveximp, where the
    // last three of this list stand.
    QList<ColumnDef> c{col("ID", FieldType::AutoInc),
                       col("PruefungGeloescht", FieldType::Boolean),
                       str("Person", 50),
                       str("FahrzeugKennzeichen", 15),
                       str("FahrzeugIdentNr", 50),
                       str("SchluesselNrZu2", 4),
                       str("SchluesselNrZu3", 3),
                       str("FahrzeugArt", 40),
                       str("Erlaeuterung", 120),
                       col("PruefungDatum", FieldType::Date)};
    // The flags are numbers, not Booleans, and the conditions further down compare them with 0 and
    // 1. One name, MangelFunktion Beschleunigungs, contains a space and needs quoting wherever it
    // appears in SQL.
    c << smallInts({"PlaketteZugeteilt", "PlaketteJahr", "PlaketteGueltigMonat", "MangelSicht", "MangelSichtBauteile",
                    "MangelSichtKontrolleuchte", "MangelSichtKommunikation", "MangelFunktion",
                    "MangelFunktionLeerlaufdrehzahl", "MangelFunktionErLeerlauf", "MangelFunktionLambda",
                    "MangelFunktionCOErhLeerlauf", "MangelFunktionCOLeerlauf", "MangelFunktionZuendzeitpunkt",
                    "MangelFunktionRegelkreis", "MangelFunktionAbregeldrehzahl", "MangelFunktion Beschleunigungs",
                    "MangelFunktionTruebungswert", "MangelFunktionSchliesswinkel", "MangelFunktionOBD", "PruefungJahr",
                    "PruefungMonat", "KeinMangel", "PruefungBestanden", "Mangel01", "Mangel02", "Mangel03", "Mangel04",
                    "Mangel05", "Mangel06", "Mangel07", "Mangel08", "Mangel09", "Mangel10", "ImportDatensatz",
                    "ImportVerbucht"});
    c << col("ImportDatum", FieldType::Date) << col("ImportVerbuchtDatum", FieldType::Date) << str("SchluesselNrZu1", 4)
      << col("NichtPruefbarOBD", FieldType::Integer) << col("EuroStufe", FieldType::Integer);
    return c;
}

// The indexes that both tables get. Sortierung is not among them, because each table defines it
// over other fields: PruefungDatum, ImportDatum and ImportZeit in the import store, PruefungDatum
// and FahrzeugIdentNr in AUPruefung. Index names thus repeat between tables, and a name identifies
// an index only together with its table.
QList<IndexDef> pruefungIndexes()
{
    return {index("Kennzeichen", {"FahrzeugKennzeichen"}),
            index("Statistik", {"FahrzeugArt", "PruefungJahr", "PruefungMonat"}),
            index("KeinMangel", {"KeinMangel"}),
            index("FahrzeugIdentNr", {"FahrzeugIdentNr"}),
            index("PruefungDatum", {"PruefungDatum"}),
            index("FahrzeugArt", {"FahrzeugArt"}),
            index("PlaketteZugeteilt", {"PlaketteZugeteilt"}),
            index("PruefungBestanden", {"PruefungBestanden"}),
            index("Person", {"Person"}, CaseInsensitive),
            index("Plakette", {"PlaketteJahr", "PlaketteGueltigMonat"})};
}

// Codes and CODESIM are built from this one layout, so a change here reaches both. Text, date,
// number and logical values have separate columns, and ID is a plain Integer rather than AutoInc.
QList<ColumnDef> codesColumns()
{
    return {col("ID", FieldType::Integer),
            str("Typ", 20),
            str("TextKurz", 40),
            str("WertTextLang", 250),
            col("WertTextMemo", FieldType::Memo),
            col("WertDatum", FieldType::Date),
            col("WertZahlInt", FieldType::Integer),
            col("WertZahlFloat", FieldType::Float),
            col("WertLogisch", FieldType::Boolean),
            col("Sortierung", FieldType::SmallInt)};
}

// The lists are taken by value and moved in, so a named one such as importColumns stays usable for
// the caller. inCodes is true for Codes and CODESIM only.
TableDef table(const char* name, QList<ColumnDef> columns, QList<IndexDef> indexes, bool inCodes = false)
{
    TableDef t;
    t.name = QString::fromUtf8(name);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    t.inCodes = inCodes;
    return t;
}

} // namespace

// Comparing the first eight characters also finds types that go on after the word Kraftrad. Only a
// missing PlaketteJahr counts, a 0 does not, and a record whose PlaketteZugeteilt is NULL is not
// found.
QString KradOhnePlakettenjahr()
{
    return QStringLiteral("substr(FahrzeugArt, 1, 8) = 'Kraftrad' AND PlaketteZugeteilt = 1 AND PlaketteJahr IS NULL");
}

// NULL and 0 in MangelSicht both count as no result. A record of 2010 with PruefungBestanden 1 and
// MangelSicht NULL is found; one of 2009 is not, nor one without a PruefungJahr, since NULL >=
// 2010 is not true.
QString SichtpruefungFehlt()
{
    return QStringLiteral("PruefungJahr >= 2010 AND COALESCE(MangelSicht, 0) = 0 AND PruefungBestanden = 1");
}

// Builds one long condition from a test per defect field. A record of 2012 with MangelSicht 1 and
// the other fields NULL meets it; setting Mangel03 or KeinMangel to 1 takes it out again. No
// record can meet this condition and SichtpruefungFehlt at once, because they ask for opposite
// values of MangelSicht.
QString KeinMangelFehlt()
{
    // The defect fields, one of which a found visual defect must have marked.
    QStringList keinerMarkiert;
    // COALESCE is needed because NULL <> 1 yields NULL, which would drop just the records whose
    // fields were left empty. The quoting is needed for the name with the space.
    for (const char* feld :
         {"MangelSichtBauteile", "MangelSichtKontrolleuchte", "MangelSichtKommunikation", "MangelFunktionLeerlaufdrehzahl",
          "MangelFunktionErLeerlauf", "MangelFunktionLambda", "MangelFunktionCOErhLeerlauf", "MangelFunktionCOLeerlauf",
          "MangelFunktionZuendzeitpunkt", "MangelFunktionRegelkreis", "MangelFunktionAbregeldrehzahl",
          "MangelFunktion Beschleunigungs", "MangelFunktionTruebungswert", "MangelFunktionOBD",
          "MangelFunktionSchliesswinkel", "Mangel01", "Mangel02", "Mangel03", "Mangel04", "Mangel05", "Mangel06"})
        keinerMarkiert << QStringLiteral("COALESCE(%1, 0) <> 1").arg(quoteIdentifier(QString::fromUtf8(feld)));
    return QStringLiteral("PruefungJahr >= 2010 AND COALESCE(MangelSicht, 0) <> 0 AND %1 AND COALESCE(KeinMangel, 0) = 0")
        .arg(keinerMarkiert.join(QStringLiteral(" AND ")));
}

// Puts the tables into the list in the order that Tabellen hands on. TabellenListe names the same
// tables in the same order, partly in other spellings (TARVEXIMP for tarveximp, firma for Firma),
// so a table added here needs its entry there. Most tables are written out in place; the import
// store and AUPruefung are put together from the shared columns and indexes above.
QList<TableDef> buildTables()
{
    const QVariant falseDefault(false);
    QList<TableDef> t;

    t << table("Abfragen", {col("ID", FieldType::AutoInc), str("Name", 50), col("SQL", FieldType::Memo)},
               {primaryKey("ID")});

    // Typ, Koppeltyp and Koppelverweis are also listed in DurchUmstellungErgaenzt, because the
    // upgrade adds them to older data folders. Renaming one of them has to be done in both places.
    t << table("AUPlaketten",
               {col("ID", FieldType::AutoInc), col("AUPruefungID", FieldType::Integer),
                col("PlakettenJahr", FieldType::SmallInt), str("Art", 2), str("ArtSonderabgang", 40),
                col("Anzahl", FieldType::SmallInt), col("Datum", FieldType::Date), str("Erlaeuterung", 120), str("Typ", 2),
                str("Koppeltyp", 2), col("Koppelverweis", FieldType::Integer)},
               {primaryKey("ID"), index("Sortierung", {"Datum"}, Descending), index("ixDatum", {"Datum"}),
                index("ixTyp", {"Typ", "Datum"}), index("ixTyp2", {"Typ"}), index("ixTypdatum", {"Typ", "Datum"}),
                index("ixJahrDatum", {"PlakettenJahr", "Datum"}), index("ixArtDatum", {"Art", "Datum"}),
                // The movement list of one kind of booking, newest first, read without a sort.
                index("ixArtSortierung", {"Art", "Datum"}, Descending), index("ixAnzahl", {"Anzahl"}),
                index("ixArtSonderabgang", {"ArtSonderabgang"}),
                index("ixErlaeuterung", {"Erlaeuterung"}), index("ixPruefung", {"AUPruefungID"}),
                // Covers every stock sum (per kind, per year, per coupling) without reading the rows.
                index("ixBestand", {"Typ", "PlakettenJahr", "Koppeltyp", "Anzahl"})});

    // Starts from the shared columns; what is added here stays out of AUPruefung.
    QList<ColumnDef> importColumns = pruefungColumns();
    // XMLPruefsumme: checksum of the result file, so that a file found again is not stored twice.
    importColumns << col("PruefDatum", FieldType::Date) << col("PruefZeit", FieldType::Time)
                  << col("ImportZeit", FieldType::Time) << str("XMLPruefsumme", 64);
    QList<IndexDef> importIndexes{primaryKey("ID", "TarvexImportIndex1")};
    importIndexes << pruefungIndexes() << index("Sortierung", {"PruefungDatum", "ImportDatum", "ImportZeit"})
                  << index("XMLPruefsumme", {"XMLPruefsumme"});
    t << table("tarveximp", importColumns, importIndexes);

    QList<IndexDef> pruefungIdx{primaryKey("ID"), index("Sortierung", {"PruefungDatum", "FahrzeugIdentNr"}, Descending)};
    pruefungIdx << pruefungIndexes();
    // The records that the structure check looks for at every start (data of older versions): found through
    // these indexes, which stay empty in a sound data folder, instead of reading every record.
    const std::pair<const char*, QString> teilindexe[] = {{"OhnePlakettenjahr", KradOhnePlakettenjahr()},
                                                           {"OhneSichtpruefung", SichtpruefungFehlt()},
                                                           {"OhneMangelangabe", KeinMangelFehlt()}};
    // Each condition comes from the function that queries use as well, so that index and query
    // have the same text. A condition typed out here could drift from the query's, and the index
    // would then no longer serve it.
    for (const auto& [name, bedingung] : teilindexe) {
        IndexDef teil = index(name, {"ID"});
        teil.condition = bedingung;
        pruefungIdx << teil;
    }
    // The start page asks whether a record not deleted has a vehicle type: through this index, passing over the
    // deleted records of that type without reading them.
    pruefungIdx << index("FahrzeugArtBestand", {"FahrzeugArt", "PruefungGeloescht"});
    // The vehicle look-up finds plates and VINs by their beginning without blanks and dashes, in any case.
    for (const auto& [name, feld] : {std::pair{"KennzeichenSuche", "FahrzeugKennzeichen"}, std::pair{"IdentNrSuche", "FahrzeugIdentNr"}}) {
        // No fields are named, because the expression takes their place. A query is served only
        // when it uses the same expression, so it has to leave out the same characters, blank and
        // dash.
        IndexDef suche = index(name, {}, CaseInsensitive);
        suche.expression = prefixKey(QString::fromUtf8(feld), QStringLiteral(" -"));
        pruefungIdx << suche;
    }
    t << table("AUPruefung", pruefungColumns(), pruefungIdx);

    t << table("audpzuvp", {col("id", FieldType::AutoInc), str("name", 50), col("personal_id", FieldType::Integer)},
               {primaryKey("id")});

    t << table("AURevision",
               {col("ID", FieldType::AutoInc), col("Datum", FieldType::Date), col("Abgeschlossen", FieldType::Boolean)},
               {primaryKey("ID")});

    // PruefpunktErfüllt is spelled with an umlaut, unlike the names around it, and has to be
    // written just so in queries. The index finds the answers of one RevisionID without reading
    // the others.
    t << table("AURevisionAntworten",
               {col("ID", FieldType::AutoInc), col("RevisionID", FieldType::Integer), str("PruefpunktID", 10),
                str("PruefpunktNummer", 10), col("PruefpunktGesehen", FieldType::Boolean),
                col("PruefpunktText", FieldType::Memo), col("PruefpunktErfüllt", FieldType::Boolean),
                col("PruefpunktMassnahme", FieldType::Memo), col("NachpruefungDatum", FieldType::Date),
                col("MangelBehoben", FieldType::Boolean)},
               {primaryKey("ID"), index("ixRevisionID", {"RevisionID"})});

    t << table("AUSiegelNummern",
               {col("id", FieldType::AutoInc), str("typ", 2), str("hersteller", 5), col("nummer", FieldType::Integer),
                col("id_auplaketten_zugang", FieldType::Integer), col("id_auplaketten_abgang", FieldType::Integer),
                col("id_abgang", FieldType::Integer), str("Art", 2), str("koppeltyp", 2)},
               {primaryKey("id")});

    t << table("Codes", codesColumns(), {primaryKey("ID")}, true);

    // Has neither a primary key nor an index, so a search reads the whole table. SchluesselZu1 is
    // declared with two characters, whereas SchluesselNrZu1 in Feinstaub has four.
    t << table("codesfeinstaub",
               {col("antriebsart", FieldType::Integer), col("Fahrzeugart", FieldType::Integer), str("SchluesselZu1", 2),
                col("Feinstaubplakette", FieldType::Integer), str("Anmerkung", 50)},
               {});

    t << table("codesgeraete",
               {col("ID", FieldType::Integer), str("Art", 100), col("au_geraet", FieldType::Boolean),
                col("intervall_wartung", FieldType::Integer), col("intervall_eichung", FieldType::Integer)},
               {primaryKey("ID")});

    t << table("CODESIM", codesColumns(), {primaryKey("ID")}, true);

    t << table("dokumente", {col("ID", FieldType::AutoInc), col("ID_Geraet", FieldType::Integer), str("Dokument", 100)},
               {primaryKey("ID"), index("ixGeraet", {"ID_Geraet"})});

    // Land is the one column here with a default, the number 0: the third argument of col is the
    // default value, not a size such as str takes.
    t << table("Feinstaub",
               {col("ID", FieldType::AutoInc), str("FahrzeugKennzeichen", 15), str("FahrzeugIdentNr", 50),
                col("Antriebsart", FieldType::Integer), col("Fahrzeugart", FieldType::Integer),
                col("Land", FieldType::Integer, 0), str("SchluesselNrZu1", 4),
                col("FahrzeugErstzulassung", FieldType::Date), col("AusgabeDatum", FieldType::Date),
                col("Feinstaubplakette", FieldType::Integer), col("Geloescht", FieldType::Boolean)},
               {primaryKey("ID"), index("ixDatum", {"AusgabeDatum"})});

    // The five AUNummer parts are texts of 2, 1, 2, 4 and 2 characters, eleven together. As text
    // they keep leading zeros: 0042 stays four characters long.
    t << table("Firma",
               {col("ID", FieldType::AutoInc), str("Name", 50), str("Strasse", 50), str("PLZ", 10), str("Ort", 50),
                str("Telefon", 50), str("Fax", 50), str("Email", 70), str("AUNummerBundesland", 2),
                str("AUNummerHandwerkskammer", 1), str("AUNummerKfzInnung", 2), str("AUNummerBetrieb", 4),
                str("AUNummerKennziffer", 2), str("Ansprechpartner", 50), str("Internet", 50)},
               {primaryKey("ID")});

    // id_art and au_geraet at the end are fields that the upgrade adds, as DurchUmstellungErgaenzt
    // says. Wartung and Eichung each have the same five companions: an interval, three dates and a
    // confirmation.
    t << table("Geraete",
               {col("ID", FieldType::AutoInc), str("Bezeichnung", 20), col("Beschreibung", FieldType::Memo),
                str("Anzahl", 10), str("InventarNr", 20), col("Wartung", FieldType::Boolean),
                col("WartungIntervall", FieldType::Integer), col("WartungLetzteDatum", FieldType::Date),
                col("WartungGeplantDatum", FieldType::Date), col("WartungNaechsteDatum", FieldType::Date),
                col("WartungGeplantBestaetigt", FieldType::Boolean), col("Eichung", FieldType::Boolean),
                col("EichungIntervall", FieldType::Integer), col("EichungLetzteDatum", FieldType::Date),
                col("EichungGeplantDatum", FieldType::Date), col("EichungNaechsteDatum", FieldType::Date),
                col("EichungGeplantBestaetigt", FieldType::Boolean), col("id_art", FieldType::Integer),
                col("au_geraet", FieldType::Boolean)},
               {primaryKey("ID"), index("ixBezeichnung", {"Bezeichnung"})});

    // AUPruefungID is a text of ten characters here but an Integer in AUPlaketten, so comparing
    // the two needs a conversion. There is no primary key; Reihenfolge lists the entries newest
    // first, by date and then time.
    t << table("LOGIM",
               {col("EingangDatum", FieldType::Date), col("EingangZeit", FieldType::Time), str("EingangQuelle", 1),
                col("TarvexImID", FieldType::LargeInt), col("AusgangDatum", FieldType::Date),
                col("AusgangZeit", FieldType::Time), str("AusgangArt", 1), str("AUPruefungID", 10),
                col("XML", FieldType::Blob), str("FahrzeugIdentNr", 50), str("FahrzeugKennzeichen", 15)},
               {index("Reihenfolge", {"EingangDatum", "EingangZeit"}, Descending), index("ImportID", {"TarvexImID"}),
                index("EingangZeit", {"EingangZeit"}), index("EingangQuelle", {"EingangQuelle"}),
                index("AusgangDatum", {"AusgangDatum", "AusgangZeit"}, Descending), index("AusgangArt", {"AusgangArt"}),
                index("FahrzeugIdentNr", {"FahrzeugIdentNr"}), index("FahrzeugKennzeichen", {"FahrzeugKennzeichen"})});

    t << table("Monate", {col("Monat", FieldType::Integer), str("Text", 20)}, {primaryKey("Monat")});

    // The fields from SchulungDieselBis75LetzteD to ASU are the thirteen that
    // DurchUmstellungErgaenzt lists for this table. The four Booleans among them have the default
    // false; the older Booleans have none.
    t << table("Personal",
               {col("ID", FieldType::AutoInc),
                str("Anrede", 20),
                str("Vorname", 50),
                str("Name", 50),
                col("Bemerkung", FieldType::Memo),
                col("FunktionAUB", FieldType::Boolean),
                col("FunktionAUFK", FieldType::Boolean),
                col("FunktionAUVP", FieldType::Boolean),
                col("SchulungLetzteDatum", FieldType::Date),
                col("SchulungNaechsteDatum", FieldType::Date),
                col("SchulungGeplantDatum", FieldType::Date),
                col("SchulungGeplantBestaetigung", FieldType::Boolean),
                col("SchulungDieselBis75LetzteD", FieldType::Date),
                col("SchulungDieselBis75NaechsteD", FieldType::Date),
                col("SchulungDieselBis75GeplantD", FieldType::Date),
                col("SchulungDieselBis75GeplantB", FieldType::Boolean, falseDefault),
                col("SchulungDieselUeber28LetzteD", FieldType::Date),
                col("SchulungDieselUeber28NaechsteD", FieldType::Date),
                col("SchulungDieselUeber28GeplantD", FieldType::Date),
                col("SchulungDieselUeber28GeplantB", FieldType::Boolean, falseDefault),
                col("SchulungKradLetzteD", FieldType::Date),
                col("SchulungKradNaechsteD", FieldType::Date),
                col("SchulungKradGeplantD", FieldType::Date),
                col("SchulungKradGeplantB", FieldType::Boolean, falseDefault),
                col("ASU", FieldType::Boolean, falseDefault)},
               {primaryKey("ID")});

    t << table("emissionsklassen", {str("SchluesselNrZu1", 4), col("Euroklasse", FieldType::Integer)},
               {index("ixSchluesselNrZu1", {"SchluesselNrZu1"})});
    return t;
}

} // namespace Catalogue
} // namespace db
