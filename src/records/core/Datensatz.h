#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The fields of one inspection record by name, whatever holds them: the new record being typed, a stored
// row, or plain values. Empty is a null value.
class Datensatz
{
public:
    virtual ~Datensatz() = default;

    virtual QVariant wert(const QString& feld) const = 0;
    virtual void setzen(const QString& feld, const QVariant& wert) = 0;

    std::optional<int> zahl(const QString& feld) const;
    QString text(const QString& feld) const;
    std::optional<QDate> datum(const QString& feld) const;
    bool leer(const QString& feld) const;
    void leeren(const QString& feld) { setzen(feld, QVariant()); }
};
