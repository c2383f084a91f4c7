#pragma once

#include "platform/report/Pipeline.h"

#include <QString>
#include <QStringList>

#include <array>

// The numbered fields of the stock proofs' pipelines ("Zugang1".."Zugang4", "Summe_F2", ...).

// name + "1" .. name + anzahl.
inline QStringList NummerierteFelder(const QString& name, int anzahl)
{
    QStringList felder;
    for (int i = 1; i <= anzahl; ++i)
        felder << name + QString::number(i);
    return felder;
}

// The column (0-based) of a field name + number; -1 when the field is not one of them.
inline int Feldspalte(const QString& feld, const QString& name)
{
    if (!feld.startsWith(name, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int nummer = feld.mid(name.size()).toInt(&ok);
    return ok && nummer >= 1 ? nummer - 1 : -1;
}

// Sets name + "1" .. name + anzahl from the columns; a column beyond the array is 0.
template <std::size_t N>
void Spaltenwerte(report::ValuesPipeline& pipeline, const QString& name, const std::array<int, N>& werte, int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        pipeline.setValue(name + QString::number(i + 1), std::size_t(i) < N ? werte[std::size_t(i)] : 0);
}
