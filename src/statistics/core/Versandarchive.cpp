/*
 * Packs files of a folder into a zip archive in three variants that share the helpers for listing,
 * saving and writing. The names are collected first and handed to the writer; one write call then
 * produces the archive, and its failure becomes a Versandfehler with the writer's text. A message
 * file has to be on disk before the listing that is to pick it up.
 */
#include "statistics/core/Versandarchive.h"

#include "statistics/core/Ansitext.h"
#include "statistics/core/Statistikdateien.h"
#include "statistics/core/Versandfehler.h"

#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QStringList auflisten(const QDir& ordner, const QStringList& muster)
{
    // Sorted by name, because EMailArchivErstellen takes the first archive of the list as its
    // target; hidden files are listed too.
    return ordner.entryList(muster, QDir::Files | QDir::Hidden, QDir::Name);
}

void speichern(const QString& pfad, const QByteArray& inhalt)
{
    QSaveFile datei(pfad);
    // QSaveFile writes beside the target and replaces it at commit, so a failure at any of the
    // three steps leaves an existing file as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
        throw Versandfehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                .arg(QDir::toNativeSeparators(pfad)));
}

void schreiben(archive::Writer& zip, archive::Writer::Mode modus)
{
    if (!zip.write(modus))
        throw Versandfehler(zip.errorText());
}

const QString Mitteilungsdatei = QStringLiteral("Message.txt");

} // namespace

QString UploadarchivErstellen(const QString& ordner, const QString& aunr, int jahr)
{
    const QDir dir(ordner);
    QStringList dateien = auflisten(dir, {QStringLiteral("*.dat"), QStringLiteral("*.blb"), QStringLiteral("*.csv")});
    speichern(dir.filePath(Mitteilungsdatei), {});
    // Listed after the save, so that the new Message.txt is among the texts.
    dateien += auflisten(dir, {QStringLiteral("*.txt")});
    const QString pfad = dir.filePath(ArchivDateiname(aunr, jahr));
    archive::Writer zip(pfad);
    for (const QString& name : dateien)
        zip.addFile(dir.filePath(name));
    schreiben(zip, archive::Writer::Mode::Create);
    return pfad;
}

QString EMailArchivErstellen(const QString& ordner, const QStringList& mitteilung)
{
    const QDir dir(ordner);
    QByteArray text;
    for (const QString& zeile : mitteilung)
        text += AlsWindows1252(zeile) + "\r\n";
    speichern(dir.filePath(Mitteilungsdatei), text);
    const QStringList archive = auflisten(dir, {QStringLiteral("*.zip")});
    if (archive.isEmpty())
        throw Versandfehler(QStringLiteral("Im Ordner \"%1\" liegt kein Archiv des Exports.")
                                .arg(QDir::toNativeSeparators(ordner)));
    const QString pfad = dir.filePath(archive.first());
    archive::Writer zip(pfad);
    // With a.zip and b.zip in the folder, a.zip is the target and mid(1) leaves b.zip to be added;
    // the target must not become its own entry.
    for (const QString& name : archive.mid(1) + auflisten(dir, {QStringLiteral("*.csv"), Mitteilungsdatei}))
        zip.addFile(dir.filePath(name));
    schreiben(zip, archive::Writer::Mode::Update);
    return pfad;
}

QString ArchivGeschuetztErstellen(const QString& ordner, const QStringList& dateiliste, const QByteArray& kennwort)
{
    const QDir dir(ordner);
    QString kennung;
    for (const QString& name : dateiliste)
        if (kennung.isEmpty() && name.endsWith(u".txt", Qt::CaseInsensitive))
            kennung = QFileInfo(name).completeBaseName();
    if (kennung.isEmpty())
        throw Versandfehler(QStringLiteral("Der Export hat keine Kennungsdatei geschrieben."));
    const QString pfad = dir.filePath(kennung + QStringLiteral(".zip"));
    archive::Writer zip(pfad);
    zip.setPassword(kennwort);
    for (const QString& name : dateiliste)
        zip.addFile(dir.filePath(name));
    schreiben(zip, archive::Writer::Mode::Create);
    // Reached only after a successful write, since schreiben throws otherwise; a failed write
    // therefore keeps the source files.
    for (const QString& name : dateiliste)
        QFile::remove(dir.filePath(name));
    return pfad;
}
