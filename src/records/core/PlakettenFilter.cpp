/*
 * Builds the choices, filter expressions and sort orders of the movement list. ListenFuellen reads
 * box entries from the journal, while the fixed boxes have their own lists; the texts chosen there
 * go to FilterTextBilden, which joins one condition per effective choice and returns the values of
 * reason and years separately for binding. SpaltenSortierung works apart from this and derives the
 * next order from the clicked column and the current order. Nothing here keeps state between
 * calls, so the box texts themselves link the lists to the filter.
 */
#include "records/core/PlakettenFilter.h"

#include "platform/db/Query.h"
#include "records/core/BuchungsGruende.h"
#include "records/core/PlakettenArten.h"

#include <QHash>

namespace {

// An empty box counts the same as "(alle)", so neither adds a condition.
bool gewaehlt(const QString& text)
{
    return !text.isEmpty() && text.compare(AlleEintraege, Qt::CaseInsensitive) != 0;
}

// Joins with "and" only and adds no brackets, so a condition that contains "or" must bring its
// own.
void anhaengen(QString& ausdruck, const QString& bedingung)
{
    if (!ausdruck.isEmpty())
        ausdruck += QStringLiteral(" and ");
    ausdruck += bedingung;
}

// Number boxes hold years; a text that is no number stays text and matches nothing.
QVariant zahlWert(const QString& text)
{
    bool ok = false;
    const int zahl = text.toInt(&ok);
    return ok ? QVariant(zahl) : QVariant(text);
}

// "(alle)" and the query's first column, without empty values.
QStringList AuswahlFuellen(db::Database& db, const QString& sql)
{
    QStringList liste{AlleEintraege};
    db::Query q(db, sql);
    q.Open();
    // Rows without a date or sticker year yield NULL here, which would otherwise show up as a
    // blank entry.
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull() && !q.Fields(0).AsString().isEmpty())
            liste.append(q.Fields(0).AsString());
    return liste;
}

} // namespace

PlakettenFilterListen ListenFuellen(db::Database& db)
{
    PlakettenFilterListen listen;
    // Rows written for a use carry `AUPruefungID`, so the NULL test leaves the years of intakes
    // and special issues. The cast makes the year a number for the sort.
    listen.datum = AuswahlFuellen(db, QStringLiteral("SELECT DISTINCT CAST(strftime('%Y', Datum) AS INTEGER) AS Jahr "
                                                     "FROM AUPlaketten WHERE AUPruefungID IS NULL ORDER BY Jahr DESC"));
    listen.jahreszahl = AuswahlFuellen(db, QStringLiteral("SELECT DISTINCT PlakettenJahr FROM AUPlaketten "
                                                          "WHERE AUPruefungID IS NULL ORDER BY PlakettenJahr DESC"));
    listen.grund = {AlleEintraege};
    for (const bool zugang : {true, false})
        for (const Buchungsgrund& grund : BuchungsgruendeLaden(db, zugang))
            if (!grund.text.isEmpty())
                listen.grund.append(grund.text);
    return listen;
}

// Apart from "(alle)", these texts must match the keys in TypKuerzelErmitteln exactly; a text that
// differs finds no code and the filter then leaves the kind open.
QStringList TypAuswahlListe()
{
    return {AlleEintraege,
            QStringLiteral("Nachweissiegel"),
            QStringLiteral("Feinstaubplaketten grün"),
            QStringLiteral("Feinstaubplaketten gelb"),
            QStringLiteral("Feinstaubplaketten rot"),
            QStringLiteral("Kfz-Klebesiegel")};
}

// FilterTextBilden compares with these same words, so a changed text here must be changed there
// too; otherwise the choice acts like "(alle)".
QStringList ArtAuswahlListe()
{
    return {AlleEintraege, QStringLiteral("Zugang"), QStringLiteral("Sonderabgang")};
}

