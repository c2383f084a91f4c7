#pragma once

#include <QString>

#include <stdexcept>

// A result file that cannot be read; the import treats the file as faulty and logs the text.
class ImportFehler : public std::runtime_error
{
public:
    explicit ImportFehler(const QString& meldung)
        : std::runtime_error(meldung.toStdString()), m_meldung(meldung)
    {
    }

    const QString& Meldung() const { return m_meldung; }

private:
    QString m_meldung;
};
