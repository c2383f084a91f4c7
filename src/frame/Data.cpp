/*
 * Brings up the main program's data module and answers its look-ups in Codes. DataModuleCreate
 * completes the settings files, creates or checks the data folder and then lets
 * DatenbankPruefenUndVorbereiten open and test the database, so the look-ups can be used only
 * after that opening. Start failures that concern the data end in DatenUnbrauchbar with an early
 * return, while other errors go on to the caller. Many of the remaining methods forward to free
 * functions of the same name and add the connection or the shared values in Programm.
 */
#include "frame/Data.h"

#include "common/Codes.h"
#include "common/Dateiutilities.h"
#include "common/IniDateien.h"
#include "frame/DataPlaketten.h"
#include "frame/DatenbankstrukturPruefen.h"
#include "frame/Programmstart.h"
#include "frame/backup/DatenbestandSichern.h"
#include "frame/core/DataFirma.h"
#include "frame/core/DataSicherung.h"
#include "frame/core/DataTabellen.h"
#include "frame/core/Datenfehler.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/DataSwap.h"
#include "platform/db/Error.h"
#include "platform/db/Installation.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The version of Codes that this program expects.
constexpr QStringView CodesVersion = u"3.2";

QString versionsWarnung(const QString& servicebereich)
{
    return QStringLiteral("Tarvex hat festgestellt, dass einige Systemdateien nicht zu der\r\n"
                          "installierten Tarvex Version passen. Dies kann z.B. durch eine\r\n"
                          "Rücksicherung des Datenbestandes aus einer älteren Tarvex Version\r\n"
                          "vorkommen.\r\n\r\n"
                          "Es ist erforderlich, das aktuelle Update aus dem Servicebereich\r\n")
           + servicebereich
           + QStringLiteral(" zu installieren. Falls Ihr PC mit dem\r\n"
                            "Internet verbunden ist, können Sie auch unter 'Optionen' und dem\r\n"
                            "Punkt 'Update' ein Onlineupdate durchführen.");
}

} // namespace

// The tables and queries are given AUDaten in the initialiser list, so the header must keep
// declaring it before them. Nothing is opened here; that is left to DataModuleCreate.
TDM::TDM(const QString& programmverzeichnis)
    : Codes(AUDaten, QStringLiteral("Codes"))
    , Firma(AUDaten, QStringLiteral("Firma"))
    , T(AUDaten, QStringLiteral("AUPruefung"))
    , Q(AUDaten)
    , Abfragen(AUDaten, QStringLiteral("Abfragen"))
    , AURevision(AUDaten, QStringLiteral("AURevision"))
    , DS_AURevision(&AURevision)
    , AURevisionAntworten(AUDaten, QStringLiteral("SELECT \"ID\" FROM \"AURevisionAntworten\" WHERE \"RevisionID\" = :ID"
                                                  " AND wahr(\"MangelBehoben\") IS NOT 1"
                                                  " AND wahr(\"PruefpunktErfüllt\") IS NOT 1"))
    , ApplicationEvents1(std::make_unique<Anwendungsereignisse>(programmverzeichnis))
    , m_programmverzeichnis(QDir(programmverzeichnis).absolutePath())
{
    // The path was made absolute once, so a later change of the working directory does not move
    // the data folder. The shared copy carries the trailing "/", which lets others append a name
    // directly.
    Programm.Programmverzeichnis = MitSchraegstrich(m_programmverzeichnis);
    AURevisionAntworten.SetMasterSource(&DS_AURevision);
}

TDM::~TDM() = default;

