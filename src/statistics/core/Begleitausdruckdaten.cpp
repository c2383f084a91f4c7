/*
 * Maps the fields of the printout to rows of the statistics categories and keeps one integer per
 * field. The constructor gives every field a marker value, SummenUebernehmen overwrites those
 * whose row exists in the sums handed over, and Wert looks a value up by names, ignoring letter
 * case. Table and store are tied by position alone: m_werte[i][f] belongs to field f of pipeline
 * i, so both must keep the same shape.
 */
#include "statistics/core/Begleitausdruckdaten.h"

namespace {

// Cannot be a count, so an unfilled field stays distinct from a true total of 0.
constexpr int NieGefuellt = -100;

using Felder = QList<std::pair<QString, int>>;

// The names are read as Latin-1, one character per byte, so the literals should stay plain ASCII:
// an umlaut in UTF-8 would become two characters.
Felder felder(std::initializer_list<std::pair<const char*, int>> liste)
{
    Felder f;
    for (const auto& [name, zeile] : liste)
        f.append({QString::fromLatin1(name), zeile});
    return f;
}

// Categories 3 and 4 share this layout. Its rows run on without a gap, while the petrol and
// motorcycle tables below skip the row before "Bestanden".
Felder dieselOhneOBD()
{
    return felder({{"Keine", 0}, {"Sichtpruefung", 1}, {"Beschleunigungszeit", 2}, {"Truebungswert", 3},
                   {"Abregeldrehzahl", 4}, {"Leerlaufdrehzahl", 5}, {"AnzahlFahrzeuge", 6}, {"Bestanden", 7},
                   {"Nichtbestanden", 8}});
}

// The order differs from the list without OBD: "Leerlaufdrehzahl" is row 1 here and row 5 there,
// so neither list can stand in for the other.
Felder dieselMitOBD()
{
    return felder({{"Keine", 0}, {"Leerlaufdrehzahl", 1}, {"Beschleunigungszeit", 2}, {"Truebungswert", 3},
                   {"Abregeldrehzahl", 4}, {"SichtpruefungKontrollleuchte", 5}, {"StatusKontrollleuchte", 6},
                   {"AnsteuerungKontrollleuchte", 7}, {"Pruefbereitschaftstest", 8}, {"Fehlerspeicher", 9},
                   {"KeinKommAufbau", 10}, {"AnzahlFahrzeuge", 11}, {"Bestanden", 12}, {"Nichtbestanden", 13}});
}

} // namespace

