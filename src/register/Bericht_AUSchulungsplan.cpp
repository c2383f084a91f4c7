/*
 * Assembles the training plan report for one year from a database query, a variable holding the
 * year and two calculated pipelines that run over the plan's weeks. KWs supplies the week numbers,
 * while Schulungen works out its three fields for the person on the query's current row. Nothing
 * may read Schulungen before SchulungsplanAbfrage has set up the query and m_jahr is set.
 */
#include "register/Bericht_AUSchulungsplan.h"

#include "frame/Berichtsausgabe.h"

TReport_AUSchulungsplan::TReport_AUSchulungsplan(db::Database& AUDaten, const QString& programmverzeichnis,
                                                 const QString& vorlage, int jahr)
    : Q(AUDaten)
    , ppDBPipeline1(QStringLiteral("ppDBPipeline1"), Q)
    , Variablen(QStringLiteral("Variablen"))
    , KWs(QStringLiteral("KWs"), {QStringLiteral("KW")}, Schulungsplanwochen,
          [](int woche, const QString&) -> QVariant { return woche; })
    , Schulungen(QStringLiteral("Schulungen"),
                 {QStringLiteral("Vorgeschrieben"), QStringLiteral("Geplant"), QStringLiteral("Erfolgt")},
                 Schulungsplanwochen,
                 [this](int woche, const QString& feld) -> QVariant {
                     // The function is called for one field of one week at a time, so the person's
                     // weeks are kept and worked out again only when the ID changes. With three
                     // fields, that saves two further calculations for every week alone.
                     const int person = Q.FieldByName(QStringLiteral("ID")).AsInteger();
                     if (person != m_wochenPerson) {
                         m_wochen = SchulungswochenErmitteln(Q, m_jahr);
                         m_wochenPerson = person;
                     }
                     const Schulungsplanzeile zeile = SchulungsplanzeileErmitteln(m_wochen, woche);
                     if (feld.compare(QLatin1String("Vorgeschrieben"), Qt::CaseInsensitive) == 0)
                         return zeile.Vorgeschrieben;
                     if (feld.compare(QLatin1String("Geplant"), Qt::CaseInsensitive) == 0)
                         return zeile.Geplant;
                     // Any field name other than the two compared above ends here.
                     return zeile.Erfolgt;
                 })
    , ppReport1(report::templatePath(programmverzeichnis, vorlage))
    , m_programmverzeichnis(programmverzeichnis)
    , m_jahr(jahr)
{
    SchulungsplanAbfrage(Q);
    Variablen.setValue(QStringLiteral("Jahr"), jahr);
    for (report::Pipeline* pipeline :
         std::initializer_list<report::Pipeline*>{&ppDBPipeline1, &Variablen, &KWs, &Schulungen})
        ppReport1.addPipeline(*pipeline);
}

void TReport_AUSchulungsplan::Ausgeben(int ergebnis)
{
    // The same query that feeds the pipelines goes along with the report, so both refer to one
    // current row.
    BerichtAusgeben(ppReport1, Q, ergebnis, m_programmverzeichnis);
}
