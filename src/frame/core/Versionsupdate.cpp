/*
 * Drives the update window: it reads the settings, has the version list fetched, has the update
 * program downloaded and started, and keeps what the window shows in m_anzeige. Pruefen and
 * Installieren each hand a transfer to the one worker thread; its result returns through the event
 * queue to listeErhalten or downloadBeendet on this object's thread, and the worker itself never
 * touches m_anzeige. Installieren relies on the server, version and size that listeErhalten
 * stored. m_abbrechen is the flag both threads see and ends a transfer, while m_gestoppt and
 * m_abgebrochen belong to the object's thread.
 */
#include "frame/core/Versionsupdate.h"

#include "common/Codes.h"
#include "common/IniDateien.h"
#include "frame/core/Passwort.h"
#include "frame/core/Versionsliste.h"
#include "platform/core/Meldungen.h"
#include "platform/ini/IniFile.h"
#include "platform/net/Http.h"
#include "platform/net/ReplyText.h"

#include <QDir>

namespace {

using Hervorhebung = VersionsupdateAnzeige::Hervorhebung;

const QString Meldungstitel = QStringLiteral("Tarvex Online Update");
// The version list is a few lines; a reply beyond this is no version list.
constexpr qint64 groessteVersionsliste = 1024 * 1024;

} // namespace

VersionsupdateUmgebung VersionsupdateUmgebungLesen(db::Database& datenbank, const QString& Programmverzeichnis)
{
    VersionsupdateUmgebung u;
    u.Programmverzeichnis = Programmverzeichnis;
    const std::optional<QVariant> codesVersion =
        Codetabelle(datenbank, QStringLiteral("Codes"))
            .Lesen(QStringLiteral("WertTextLang"), QStringLiteral("TextKurz"), QStringLiteral("Version"),
                   QStringLiteral("Codes"), Codetabelle::Vergleich::OhneGrossKlein);
    // A missing Codes row becomes an empty string here, for which InstallierteVersionErmitteln
    // answers "2".
    u.InstallierteVersion = InstallierteVersionErmitteln(codesVersion.value_or(QVariant()).toString(), Programmverzeichnis);
    u.Adressen = UpdateadressenLesen(datenbank);
    // Stays unset when the row is missing or not unique; downloadBeendet then shows its built-in
    // text.
    if (const std::optional<QVariant> text = EinzigerCode(datenbank, QStringLiteral("WertTextMemo"),
                                                          QStringLiteral("Dialog"), QStringLiteral("OnlineUpdateSize")))
        u.Groessenmeldung = text->toString();
    const ini::IniFile ini(QDir(Programmverzeichnis).filePath(TarvexIniName.toString()));
    u.Proxy = net::readProxySettings(ini, [&ini](const QString& text) {
        return PasswortEntschluesseln(text, Passwortschluessel(ini));
    });
    return u;
}

Versionsupdate::Versionsupdate(VersionsupdateUmgebung umgebung, QObject* parent)
    : QObject(parent)
    , m_umgebung(std::move(umgebung))
{
    m_anzeige.InstallierteVersion = m_umgebung.InstallierteVersion;
}

