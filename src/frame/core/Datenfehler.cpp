/*
 * Composes the German messages for faults of the data folder: what is wrong comes first, then the
 * advice for that kind of fault. The texts share two building blocks, the advice to restore the
 * last backup and the folder path set off by blank lines. Nothing is shown here; the caller
 * receives the finished text.
 */
#include "frame/core/Datenfehler.h"

#include "platform/db/Error.h"

#include <QDir>

namespace {

// Starts in lower case because it ends a sentence begun elsewhere; the text before it must close
// with a comma and a space.
const QString Ruecksicherung = QStringLiteral("spielen Sie bitte mit dem Programm Rücksicherung (Ruecksicherung im "
                                              "Programmordner) die letzte Datensicherung zurück.");

QString ordner(const QString& Datenordner)
{
    // cleanPath removes doubled and trailing slashes, so D:/Daten//Tarvex/ is shown as
    // D:/Daten/Tarvex, with the platform's own separators.
    return QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(QDir::cleanPath(Datenordner)) + QStringLiteral("\r\n\r\n");
}

} // namespace

QString DatenbankFehltText(const QString& Datei, const QString& Datenordner)
{
    // arg fills in %1 before the folder is appended, so a percent sign in the path is not taken
    // for a placeholder.
    return QStringLiteral("Die Datei \"%1\" der Datenbank fehlt im Datenordner").arg(Datei) + ordner(Datenordner)
           + QStringLiteral("Es wurden keine Daten angelegt.\r\n\r\n"
                            "Liegt der Datenordner im Netzwerk, prüfen Sie bitte, ob er verbunden ist. Fehlt die Datei "
                            "wirklich, ")
           + Ruecksicherung;
}

QString DatenbankfehlerText(db::FileFault Fehler, const QString& Beschreibung, const QString& Datenordner)
{
    QString rat;
    // There is no default branch, so a new FileFault value needs its own case here; without one
    // the message would end with no advice.
    switch (Fehler) {
    case db::FileFault::Damaged:
        rat = QStringLiteral("Um weiterzuarbeiten, ") + Ruecksicherung;
        break;
    case db::FileFault::NoAccess:
        rat = QStringLiteral("Bitte prüfen Sie die Rechte am Datenordner") + ordner(Datenordner)
              + QStringLiteral("Wer mit Tarvex arbeitet, muss dort Dateien lesen, anlegen und ändern dürfen. Liegt der "
                               "Ordner im Netzwerk, prüfen Sie bitte auch, ob er verbunden ist.");
        break;
    case db::FileFault::DiskFull:
        rat = QStringLiteral("Bitte schaffen Sie Platz auf dem Datenträger des Datenordners") + ordner(Datenordner)
              + QStringLiteral("und starten Sie Tarvex dann neu.");
        break;
    case db::FileFault::DiskError:
    case db::FileFault::None:
        rat = QStringLiteral("Bitte prüfen Sie den Datenträger des Datenordners") + ordner(Datenordner)
              + QStringLiteral("(im Netzwerk die Verbindung). Lässt sich die Datenbank danach nicht lesen, ") + Ruecksicherung;
        break;
    }
    return Beschreibung + QStringLiteral("\r\n\r\n") + rat;
}

QString DatenbankfehlerText(const db::Error& Fehler, const QString& Datenordner)
{
    return DatenbankfehlerText(Fehler.fileFault(), Fehler.message(), Datenordner);
}
