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

    // The values of the dialog's fields; the dialog writes them back before Senden.
    int Jahr;
    QString Adresse;
    QStringList Mitteilung;

    QString Titel() const;
    QString Mitteilungsbeschriftung() const;
    bool JahrSichtbar() const { return !m_support; }
    int Hilfekontext() const { return m_support ? 564 : 34; }
    QString Empfaenger() const;

    enum class Nachbereitung { Keine, AdresseKorrigieren };
    Nachbereitung Senden();

    // Empties the working folder (the dialog closes).
    void Schliessen();

    bool SendenAktiv() const { return m_sendenAktiv; }
    bool SchliessenSichtbar() const { return m_schliessenSichtbar; }

private:
    void fehlgeschlagen(const QString& grund);

    bool m_support;
    bool m_sendenAktiv = true;
    bool m_schliessenSichtbar = true;
};
