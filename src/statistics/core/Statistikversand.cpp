/*
 * Carries out the sending of the statistics by upload or by mail and keeps the status the window
 * shows. OnlineVorbereiten has to come first: it checks the address, empties the work folder and
 * has the export fill it. Then either Hochladen runs and its result goes to UploadAuswerten, or
 * PerMailSenden mails whatever lies in the work folder. Both transfers poll m_abbruch, set
 * m_uebertraegt while they run and report through m_status, with Anzeigen called after each
 * change.
 */
#include "statistics/core/Statistikversand.h"

#include "statistics/core/EmailAdresspruefung.h"
#include "statistics/core/Versandfehler.h"

#include "platform/core/Clock.h"
#include "common/Dateiutilities.h"
#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"
#include "platform/core/Meldungen.h"

#include <QDir>
#include <QScopeGuard>

// Settings and company data are read once, so later changes to them do not reach this object.
// Members are initialised in the order of their declaration: m_programmverzeichnis has to be
// declared before m_einstellungen, which is read with it.
Statistikversand::Statistikversand(db::Database& datenbank, QString programmverzeichnis, Versanddienste dienste)
    : m_datenbank(datenbank),
      m_programmverzeichnis(std::move(programmverzeichnis)),
      m_dienste(std::move(dienste)),
      m_einstellungen(VersandeinstellungenLesen(datenbank, m_programmverzeichnis)),
      m_firma(FirmenangabenLesen(datenbank))
{
    Jahr = Vorschlagsjahr();
    Adresse = m_firma.email;
}

QString Statistikversand::Arbeitsordner() const
{
    // filePath adds no separator at the end, so it is appended here.
    return QDir(m_programmverzeichnis).filePath(QStringLiteral("EmailExport")) + QLatin1Char('/');
}

int Statistikversand::Vorschlagsjahr()
{
    // Until April the statistics of the year before are the ones due.
    const QDate heute = Clock::heute();
    // 31 March 2011 gives 2010, 1 April 2011 gives 2011.
    return heute.month() > 3 ? heute.year() : heute.year() - 1;
}

// Takes the order by value and overwrites its target folder and year; its other fields stay as the
// caller set them.
Statistikversand::Vorbereitung Statistikversand::OnlineVorbereiten(Versandexport auftrag)
{
    // False stands for every failed step, also for an INI file or a folder that could not be
    // written. The user has already seen a message or question by then.
    if (!adressePruefenUndOrdnerVorbereiten()) {
        m_sendenAktiv = true;
        Anzeigen();
        return Vorbereitung::AdresseKorrigieren;
    }
    StatusSetzen(QStringLiteral("Die Daten werden exportiert..."));
    auftrag.zielordner = Arbeitsordner();
    auftrag.jahr = Jahr;
    return m_dienste.Exportieren(auftrag) ? Vorbereitung::Bereit : Vorbereitung::Abgebrochen;
}

// support and mitteilung keep their defaults, for the caller to fill in. The address is trimmed
// because Adresse is not replaced by the checked form.
Statistikmaildaten Statistikversand::Maildaten(const QString& empfaenger) const
{
    Statistikmaildaten mail;
    mail.absender = Adresse.trimmed();
    mail.empfaenger = empfaenger;
    mail.jahr = QString::number(Jahr);
    mail.auNummer = m_firma.auNummer;
    return mail;
}

