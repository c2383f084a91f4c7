/*
 * Sends the archive to the first endpoint that answers a test request, and reports how far the
 * attempt got. StatistikHochladen runs the sequence of test, building the archive and post; the
 * other functions build the addresses, read the local files or interpret replies. A NetError or
 * Versandfehler raised on the way becomes an outcome with a text. The reply to the post is only
 * handed back, so the caller still has to pass it to UploadantwortDeuten.
 */
#include "statistics/core/Statistikupload.h"

#include "statistics/core/AUKontrollnummer.h"
#include "statistics/core/Versandfehler.h"

#include "common/Versionsdatei.h"

#include "platform/net/ReplyText.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

constexpr qint64 Antwortgrenze = 65536;

QString kodiert(const QString& wert)
{
    // Encodes the UTF-8 bytes, so "a&b" becomes "a%26b" and "ü" becomes "%C3%BC". The result is
    // pure ASCII and fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

QByteArray lesen(const QString& pfad, const QString& was)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Versandfehler(QStringLiteral("%1 \"%2\" konnte nicht gelesen werden.")
                                .arg(was, QDir::toNativeSeparators(pfad)));
    return datei.readAll();
}

QString installierteVersion(const QString& versionDatei)
{
    const std::optional<QString> zeile = VersionsdateiErsteZeile(versionDatei);
    if (!zeile)
        throw Versandfehler(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                                .arg(QDir::toNativeSeparators(versionDatei)));
    if (zeile->trimmed().isEmpty())
        throw Versandfehler(QStringLiteral("Die Datei \"%1\" nennt keine Programmversion.")
                                .arg(QDir::toNativeSeparators(versionDatei)));
    // Trimming serves only the check for a blank line; the line itself is passed on as read.
    return *zeile;
}

// Posts the archive to the endpoint and answers the reply.
QString archivUebertragen(const Uploadablauf& ablauf, const Uploaddaten& daten, const QString& archiv,
                          const QString& endpunkt, net::HttpOptions optionen)
{
    // The size in the address has to match the body, so both come from the same bytes in memory.
    // If the archive or the version file cannot be read, no post is made, yet StatistikHochladen
    // reports Uebertragungsfehler, because it marks the archive as under way before this call.
    const QByteArray inhalt = lesen(archiv, QStringLiteral("Das Archiv"));
    const qint64 groesse = inhalt.size();
    const QString version = installierteVersion(daten.versionDatei);
    if (ablauf.fortschritt) {
        ablauf.fortschritt(0, groesse);
        // Replaces the caller's progress handler for this post only, as optionen is a copy.
        optionen.progress = [&ablauf, groesse](const net::Progress& p) { ablauf.fortschritt(p.sent, groesse); };
    }
    return net::replyText(net::httpPost(UploadPostUrl(endpunkt, daten, version, groesse), inhalt, {}, optionen));
}

} // namespace

QString UploadAUNummer(const AUKontrollnummer& nummer)
{
    return nummer.Bundesland + QLatin1Char('_') + nummer.Handwerkskammer + QLatin1Char('-') + nummer.KfzInnung
           + QLatin1Char('-') + nummer.Betrieb + QLatin1Char('-') + nummer.Kennziffer;
}

QString UploadTestUrl(const QString& endpunkt)
{
    // The query is simply appended, so an endpoint must not bring a "?" of its own.
    return endpunkt + QStringLiteral("?do=test");
}

QString UploadPostUrl(const QString& endpunkt, const Uploaddaten& daten, const QString& version, qint64 groesse)
{
    QString url = endpunkt + QStringLiteral("?do=post&version=") + kodiert(version) + QStringLiteral("&size=")
                  + QString::number(groesse);
    if (daten.jahr)
        url += QStringLiteral("&year=") + kodiert(*daten.jahr);
    return url + QStringLiteral("&aunr=") + kodiert(daten.auNummer) + QStringLiteral("&email=") + kodiert(daten.email)
           + QStringLiteral("&aktion=") + kodiert(daten.aktion);
}

