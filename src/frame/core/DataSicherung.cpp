/*
 * Turns a stored backup date into a sentence for the user, and checks a backup folder with a
 * warning to match. The date is parsed by hand, and an unreadable one leads to the same sentence
 * as a missing one. SicherungspfadMeldung joins the path check and the message text, so its caller
 * gets a single bool.
 */
#include "frame/core/DataSicherung.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

std::optional<QDate> sicherungsdatum(const QString& text)
{
    // The shortest full date, such as 1.1.2024, has 8 characters.
    if (text.size() <= 7)
        return std::nullopt;
    const qsizetype punkt1 = text.indexOf(QLatin1Char('.'));
    const qsizetype punkt2 = punkt1 < 0 ? -1 : text.indexOf(QLatin1Char('.'), punkt1 + 1);
    // Four characters must follow the second point. For "1.12.2024" punkt2 is 4 and the size 9, so
    // 9 < 4 + 5 is false and parsing goes on.
    if (punkt2 < 0 || text.size() < punkt2 + 5)
        return std::nullopt;
    bool tagOk = false;
    bool monatOk = false;
    bool jahrOk = false;
    const int tag = text.left(punkt1).toInt(&tagOk);
    const int monat = text.mid(punkt1 + 1, punkt2 - punkt1 - 1).toInt(&monatOk);
    // Only four characters are read, so text behind the year, such as a time, is ignored.
    const int jahr = text.mid(punkt2 + 1, 4).toInt(&jahrOk);
    const QDate datum(jahr, monat, tag);
    if (!tagOk || !monatOk || !jahrOk || !datum.isValid())
        return std::nullopt;
    return datum;
}

} // namespace

QString LetzteSicherungText(const QString& SicherungDatum)
{
    const std::optional<QDate> datum = sicherungsdatum(SicherungDatum);
    if (!datum)
        return QStringLiteral("Es wurde bisher noch keine Datensicherung erstellt.");
    // The sign is dropped, so a date one day ahead counts as 1 day just like yesterday.
    const qint64 tage = std::llabs(datum->daysTo(Clock::heute()));
    if (tage == 0)
        return QStringLiteral("Die letzte Sicherung wurde heute erstellt.");
    return QStringLiteral("Die letzte Sicherung wurde vor ") + QString::number(tage) + QStringLiteral(" Tagen erstellt.");
}

std::optional<QString> SicherungspfadUnerreichbar(const QString& Pfad)
{
    // An empty path is not absolute and comes back as a set optional holding an empty text, so
    // callers must test the optional and not the string.
    if (!QDir::isAbsolutePath(Pfad) || !QFileInfo(Pfad).isDir())
        return Pfad;
    return std::nullopt;
}

QString SicherungspfadMeldungText(const QString& Unerreichbar, bool MitFehlerzeile)
{
    return (MitFehlerzeile ? QStringLiteral("Datensicherung fehlgeschlagen\r\n\r\n") : QString())
           + QStringLiteral("Auf den Pfad \r\n\r\n") + Unerreichbar
           + QStringLiteral("\r\n\r\nkonnte nicht zugegriffen werden.\r\n\r\n"
                            "Wenn es sich um einen Wechseldatenträger handelt,\r\n"
                            "stellen sie bitte sicher, dass dieser eingelegt ist.\r\n"
                            "Bei einem Netzwerkpfad stellen sie bitte sicher,\r\n"
                            "dass das Verzeichnis verbunden ist. \r\n\r\n"
                            "Sie können den Pfad unter 'Optionen'\r\n"
                            "im Register 'Datensicherung & Internet' konfigurieren. ");
}

bool SicherungspfadMeldung(const QString& Pfad, bool MitFehlerzeile)
{
    const std::optional<QString> unerreichbar = SicherungspfadUnerreichbar(Pfad);
    if (!unerreichbar)
        return true;
    MeldungAnzeigen(SicherungspfadMeldungText(*unerreichbar, MitFehlerzeile), MeldungsArt::Warnung, Schaltflaeche::Ok);
    return false;
}