Versionsupdate::~Versionsupdate()
{
    // The flag has to be set before the join, which would otherwise wait for the whole transfer.
    // Without the join, destroying a thread that is still joinable would end the program through
    // std::terminate.
    m_abbrechen = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Versionsupdate::melden()
{
    if (Geaendert)
        Geaendert();
}

void Versionsupdate::status(const QString& text, Hervorhebung art)
{
    // A call without art also takes back an earlier red or green highlight.
    m_anzeige.Status = text;
    m_anzeige.StatusArt = art;
}

net::HttpOptions Versionsupdate::optionen()
{
    net::HttpOptions o;
    o.proxy = m_umgebung.Proxy;
    // The transfer gets a pointer to the member, so this object must outlive it; the join in the
    // destructor sees to that.
    o.abort = &m_abbrechen;
    if (m_umgebung.Adressen.Zeitlimit > 0)
        o.timeout = std::chrono::seconds(m_umgebung.Adressen.Zeitlimit);
    return o;
}

// Runs arbeit on the worker thread and passes its result to the member function ergebnis on this
// object's thread. Only one worker exists at a time: an earlier one is joined first, which blocks
// the caller until its work has ended.
template<typename Arbeit, typename Ergebnis>
void Versionsupdate::imHintergrund(Arbeit arbeit, Ergebnis ergebnis)
{
    if (m_thread.joinable())
        m_thread.join();
    // Cleared only after the join, because a stopped transfer that is still running must keep
    // seeing the flag. fehlerzustand and Schliessen leave it set, so without this line the next
    // transfer would stop at once.
    m_abbrechen = false;
    m_thread = std::thread([this, arbeit = std::move(arbeit), ergebnis = std::move(ergebnis)] {
        // An exception that leaves the thread function ends the program, so arbeit must turn
        // expected errors into a value, as the work of Pruefen does with NetError.
        auto wert = arbeit();
        // With this as the context the call runs in this object's event loop, and Qt drops it if
        // the object is destroyed first.
        QMetaObject::invokeMethod(this, [this, ergebnis, wert] { (this->*ergebnis)(wert); }, Qt::QueuedConnection);
    });
}

void Versionsupdate::Pruefen()
{
    // The window stays locked until listeErhalten switches it on again.
    m_anzeige.ServicebereichSichtbar = false;
    m_anzeige.FensterAktiv = false;
    melden();
    net::HttpOptions o = optionen();
    o.maxBytes = groessteVersionsliste;
    imHintergrund(
        [this, o, adressen = m_umgebung.Adressen]() -> std::optional<Listenabruf> {
            try {
                return VersionslisteLaden(
                    adressen, [&o](const QString& url) { return net::httpGet(url, o); },
                    [this](int server) {
                        // Verbunden is called on the worker thread, so the change of the display
                        // is posted. Posted calls arrive in order, which puts this text before the
                        // final status from listeErhalten.
                        QMetaObject::invokeMethod(
                            this,
                            [this, server] {
                                status(server == StandardServerNummer
                                           ? QStringLiteral("Verbindung mit Updateserver hergestellt...")
                                           : QStringLiteral("Verbindung mit Updateserver %1 hergestellt...").arg(server));
                                melden();
                            },
                            Qt::QueuedConnection);
                    });
            } catch (const net::NetError&) {
                return std::nullopt; // stopped because the window closes
            }
        },
        &Versionsupdate::listeErhalten);
}

// Without a value the transfer was stopped: the window is switched on again, but status and stored
// results stay as they were.
void Versionsupdate::listeErhalten(const std::optional<Listenabruf>& abruf)
{
    m_anzeige.FensterAktiv = true;
    if (abruf) {
        // Installieren later takes the program folder of this same server.
        m_server = abruf->Server;
        switch (abruf->Ausgang) {
        case Listenausgang::Text: {
            const Versionslisteneintrag neueste = VersionslisteAuswerten(net::replyText(abruf->Text));
            m_neuesteVersion = neueste.Version;
            m_groesse = neueste.Groesse;
            m_anzeige.AktuelleVersion = neueste.Version;
            if (!neueste.Version.isEmpty() && VersionVergleichen(m_umgebung.InstallierteVersion, neueste.Version) < 0) {
                m_anzeige.InstallierenAktiv = true;
                status(QStringLiteral("Ihre Version ist nicht auf dem aktuellen Stand."));
            } else {
                status(QStringLiteral("Ihre Version ist auf dem aktuellen Stand."), Hervorhebung::Aktuell);
            }
            break;
        }
        case Listenausgang::LeereAntwort:
            status(QStringLiteral("Verbindung mit Updateserver fehlgeschlagen (s. Hilfe)"));
            break;
        case Listenausgang::NichtErreichbar:
            status(QStringLiteral("Updateserver nicht erreichbar"), Hervorhebung::Fehler);
            m_anzeige.ServicebereichSichtbar = true;
            break;
        }
    }
    melden();
}

void Versionsupdate::Installieren()
{
    // Set only by listeErhalten after it found a newer version, and cleared below, so a second
    // click during the download does nothing.
    if (!m_anzeige.InstallierenAktiv)
        return;
    m_gestoppt = false;
    m_abgebrochen = false;
    m_anzeige.HilfeAktiv = false;
    m_anzeige.InstallierenAktiv = false;
    // From here on Schliessen stops the download instead of letting the window close.
    m_anzeige.Abbrechen = true;
    m_anzeige.FortschrittSichtbar = true;
    m_anzeige.Fortschritt = 0;
    status(QStringLiteral("Lade Update..."));
    melden();

    const std::optional<QString> ordner = Programmordner(m_umgebung.Adressen, m_server);
    // No thread has been started yet, so the error state is entered directly.
    if (!ordner) {
        fehlerzustand();
        return;
    }
    Updateauftrag auftrag{m_umgebung.Programmverzeichnis, *ordner, m_neuesteVersion, m_groesse, m_umgebung.Schluessel};
    net::HttpOptions o = optionen();
    // Runs on the worker thread and posts only when the whole percentage changes, which keeps the
    // event queue short. 1500 of 6000 bytes give 25, an unknown total gives 0; zuletzt starts at
    // -1 so that a first 0 is reported too.
    o.progress = [this, zuletzt = -1](const net::Progress& p) mutable {
        const int prozent = p.receiveTotal > 0 ? int(p.received * 100 / p.receiveTotal) : 0;
        if (prozent == zuletzt)
            return;
        zuletzt = prozent;
        QMetaObject::invokeMethod(
            this,
            [this, prozent] {
                if (m_gestoppt)
                    return;
                m_anzeige.Fortschritt = prozent;
                melden();
            },
            Qt::QueuedConnection);
    };
    imHintergrund([auftrag, o] { return UpdateHerunterladen(auftrag, o); }, &Versionsupdate::downloadBeendet);
}

void Versionsupdate::downloadBeendet(const Updateergebnis& ergebnis)
{
    // "Abbrechen" pressed while the last bytes arrived still starts nothing.
    const Updatefehler fehler = m_abgebrochen ? Updatefehler::Abgebrochen : ergebnis.Fehler;
    switch (fehler) {
    case Updatefehler::Keiner:
        // After a successful start the function returns without fehlerzustand, since the program
        // is about to end; a failed start shows a message and falls into the error state below.
        if (m_umgebung.Starten(ergebnis.Datei)) {
            if (ProgrammBeenden)
                ProgrammBeenden();
            return;
        }
        MeldungAnzeigen(QStringLiteral("Das Update konnte nicht gestartet werden."), MeldungsArt::Fehler,
                        Schaltflaeche::Ok, Meldungstitel);
        break;
    case Updatefehler::Groesse:
        MeldungAnzeigen(m_umgebung.Groessenmeldung.value_or(
                            QStringLiteral("Die geladene Datei hat nicht die Größe, die der Updateserver angibt.\r\n"
                                           "Das Update wird nicht installiert.")),
                        MeldungsArt::Fehler, Schaltflaeche::Ok, Meldungstitel);
        break;
    case Updatefehler::Signatur:
        MeldungAnzeigen(QStringLiteral("Die Echtheit des geladenen Updates konnte nicht bestätigt werden.\r\n"
                                       "Das Update wird nicht installiert."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok, Meldungstitel);
        break;
    // Other outcomes, a stop by the user among them, show no message box; the status line set by
    // fehlerzustand or Schliessen is all the user sees.
    default:
        break;
    }
    fehlerzustand();
}

// Common end of a failed or stopped download. InstallierenAktiv stays off, so another attempt
// needs a new list fetch that finds a newer version.
void Versionsupdate::fehlerzustand()
{
    m_gestoppt = true;
    m_abbrechen = true;
    m_anzeige.Abbrechen = false;
    // A download the user stopped keeps saying so.
    if (!m_abgebrochen)
        status(QStringLiteral("Fehler bei Datenübertragung"), Hervorhebung::Fehler);
    melden();
}

bool Versionsupdate::Schliessen()
{
    if (!m_anzeige.Abbrechen)
        return true;
    // m_abbrechen ends the transfer; m_abgebrochen records that the user wanted it, which
    // downloadBeendet needs when the result arrives later. m_abbrechen alone could not tell,
    // because fehlerzustand sets it as well.
    m_abbrechen = true;
    m_abgebrochen = true;
    // Progress reported before the stop may still wait in the queue.
    m_gestoppt = true;
    // With this off, the next press of the button closes the window, even if the worker has not
    // ended yet; the destructor then waits for it.
    m_anzeige.Abbrechen = false;
    status(QStringLiteral("Update abgebrochen"), Hervorhebung::Fehler);
    melden();
    return false;
}
