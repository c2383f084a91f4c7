#pragma once

#include "common/Codes.h"
#include "common/Programmkontext.h"
#include "frame/DataAnwendungsereignisse.h"
#include "frame/DataFeldmarkierung.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

namespace ini {
class IniFile;
}

// The main program's data module: the connection to the data folder, the shared tables, the lookups in
// Codes, the table list with the exclusive-use test, the help entry point, the highlight of the focused
// editor on work screens and helpers for ini files and backup paths. Created first, lives until the end.
class TDM
{
public:
    explicit TDM(const QString& programmverzeichnis);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // In order: the ini defaults, the data folder, the structure check (a failure asks the application to
    // end and stops here), the version test of Codes, the focus highlight and the company row. A data folder
    // without its database, or with one that is damaged, foreign or cannot be written, is reported once and
    // ends the program (DatenFehlerExitcode) without anything being created or changed.
    void DataModuleCreate();

    // The look-ups in Codes (see Codetabelle); a missing row answers 0, an empty text or a null date.
    // WertZahlInt by TextKurz or else the trimmed WertTextLang, and TextKurz by WertTextLang, compare
    // exactly; WertTextLang, WertTextMemo and WertDatum by TextKurz ignore letter case.
    int CodeZahlLesen(const QString& Typ, const QString& TextKurz, const QString& WertTextLang = QString());
    QString CodeTextKurzLesen(const QString& Typ, const QString& WertTextLang);
    QString CodeTextLesen(const QString& Typ, const QString& TextKurz);
    QString CodeMemoLesen(const QString& Typ, const QString& TextKurz);
    QDate CodeDatumLesen(const QString& Typ, const QString& TextKurz);

    QString AUNummerErmitteln(bool MitStrichen);
    static void TabellenListe(QStringList& Liste, const QStringList& Endungen = {});
    bool TabellenExklusivPruefen(bool Pruefen);
    static void TabelleOeffnenMitReparatur(db::Table& Tabelle);
    // The structure check of the data folder, with the upgrade when anything is out of date; false ends
    // the program.
    bool DatenbankstrukturPruefen();

    void ApplicationEvents1Help(int Kontext);

    static void ImportIniVorbelegen(ini::IniFile& Ini);
    void IniSchreiben(const QString& Dateiname, const QString& Abschnitt, const QString& Schluessel,
                      const QString& Wert);
    // Checks that the backup folder can be reached; otherwise warns and answers false.
    static bool SicherungspfadMeldung(const QString& Pfad, bool MitFehlerzeile);
    // The data backup (see DatenbestandSichern in frame/backup).
    bool DatenbestandSichern(QString& Pfad, bool MitDokumente, QString& Zipname, bool MitTest,
                             const QDate& Sicherungsdatum = {});
    // How long ago the last backup (shared setting SicherungDatum) was made.
    static QString LetzteSicherungText();
    // Digits of a shown vehicle-adhesive-seal number.
    static int KfzSiegelNummernLaenge();

    // The sticker pictures; picture (year mod 6) shows the sticker of a year.
    const QList<QPixmap>& Plaketten();

    // The values the parts of the program share; Programmverzeichnis is set from the start.
    Programmkontext Programm;

    db::Database AUDaten;
    db::Table Codes;
    db::Table Firma;
    db::Table T;
    db::Query Q;
    db::Table Abfragen;
    db::Table AURevision;
    db::DataSource DS_AURevision;
    // The answers of the current audit (DS_AURevision) whose deviation is neither fixed nor met.
    db::Query AURevisionAntworten;

    std::unique_ptr<Anwendungsereignisse> ApplicationEvents1;
    // The highlight of the focused editor on work screens (once DataModuleCreate has got that far).
    std::unique_ptr<Feldmarkierung> Markierung;

private:
    // Opens the data folder's database, refuses one that is foreign or cannot be written, and runs the checks of
    // the start. Throws db::Error.
    void DatenbankPruefenUndVorbereiten(const QString& daten);
    // Reads from Codes, which it opens.
    QVariant codeLesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                       const QString& Schluessel, Codetabelle::Vergleich vergleich);

    QString m_programmverzeichnis;
    QList<QPixmap> m_plaketten;
};

// The data module of the running program; null before it is created and after it is freed.
inline TDM* DM = nullptr;
