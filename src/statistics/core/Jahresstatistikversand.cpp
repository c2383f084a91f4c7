/*
 * Hands in the statistics of a year, either online or as a protected archive in a folder the user
 * chose. Senden switches the buttons off, checks that the tables are free and branches to online()
 * or speichern(). Their results come together in gelungen(), which locks the inputs, and
 * fehlgeschlagen(), which makes the buttons usable again. A success is recorded with
 * abgabeVermerken() before gelungen() is called.
 */
#include "statistics/core/Jahresstatistikversand.h"

#include "statistics/core/Abgabestatus.h"
#include "statistics/core/Protokollarchiv.h"
#include "statistics/core/Tabellenbelegt.h"
#include "statistics/core/Versandarchive.h"
#include "statistics/core/Versandfehler.h"

#include "platform/core/Clock.h"
#include "frame/core/Datensicherung.h"
#include "common/IniDateien.h"
#include "platform/core/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/core/Meldungen.h"

#include <QDir>

// The documents folder goes into the remembered value, not into Ordner, because the dialog starts
// online, where the folder field is empty. The first change to another way brings it into the
// field.
Jahresstatistikversand::Jahresstatistikversand(db::Database& datenbank, QString programmverzeichnis,
                                               Versanddienste dienste, const QString& dokumentenordner)
    : Statistikversand(datenbank, std::move(programmverzeichnis), std::move(dienste)),
      m_gemerkterOrdner(dokumentenordner)
{
}

// Texts are swapped only when Online is entered or left. Between EMailProgramm and Post just the
// mode changes, so the chosen folder stays in its field.
void Jahresstatistikversand::ModusSetzen(Modus modus)
{
    // Without this return, choosing Online twice would overwrite the remembered folder with the
    // empty field and replace the typed address with the remembered one.
    if (modus == m_modus)
        return;
    if (modus == Modus::Online) {
        m_gemerkterOrdner = Ordner;
        Ordner.clear();
        Adresse = m_gemerkteAdresse;
    } else if (m_modus == Modus::Online) {
        m_gemerkteAdresse = Adresse;
        Adresse.clear();
        Ordner = m_gemerkterOrdner;
    }
    m_modus = modus;
    Anzeigen();
}

QString Jahresstatistikversand::SendenText() const
{
    return m_modus == Modus::Online ? QStringLiteral("Senden") : QStringLiteral("Speichern");
}

QString Jahresstatistikversand::SchliessenText() const
{
    return m_gesperrt ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen");
}

Jahresstatistikversand::Nachbereitung Jahresstatistikversand::Senden()
{
    m_verzeichnisOeffnen = false;
    m_sendenAktiv = false;
    m_schliessenAktiv = false;
    Anzeigen();
    // A result of true means that the tables are in use. The test stands before the branch, so
    // neither way starts its export on them.
    if (m_dienste.TabellenExklusivPruefen(true)) {
        TabellenBelegtMelden();
        fehlgeschlagen({});
        return Nachbereitung::Keine;
    }
    if (m_modus == Modus::Online)
        return online();
    speichern();
    return Nachbereitung::Keine;
}

void Jahresstatistikversand::Schliessen()
{
    ArbeitsordnerLeeren();
}