// The order matters: nothing is stored or deleted before the address is accepted. The folder is
// emptied because the mail attaches every file in it, so leftovers of an earlier run would go
// along.
bool Statistikversand::adressePruefenUndOrdnerVorbereiten()
{
    const EmailAdresspruefung pruefung = EmailAdressePruefen(Adresse, m_einstellungen.providerFehler);
    switch (pruefung.ergebnis) {
    case EmailAdresspruefung::Ergebnis::Leer:
    case EmailAdresspruefung::Ergebnis::Ungueltig:
        MeldungAnzeigen(pruefung.meldung, MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    case EmailAdresspruefung::Ergebnis::Nachfragen:
        // Any answer but Ja, including a closed dialog, counts as no.
        if (MeldungAnzeigen(pruefung.meldung, MeldungsArt::Frage, Schaltflaeche::JaNein) != ui::Button::Ja)
            return false;
        break;
    case EmailAdresspruefung::Ergebnis::Gut:
        break;
    }
    try {
        // Stores the address as the check returned it. If that fails the preparation ends,
        // although the address itself was accepted.
        ini::IniFile(QDir(m_programmverzeichnis).filePath(TarvexIniName.toString()))
            .writeString(u"Statistik", u"Emailadresse", pruefung.adresse);
    } catch (const ini::IniError& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(Arbeitsordner())) {
        MeldungAnzeigen(QStringLiteral("Der Exportpfad konnte nicht erstellt werden"), MeldungsArt::Fehler,
                        Schaltflaeche::Ok);
        return false;
    }
    if (!ArbeitsordnerLeeren()) {
        MeldungAnzeigen(QStringLiteral("Das Verzeichnis: ") + QDir::toNativeSeparators(Arbeitsordner())
                            + QStringLiteral(" konnte nicht komplett geleert werden"),
                        MeldungsArt::Fehler, Schaltflaeche::Ok);
        return false;
    }
    return true;
}

// Year and action are left for the caller; without a year the address of the post has no "year"
// part. Only the path of the version file is set here, the file is read during the upload.
Uploaddaten Statistikversand::Uploadgrunddaten(const QString& email) const
{
    Uploaddaten daten;
    daten.versionDatei = QDir(m_programmverzeichnis).filePath(QStringLiteral("Daten/version.dat"));
    daten.auNummer = UploadAUNummer(m_firma.nummer);
    daten.email = email;
    return daten;
}

template <class Arbeit>
decltype(auto) Statistikversand::uebertragen(Arbeit&& arbeit)
{
    m_uebertraegt = true;
    // The guard clears the flag on an exception too, which PerMailSenden relies on because
    // sendMail throws. Clearing it does not refresh the window; the next status change does.
    const auto ende = qScopeGuard([this] { m_uebertraegt = false; });
    // Comes after the flag is set, so that the window is refreshed with the transfer marked as
    // running.
    Anzeigen();
    return arbeit();
}

// Proxy, abort flag and progress handler of the given options are replaced; other options pass
// through.
Uploadergebnis Statistikversand::Hochladen(const Uploaddaten& daten, net::HttpOptions optionen,
                                           const std::function<QString()>& archivErstellen,
                                           const std::function<void()>& letzterEndpunktGescheitert)
{
    optionen.proxy = m_einstellungen.proxy;
    // A stop from an earlier run would otherwise end this one at its first request.
    m_abbruch = false;
    optionen.abort = &m_abbruch;
    // Shown while a request runs, so that the window can take a stop.
    optionen.progress = [this](const net::Progress&) { Anzeigen(); };
    Uploadablauf ablauf;
    ablauf.endpunkte = m_einstellungen.endpunkte;
    ablauf.optionen = optionen;
    ablauf.archivErstellen = archivErstellen;
    // Takes over from the handler above as soon as the archive is posted. The first call, with 0
    // bytes sent, makes the bar visible and sets its range.
    ablauf.fortschritt = [this](qint64 gesendet, qint64 groesse) {
        m_status.fortschrittSichtbar = true;
        m_status.fortschrittMaximum = groesse;
        m_status.fortschritt = gesendet;
        Anzeigen();
    };
    ablauf.letzterEndpunktGescheitert = letzterEndpunktGescheitert;
    return uebertragen([&] { return StatistikHochladen(ablauf, daten); });
}

// Turns the technical outcome into the one for the user and sets the status to match.
// NichtErreicht leaves the status as it is.
Statistikversand::Uploadbilanz Statistikversand::UploadAuswerten(const Uploadergebnis& ergebnis)
{
    using Ausgang = Uploadbilanz::Ausgang;
    // The default for all branches that do not return: a failure with the text of the upload,
    // which a refused or unconfirmed reply replaces.
    Uploadbilanz bilanz{Ausgang::Fehlgeschlagen, ergebnis.fehler};
    switch (ergebnis.ausgang) {
    case Uploadergebnis::Ausgang::NichtErreicht:
        return {Ausgang::NichtErreicht, {}};
    case Uploadergebnis::Ausgang::Abgebrochen:
        abbruchAnzeigen();
        return {Ausgang::Abgebrochen, {}};
    // An answered post is not yet a success. "ERROR Jahr fehlt" ends as Fehlgeschlagen with the
    // reason "Jahr fehlt".
    case Uploadergebnis::Ausgang::Gesendet:
        switch (UploadantwortDeuten(ergebnis.antwort)) {
        case Uploadantwort::Angenommen:
            StatusSetzen(QStringLiteral("Daten erfolgreich übertragen."), Statusart::Erfolg);
            FortschrittVoll();
            return {Ausgang::Angenommen, {}};
        case Uploadantwort::Abgelehnt:
            bilanz.grund = UploadAblehnungsgrund(ergebnis.antwort);
            break;
        case Uploadantwort::Unbestaetigt:
            bilanz.grund = QStringLiteral("Der Statistikserver hat den Empfang der Daten nicht bestätigt.");
            break;
        }
        break;
    case Uploadergebnis::Ausgang::NichtGesendet:
    case Uploadergebnis::Ausgang::Uebertragungsfehler:
        break;
    }
    // An error status that is already showing, such as one set while the upload ran, is kept.
    if (m_status.art != Statusart::Fehler)
        StatusSetzen(QStringLiteral("Datenübertragung fehlgeschlagen."), Statusart::Fehler);
    return bilanz;
}

// Only shows the message and leaves the status alone. PerMailSenden shows nothing itself when it
// returns Vorbereitungsfehler.
void Statistikversand::MailNichtErstelltMelden()
{
    MeldungAnzeigen(QStringLiteral("Die E-Mail konnte nicht gesendet werden.\r\n\r\n"
                                   "Stellen Sie bitte sicher, daß eine Internetverbindung besteht und Tarvex "
                                   "nicht von\r\neiner Firewall behindert wird. Ggf. hilft Ihnen dabei Ihr "
                                   "Netzwerkadministrator.\r\n\r\nSollte der Export nicht per E-Mail "
                                   "funktionieren, können Sie den Export auch auf\r\neinem Datenträger an die "
                                   "Innung senden. Wählen Sie dazu bitte \"Export\"."),
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
}

Statistikversand::Mailausgang Statistikversand::PerMailSenden(const Statistikmaildaten& daten)
{
    StatusSetzen(QStringLiteral("Vorbereiten..."));
    net::MailMessage mail;
    try {
        mail = StatistikMailErstellen(daten, Arbeitsordner());
    } catch (const Versandfehler&) {
        // An attachment could not be read. The text of the exception is dropped and the caller
        // learns only the kind of failure.
        return Mailausgang::Vorbereitungsfehler;
    }
    StatusSetzen(QStringLiteral("Senden..."));
    net::SmtpOptions optionen;
    optionen.server = m_einstellungen.mailserver;
    optionen.timeout = Mailzeitlimit;
    optionen.abort = &m_abbruch;
    optionen.progress = [this](const net::Progress& p) {
        m_status.fortschrittSichtbar = true;
        m_status.fortschrittMaximum = p.sendTotal;
        m_status.fortschritt = p.sent;
        Anzeigen();
    };
    try {
        // sendMail reports failure only by exception, so getting past this block means the mail
        // was handed over.
        uebertragen([&] { net::sendMail(mail, optionen); });
    } catch (const net::NetError& e) {
        // A stop by the user is no fault, so it changes the status but opens no message box.
        if (e.kind() == net::NetError::Kind::Aborted) {
            abbruchAnzeigen();
            return Mailausgang::Abgebrochen;
        }
        StatusSetzen(QStringLiteral("Fehler bei Datenübertragung"), Statusart::Fehler);
        MeldungAnzeigen(QStringLiteral("Die E-Mail konnte nicht gesendet werden.\r\n\r\n"
                                       "Stellen Sie bitte sicher, daß eine Internetverbindung besteht und Tarvex "
                                       "nicht von einer\r\nFirewall behindert wird. Ggf. hilft Ihnen dabei Ihr "
                                       "Netzwerkadministrator.\r\n\r\nSollte der Export nicht per E-Mail "
                                       "funktionieren, können Sie den Export auch auf einem\r\nDatenträger an die "
                                       "Innung senden. Wählen Sie dazu bitte \"Export\"."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok);
        return Mailausgang::Sendefehler;
    }
    StatusSetzen(QStringLiteral("E-Mail erfolgreich versendet"), Statusart::Erfolg);
    // Emptied only after success; after an error or a stop the exported files stay until the next
    // preparation.
    ArbeitsordnerLeeren();
    return Mailausgang::Gesendet;
}

void Statistikversand::abbruchAnzeigen()
{
    FortschrittVerbergen();
    StatusSetzen(QStringLiteral("Der Versand wurde abgebrochen."), Statusart::Fehler);
}

// Text and kind are set together before the refresh, so the window never shows a new text with the
// old kind.
void Statistikversand::StatusSetzen(const QString& text, Statusart art)
{
    m_status.text = text;
    m_status.art = art;
    Anzeigen();
}

void Statistikversand::FortschrittVerbergen()
{
    m_status.fortschrittSichtbar = false;
    m_status.fortschritt = 0;
    Anzeigen();
}

void Statistikversand::FortschrittVoll()
{
    // Fills the bar up to the last reported maximum, even if the final progress call fell short of
    // it.
    m_status.fortschritt = m_status.fortschrittMaximum;
    Anzeigen();
}

bool Statistikversand::ArbeitsordnerLeeren() const
{
    // A missing folder counts as empty, so a caller need not create it first.
    if (!QDir(Arbeitsordner()).exists())
        return true;
    return VerzeichnisLoeschen(Arbeitsordner(), false, true, false);
}
