/*
 * Turns a libzip error into one German sentence for the user. The system error for a full disk is
 * tested first, then the libzip code selects the text, and only for read-type codes does the stage
 * decide between several texts. Codes without a text of their own end in a general sentence that
 * carries the number. Nothing is stored between calls, and the error object is only read.
 */
#include "platform/zip/ZipError.h"

#include <QDir>

#include <cerrno>

namespace archive::detail {

QString cancelledText()
{
    return QStringLiteral("Abbruch der Operation durch den Benutzer");
}

QString errorText(const zip_error_t* error, Stage stage, const QString& archivePath,
                  const QString& entryName)
{
    const QString archive = QDir::toNativeSeparators(archivePath);
    const int code = zip_error_code_zip(error);
    // Tested before the switch, because a full disk also arrives as ZIP_ER_WRITE, for example, and
    // would then get the advice to check write permissions. The system code is an errno value only
    // when the type is ZIP_ET_SYS, so the type has to be checked first.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) == ENOSPC)
        return QStringLiteral("Nicht genügend Speicherplatz vorhanden.");

    switch (code) {
    case ZIP_ER_CANCELLED:
        return cancelledText();
    case ZIP_ER_MEMORY:
        return QStringLiteral("Nicht genügend Arbeitsspeicher vorhanden.");
    case ZIP_ER_NOENT:
        return QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(archive);
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("Das Archiv %1 ist auf mehrere Datenträger verteilt. Solche Archive können "
                              "nicht gelesen werden.")
            .arg(archive);
    case ZIP_ER_NOZIP:
        return QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(archive);
    case ZIP_ER_CRC:
        return QStringLiteral("Das Archiv %1 ist beschädigt: Der Eintrag %2 hat eine falsche Prüfsumme.")
            .arg(archive, entryName);
    case ZIP_ER_NOPASSWD:
        // The markers are filled by number, not by position, so %2 may stand before %1. The
        // two-argument arg() replaces both in one pass, so a percent sign in the archive path
        // cannot swallow the entry name.
        return QStringLiteral("Der Eintrag %2 des Archivs %1 ist verschlüsselt.").arg(archive, entryName);
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("Das Kennwort für das Archiv %1 ist falsch.").arg(archive);
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("Der Eintrag %2 des Archivs %1 ist mit einem nicht unterstützten Verfahren gepackt.")
            .arg(archive, entryName);
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_WRITE:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE:
        return QStringLiteral("Das Archiv %1 konnte nicht geschrieben werden. "
                              "Bitte prüfen Sie die Schreibrechte im Zielordner.")
            .arg(archive);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
        // ZIP_ER_READ names the archive itself while opening, a source file while writing and a
        // damaged entry while reading.
        switch (stage) {
        case Stage::OpenArchive:
            return code == ZIP_ER_INCONS
                ? QStringLiteral("Die Datei %1 ist kein gültiges Zip-Archiv.").arg(archive)
                : QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(archive);
        case Stage::WriteArchive:
            return QStringLiteral("Eine Datei für das Archiv %1 konnte nicht gelesen werden.").arg(archive);
        case Stage::ReadEntry:
            return QStringLiteral("Das Archiv %1 ist beschädigt: Der Eintrag %2 kann nicht gelesen werden.")
                .arg(archive, entryName);
        }
        // Reached only by a stage value outside the three enumerators; it then gets the general
        // text below.
        break;
    default:
        break;
    }
    return QStringLiteral("Fehler beim Bearbeiten des Archivs %1 (Zip-Fehler %2).").arg(archive).arg(code);
}

} // namespace archive::detail
