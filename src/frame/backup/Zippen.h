#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

class QProgressBar;

// The zip form of the backups: never shown, created for one backup and freed afterwards. Each run writes one
// archive (deflate level 9, already packed formats stored, entries under their bare names) and keeps its
// own failure flag. Database files are put in as consistent snapshots taken while other programs may write.
// An existing archive is added to, unless the user agreed to overwrite it: then it is replaced, but only
// once the new archive is complete.
class TFo_Zippen : public QWidget
{
    Q_OBJECT

public:
    // Programmverzeichnis: the program folder, whose ini files MitIniDateien adds.
    explicit TFo_Zippen(QString Programmverzeichnis, QWidget* parent = nullptr);

    // Zips the files of Quellordner whose names end with one of Endungen (all when empty), only those named
    // in Dateiliste when it is given (letter case ignored), never its ini files; with MitIniDateien also
    // every ini file of the program folder. Without Zielordner the user chooses it (ZielDateiWaehlen).
    bool DateienZippen(const QString& Quellordner, const QString& Zielordner, const QStringList& Dateiliste,
                       bool MitIniDateien, const QStringList& Endungen, const QString& Zipname);
    // Zips exactly the listed files of Quellordner.
    bool DateilisteZippen(const QString& Quellordner, const QString& Zielordner, const QStringList& Dateiliste,
                          const QString& Zipname);
    // Asks the target folder; an archive of that name there is replaced after the user agrees.
    bool ZielDateiWaehlen(const QString& Zipname);

    // The user agreed to overwrite the archive of the next run.
    void ArchivErsetzen() { m_ersetzen = true; }
    // The tarvex.Ini of the archives names this day as the date of the last backup; the program folder's
    // file is left as it is.
    void SicherungsdatumVermerken(const QDate& Datum) { m_sicherungsdatum = Datum; }
    // The archive of the last run, with its folder.
    const QString& Archiv() const { return m_archiv; }

private:
    bool zielSetzen(const QString& Zielordner, const QString& Zipname);
    bool zippen(const QStringList& dateien);
    void fehler(const QString& text);

    QProgressBar* ProgressBar1;
    QString m_programmverzeichnis;
    QString m_archiv;
    QDate m_sicherungsdatum;
    bool m_ersetzen = false;
    bool m_fehler = false;
};
