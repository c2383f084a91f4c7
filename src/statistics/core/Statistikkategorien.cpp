/*
 * Builds the fixed table of categories and their rows, and looks up row labels in it. A row pairs
 * its label with the rule for its count and, for a defect row, with the column to sum; nothing is
 * counted here. Small helpers make the rows, shared builders make the blocks that several
 * categories have in common, and kategorienAufbauen joins them into one array. That array is built
 * on the first request and then shared read-only. Rows are addressed by position, so inserting or
 * moving one shifts the index of those behind it.
 */
#include "statistics/core/Statistikkategorien.h"

#include "records/core/Fahrzeugarten.h"

namespace {

// The labels hold umlauts, hence the decoding from UTF-8. The column name is kept exactly as
// given, including the blank in "MangelFunktion Beschleunigungs".
Statistikzeile mangel(const char* text, const char* spalte)
{
    return {QString::fromUtf8(text), Zeilenwert::Mangelspalte, QString::fromUtf8(spalte)};
}

// For rules that need no column of their own; spalte stays empty.
Statistikzeile zeile(const char* text, Zeilenwert wert)
{
    return {QString::fromUtf8(text), wert, {}};
}

// Labels shared by several categories are kept in one place, so that the same row reads the same
// everywhere.
const char* const Sichtpruefung = "Sichtprüfung (Bauteile, bis 31.12.2009)";
const char* const Anzahl = "Anzahl Fahrzeuge";
const char* const Bestanden = "Bestanden oder nach Reparatur bestanden";
const char* const NichtBestanden = "Nicht bestanden";
const char* const Verklebt = "AU-Nachweissiegel verklebt";
const char* const NichtVerklebt = "AU-Nachweissiegel nicht verklebt";

// The closing rows of every vehicle type: count, result and the seal rows.
QList<Statistikzeile> abschluss(const char* nichtBestanden, Zeilenwert siegel)
{
    // These five rows end each category in this order. Category 0 has six rows of its own, so its
    // vehicle count is row 6 and its seal rows are 9 and 10. The failure label is a parameter
    // because category 0 spells it differently. The seal rule is one because categories 0 to 6
    // count seals from 2010 on, 7 and 8 in every year, and the summary has to combine both.
    return {zeile(Anzahl, Zeilenwert::Anzahl), zeile(Bestanden, Zeilenwert::Bestanden),
            zeile(nichtBestanden, Zeilenwert::NichtBestanden), zeile(Verklebt, siegel),
            zeile(NichtVerklebt, Zeilenwert::SiegelNichtVerklebt)};
}

// Used for categories 3 and 4: six rows plus the five closing ones make eleven. Each call builds a
// new list, so the two categories share no data.
QList<Statistikzeile> dieselOhneOBD()
{
    return QList<Statistikzeile>{zeile("Keine", Zeilenwert::KeinMangel),
                                 zeile(Sichtpruefung, Zeilenwert::Sichtpruefung),
                                 mangel("Beschleunigungszeit", "MangelFunktion Beschleunigungs"),
                                 mangel("Trübungswert", "MangelFunktionTruebungswert"),
                                 mangel("Abregeldrehzahl", "MangelFunktionAbregeldrehzahl"),
                                 mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl")}
        + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebtAb2010);
}

// Used for categories 5 and 6: eleven rows plus the five closing ones make sixteen. Idle speed is
// row 1 here but row 5 in dieselOhneOBD, so a row index of one list does not fit the other.
QList<Statistikzeile> dieselMitOBD()
{
    return QList<Statistikzeile>{zeile("Keine", Zeilenwert::KeinMangel),
                                 mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl"),
                                 mangel("Beschleunigungszeit", "MangelFunktion Beschleunigungs"),
                                 mangel("Trübungswert", "MangelFunktionTruebungswert"),
                                 mangel("Abregeldrehzahl", "MangelFunktionAbregeldrehzahl"),
                                 mangel("Sichtprüfung Kontrollleuchte", "MangelSichtKontrolleuchte"),
                                 mangel("Status Kontrollleuchte", "Mangel04"),
                                 mangel("Ansteuerung Kontrollleuchte", "MangelSichtKommunikation"),
                                 mangel("Prüfbereitschaftstest", "Mangel02"),
                                 mangel("Fehlerspeicher", "Mangel03"),
                                 mangel("Kein Kommunikationsaufbau", "Mangel05")}
        + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebtAb2010);
}