const QList<Begleitausdruckdaten::Pipeline>& Begleitausdruckdaten::Pipelines()
{
    static const QList<Pipeline> pipelines{
        {QStringLiteral("OttoOhneKat"), 0,
         felder({{"KeineMaengel", 0}, {"Leerlaufdrehzahl", 1}, {"Zuendzeitpunkt", 2}, {"Schliesswinkel", 3},
                 {"Co_bei_Leerlauf", 4}, {"Sichtpruefung", 5}, {"Bestanden", 7}, {"NichtBestanden", 8}}),
         false},
        {QStringLiteral("OttoMitKat"), 1,
         felder({{"KeineMaengel", 0}, {"Leerlaufdrehzahl", 1}, {"Zuendzeitpunkt", 2}, {"Co_bei_Leerlauf", 3},
                 {"LambdaBeiErhoehterLeerlaufdrehzahl", 4}, {"CO_bei_erhoehtem_Leerlauf", 5},
                 {"Regelkreispruefung", 6}, {"Sichtpruefung", 7}, {"Bestanden", 9}, {"NichtBestanden", 10}}),
         false},
        {QStringLiteral("OttoMitKatOBD"), 2,
         felder({{"KeineMaengel", 0}, {"Leerlaufdrehzahl", 1}, {"LambdaBeiErhoehterLeerlaufrehzahl", 2},
                 {"COBeiErhoehterLeerlaufdrehzahl", 3}, {"SichtpruefungKontrollleuchte", 4},
                 {"StatusKontrollleuchte", 5}, {"AnsteuerungKontrollleuchte", 6}, {"Pruefbereitschaftstest", 7},
                 {"SignaleRegelsonden", 8}, {"Fehlerspeicher", 9}, {"KeinKommAufbau", 10}, {"Bestanden", 12},
                 {"NichtBestanden", 13}, {"Sichtpruefung", -1}, {"FunktionOBD", -1}}),
         false},
        {QStringLiteral("DieselBis35OhneOBD"), 3, dieselOhneOBD(), true},
        {QStringLiteral("DieselUeber35OhneOBD"), 4, dieselOhneOBD(), true},
        {QStringLiteral("DieselBis35MitOBD"), 5, dieselMitOBD(), true},
        {QStringLiteral("DieselUeber35MitOBD"), 6, dieselMitOBD(), true},
        {QStringLiteral("KraftraederOhne_G_Kat"), 7,
         felder({{"KeineMaengel", 0}, {"Leerlaufdrehzahl", 1}, {"Co_bei_Leerlauf", 2}, {"Bestanden", 4},
                 {"NichtBestanden", 5}}),
         false},
        {QStringLiteral("KraftraederMit_G_Kat"), 8,
         felder({{"KeineMaengel", 0}, {"ErhoehteLeerlaufdrehzahl", 1}, {"CO_bei_erhoehtem_Leerlauf", 2},
                 {"Bestanden", 4}, {"NichtBestanden", 5}}),
         false},
    };
    return pipelines;
}

const QStringList& Begleitausdruckdaten::VariablenFelder()
{
    static const QStringList felder{QStringLiteral("AUNummer"), QStringLiteral("Jahr")};
    return felder;
}

Begleitausdruckdaten::Begleitausdruckdaten()
{
    // One slot per field, not per row: OttoOhneKat gets 8 slots although its rows run from 0 to 8,
    // because no field shows row 6.
    for (const Pipeline& p : Pipelines())
        m_werte.append(QList<int>(p.felder.size(), NieGefuellt));
}

void Begleitausdruckdaten::SummenUebernehmen(const QList<QList<int>>& summen)
{
    for (qsizetype i = 0; i < Pipelines().size(); ++i) {
        const Pipeline& p = Pipelines().at(i);
        // Fewer categories than the table knows are accepted; the pipeline then keeps the values
        // it had.
        if (p.kategorie >= summen.size())
            continue;
        const QList<int>& zeilen = summen.at(p.kategorie);
        for (qsizetype f = 0; f < p.felder.size(); ++f) {
            const int zeile = p.felder.at(f).second;
            // Row -1 and rows past the end of the category leave the slot untouched. In
            // OttoOhneKat "Bestanden" is field 6 with row 7, so m_werte[0][6] takes zeilen[7].
            if (zeile >= 0 && zeile < zeilen.size())
                m_werte[i][f] = zeilen.at(zeile);
        }
    }
}

QVariant Begleitausdruckdaten::Wert(const QString& pipeline, const QString& feld) const
{
    if (pipeline.compare(u"Variablen", Qt::CaseInsensitive) == 0) {
        if (feld.compare(u"AUNummer", Qt::CaseInsensitive) == 0)
            return AUNummer;
        return Jahr;
    }
    for (qsizetype i = 0; i < Pipelines().size(); ++i) {
        const Pipeline& p = Pipelines().at(i);
        if (p.name.compare(pipeline, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype f = 0; f < p.felder.size(); ++f) {
            if (p.felder.at(f).first.compare(feld, Qt::CaseInsensitive) != 0)
                continue;
            const int wert = m_werte.at(i).at(f);
            // The marker is converted like any other value: an unfilled diesel field reads as the
            // text "-100".
            return p.alsText ? QVariant(QString::number(wert)) : QVariant(wert);
        }
    }
    // An unknown pipeline or field gives an invalid QVariant, unlike a known field that was not
    // filled.
    return {};
}
