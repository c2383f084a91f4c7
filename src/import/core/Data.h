#pragma once

#include "common/Programmkontext.h"
#include "import/core/Protokolldatei.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDate>
#include <QMetaObject>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace db {
class Error;
}

namespace im {

// Caption of the data module's messages.
inline constexpr QStringView Meldungstitel = u"Tarvex - Importmodul";

// The import tool's data module: the database of the data folder beside the program, the start checks
// of the main program's tables, the lookups in CODESIM and the debug log. Created first, freed last.
class TDM
{
public:
    // The start: adds the missing defaults of an existing tarvexim.Ini, opens the debug log when
    // ProtokollAktiv (the command line's -L), checks the data folder and (unless [Startup] TestTarvexDat
    // says otherwise) the main program's tables and their structure, then reads XMLDateiAufbewahren and
    // Leitfaden4Aktiv (CODESIM). Every finding is shown once as a message; the module is created in any case.
    explicit TDM(const QString& programmordner, bool ProtokollAktiv = false);
    // Closes the debug log and shows it in the desktop's text viewer (through the presenter).
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // The values the parts of the import tool share.
    Programmkontext Programm;

    db::Database AUDaten;
    db::Table Codes; // CODESIM
    db::Table Firma;
    db::Table T;     // AUPruefung
    db::Query Q;     // scratch query
    db::Table Abfragen;
    db::Table AURevision;
    db::DataSource DS_AURevision;
    // The open answers (neither repaired nor fulfilled) of the audit that AURevision stands on.
    db::Query AURevisionAntworten;
    db::Table TT; // the in-memory table "tt"
    db::Table T_Emissionsklassen; // in the order of ixSchluesselNrZu1

    // Opens AUDaten on the data folder when it is closed. Throws db::Error.
    void Verbinden();

    // The start found the main program's tables in an older structure, met a lock it could not have or files of
    // the data it cannot use: the program block ends without starting normal work.
    bool AnwendungBeenden() const { return m_anwendungBeenden; }

    // The lookups compare keys exactly (letter case counts). With MitMeldung a key that is not found is
    // reported as "Wert <Typ>, <key> nicht gefunden.". Database errors are thrown as db::Error.
    // WertZahlInt of the row found by Typ and TextKurz, or, when TextKurz is empty, by Typ and the
    // trimmed WertTextLang; 0 when both are empty or nothing is found.
    int CodeZahlLesen(const QString& Typ, const QString& TextKurz, bool MitMeldung, const QString& WertTextLang = {});
    // WertLogisch of the row found by Typ and TextKurz; false when nothing is found.
    bool CodeLogischLesen(const QString& Typ, const QString& TextKurz, bool MitMeldung);
    // TextKurz of the row found by Typ and WertTextLang; empty when nothing is found.
    QString CodeTextKurzLesen(const QString& Typ, const QString& WertTextLang, bool MitMeldung);
    // WertDatum of the row found by Typ and WertTextLang; null when nothing is found or the row has none.
    QDate CodeDatumLesen(const QString& Typ, const QString& WertTextLang, bool MitMeldung);

    // The stored query "Anzahl geschulte verantwortliche" of Abfragen, run for today, counts at least one
    // responsible person with a valid training. False when the query is not stored.
    bool VerantwortlichePersonGeschult();
    // AUPruefung has the field SchluesselNrZu1 (the main program has upgraded the tables); false on any error.
    bool DatenbankstrukturAktuell();

    // Writes an entry to the debug log (see Protokolldatei); nothing without -L.
    void Protokollieren(const QString& Text, bool NeueZeile);

private:
    QString datenPfad() const;
    bool tabellenPruefen();
    // Ends the start on a lock that cannot be had or on files of the data that cannot be used (true).
    bool startAbbrechen(const db::Error& fehler);
    bool tabellenVorhanden();
    void codesOeffnen();
    // The value of Spalte in the CODESIM row found by Typ and Schluesselspalte; reports a miss when asked.
    std::optional<QVariant> codeLesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                                      const QString& Schluessel, bool MitMeldung);
    void nichtGefunden(const QString& Typ, const QString& Schluessel);

    Protokolldatei m_protokoll;
    QMetaObject::Connection m_endeVerbindung;
    bool m_anwendungBeenden = false;
};

// The data module of the running import tool; nullptr while there is none.
inline TDM* DM = nullptr;

} // namespace im