// The position in the array is the category number. Entry i takes its name from entry i of
// Fahrzeugarten(), so a change of order there has to be followed by the row lists here, and the
// summary has to stay at KategorieZusammenfassung.
std::array<Statistikkategorie, StatistikkategorieAnzahl> kategorienAufbauen()
{
    const auto& arten = Fahrzeugarten();
    auto art = [&arten](int i) { return arten.at(size_t(i)).text; };
    // Too many entries would not compile, but a missing one would: the array would end with an
    // empty category without a label or rows.
    return {{
        {art(0), true,
         QList<Statistikzeile>{zeile("Keine", Zeilenwert::KeinMangel),
                               mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl"),
                               mangel("Zündzeitpunkt", "MangelFunktionZuendzeitpunkt"),
                               mangel("Schließwinkel", "MangelFunktionSchliesswinkel"),
                               mangel("CO-Gehalt bei Leerlauf", "MangelFunktionCOLeerlauf"),
                               zeile(Sichtpruefung, Zeilenwert::Sichtpruefung)}
             + abschluss("Nicht Bestanden", Zeilenwert::SiegelVerklebtAb2010)},
        {art(1), true,
         QList<Statistikzeile>{zeile("keine", Zeilenwert::KeinMangel),
                               mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl"),
                               mangel("Zündzeitpunkt", "MangelFunktionZuendzeitpunkt"),
                               mangel("CO bei Leerlaufdrehzahl", "MangelFunktionCOLeerlauf"),
                               mangel("L. bei erhöhter Leerlaufdrehzahl", "MangelFunktionLambda"),
                               mangel("CO bei erhöhter Leerlaufdrehzahl", "MangelFunktionCOErhLeerlauf"),
                               mangel("Regelkreisprüfung", "MangelFunktionRegelkreis"),
                               zeile(Sichtpruefung, Zeilenwert::Sichtpruefung)}
             + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebtAb2010)},
        {art(2), true,
         QList<Statistikzeile>{zeile("keine", Zeilenwert::KeinMangel),
                               mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl"),
                               mangel("L. bei erhöhter Leerlaufdrehzahl", "MangelFunktionLambda"),
                               mangel("CO bei erhöhter Leerlaufdrehzahl", "MangelFunktionCOErhLeerlauf"),
                               mangel("Sichtprüfung Kontrollleuchte", "MangelSichtKontrolleuchte"),
                               mangel("Status Kontrollleuchte", "Mangel04"),
                               mangel("Ansteuerung Kontrollleuchte", "MangelSichtKommunikation"),
                               mangel("Prüfbereitschaftstest", "Mangel02"),
                               mangel("Signale Regelsonden", "Mangel06"),
                               mangel("Fehlerspeicher", "Mangel03"),
                               mangel("Kein Kommunikationsaufbau", "Mangel05")}
             + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebtAb2010)},
        {art(3), true, dieselOhneOBD()},
        {art(4), true, dieselOhneOBD()},
        {art(5), true, dieselMitOBD()},
        {art(6), true, dieselMitOBD()},
        {art(7), true,
         QList<Statistikzeile>{zeile("keine", Zeilenwert::KeinMangel),
                               mangel("Leerlaufdrehzahl", "MangelFunktionLeerlaufdrehzahl"),
                               mangel("CO bei Leerlaufdrehzahl", "MangelFunktionCOLeerlauf")}
             + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebt)},
        {art(8), true,
         QList<Statistikzeile>{zeile("keine", Zeilenwert::KeinMangel),
                               mangel("erhöhte Leerlaufdrehzahl", "MangelFunktionErLeerlauf"),
                               mangel("CO bei erhöhter Leerlaufdrehzahl", "MangelFunktionCOErhLeerlauf")}
             + abschluss(NichtBestanden, Zeilenwert::SiegelVerklebt)},
        {QStringLiteral("Zusammenfassung alle Fahrzeuge"), false,
         abschluss(NichtBestanden, Zeilenwert::SiegelVerklebtGesamt)},
    }};
}

} // namespace

const std::array<Statistikkategorie, StatistikkategorieAnzahl>& Statistikkategorien()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together. The returned reference stays valid until the program ends.
    static const std::array<Statistikkategorie, StatistikkategorieAnzahl> kategorien = kategorienAufbauen();
    return kategorien;
}

// kategorie must be 0 to 9. Anything else makes at() throw std::out_of_range, a negative number
// too, because it turns into a huge size_t.
std::optional<QString> ZeilentextErmitteln(int kategorie, int zeile)
{
    const QList<Statistikzeile>& zeilen = Statistikkategorien().at(size_t(kategorie)).zeilen;
    if (zeile >= 0 && zeile < zeilen.size())
        return zeilen.at(zeile).text;
    // The summary has five rows: row 4 gives its label, row 5 gives "5". A negative row gives
    // nothing in any category.
    if (kategorie == KategorieZusammenfassung && zeile >= zeilen.size())
        return QString::number(zeile);
    return std::nullopt;
}
