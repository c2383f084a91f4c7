/*
 * Keeps a record's field values in a hash in memory and counts the writes that come through
 * setzen, leaving the starting values uncounted.
 */
#pragma once

#include "records/core/Datensatz.h"
#include "support/QtDruck.h"

#include <QHash>

#include <initializer_list>
#include <utility>

// Plain field values for rules that read or write one record.
class WerteDatensatz : public Datensatz
{
public:
    WerteDatensatz() = default;
    WerteDatensatz(std::initializer_list<std::pair<QString, QVariant>> werte)
    {
        for (const auto& [feld, wert] : werte)
            m_werte.insert(feld, wert);
    }

    // A field without a value reads as an invalid QVariant.
    QVariant wert(const QString& feld) const override { return m_werte.value(feld); }
    void setzen(const QString& feld, const QVariant& wert) override
    {
        m_werte.insert(feld, wert);
        // Counts a write even when the value stays the same.
        ++schreibvorgaenge;
    }

    int schreibvorgaenge = 0;

private:
    QVariantHash m_werte;
};
