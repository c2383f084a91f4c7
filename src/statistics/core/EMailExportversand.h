#pragma once

#include "statistics/core/Statistikversand.h"

// The rules of the e-mail dialog: the statistics of a year, or in the support variant a full data backup,
// go with a message to the guild's office (or to the product's support) by upload, or by mail when no
// upload endpoint answers. It records no hand-in state.
class EMailExportversand : public Statistikversand
{
public:
    EMailExportversand(db::Database& datenbank, QString programmverzeichnis, Versanddienste dienste, bool support);

    bool Support() const { return m_support; }

    // The value of the dialog's message field; the dialog writes it back before Senden.
    QStringList Mitteilung;

    QString Titel() const;
    QString Mitteilungsbeschriftung() const;
    bool JahrSichtbar() const { return !m_support; }
    int Hilfekontext() const { return m_support ? 564 : 34; }
    QString Empfaenger() const;

    Nachbereitung Senden();

    // Empties the working folder (the dialog closes).
    void Schliessen();

    bool SchliessenSichtbar() const { return m_schliessenSichtbar; }

private:
    void fehlgeschlagen(const QString& grund);
    void nachAbbruch();

    bool m_support;
    bool m_schliessenSichtbar = true;
};
