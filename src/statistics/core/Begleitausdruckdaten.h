#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The yearly totals that the accompanying printout of an export shows. The export hands over the sums of
// every category; each pipeline of the printout takes some rows of one category under names of its own.
// A value the export did not fill reads -100.
class Begleitausdruckdaten
{
public:
    // One pipeline of the printout: its name in the templates, the category it shows and its fields with
    // the category's row each (-1: a field that is never filled).
    struct Pipeline
    {
        QString name;
        int kategorie;
        QList<std::pair<QString, int>> felder;
        bool alsText; // the diesel pipelines deliver decimal text, the others integers
    };
    static const QList<Pipeline>& Pipelines();
    // "Variablen": AUNummer; any other field reads the year.
    static const QStringList& VariablenFelder();

    Begleitausdruckdaten();

    int Jahr = 0;
    QString AUNummer; // with dashes

    // Summen[kategorie][zeile]: the yearly sums as the export computed them.
    void SummenUebernehmen(const QList<QList<int>>& summen);

    // The value of a field of a pipeline of Pipelines(), or of "Variablen".
    QVariant Wert(const QString& pipeline, const QString& feld) const;

private:
    QList<QList<int>> m_werte; // per pipeline of Pipelines(), per field
};
