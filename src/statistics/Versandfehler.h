#pragma once

#include <QString>

#include <stdexcept>

// A failure while the statistics are prepared or sent; the message is German and meant for the user.
class Versandfehler : public std::runtime_error
{
public:
    explicit Versandfehler(const QString& meldung)
        : std::runtime_error(meldung.toStdString()), m_meldung(meldung)
    {
    }
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};
