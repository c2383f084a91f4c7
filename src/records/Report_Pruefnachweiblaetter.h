#pragma once

#include "records/core/PruefnachweisblattDruck.h"

#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <array>
#include <memory>

class QWidget;

// The record sheets of a period ("Reports/Prüfnachweisblatt.rtm"): one sheet per vehicle category with a
// column per inspection. Each category hands the template its records (Pipe_otto, Pipe_Diesel, Pipe_Diesel2,
// Krad), its title lists (field "Titel"), the marks of the current record (field "Wert", "X" or empty) and
// the sums of the rows (field "Wert"); besides them "Variablen" (MonatJahr, MonatJahrEnde, AUNummer) and the
// company record "ppFirma".
class TBericht_Pruefnachweiblaetter
{
public:
    TBericht_Pruefnachweiblaetter(db::Database& AUDaten, const QString& programmverzeichnis);
    ~TBericht_Pruefnachweiblaetter();

    // Sets the period on the variables and on every category's records, opens them and sums them up.
    void ZeitraumSetzen(const Pruefungszeitraum& zeitraum);
    // Whether any category holds a record of the period.
    bool DatenVorhanden() const;

    // 1 prints through the print dialog, 2 previews. Without records only the no-data information is shown.
    void Ausgeben(int ergebnis, QWidget* parent = nullptr);

    report::Report ppReport1;

private:
    struct Kategorie;

    std::array<std::unique_ptr<Kategorie>, 4> m_kategorien;
    db::Query Q_Firma;
    report::DataSetPipeline ppFirma;
    report::ValuesPipeline Variablen;
    db::Database& m_datenbank;
    QString m_programmverzeichnis;
    int m_druckjahr = 0;
};
