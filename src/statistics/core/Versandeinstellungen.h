#pragma once

#include "statistics/core/AUKontrollnummer.h"

#include "platform/net/Proxy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Database;
}

// What the sending of the statistics reads from the installation's Codes and from tarvex.Ini. Nothing of
// it is built into the program.
struct Versandeinstellungen
{
    QStringList endpunkte;          // SENDMESSAGE URL1 and URL2
    std::optional<int> zeitlimit;   // SENDMESSAGE TEST-TIMEOUT in seconds, only when exactly one row exists
    QString innungspostfach;        // AUStatistikEMail zielemailadresse
    QString mailserver;             // AUStatistikEMail zielsmptserver
    QString supportpostfach;        // AUSupportEMail zielemailadresse
    QStringList providerFehler;     // every TextKurz of ProviderFehler
    QByteArray archivkennwort;      // Export ArchivKennwort: the password the office opens archives with
    net::ProxySettings proxy;       // [Proxy] of tarvex.Ini, the password unscrambled
};

// Throws db::Error when Codes cannot be read.
Versandeinstellungen VersandeinstellungenLesen(db::Database& datenbank, const QString& programmverzeichnis);

// The company record's address lines and AU control number.
struct Firmenangaben
{
    QString email;
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    AUKontrollnummer nummer;
    QString auNummer; // with dashes
};

Firmenangaben FirmenangabenLesen(db::Database& datenbank);