bool UploadEndpunktErreicht(const QString& testantwort)
{
    // The blank is required: a bare "ok" does not count as reached.
    return testantwort.startsWith(u"ok ", Qt::CaseInsensitive);
}

bool UploadEndpunktBereit(const QString& testantwort)
{
    return UploadEndpunktErreicht(testantwort) && testantwort.contains(QLatin1Char(':'));
}

Uploadantwort UploadantwortDeuten(const QString& antwort)
{
    if (antwort.startsWith(u"ERROR "))
        return Uploadantwort::Abgelehnt;
    if (antwort.startsWith(u"ok", Qt::CaseInsensitive))
        return Uploadantwort::Angenommen;
    return Uploadantwort::Unbestaetigt;
}

QString UploadAblehnungsgrund(const QString& antwort)
{
    // Skips the six characters of "ERROR ", so it is meaningful only after UploadantwortDeuten has
    // answered Abgelehnt.
    return antwort.mid(6);
}

Uploadergebnis StatistikHochladen(const Uploadablauf& ablauf, const Uploaddaten& daten)
{
    using Ausgang = Uploadergebnis::Ausgang;
    net::HttpOptions optionen = ablauf.optionen;
    // Overrides the caller's limit and holds for the test and the post.
    optionen.maxBytes = Antwortgrenze;
    Uploadergebnis ergebnis;
    for (qsizetype i = 0; i < ablauf.endpunkte.size(); ++i) {
        const QString& endpunkt = ablauf.endpunkte.at(i);
        bool archivUnterwegs = false;
        QString fehler;
        try {
            const QString test = net::replyText(net::httpGet(UploadTestUrl(endpunkt), optionen));
            // A wrong reply leaves the outcome at NichtErreicht and does not trigger
            // letzterEndpunktGescheitert, even at the last endpoint.
            if (!UploadEndpunktErreicht(test))
                continue;
            // Set before the archive is built, so that a failure in archivErstellen ends the loop
            // below instead of moving on to the next endpoint.
            ergebnis.ausgang = Ausgang::NichtGesendet;
            if (!UploadEndpunktBereit(test)) {
                ergebnis.fehler = QStringLiteral("Der Statistikserver nimmt zur Zeit keine Daten an.");
                return ergebnis;
            }
            const QString archiv = ablauf.archivErstellen();
            archivUnterwegs = true;
            ergebnis.antwort = archivUebertragen(ablauf, daten, archiv, endpunkt, optionen);
            ergebnis.ausgang = Ausgang::Gesendet;
            return ergebnis;
        } catch (const net::NetError& e) {
            if (e.kind() == net::NetError::Kind::Aborted) {
                ergebnis.ausgang = Ausgang::Abgebrochen;
                return ergebnis;
            }
            fehler = e.text();
        } catch (const Versandfehler& e) {
            fehler = e.message();
        }
        // Reached only after an exception other than an abort, whether the test, the archive or
        // the post failed.
        if (i == ablauf.endpunkte.size() - 1 && ablauf.letzterEndpunktGescheitert)
            ablauf.letzterEndpunktGescheitert();
        // Once the post has been attempted no other endpoint is tried; otherwise the archive could
        // arrive twice.
        if (archivUnterwegs) {
            ergebnis.ausgang = Ausgang::Uebertragungsfehler;
            ergebnis.fehler = QStringLiteral("Übertragungsfehler\r\n") + fehler;
            return ergebnis;
        }
        // A network error during the test gets past this check: if the first endpoint times out,
        // the second is tested next.
        if (ergebnis.endpunktErreicht()) {
            ergebnis.fehler = fehler;
            return ergebnis;
        }
    }
    // No endpoint answered properly, or the list is empty; fehler stays empty because errors of
    // the tests are dropped.
    return ergebnis;
}
