/*
 * Overloads GoogleTest picks up when a check fails, so that the message shows the value as text.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <ostream>

// Readable Qt values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& datum, std::ostream* os)
{
    *os << datum.toString(Qt::ISODate).toStdString();
}

// A null value prints as NULL, which tells it from an empty string.
inline void PrintTo(const QVariant& wert, std::ostream* os)
{
    *os << (wert.isNull() ? std::string("NULL") : wert.toString().toStdString());
}
