/*
 * Downloads an update program, checks it and puts it in place, and can start it afterwards. The
 * program is first stored under a temporary name, then its signature is fetched from the same
 * address with a suffix. Only after the size and the signature match is the file renamed and made
 * executable. Each failure returns early with its own error kind, and a scope guard clears the
 * temporary file away.
 */
#include "frame/core/UpdateProgramm.h"

#include "frame/core/Versionsliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

namespace {

// The reply of the signature with its header lines.
constexpr qint64 groessteSignatur = 16 * 1024;
// Room for the header lines of the program's reply beside the program itself.
constexpr qint64 Kopfzeilenreserve = 64 * 1024;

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
    // The version becomes part of a file name and of an address, so it is checked before either is
    // built.
    if (!VersionGueltig(Auftrag.Version))
        return fehler(Updatefehler::Version);
    // The list comes from the server too: whatever it says, no update program is larger than this.
    if (Auftrag.Groesse > UpdateHoechstgroesse)
        return fehler(Updatefehler::Groesse);
    const QString datei = UpdateProgrammDatei(Auftrag.Programmverzeichnis, Auftrag.Version);
    const QString vorlaeufig = datei + QStringLiteral(".download");
    if (!QDir().mkpath(QFileInfo(datei).path()))
        return fehler(Updatefehler::Datei);
    // Whatever is refused leaves nothing in the folder.
    auto verwerfen = qScopeGuard([&vorlaeufig] { QFile::remove(vorlaeufig); });

    const QString adresse = UpdateProgrammAdresse(Auftrag.Ordneradresse, Auftrag.Version);
    QByteArray signatur;
    try {
        net::HttpOptions programm = Optionen;
        // The limit includes room for header lines, so it is looser than the listed size: for 1000
        // listed bytes the transfer may reach 66536.
        programm.maxBytes = (Auftrag.Groesse > 0 ? Auftrag.Groesse : UpdateHoechstgroesse) + Kopfzeilenreserve;
        net::httpDownload(adresse, vorlaeufig, programm);
    } catch (const net::NetError& e) {
        if (e.kind() == net::NetError::Kind::Aborted)
            return fehler(Updatefehler::Abgebrochen);
        // Without a listed size, an oversized transfer falls through and is reported as
        // Uebertragung with the network text.
        if (e.kind() == net::NetError::Kind::TooLarge && Auftrag.Groesse > 0)
            return fehler(Updatefehler::Groesse);
        return fehler(Updatefehler::Uebertragung, e.text());
    }
    const qint64 geladen = QFileInfo(vorlaeufig).size();
    // The exact comparison follows here, because the transfer limit lets a slightly larger file
    // through. With size 0 in the list only the upper bound applies.
    if ((Auftrag.Groesse > 0 && geladen != Auftrag.Groesse) || geladen > UpdateHoechstgroesse)
        return fehler(Updatefehler::Groesse);

    try {
        net::HttpOptions signaturOptionen = Optionen;
        signaturOptionen.maxBytes = groessteSignatur;
        // The caller's progress belongs to the program file; the small signature transfer must not
        // report into it.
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

    // QFile::rename does not overwrite, so an earlier download of the same version has to go
    // first.
    QFile::remove(datei);
    if (!QFile::rename(vorlaeufig, datei))
        return fehler(Updatefehler::Datei);
    // The right to execute is given last, after the check and the rename. If that fails, the file
    // is removed here, since the guard knows only the temporary name.
    if (!QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        QFile::remove(datei);
        return fehler(Updatefehler::Datei);
    }
    // The temporary name no longer exists after the rename, so there is nothing left to clear.
    verwerfen.dismiss();
    return {Updatefehler::Keiner, datei, {}};
}

// Takes the path from a successful Updateergebnis; the program's folder becomes its working
// directory.
bool UpdateProgrammStarten(const QString& Datei)
{
    return QProcess::startDetached(Datei, {}, QFileInfo(Datei).path());
}