Jahresstatistikversand::Nachbereitung Jahresstatistikversand::online()
{
    switch (OnlineVorbereiten({})) {
    case Vorbereitung::AdresseKorrigieren:
        m_schliessenAktiv = true;
        Anzeigen();
        return Nachbereitung::AdresseKorrigieren;
    case Vorbereitung::Abgebrochen:
        fehlgeschlagen({});
        return Nachbereitung::Keine;
    case Vorbereitung::Bereit:
        break;
    }
    const QString ordner = Arbeitsordner();
    const ini::IniFile tarvexIni(QDir(m_programmverzeichnis).filePath(TarvexIniName.toString()));
    // The second test comes after the export and follows the setting Testen from the ini file,
    // where Senden passes a fixed true.
    if (m_dienste.TabellenExklusivPruefen(SicherungseinstellungenLesen(tarvexIni).Testen)) {
        // The export is complete but its tables may change: the user starts again.
        TabellenBelegtMelden();
        m_schliessenAktiv = true;
        Anzeigen();
        return Nachbereitung::Keine;
    }
    // These files must be in the working folder before Hochladen, whose callback builds the
    // archive from it. The names are appended directly, so the folder path has to end with a
    // slash.
    try {
        PruefungstabelleSchreiben(m_datenbank, ordner + QStringLiteral("aupruefung.dat"));
        ImportprotokollDateienSchreiben(m_datenbank, ordner + QStringLiteral("logim.dat"),
                                        ordner + QStringLiteral("logim.blb"));
    } catch (const tarvex::Error& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        fehlgeschlagen({});
        return Nachbereitung::Keine;
    }

    StatusSetzen(QStringLiteral("Die Daten werden versendet..."));
    Uploaddaten daten = Uploadgrunddaten(Adresse.trimmed());
    daten.jahr = QString::number(Jahr);
    daten.aktion = QStringLiteral("statistik");
    const Uploadergebnis ergebnis = Hochladen(
        daten, httpOptionen(),
        [this, ordner] { return UploadarchivErstellen(ordner, m_firma.nummer.OhneTrenner(), Jahr); },
        [this] {
            FortschrittVerbergen();
            // The kind Fehler matters later: fehlgeschlagen() clears other kinds of status but
            // leaves this one standing.
            StatusSetzen(QStringLiteral("Server nicht erreichbar, weitere Informationen finden Sie in der Hilfe."),
                         Statusart::Fehler);
        });

    const Uploadbilanz bilanz = UploadAuswerten(ergebnis);
    switch (bilanz.ausgang) {
    case Uploadbilanz::Ausgang::Angenommen:
        abgabeVermerken();
        gelungen();
        return Nachbereitung::Keine;
    case Uploadbilanz::Ausgang::Fehlgeschlagen:
        fehlgeschlagen(bilanz.grund);
        return Nachbereitung::Keine;
    case Uploadbilanz::Ausgang::Abgebrochen:
        fehlgeschlagen({});
        return Nachbereitung::Keine;
    case Uploadbilanz::Ausgang::NichtErreicht:
        break;
    }

    // Sending stays blocked during the second way, the mail.
    m_sendenAktiv = false;
    switch (PerMailSenden(Maildaten(m_einstellungen.innungspostfach))) {
    case Mailausgang::Gesendet:
        FortschrittVerbergen();
        abgabeVermerken();
        gelungen();
        return Nachbereitung::Keine;
    // Reported here, because the shared exit below passes no reason and therefore shows no
    // message.
    case Mailausgang::Vorbereitungsfehler:
        MailNichtErstelltMelden();
        break;
    case Mailausgang::Sendefehler:
    case Mailausgang::Abgebrochen:
        break;
    }
    fehlgeschlagen({});
    return Nachbereitung::Keine;
}