std::optional<QString> TypKuerzelErmitteln(const QString& text)
{
    static const QHash<QString, QString> kuerzel{
        {QStringLiteral("Nachweissiegel"), PlakettenTyp::NachweisSiegel},
        {QStringLiteral("Feinstaubplaketten grün"), PlakettenTyp::FeinstaubGruen},
        {QStringLiteral("Feinstaubplaketten gelb"), PlakettenTyp::FeinstaubGelb},
        {QStringLiteral("Feinstaubplaketten rot"), PlakettenTyp::FeinstaubRot},
        {QStringLiteral("Kfz-Klebesiegel"), PlakettenTyp::KfzSiegel},
    };
    const auto it = kuerzel.constFind(text);
    if (it == kuerzel.constEnd())
        return std::nullopt;
    return *it;
}

// With datum "2024", art "Zugang", typ "Kfz-Klebesiegel" and the rest "(alle)", the text is
// "EXTRACT(YEAR FROM Datum) = :datum and Art = 'ZU' and Typ = 'RS'", and `datum` is bound to the
// number 2024.
Filterausdruck FilterTextBilden(const PlakettenFilterAuswahl& auswahl)
{
    Filterausdruck filter;
    if (gewaehlt(auswahl.grund)) {
        anhaengen(filter.text, QStringLiteral("ArtSonderabgang = :grund"));
        filter.parameter.insert(QStringLiteral("grund"), auswahl.grund);
    }
    if (gewaehlt(auswahl.datum)) {
        anhaengen(filter.text, QStringLiteral("EXTRACT(YEAR FROM Datum) = :datum"));
        filter.parameter.insert(QStringLiteral("datum"), zahlWert(auswahl.datum));
    }
    if (gewaehlt(auswahl.jahreszahl)) {
        anhaengen(filter.text, QStringLiteral("PlakettenJahr = :jahreszahl"));
        filter.parameter.insert(QStringLiteral("jahreszahl"), zahlWert(auswahl.jahreszahl));
    }

    // One of the three branches always applies, so the text is never empty and use rows stay out
    // whatever is chosen. The last one needs its outer brackets because "and" binds tighter than
    // "or".
    if (auswahl.art == QStringLiteral("Zugang"))
        anhaengen(filter.text, QStringLiteral("Art = 'ZU'"));
    else if (auswahl.art == QStringLiteral("Sonderabgang"))
        anhaengen(filter.text, QStringLiteral("Art = 'SA'"));
    else
        anhaengen(filter.text, QStringLiteral("((Art='SA') or (Art='ZU')) "));

    // Only a fixed code from the lookup table gets into the text here, never the box text itself.
    if (const auto typ = TypKuerzelErmitteln(auswahl.typ))
        anhaengen(filter.text, QStringLiteral("Typ = '%1'").arg(*typ));
    return filter;
}

std::optional<Listenordnung> SpaltenSortierung(const QString& feld, const Listenordnung& aktuell)
{
    static const QHash<QString, QString> felder{
        {QStringLiteral("Typ"), QStringLiteral("Typ;Datum")},
        {QStringLiteral("PlakettenJahr"), QStringLiteral("PlakettenJahr;Datum")},
        {QStringLiteral("Art"), QStringLiteral("Art;Datum")},
        {QStringLiteral("Anzahl"), QStringLiteral("Anzahl")},
        {QStringLiteral("ArtSonderabgang"), QStringLiteral("ArtSonderabgang")},
        {QStringLiteral("Erlaeuterung"), QStringLiteral("Erlaeuterung")},
    };
    if (feld == QStringLiteral("Datum")) {
        // Date is the one column that toggles: the first click selects the index, a second click
        // while it is active switches to "Typ;Datum", and a third returns to the index. Other
        // columns give the same order on each click.
        if (aktuell.indexName == SortierungIndex)
            return Listenordnung{{}, QStringLiteral("Typ;Datum")};
        return Listenordnung{SortierungIndex, {}};
    }
    const auto it = felder.constFind(feld);
    if (it == felder.constEnd())
        return std::nullopt;
    return Listenordnung{{}, *it};
}
