/*
 * Sends the statistics of a year, or the support variant of the export, by upload with mail as the
 * second way. Senden prepares the data in the working folder, lets the upload build its archive
 * from there through a callback, and goes on to the mail only when the upload ends as
 * NichtErreicht. The flag m_support, fixed at construction, selects the texts, the recipient and
 * the action sent along.
 */
#include "statistics/core/EMailExportversand.h"

#include "statistics/core/Versandarchive.h"

#include "platform/core/Meldungen.h"

EMailExportversand::EMailExportversand(db::Database& datenbank, QString programmverzeichnis, Versanddienste dienste,
                                       bool support)
    : Statistikversand(datenbank, std::move(programmverzeichnis), std::move(dienste)),
      m_support(support)
{
    // The base class is constructed first, so the company data can be used here. The empty entry
    // makes a blank line before the company's address; the support variant starts without a text.
    if (!m_support)
        Mitteilung = {QStringLiteral("Sehr geehrte Damen und Herren,"),
                      QStringLiteral("in der Anlage finden Sie die AU-Mängelstatistik unseres "),
                      QStringLiteral("Betriebes:"),
                      QString(),
                      m_firma.name,
                      m_firma.strasse,
                      m_firma.plz + QLatin1Char(' ') + m_firma.ort};
}

QString EMailExportversand::Titel() const
{
    return m_support ? QStringLiteral("E-Mail an den Tarvex Support") : QStringLiteral("Jahresstatistik an Innung mailen");
}

QString EMailExportversand::Mitteilungsbeschriftung() const
{
    return m_support ? QStringLiteral("Mitteilung an den Tarvex Support")
                     : QStringLiteral("Zusätzliche Mitteilung an Ihre Innung:");
}

QString EMailExportversand::Empfaenger() const
{
    return m_support ? m_einstellungen.supportpostfach : m_einstellungen.innungspostfach;
}

EMailExportversand::Nachbereitung EMailExportversand::Senden()
{
    // Blocks a second start while this one runs; nachAbbruch releases it after a stop.
    m_sendenAktiv = false;
    Anzeigen();
    Versandexport auftrag;
    auftrag.supportmodus = m_support;
    auftrag.exklusivPruefenUndDatenZip = true;
    switch (OnlineVorbereiten(auftrag)) {
    case Vorbereitung::AdresseKorrigieren:
        return Nachbereitung::AdresseKorrigieren;
    case Vorbereitung::Abgebrochen:
        // Leaves no status text of the preparation standing.
        StatusSetzen({});
        return Nachbereitung::Keine;
    case Vorbereitung::Bereit:
        break;
    }
    const QString ordner = Arbeitsordner();

    StatusSetzen(QStringLiteral("Die Daten werden versendet..."));
    Uploaddaten daten = Uploadgrunddaten(Adresse.trimmed());
    // A support upload is not tied to a year, so the field is set for the statistics only.
    if (!m_support)
        daten.jahr = QString::number(Jahr);
    daten.aktion = m_support ? QStringLiteral("support") : QStringLiteral("statistik");
    // The callback holds the folder as a copy but reads Mitteilung through this when it runs, so
    // the message must not change until Hochladen returns.
    const Uploadergebnis ergebnis =
        Hochladen(daten, {}, [this, ordner] { return EMailArchivErstellen(ordner, Mitteilung); });

    const Uploadbilanz bilanz = UploadAuswerten(ergebnis);
    switch (bilanz.ausgang) {
    case Uploadbilanz::Ausgang::Angenommen:
        return Nachbereitung::Keine;
    case Uploadbilanz::Ausgang::Fehlgeschlagen:
        fehlgeschlagen(bilanz.grund);
        return Nachbereitung::Keine;
    case Uploadbilanz::Ausgang::Abgebrochen:
        nachAbbruch();
        return Nachbereitung::Keine;
    // The one outcome that leads on to the mail. An upload that was accepted, failed or was
    // stopped has returned above, so the same data do not go out a second time by mail.
    case Uploadbilanz::Ausgang::NichtErreicht:
        break;
    }

    Statistikmaildaten mail = Maildaten(Empfaenger());
    mail.support = m_support;
    mail.mitteilung = Mitteilung;
    switch (PerMailSenden(mail)) {
    case Mailausgang::Gesendet:
        m_schliessenSichtbar = false;
        Anzeigen();
        break;
    case Mailausgang::Vorbereitungsfehler:
        StatusSetzen({});
        MailNichtErstelltMelden();
        break;
    // Unlike the preparation error, this case clears no status and shows no message here.
    case Mailausgang::Sendefehler:
        break;
    case Mailausgang::Abgebrochen:
        nachAbbruch();
        break;
    }
    return Nachbereitung::Keine;
}

void EMailExportversand::Schliessen()
{
    ArbeitsordnerLeeren();
}

void EMailExportversand::nachAbbruch()
{
    // A stop is no failure: the user may send again.
    m_sendenAktiv = true;
    Anzeigen();
}

void EMailExportversand::fehlgeschlagen(const QString& grund)
{
    // The reason is placed in the text as it comes, so it has to be readable for the user.
    MeldungAnzeigen(QStringLiteral("Die Statistik konnte nicht übertragen werden\r\n\r\n") + grund
                        + QStringLiteral("\r\n\r\nSollte der Export nicht funktionieren, können Sie den Export auch "
                                         "auf\r\neinem Datenträger an die Innung senden. Wählen Sie dazu bitte "
                                         "\"Export\"."),
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
}