// Each condition is tested before the work that depends on it: folder, write access, password,
// export, archive. A failure at one of these steps ends in fehlgeschlagen() and records nothing.
void Jahresstatistikversand::speichern()
{
    m_speicherordner = Ordner.trimmed();
    // "D:/Export" becomes "D:/Export/". An empty field stays empty and is refused below; with a
    // slash added it would name the root folder.
    if (!m_speicherordner.isEmpty() && !m_speicherordner.endsWith(QLatin1Char('/')))
        m_speicherordner += QLatin1Char('/');
    if (m_speicherordner.isEmpty() || !QDir().mkpath(m_speicherordner)) {
        MeldungAnzeigen(QStringLiteral("Der Exportpfad konnte nicht erstellt werden"), MeldungsArt::Fehler,
                        Schaltflaeche::Ok);
        fehlgeschlagen({});
        return;
    }
    // mkpath also succeeds for a folder that already exists, which says nothing about the right to
    // write there.
    if (!SchreibzugriffPruefen(m_speicherordner)) {
        MeldungAnzeigen(QStringLiteral("Für das ausgewählte Verzeichnis bestehen \r\nkeine Rechte zum Speichern "
                                       "von Dateien.\r\nBitte wähle Sie ein anderes Verzeichnis aus."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
        fehlgeschlagen({});
        return;
    }
    // Tested ahead of the export, so that no data files are written that could not be packed with
    // a password afterwards.
    if (m_einstellungen.archivkennwort.isEmpty()) {
        MeldungAnzeigen(QStringLiteral("Das Kennwort für das Statistikarchiv fehlt in der Installation "
                                       "(Codes \"Export\", \"ArchivKennwort\")."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok);
        fehlgeschlagen({});
        return;
    }
    FortschrittVerbergen();
    StatusSetzen(QStringLiteral("Die Daten werden exportiert..."));
    QStringList dateien;
    Versandexport auftrag;
    auftrag.zielordner = m_speicherordner;
    auftrag.jahr = Jahr;
    // The export fills this local list through the pointer, and the archive is made from the files
    // it names.
    auftrag.dateiliste = &dateien;
    // Only the way by post asks for the accompanying printout.
    auftrag.begleitausdruck = m_modus == Modus::Post;
    if (!m_dienste.Exportieren(auftrag)) {
        fehlgeschlagen({});
        return;
    }
    QString archiv;
    try {
        archiv = ArchivGeschuetztErstellen(m_speicherordner, dateien, m_einstellungen.archivkennwort);
    } catch (const Versandfehler& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        fehlgeschlagen({});
        return;
    }
    StatusSetzen(QStringLiteral("Jahresstatistik erfolgreich gespeichert."), Statusart::Erfolg);
    QString meldung = QStringLiteral("Die Statistikdatei wurde unter\r\n") + QDir::toNativeSeparators(archiv)
                      + QStringLiteral("\r\ngespeichert.");
    // The user still has to send the file himself, so this way also names the subject and the
    // guild's mailbox; by post the message ends after the path.
    if (m_modus == Modus::EMailProgramm)
        meldung += QStringLiteral("\r\n\r\nBitte senden Sie diese Datei mit Ihrer E-Mail Software \r\n"
                                  "und dem Betreff 'Mängelstatistik' an \r\n")
                   + m_einstellungen.innungspostfach + QLatin1Char('.');
    MeldungAnzeigen(meldung, MeldungsArt::Information, Schaltflaeche::Ok);
    abgabeVermerken();
    gelungen();
}

// An empty reason means that the user has already been told or stopped the work himself: the
// buttons return without a further message.
void Jahresstatistikversand::fehlgeschlagen(const QString& grund)
{
    if (!grund.isEmpty())
        MeldungAnzeigen(QStringLiteral("Die Statistik konnte nicht übertragen werden\r\n\r\n") + grund
                            + QStringLiteral("\r\n\r\nSollte der Online-Versand nicht funktionieren, \r\n"
                                             "so versenden Sie die Statistik bitte mit Ihrem E-Mail-Programm \r\n"
                                             "oder auf einem Datenträger per Post."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok);
    // An error status stays readable; a progress text such as "Die Daten werden exportiert..." is
    // removed.
    if (Status().art != Statusart::Fehler)
        StatusSetzen({});
    m_sendenAktiv = true;
    m_schliessenAktiv = true;
    Anzeigen();
}

void Jahresstatistikversand::gelungen()
{
    // Nothing in this class takes the lock back, so another hand-in needs a new object.
    m_gesperrt = true;
    // Online has no folder of the user's to open.
    m_verzeichnisOeffnen = m_modus != Modus::Online;
    m_sendenAktiv = false;
    m_schliessenAktiv = true;
    Anzeigen();
}

void Jahresstatistikversand::abgabeVermerken()
{
    // An error in the ini file is shown but not passed on: the statistics are already sent or
    // saved, so the caller still goes on to gelungen().
    try {
        ini::IniFile tarvexIni(QDir(m_programmverzeichnis).filePath(TarvexIniName.toString()));
        AbgabestatusSchreiben(tarvexIni, Jahr, Clock::heute());
    } catch (const ini::IniError& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
}

net::HttpOptions Jahresstatistikversand::httpOptionen() const
{
    net::HttpOptions optionen;
    // A missing limit, 0 or a negative number keeps the default of HttpOptions; 30 gives a timeout
    // of 30 seconds.
    if (m_einstellungen.zeitlimit && *m_einstellungen.zeitlimit > 0)
        optionen.timeout = std::chrono::seconds(*m_einstellungen.zeitlimit);
    return optionen;
}
