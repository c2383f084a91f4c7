#pragma once

#include "frame/DataTestProgramm.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A program folder as the restore finds it, and the archives of its backup made by the main program's own
// backup (the company's control number begins with letters, "NW-1-23-4567-01"). At the backup the folder held 300 records of the person "gesichert", tarvex.Ini with
// [Test] Stand=gesichert, version.dat "3.2.0" and the documents Dokument-1.pdf and Dokument-2.pdf; since then
// the records were replaced by 120 of "aktuell", the ini says "aktuell", version.dat "3.3.0", Codes holds a
// row of its own, Dokument-1.pdf changed and Dokument-3.pdf is new.
class Ausgangslage
{
public:
    static const Ausgangslage& holen();

    QString vorlage() const { return m_programm.path(); }
    QString datenarchiv() const;
    QString dokumentearchiv() const;

private:
    Ausgangslage() = default;
    void aufbauen();

    DataTestProgramm m_programm;
    QTemporaryDir m_ablage;
};

// Each test restores into its own copy of the program folder.
class RuecksicherungTest : public ::testing::Test
{
protected:
    void SetUp() override;

    QString programm() const { return m_ordner.path(); }
    QString daten() const { return m_ordner.filePath(QStringLiteral("Daten")); }
    const Ausgangslage& lage() const { return Ausgangslage::holen(); }

    // "<count> <person>" per person of the records, the ini's Stand, version.dat's first line and whether
    // Codes holds the row added after the backup, e.g. "300 gesichert|gesichert|3.2.0|eigene Codes".
    static QString stand(const QString& Programmordner);
    static QString gesichert() { return QStringLiteral("300 gesichert|gesichert|3.2.0|eigene Codes"); }
    static QString aktuell() { return QStringLiteral("120 aktuell|aktuell|3.3.0|eigene Codes"); }
    // Every file below the folder with its content, the tables' lock files left out.
    static QMap<QString, QByteArray> dateien(const QString& Ordner);
    // Restore folders left behind in the data and documents folders.
    QStringList stagingReste() const;

private:
    QTemporaryDir m_ordner;
};

// The real restore of the archive in a process of its own (ruecksicherung_lauf), stopped while it holds the data
// folder: at its first progress report, or, given a file name, just before it renames a file onto that name. It
// goes on with fortsetzen(), or is ended by force there.
class AngehalteneRuecksicherung
{
public:
    AngehalteneRuecksicherung(const QString& programm, const QString& archiv, const QString& vor = {});
    ~AngehalteneRuecksicherung();
    AngehalteneRuecksicherung(const AngehalteneRuecksicherung&) = delete;
    AngehalteneRuecksicherung& operator=(const AngehalteneRuecksicherung&) = delete;

    // Whether it stopped (false when it ended without stopping).
    bool angehalten();
    // Lets the restore go on and answers its exit code.
    int fortsetzen();
    // Ends it by force where it stands.
    void toeten();
    // What it printed (the reason of a failed restore).
    QString ausgabe();

private:
    QProcess m_lauf;
    QByteArray m_ausgabe;
};