void TDM::DataModuleCreate()
{
    const QDir ordner(m_programmverzeichnis);
    // The settings a restore ended by force was putting in place are read as restored.
    db::finishPendingSwap(ordner.filePath(QStringLiteral("Daten")));
    // A settings file that cannot be written (read-only installation, another user's file) or read (a pipe, a
    // device, a folder, a file far too large) does not stop the start: the program goes on with what it read,
    // or with the defaults, and says so once.
    Einstellungsdateifehler fehler;
    ini::IniFile importIni(ordner.filePath(ImportIniName.toString()));
    EinstellungsdateiVorbelegen(importIni, ImportIniVorbelegen, fehler);
    ini::IniFile tarvexIni(ordner.filePath(TarvexIniName.toString()));
    EinstellungsdateiVorbelegen(
        tarvexIni, [](ini::IniFile& ini) { AbgabeMaengelstatistikVorbelegen(ini, Clock::heute().year()); }, fehler);
    // Read after the defaults step; a missing key gives 0, and any number other than 1 leaves the
    // backup at program end off.
    Programm.SicherungBeiProgrammEnde = tarvexIni.readInteger(u"Datensicherung", u"SicherungBeiProgrammEnde", 0) == 1;
    // Shown after both files have been handled, so that one box covers them both.
    if (!fehler.Leer())
        MeldungAnzeigen(EinstellungsdateifehlerText(fehler, QStringLiteral("Tarvex")), MeldungsArt::Warnung,
                        Schaltflaeche::Ok, AnwendungsTitel.toString());

    // A program folder set up for the first time has no data folder at all: it gets the installation's tables.
    // A data folder that is there holds the workshop's data; when its database is missing (a network folder that
    // is not connected, a deleted file), the start ends and nothing is created.
    const QString daten = ordner.filePath(QStringLiteral("Daten"));
    // Starting from a closed connection lets the Connected() test in the handler below speak of
    // this attempt only.
    AUDaten.Close();
    const QFileInfo datenordner(daten);
    // exists() follows links and answers false for a link whose target is gone. The isSymLink test
    // sends such a link to the check for the database files instead of having a new data folder
    // created in its place.
    if (!datenordner.exists() && !datenordner.isSymLink()) {
        db::createDataFolder(daten, ordner.filePath(QStringLiteral("install")));
    } else {
        for (const QString& datei : {QStringLiteral("tarvex.db"), QStringLiteral("codes.db")}) {
            if (!QFileInfo(QDir(daten).filePath(datei)).isFile()) {
                // Stops at the first missing file; when both are gone, only tarvex.db is reported.
                DatenUnbrauchbar(Programm, DatenbankFehltText(datei, daten));
                return;
            }
        }
    }
    try {
        DatenbankPruefenUndVorbereiten(daten);
    } catch (const db::Error& e) {
        // While a restore replaces the data the program ends without having opened them.
        if (e.isLocked() && !AUDaten.Connected()) {
            // Applies only when the lock kept the database from being opened. A lock met later,
            // with the connection open, goes on to the file fault test and is rethrown if it has
            // no file fault.
            DatenUnbrauchbar(Programm, e.message());
            return;
        }
        // A database that is damaged, foreign or cannot be written is left as it is.
        if (e.fileFault() == db::FileFault::None)
            throw;
        DatenUnbrauchbar(Programm, DatenbankfehlerText(e, daten));
    }
}

// The tests run from the opening to the first write: known tables, write access, structure,
// version of Codes, company row. Each of the first three returns on failure, so the later steps
// can rely on a writable database with an up-to-date structure.
void TDM::DatenbankPruefenUndVorbereiten(const QString& daten)
{
    AUDaten.Open(daten);
    const QString datei = QDir(daten).filePath(QStringLiteral("tarvex.db"));
    // A database without these two tables is treated as foreign and reported as damaged, before
    // anything is written to it.
    if (!AUDaten.TableExists(QStringLiteral("AUPruefung")) || !AUDaten.TableExists(QStringLiteral("Firma"))) {
        DatenUnbrauchbar(Programm, DatenbankfehlerText(db::FileFault::Damaged,
                                                       db::fileFaultMessage(db::FileFault::Damaged, datei), daten));
        return;
    }
    // The write test runs only when the connection is not already read-only.
    if (AUDaten.ReadOnly() || !SchreibzugriffPruefen(daten)) {
        DatenUnbrauchbar(Programm, DatenbankfehlerText(db::FileFault::NoAccess,
                                                       db::fileFaultMessage(db::FileFault::NoAccess, datei), daten));
        return;
    }

    const QDate leitfaden4 = CodeDatumLesen(QStringLiteral("Leitfaden4"), QString());
    // A date equal to today already counts. The isValid test is needed because a null QDate
    // compares as earlier than every valid date, so a missing row would otherwise switch the
    // questions on.
    Programm.Leitfaden4Aktiv = leitfaden4.isValid() && leitfaden4 <= Clock::heute();

    if (!DatenbankstrukturPruefen()) {
        // Markierung is still null after this return, as it is after the earlier ones.
        AnwendungBeenden(Programm);
        return;
    }

    // The comparison is exact, and a missing row gives an empty text that differs as well. Either
    // way the user is only warned and the start goes on.
    if (CodeTextLesen(QStringLiteral("Version"), QStringLiteral("Codes")) != CodesVersion)
        MeldungAnzeigen(versionsWarnung(CodeTextLesen(QStringLiteral("UPDATE"), QStringLiteral("URL-SERVICE"))),
                        MeldungsArt::Warnung, Schaltflaeche::Ok, QStringLiteral("Unstimmige Systemdateien"));

    ApplicationEvents1->LetzteHilfeZeit = 0;
    Markierung = std::make_unique<Feldmarkierung>(Programm);

    Firma.Open();
    // Makes sure the company table has at least one row, so that later code finds a record to read
    // or edit.
    if (Firma.IsEmpty()) {
        Firma.Append();
        Firma.FieldByName(QStringLiteral("Ansprechpartner")).SetAsString(QStringLiteral(" "));
        Firma.Post();
    }
    Firma.Close();
}

int TDM::CodeZahlLesen(const QString& Typ, const QString& TextKurz, const QString& WertTextLang)
{
    Codes.Open();
    // value_or makes a missing row and a stored 0 look the same to the caller.
    return Codetabelle(AUDaten, Codes.TableName()).ZahlLesen(Typ, TextKurz, WertTextLang).value_or(0);
}

