#pragma once

#include <QString>

#include <stdexcept>

// A failure of the statistics export; the message is German and meant for the user.
class Exportfehler : public std::runtime_error
{
public:
    explicit Exportfehler(const QString& meldung)
        : std::runtime_error(meldung.toStdString()), m_meldung(meldung)
    {
    }
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};
