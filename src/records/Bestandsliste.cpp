/*
 * Connects one query, supplied as a function, with a report template. SetJahr only stores the
 * year; it reaches the SQL when Ausgeben sets the query, so it has to be called before.
 */
#include "records/Bestandsliste.h"

#include "records/core/Bestandslisten.h"

#include "frame/Data.h"

Bestandsliste::Bestandsliste(db::Database& AUDaten, const QString& programmverzeichnis, const QString& vorlage,
                             Abfrage abfrage, OhneDaten ohneDaten)
    : Q(AUDaten)
    , Daten(QStringLiteral("Daten"), Q)
    , Variablen(QStringLiteral("Variablen"))
    , ppReport1(report::templatePath(programmverzeichnis, vorlage))
    , m_programmverzeichnis(programmverzeichnis)
    , m_abfrage(std::move(abfrage))
    , m_ohneDaten(ohneDaten)
{
    // The length of the seal numbers is read once, when the list is constructed.
    ListentexteHinzufuegen(Q, TDM::KfzSiegelNummernLaenge());
    ppReport1.addPipeline(Daten);
    ppReport1.addPipeline(Variablen);
}

void Bestandsliste::SetJahr(int jahr)
{
    m_jahr = jahr;
    Variablen.setValue(QStringLiteral("Jahr"), jahr);
}

void Bestandsliste::Ausgeben(int ergebnis)
{
    abfrageSetzen();
    BerichtAusgeben(ppReport1, Q, ergebnis, m_programmverzeichnis, m_ohneDaten);
}
