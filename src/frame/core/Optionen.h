#pragma once

#include "frame/core/Einstellungen.h"
#include "frame/core/Updateserver.h"
#include "platform/net/Proxy.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace db {
class Database;
}
namespace ini {
class IniFile;
}

// The rules of the options screen: what its controls show, the checks before the settings are written,
// the ordered write of every key into tarvex.Ini, and the connection test.

// What the controls of both option pages show: the shared settings that the screen edits (the others it
// leaves alone), and what it reads from tarvex.Ini itself.
struct Optionswerte
{
    GemeinsameEinstellungen Einstellungen;
    bool SicherungBeiProgrammEnde = false;
    bool ProxyVerwenden = false;
    QString ProxyAdresse;
    int ProxyPort = 80;
    QString ProxyBenutzer;
    QString ProxyPasswort; // in clear; written scrambled
    QString ProxyAuthentifizierung = QStringLiteral("Basic");
};

// The items of "automatisch auf neuere Versionen prüfen " and their days, in item order.
inline constexpr std::array<QStringView, 3> UpdatePruefAuswahl{u"niemals", u"jede Woche", u"jeden Monat"};
inline constexpr std::array<int, 3> UpdatePruefAuswahlTage{0, 7, 30};
// The item of a number of days: 7 and 30 their own, any other number "niemals".
int UpdatePruefAuswahlIndex(int Tage);

// The items of "Authentifizierung:".
inline constexpr std::array<QStringView, 3> ProxyAuthentifizierungen{u"Basic", u"Digest", u"Ntlm"};

// The values from the shared settings, and those that the screen reads from tarvex.Ini itself: the proxy,
// checkdays (a number without an item of its own reads as "niemals", 0) and SicherungBeiProgrammEnde.
Optionswerte OptionswerteLesen(const GemeinsameEinstellungen& Einstellungen, const ini::IniFile& tarvexIni);

// Writes every key of the screen into tarvex.Ini in the screen's order, all in one change: flags as "J"
// or "N", numbers as integers, texts as typed, the proxy keys whatever the connection choice, the password
// scrambled. A file that holds a proxy password is readable by its owner only. Throws ini::IniError.
void OptionswerteSchreiben(const Optionswerte& Werte, ini::IniFile& tarvexIni);

// Where a backup folder lies.
enum class Sicherungsziel {
    Geeignet,
    Wurzelverzeichnis,    // the root of the file system
    Programmdatentraeger, // the file system the program lies on
};
Sicherungsziel SicherungszielPruefen(const QString& Pfad, const QString& Programmverzeichnis);

inline constexpr QStringView WurzelverzeichnisMeldung =
    u"Das Wurzelverzeichnis / ist kein geeigneter Ort für ein Backup.\r\nBitte wählen Sie in dem Reiter "
    u"'Datensicherung & Internet'\r\nbei 'Datensicherung nach Pfad' ein anderes Verzeichnis aus.";
inline constexpr QStringView ProgrammdatentraegerFrage =
    u"Wir empfehlen die Datensicherung nicht auf\r\ndem selben lokalen Datenträger vorzunehmen\r\nauf dem Tarvex "
    u"installiert ist.\r\n\r\nMöchten Sie den Datensicherungspfad ändern?";

// The stock thresholds, -1 meaning no warning, refuse values below -1 with this text.
inline constexpr QStringView SchwellenFehler = u"Werte kleiner -1 sind nicht erlaubt.";

// The proxy password is kept scrambled (Passwort.h), which only a password of at most the key's length in
// Windows-1252 characters survives: for any other, the text that refuses the save.
std::optional<QString> ProxyPasswortPruefen(const QString& Passwort, const ini::IniFile& tarvexIni);

// Whether "Kfz-Klebesiegel verwalten." may be switched off: not while the particulate stickers are
// managed (says so).
bool KfzSiegelAbschaltenPruefen(bool FeinstaubplakettenVerwalten);

// The vehicle-type boxes and the keys of their Codes rows (Typ "FahrzeugArt").
enum class Fahrzeugtypgruppe { Krad, Otto, DieselBis35, DieselUeber35 };
// Whether a vehicle type may be switched off: not while an inspection record that is not deleted has one
// of its types (says so).
bool FahrzeugtypAbschaltenPruefen(db::Database& AUDaten, Fahrzeugtypgruppe Gruppe);

// The proxy that the environment names for HTTP (http_proxy, then HTTPS_PROXY and the others): host and
// port of "host:port", with or without scheme, login and path; a port that is no number is 80. Nothing when
// no variable is set or its value names no port.
struct Proxyserver
{
    QString Adresse;
    int Port = 80;
};
std::optional<Proxyserver> ProxyAusUmgebungLesen(const QProcessEnvironment& Umgebung);

// Whether one of the update servers' version lists can be fetched through the connection: the servers in
// the update's order, the first that sends a text succeeds. Runs on the calling thread; Abbrechen stops it.
bool VerbindungTesten(const Updateadressen& Adressen, const net::ProxySettings& Proxy,
                      const std::atomic<bool>* Abbrechen = nullptr);

// The connection test on a thread of its own; the result comes back on this object's thread. Destroying
// the object stops a running test and waits for its thread.
class Verbindungstest : public QObject
{
public:
    using Fertig = std::function<void(bool Erfolgreich)>;

    explicit Verbindungstest(QObject* parent = nullptr);
    ~Verbindungstest() override;

    // False (and nothing started) while a test runs.
    bool Starten(const Updateadressen& Adressen, const net::ProxySettings& Proxy, Fertig fertig);
    bool Laeuft() const { return m_laeuft; }

private:
    std::shared_ptr<std::atomic<bool>> m_abbrechen;
    std::thread m_thread;
    bool m_laeuft = false;
};
