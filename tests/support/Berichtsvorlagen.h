#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <initializer_list>

// Puts the installation's report templates of those names into the folder "Reports" of a program folder,
// replacing what is there.
inline void BerichtsvorlagenKopieren(const QString& programmordner, std::initializer_list<const char*> vorlagen)
{
    const QDir ziel(programmordner);
    ziel.mkpath(QStringLiteral("Reports"));
    for (const char* vorlage : vorlagen) {
        const QString datei = ziel.filePath(QStringLiteral("Reports/") + QLatin1String(vorlage));
        QFile::remove(datei);
        QFile::copy(QStringLiteral(TARVEX_INSTALL_DIR "/Reports/") + QLatin1String(vorlage), datei);
    }
}

// The text of a PDF file line by line as laid out, pages joined, white space collapsed.
inline QString PdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}
