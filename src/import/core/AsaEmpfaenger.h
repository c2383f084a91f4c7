#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
}

namespace im {

// The access key of the import tool's service, kept with the installation (CODESIM "ASA"/"Zugangsschluessel").
QString AwnZugangsschluessel(db::Database& db);

// What the import tool tells the workshop network service when it opens its service.
struct AwnDienstParameter
{
    QString hersteller;      // vendor identification
    QString anwendung;       // application identification
    QString zugangsschluessel; // the access key of the import tool's service; never shown or logged
    QString beschreibung;
    QChar modus;             // '1' new results since the last import, '2' all results since `seit`
    QDateTime seit;          // midnight of the chosen day in mode '2'
};

// A message the service delivers.
struct AwnNachricht
{
    QChar art;           // 'F' for a message that carries a file
    QChar status;        // '3' for a message with result data
    QString bezeichnung; // the station the results are for
    QString auftrag;     // order number
    QString datentyp;    // emission tests contain "AWNTXEM" or "AWNTXEB"
    QString datum;
    QString datei;       // full path of the received file (file messages only)
};

// Notifications of the service.
namespace AwnMeldung {
inline constexpr int Verbunden = 0;
inline constexpr int Getrennt = 1;
inline constexpr int NachrichtWartet = 2;
} // namespace AwnMeldung

// The workshop network service, opened for the import tool.
class AwnDienst
{
public:
    virtual ~AwnDienst() = default;
    // The next waiting message, if any.
    virtual std::optional<AwnNachricht> NachrichtHolen() = 0;
    // The service reports through this function (AwnMeldung) from the main thread's event loop;
    // an empty function stops the reports.
    virtual void BenachrichtigungSetzen(std::function<void(int)> empfaenger) = 0;
    virtual void Schliessen() = 0;
    // The folder the service receives files into: the receiver deletes or hands over only files inside it.
    virtual QString Ablageordner() const = 0;
};

// Opens the service; nothing when it cannot be opened.
using AwnDienstOeffnen = std::function<std::unique_ptr<AwnDienst>(const AwnDienstParameter&)>;

// What the receiver needs from the import tool.
struct AsaUmgebung
{
    AwnDienstOeffnen dienstOeffnen;
    QString zugangsschluessel;
    // Hands a received result file to the main window for its import (queued; the receiver does not wait).
    std::function<void(const QString& pfad)> uebergeben;
    // The main window's connection images.
    std::function<void(bool verbunden)> verbindungAnzeigen;
    // A line of the receiver's action log.
    std::function<void(const QString& zeile)> protokollieren;
};

// The asanetwork receiver without its window: opens and closes the service, follows its notifications and
// hands every emission-test result file on; other files it receives are deleted.
class AsaEmpfaenger
{
public:
    explicit AsaEmpfaenger(AsaUmgebung umgebung);
    ~AsaEmpfaenger();
    AsaEmpfaenger(const AsaEmpfaenger&) = delete;
    AsaEmpfaenger& operator=(const AsaEmpfaenger&) = delete;

    // "Neue Prüfergebnisse seit dem letzten Import" (false) or "Alle Prüfergebnisse seit" (true) the day.
    bool alleSeit = false;
    QDate seit;

    bool startAktiviert() const { return m_start; }
    bool stopAktiviert() const { return m_stop; }
    bool dienstOffen() const { return m_dienst != nullptr; }

    void btnStartImportClick();
    void btnStopImportClick();
    void DienstStarten();
    void DienstBeenden();
    // A notification of the service (AwnMeldung); other values do nothing.
    void Benachrichtigung(int art);
    void NachrichtAbholen();

private:
    void log(const QString& zeile);
    bool inAblage(const QString& pfad) const;

    AsaUmgebung m_umgebung;
    std::unique_ptr<AwnDienst> m_dienst;
    bool m_start = true;
    bool m_stop = false;
};

} // namespace im
