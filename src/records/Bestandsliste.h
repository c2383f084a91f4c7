#pragma once

#include "frame/Berichtsausgabe.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <functional>

// A stock list: the rows of one query through the pipeline "Daten", with the texts of ListentexteHinzufuegen,
// and "Variablen" ("Jahr" and what the list adds), laid out by its template in the folder Reports. The year of
// the lists that have one is stored first and taken into the query when it opens.
class Bestandsliste
{
public:
    // abfrage sets the query's SQL and parameters for the stored year.
    using Abfrage = std::function<void(db::Query& q, int jahr)>;

    Bestandsliste(db::Database& AUDaten, const QString& programmverzeichnis, const QString& vorlage, Abfrage abfrage,
                  OhneDaten ohneDaten = OhneDaten::Information);
    virtual ~Bestandsliste() = default;
    Bestandsliste(const Bestandsliste&) = delete;
    Bestandsliste& operator=(const Bestandsliste&) = delete;

    void SetJahr(int jahr);
    int Jahr() const { return m_jahr; }

    // 1 prints, 2 previews; without rows only the no-data box.
    virtual void Ausgeben(int ergebnis);

    db::Query Q;
    report::DataSetPipeline Daten;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

protected:
    // Sets the query for the stored year.
    void abfrageSetzen() { m_abfrage(Q, m_jahr); }
    const QString& programmverzeichnis() const { return m_programmverzeichnis; }

private:
    QString m_programmverzeichnis;
    Abfrage m_abfrage;
    OhneDaten m_ohneDaten;
    int m_jahr = 0;
};
