#pragma once

#include <QString>
#include <QStringList>

// The archives in which the statistics leave the workshop. Each is written completely or not at all;
// every function throws Versandfehler when it cannot write.

// The upload of the sending dialog: an empty "Message.txt" is added to the folder, then every table file
// ("*.dat", "*.blb"), every "*.csv" and every "*.txt" of the folder goes into V32_<aunr>_<yyyy>.zip in the
// folder. Answers the archive's path.
QString UploadarchivErstellen(const QString& ordner, const QString& aunr, int jahr);

// The upload of the e-mail dialog: the message is saved as "Message.txt" (Windows-1252, CR LF), and the
// archive the export wrote (the first "*.zip" of the folder) takes the folder's other archives, every
// "*.csv" and the message. Answers the archive's path.
QString EMailArchivErstellen(const QString& ordner, const QStringList& mitteilung);

// The archive for the user's own mail or a data carrier: the listed files of the folder, encrypted with
// the password, in an archive named after the first ".txt" of the list. Once it is written, the listed
// files are removed from the folder (a file that cannot be removed stays). Answers the archive's path.
QString ArchivGeschuetztErstellen(const QString& ordner, const QStringList& dateiliste, const QByteArray& kennwort);
