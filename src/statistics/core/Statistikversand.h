#pragma once

#include "statistics/core/Statistikmail.h"
#include "statistics/core/Statistikupload.h"
#include "statistics/core/Versandeinstellungen.h"

#include "platform/net/Http.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>

namespace db {
class Database;
}

// How the status line of a sending dialog reads: plain, bold red or bold green.
enum class Statusart { Normal, Fehler, Erfolg };

// The status line and the progress bar of a sending dialog.
struct Versandstatus
{
    QString text;
    Statusart art = Statusart::Normal;
    bool fortschrittSichtbar = false;
    qint64 fortschritt = 0;
    qint64 fortschrittMaximum = 100;
};

// What a sending dialog asks of the statistics export.
struct Versandexport
{
    QString zielordner;
    int jahr = 0;
    bool supportmodus = false;
    bool exklusivPruefenUndDatenZip = false;
    bool begleitausdruck = false;
    QStringList* dateiliste = nullptr;
};

// What the sending asks of the rest of the program. Every member must be set.
struct Versanddienste
{
    // True when the test was made and another program holds a table.
    std::function<bool(bool Pruefen)> TabellenExklusivPruefen;
    // The statistics export (asking before it replaces an archive); false when it failed or was cancelled,
    // having told the user why.
    std::function<bool(const Versandexport&)> Exportieren;
    // The dialog's state changed: show it now, also in the middle of a transfer.
    std::function<void()> Anzeigen;
};

// What the sending dialog and the e-mail dialog share: the check of the reply address, the working folder
// "EmailExport" beside the program, the upload with its status texts and the mail when no endpoint is
// reached. Messages go through the presenter.
class Statistikversand
{
public:
    Statistikversand(db::Database& datenbank, QString programmverzeichnis, Versanddienste dienste);
    virtual ~Statistikversand() = default;
    Statistikversand(const Statistikversand&) = delete;
    Statistikversand& operator=(const Statistikversand&) = delete;

    // The values of the dialog's year and address fields; the dialog writes them back before it sends.
    // They start at the year due and the company's address.
    int Jahr = 0;
    QString Adresse;

    enum class Nachbereitung { Keine, AdresseKorrigieren };

    const Versandstatus& Status() const { return m_status; }
    bool SendenAktiv() const { return m_sendenAktiv; }
    // An upload or a mail is on the way; meanwhile the window takes input, so that it can be stopped.
    bool Uebertraegt() const { return m_uebertraegt; }
    // Stops the transfer that is on the way within a moment: nothing more is sent, no mail takes the place
    // of a stopped upload, and the year's hand-in state stays as it was. An upload or a mail the office has
    // already taken whole cannot be stopped: the sending waits for the office's answer and reports it.
    void Abbrechen() { m_abbruch = true; }
    const Versandeinstellungen& Einstellungen() const { return m_einstellungen; }
    const Firmenangaben& Firma() const { return m_firma; }
    // Programmverzeichnis + "EmailExport/".
    QString Arbeitsordner() const;

    // The mail's time-out (a mail server that stops answering); one minute unless set.
    std::chrono::milliseconds Mailzeitlimit{60000};

    // The year the year field starts with: the current year from April on, before that the previous one.
    static int Vorschlagsjahr();

protected:
    // The start of an online sending: the reply address checked (asking where it looks misspelt) and kept
    // in [Statistik] Emailadresse, the working folder created and emptied, and the export written into it.
    // Anything but Bereit has been told to the user; after AdresseKorrigieren the send button is on again.
    enum class Vorbereitung { Bereit, AdresseKorrigieren, Abgebrochen };
    Vorbereitung OnlineVorbereiten(Versandexport auftrag);
    // The mail of the address and the year to the mailbox.
    Statistikmaildaten Maildaten(const QString& empfaenger) const;

    Uploadergebnis Hochladen(const Uploaddaten& daten, net::HttpOptions optionen,
                             const std::function<QString()>& archivErstellen,
                             const std::function<void()>& letzterEndpunktGescheitert = {});
    Uploaddaten Uploadgrunddaten(const QString& email) const;

    // The upload's outcome as the dialogs take it: only a reply that says the office took the archive is a
    // success (status green, progress full); every other reply or error is a failure with its reason
    // (status red); without an endpoint the mail is the way left.
    struct Uploadbilanz
    {
        enum class Ausgang { Angenommen, Fehlgeschlagen, NichtErreicht, Abgebrochen };
        Ausgang ausgang;
        QString grund;
    };
    Uploadbilanz UploadAuswerten(const Uploadergebnis& ergebnis);

    enum class Mailausgang {
        Gesendet,          // the mail server took the mail
        Vorbereitungsfehler, // the mail could not be built; nothing was sent
        Sendefehler,       // the transfer failed; the user has been told
        Abgebrochen        // the user stopped the transfer
    };
    // Sends the mail with every file of the working folder; on success empties the working folder.
    Mailausgang PerMailSenden(const Statistikmaildaten& daten);

    // The mail could not be built: the user is told to check the connection or to use a data carrier.
    static void MailNichtErstelltMelden();

    void StatusSetzen(const QString& text, Statusart art = Statusart::Normal);
    void FortschrittVerbergen();
    void FortschrittVoll();
    void Anzeigen() { m_dienste.Anzeigen(); }
    // Empties the working folder; false when something stayed.
    bool ArbeitsordnerLeeren() const;

    db::Database& m_datenbank;
    QString m_programmverzeichnis;
    Versanddienste m_dienste;
    Versandeinstellungen m_einstellungen;
    Firmenangaben m_firma;
    Versandstatus m_status;
    bool m_sendenAktiv = true;

private:
    bool adressePruefenUndOrdnerVorbereiten();
    void abbruchAnzeigen();
    // Runs one transfer (upload or mail) as the one on the way: shown, and stoppable meanwhile.
    template <class Arbeit>
    decltype(auto) uebertragen(Arbeit&& arbeit);

    std::atomic<bool> m_abbruch = false;
    bool m_uebertraegt = false;
};
