#include "frame/core/UpdateProgramm.h"

#include "frame/core/Versionsliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// A download whose size the list does not give still has an end.
constexpr qint64 groessteUnbekannteGroesse = qint64(512) * 1024 * 1024;
constexpr qint64 groessteSignatur = 1024;

Updateergebnis fehler(Updatefehler art, const QString& text = {})
{
    return {art, {}, text};
}

} // namespace

QString UpdateProgrammAdresse(const QString& Ordneradresse, const QString& Version)
{
    QString adresse = Ordneradresse;
    if (!adresse.endsWith(u'/'))
        adresse += u'/';
    return adresse + QStringLiteral("TarvexUpdate-") + Version + QStringLiteral(".txt");
}

QString UpdateProgrammDatei(const QString& Programmverzeichnis, const QString& Version)
{
    return QDir(Programmverzeichnis).filePath(QStringLiteral("updates/TarvexUpdate-") + Version);
}

Updateergebnis UpdateHerunterladen(const Updateauftrag& Auftrag, const net::HttpOptions& Optionen)
{
    if (!VersionGueltig(Auftrag.Version))
        return fehler(Updatefehler::Version);
    const QString datei = UpdateProgrammDatei(Auftrag.Programmverzeichnis, Auftrag.Version);
    const QString vorlaeufig = datei + QStringLiteral(".download");
    if (!QDir().mkpath(QFileInfo(datei).path()))
        return fehler(Updatefehler::Datei);

    const QString adresse = UpdateProgrammAdresse(Auftrag.Ordneradresse, Auftrag.Version);
    QByteArray signatur;
    try {
        net::HttpOptions programm = Optionen;
        programm.maxBytes = Auftrag.Groesse > 0 ? Auftrag.Groesse : groessteUnbekannteGroesse;
        net::httpDownload(adresse, vorlaeufig, programm);
    } catch (const net::NetError& e) {
        if (e.kind() == net::NetError::Kind::Aborted)
            return fehler(Updatefehler::Abgebrochen);
        if (e.kind() == net::NetError::Kind::TooLarge && Auftrag.Groesse > 0)
            return fehler(Updatefehler::Groesse);
        return fehler(Updatefehler::Uebertragung, e.text());
    }
    if (Auftrag.Groesse > 0 && QFileInfo(vorlaeufig).size() != Auftrag.Groesse)
        return fehler(Updatefehler::Groesse);

    try {
        net::HttpOptions signaturOptionen = Optionen;
        signaturOptionen.maxBytes = groessteSignatur;
        signaturOptionen.progress = nullptr;
        signatur = net::httpGet(adresse + QStringLiteral(".sig"), signaturOptionen);
    } catch (const net::NetError& e) {
        if (e.kind() == net::NetError::Kind::Aborted)
            return fehler(Updatefehler::Abgebrochen);
        // A server without the signature, or with an oversized one, offers no signed update.
        if (e.kind() == net::NetError::Kind::HttpStatus || e.kind() == net::NetError::Kind::TooLarge)
            return fehler(Updatefehler::Signatur);
        return fehler(Updatefehler::Uebertragung, e.text());
    }
    if (!UpdateProgrammPruefen(vorlaeufig, signatur, Auftrag.Schluessel))
        return fehler(Updatefehler::Signatur);

    QFile::remove(datei);
    if (!QFile::rename(vorlaeufig, datei)
        || !QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fehler(Updatefehler::Datei);
    return {Updatefehler::Keiner, datei, {}};
}

bool UpdateProgrammStarten(const QString& Datei)
{
    return QProcess::startDetached(Datei, {}, QFileInfo(Datei).path());
}
