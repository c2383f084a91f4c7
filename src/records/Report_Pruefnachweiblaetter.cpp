/*
 * Fills one template from several vehicle categories, each with its own query and pipelines. The
 * constructor registers the pipelines; ZeitraumSetzen() then runs the queries and has to precede
 * the output. Sums are computed once on opening, whereas the marks are worked out while the
 * template walks through the records.
 */
#include "records/Report_Pruefnachweiblaetter.h"

#include "records/core/TabellenDatensatz.h"

#include "frame/core/DataFirma.h"
#include "platform/report/Printing.h"

#include <vector>

// One vehicle category: its records, its title lists, the marks of the current record and the sums.
struct TBericht_Pruefnachweiblaetter::Kategorie
{
    // The callbacks capture this, so a Kategorie must stay at its address; the report holds it
    // through a unique_ptr. The print year comes as a reference to the report's member, so the
    // marks use its value at the time of printing, not the one at construction.
    Kategorie(db::Database& datenbank, const Pruefnachweiskategorie& def, const int& druckjahr)
        : definition(def)
        , Q(datenbank)
        , daten(def.datenPipeline, Q)
        , kreuze(def.kreuzPipeline, {QStringLiteral("Wert")}, int(def.punkte.size()),
                 [this, &druckjahr](int zeile, const QString&) -> QVariant {
                     if (Q.Eof())
                         return QString();
                     // The pipeline asks cell by cell: the column is worked out once per record.
                     if (Q.RecNo() != kreuzeFuer) {
                         kreuzeWerte = Kreuze(definition, TabellenDatensatz(Q), druckjahr);
                         kreuzeFuer = Q.RecNo();
                     }
                     return kreuzeWerte.value(zeile);
                 })
        , summen(def.summenPipeline, {QStringLiteral("Wert")}, int(def.punkte.size()),
                 [this](int zeile, const QString&) -> QVariant { return summenWerte.value(zeile, 0); })
    {
        for (const Titelliste& liste : def.titellisten) {
            const QStringList titel = def.titel(liste);
            // Titles do not depend on the period, so each callback keeps its own copy of the list.
            titellisten.push_back(std::make_unique<report::CallbackPipeline>(
                liste.name, QStringList{QStringLiteral("Titel")}, int(titel.size()),
                [titel](int zeile, const QString&) -> QVariant { return titel.value(zeile); }));
        }
    }

    // Makes the category ready for a new period. The sums need the opened query, so they follow
    // Open().
    void oeffnen(const Pruefungszeitraum& zeitraum)
    {
        PruefungenAbfragen(Q, definition, zeitraum);
        Q.Open();
        summenWerte = Summen(definition, Q);
        // Drops the stored marks: a record of the new result can have the same number as the one
        // they were worked out for, and would otherwise show the old marks.
        kreuzeFuer = -1;
    }

    // Held by reference, so the entry of Pruefnachweiskategorien() has to outlive this object.
    const Pruefnachweiskategorie& definition;
    db::Query Q;
    report::DataSetPipeline daten;
    report::CallbackPipeline kreuze;
    report::CallbackPipeline summen;
    std::vector<std::unique_ptr<report::CallbackPipeline>> titellisten;
    QList<int> summenWerte;
    int kreuzeFuer = -1;
    QStringList kreuzeWerte;
};

TBericht_Pruefnachweiblaetter::TBericht_Pruefnachweiblaetter(db::Database& AUDaten, const QString& programmverzeichnis)
    : ppReport1(report::templatePath(programmverzeichnis, QStringLiteral("Prüfnachweisblatt.rtm")))
    , Q_Firma(AUDaten, QStringLiteral("SELECT * FROM Firma"))
    , ppFirma(QStringLiteral("ppFirma"), Q_Firma)
    , Variablen(QStringLiteral("Variablen"))
    , m_datenbank(AUDaten)
    , m_programmverzeichnis(programmverzeichnis)
{
    for (size_t i = 0; i < m_kategorien.size(); ++i) {
        m_kategorien[i] = std::make_unique<Kategorie>(AUDaten, Pruefnachweiskategorien()[i], m_druckjahr);
        Kategorie& k = *m_kategorien[i];
        for (report::Pipeline* pipeline : {static_cast<report::Pipeline*>(&k.daten), static_cast<report::Pipeline*>(&k.kreuze),
                                           static_cast<report::Pipeline*>(&k.summen)})
            ppReport1.addPipeline(*pipeline);
        for (const auto& titel : k.titellisten)
            ppReport1.addPipeline(*titel);
    }
    ppReport1.addPipeline(Variablen);
    ppReport1.addPipeline(ppFirma);
}

// Defined here because deleting a Kategorie needs the complete type, which the header only
// declares.
TBericht_Pruefnachweiblaetter::~TBericht_Pruefnachweiblaetter() = default;

void TBericht_Pruefnachweiblaetter::ZeitraumSetzen(const Pruefungszeitraum& zeitraum)
{
    const auto monatJahr = [](int monat, int jahr) {
        // Pads the month to two digits: month 3 of 2024 becomes "03/2024".
        return QStringLiteral("%1/%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr);
    };
    Variablen.setValue(QStringLiteral("MonatJahr"), monatJahr(zeitraum.startMonat, zeitraum.startJahr));
    Variablen.setValue(QStringLiteral("MonatJahrEnde"), monatJahr(zeitraum.endeMonat, zeitraum.endeJahr));
    Variablen.setValue(QStringLiteral("AUNummer"), AUNummerErmitteln(m_datenbank, true));
    // The start year counts for the whole period: from 11/2023 to 02/2024 the marks are worked out
    // with 2023.
    m_druckjahr = zeitraum.startJahr;
    for (const auto& k : m_kategorien)
        k->oeffnen(zeitraum);
}

// One category with records is enough, so the others may be empty. Before ZeitraumSetzen() the
// queries have not been opened.
bool TBericht_Pruefnachweiblaetter::DatenVorhanden() const
{
    for (const auto& k : m_kategorien)
        if (!k->Q.IsEmpty())
            return true;
    return false;
}

void TBericht_Pruefnachweiblaetter::Ausgeben(int ergebnis, QWidget* parent)
{
    report::outputReport(ppReport1, DatenVorhanden(), ergebnis, m_programmverzeichnis, parent);
}
