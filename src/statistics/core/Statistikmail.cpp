/*
 * Puts the sender's data, the user's message and the files of a folder into one mail object;
 * sending it is left to the caller.
 */
#include "statistics/core/Statistikmail.h"

#include "statistics/core/Versandfehler.h"

#include <QDir>
#include <QFile>

net::MailMessage StatistikMailErstellen(const Statistikmaildaten& daten, const QString& ordner)
{
    net::MailMessage mail;
    mail.from = {daten.absender, {}};
    mail.to = {{daten.empfaenger, {}}};
    mail.subject = QStringLiteral("AUSTATISTIK ") + daten.jahr + QLatin1Char(' ') + daten.auNummer;
    mail.mailer = QStringLiteral("Internet Professional");

    QStringList zeilen{QStringLiteral("Kontrollnummer=") + daten.auNummer, QStringLiteral("Jahr=") + daten.jahr,
                       QStringLiteral("Absender=") + daten.absender};
    if (daten.support)
        zeilen << QStringLiteral("Zentrale Stelle=J");
    // The line of underscores and the empty line separate the data lines from the user's text, so
    // further data lines belong above them.
    zeilen << QString(61, QLatin1Char('_')) << QString();
    zeilen << daten.mitteilung;
    mail.text = zeilen.join(QStringLiteral("\r\n"));

    const QDir verzeichnis(ordner);
    // Hidden files are included, subfolders are not. A folder that does not exist lists no files
    // and so gives a mail without attachments, not an error.
    for (const QString& name : verzeichnis.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile datei(verzeichnis.filePath(name));
        if (!datei.open(QIODevice::ReadOnly))
            throw Versandfehler(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                                    .arg(QDir::toNativeSeparators(datei.fileName())));
        mail.attachments.append({name, datei.readAll()});
    }
    // Only a multipart mail has a place for a preamble.
    if (!mail.attachments.isEmpty())
        mail.preamble = QStringLiteral("This message is in MIME format. Since your mail reader does not\r\n"
                                       "understand this format, some or all of this message may not be legible.");
    return mail;
}
