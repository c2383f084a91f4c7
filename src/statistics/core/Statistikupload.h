#pragma once

#include "platform/net/Http.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct AUKontrollnummer;

// The upload of the statistics to the office's upload service. Each endpoint is first asked whether it
// is there ("?do=test"); the one that answers "ok " with a ":" takes the archive as the body of a POST whose
// address carries the sender's data. The reply says whether the office took it.

// What the address of the post carries besides the archive's size.
struct Uploaddaten
{
    QString versionDatei;         // Daten/version.dat: its first line is the installed version
    std::optional<QString> jahr;  // the year as the dialog shows it; none in the support variant
    QString auNummer;             // UploadAUNummer
    QString email;                // the reply address
    QString aktion;               // "statistik" or "support"
};

// "BL_HK-KI-BBBB-KZ": the five parts of the AU control number in the form the office expects.
QString UploadAUNummer(const AUKontrollnummer& nummer);

QString UploadTestUrl(const QString& endpunkt);
// The values are percent-encoded, so that no value can change what the address says.
QString UploadPostUrl(const QString& endpunkt, const Uploaddaten& daten, const QString& version, qint64 groesse);

// The test reply: the endpoint is there when it begins with "ok " (letter case ignored), and takes an
// archive when it also holds a ":".
bool UploadEndpunktErreicht(const QString& testantwort);
bool UploadEndpunktBereit(const QString& testantwort);

// The reply to the post.
enum class Uploadantwort {
    Abgelehnt,     // "ERROR " and the reason
    Angenommen,    // begins with "ok" (letter case ignored)
    Unbestaetigt   // anything else: the office did not say that it took the archive
};
Uploadantwort UploadantwortDeuten(const QString& antwort);
// The office's reason in a refusal: the text after "ERROR ".
QString UploadAblehnungsgrund(const QString& antwort);

struct Uploadergebnis
{
    enum class Ausgang {
        NichtErreicht,      // no endpoint answered the test
        NichtGesendet,      // an endpoint answered, but no archive was posted (see fehler)
        Gesendet,           // the post was answered (see antwort)
        Uebertragungsfehler, // the post failed (see fehler)
        Abgebrochen         // the abort flag of the options ended a request; nothing more was tried
    };
    Ausgang ausgang = Ausgang::NichtErreicht;
    QString antwort;
    QString fehler;
    bool endpunktErreicht() const { return ausgang != Ausgang::NichtErreicht; }
};

struct Uploadablauf
{
    QStringList endpunkte;          // tried in this order; the next only when one does not answer the test
    net::HttpOptions optionen;      // proxy, time-out; the reply limit is 65536 bytes
    // Builds the archive and answers its path; throws Versandfehler.
    std::function<QString()> archivErstellen;
    // The bytes of the archive sent so far, of its size; first called with 0 before the post starts.
    std::function<void(qint64 gesendet, qint64 groesse)> fortschritt;
    // Called when the last endpoint fails with an error of its own (not only a wrong reply).
    std::function<void()> letzterEndpunktGescheitert;
};

Uploadergebnis StatistikHochladen(const Uploadablauf& ablauf, const Uploaddaten& daten);