// Looks up in the opposite direction to CodeTextLesen: the long text is the key and the short text
// the answer, and letter case counts.
QString TDM::CodeTextKurzLesen(const QString& Typ, const QString& WertTextLang)
{
    return codeLesen(QStringLiteral("TextKurz"), QStringLiteral("WertTextLang"), Typ, WertTextLang,
                     Codetabelle::Vergleich::Genau)
        .toString();
}

QString TDM::CodeTextLesen(const QString& Typ, const QString& TextKurz)
{
    return codeLesen(QStringLiteral("WertTextLang"), QStringLiteral("TextKurz"), Typ, TextKurz,
                     Codetabelle::Vergleich::OhneGrossKlein)
        .toString();
}

QString TDM::CodeMemoLesen(const QString& Typ, const QString& TextKurz)
{
    return codeLesen(QStringLiteral("WertTextMemo"), QStringLiteral("TextKurz"), Typ, TextKurz,
                     Codetabelle::Vergleich::OhneGrossKlein)
        .toString();
}

QDate TDM::CodeDatumLesen(const QString& Typ, const QString& TextKurz)
{
    return codeLesen(QStringLiteral("WertDatum"), QStringLiteral("TextKurz"), Typ, TextKurz,
                     Codetabelle::Vergleich::OhneGrossKlein)
        .toDate();
}

QVariant TDM::codeLesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                        const QString& Schluessel, Codetabelle::Vergleich vergleich)
{
    Codes.Open();
    // A missing row becomes an invalid QVariant, which the callers' toString and toDate turn into
    // an empty text or a null date.
    return Codetabelle(AUDaten, Codes.TableName()).Lesen(Spalte, Schluesselspalte, Typ, Schluessel, vergleich).value_or(QVariant());
}

QString TDM::AUNummerErmitteln(bool MitStrichen)
{
    return ::AUNummerErmitteln(AUDaten, MitStrichen);
}

// The leading :: reaches the free function; without it the method would call itself without end.
// The same holds for the other methods that forward with unchanged arguments.
void TDM::TabellenListe(QStringList& Liste, const QStringList& Endungen)
{
    ::TabellenListe(Liste, Endungen);
}

bool TDM::TabellenExklusivPruefen(bool Pruefen)
{
    return ::TabellenExklusivPruefen(AUDaten, Pruefen);
}

void TDM::TabelleOeffnenMitReparatur(db::Table& Tabelle)
{
    ::TabelleOeffnenMitReparatur(Tabelle);
}

bool TDM::DatenbankstrukturPruefen()
{
    // Hands the upgrade its surroundings as functions, so it needs no access to TDM. Two of them
    // capture this, so they must not outlive the data module. The exclusive-use test is always
    // asked for with true, and the backup path is checked without the error line.
    const DatenbankUpgradeUmgebung umgebung{
        AUDaten,
        m_programmverzeichnis,
        [](db::Table& tabelle) { ::TabelleOeffnenMitReparatur(tabelle); },
        [this] { return ::TabellenExklusivPruefen(AUDaten, true); },
        [](const QString& pfad) { return SicherungspfadMeldung(pfad, false); },
        [this](const QString& typ, const QString& textKurz) { return CodeMemoLesen(typ, textKurz); },
    };
    return ::DatenbankstrukturPruefen(umgebung);
}

void TDM::ApplicationEvents1Help(int Kontext)
{
    ApplicationEvents1->ApplicationEvents1Help(Kontext);
}

void TDM::ImportIniVorbelegen(ini::IniFile& Ini)
{
    ::ImportIniVorbelegen(Ini);
}

void TDM::IniSchreiben(const QString& Dateiname, const QString& Abschnitt, const QString& Schluessel,
                       const QString& Wert)
{
    ::IniSchreiben(Programm.Programmverzeichnis, Dateiname, Abschnitt, Schluessel, Wert);
}

bool TDM::SicherungspfadMeldung(const QString& Pfad, bool MitFehlerzeile)
{
    return ::SicherungspfadMeldung(Pfad, MitFehlerzeile);
}

bool TDM::DatenbestandSichern(QString& Pfad, bool MitDokumente, QString& Zipname, bool MitTest,
                              const QDate& Sicherungsdatum)
{
    return ::DatenbestandSichern(AUDaten, Programm, Pfad, MitDokumente, Zipname, MitTest, Sicherungsdatum);
}

QString TDM::LetzteSicherungText()
{
    return ::LetzteSicherungText(Einstellungen().SicherungDatum);
}

int TDM::KfzSiegelNummernLaenge()
{
    return KfzSiegelNummernStellen(Einstellungen().KfzSiegelNummernLaenge);
}

const QList<QPixmap>& TDM::Plaketten()
{
    // The pictures are made at the first call and kept; the returned reference is valid as long as
    // the data module lives. For 2025 a caller takes picture 3, since 2025 mod 6 is 3.
    if (m_plaketten.isEmpty())
        m_plaketten = PlakettenBilder();
    return m_plaketten;
}
