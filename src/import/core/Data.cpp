/*
 * Sets up the shared data access of the import tool and answers lookups in it. The constructor
 * runs the whole start in a fixed order: paths, a pending restore, settings file, log, table
 * checks, then the first values from CODESIM. Findings are shown as messages rather than thrown,
 * and a start that must not go on is marked in m_anwendungBeenden and Programm.ProgrammEndet.
 * Later lookups open the database and the code table on first use, and their database errors go to
 * the caller.
 */
#include "import/core/Data.h"

#include "common/Codes.h"
#include "common/Dateiutilities.h"
#include "common/IniDateien.h"
#include "import/core/ImportIni.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/core/OpenExternally.h"
#include "platform/db/DataSwap.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace im {
namespace {

// The main program's tables that the import tool works with.
constexpr QStringView kTabellen[] = {u"Abfragen", u"AUPlaketten", u"TARVEXIMP", u"AUPruefung",
                                     u"AURevision", u"AURevisionAntworten", u"Codes", u"CODESIM",
                                     u"Firma", u"Geraete", u"LOGIM", u"Personal"};

// Shared form of the start's error messages: one OK button under the module's caption.
void fehlerAnzeigen(const QString& text)
{
    MeldungAnzeigen(text, MeldungsArt::Fehler, Schaltflaeche::Ok, Meldungstitel.toString());
}

} // namespace

TDM::TDM(const QString& programmordner, bool ProtokollAktiv)
    : Codes(AUDaten, QStringLiteral("CODESIM"))
    , Firma(AUDaten, QStringLiteral("Firma"))
    , T(AUDaten, QStringLiteral("AUPruefung"))
    , Q(AUDaten, QStringLiteral("SELECT * FROM Personal "))
    , Abfragen(AUDaten, QStringLiteral("Abfragen"))
    , AURevision(AUDaten, QStringLiteral("AURevision"))
    , DS_AURevision(&AURevision)
    , AURevisionAntworten(AUDaten, QStringLiteral("SELECT \"ID\" FROM \"AURevisionAntworten\" WHERE \"RevisionID\" = :ID"
                                                  " AND wahr(\"MangelBehoben\") IS NOT 1"
                                                  " AND wahr(\"PruefpunktErfüllt\") IS NOT 1"))
    , TT(AUDaten, QStringLiteral("tt"), db::Storage::Memory)
    , T_Emissionsklassen(AUDaten, QStringLiteral("emissionsklassen"))
{
    // Ties the query's :ID to the row AURevision stands on, so it follows that table instead of
    // being set by hand.
    AURevisionAntworten.SetMasterSource(&DS_AURevision);
    DM = this;
    T_Emissionsklassen.SetIndexName(QStringLiteral("ixSchluesselNrZu1"));
    // Without an application object the connection stays empty, and disconnecting it in the
    // destructor does no harm.
    if (const QCoreApplication* app = QCoreApplication::instance())
        m_endeVerbindung =
            QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { Programm.ProgrammEndet = true; });

    Programm.ProtokollAktiv = ProtokollAktiv;
    // Must come before the first use of datenPfad and the settings path, since both append a bare
    // name to this directory and rely on its trailing slash.
    Programm.Programmverzeichnis = MitSchraegstrich(QDir(programmordner).absolutePath());

    // The settings a restore ended by force was putting in place are read as restored.
    db::finishPendingSwap(datenPfad());
    ini::IniFile ini(Programm.Programmverzeichnis + ImportIniName.toString());
    Einstellungsdateifehler fehler;
    EinstellungsdateiVorbelegen(ini, ::ImportIniVorbelegen, fehler);
    if (!fehler.Leer()) {
        MeldungAnzeigen(EinstellungsdateifehlerText(fehler, QStringLiteral("Das Importmodul")), MeldungsArt::Warnung,
                        Schaltflaeche::Ok, Meldungstitel.toString());
        // Records that the user has already seen this problem.
        Programm.EinstellungsdateiGemeldet = true;
    }

    // A log that cannot be opened is reported, and the checks below still run.
    if (ProtokollAktiv && !m_protokoll.Oeffnen(Programm.Programmverzeichnis + Protokolldatei::Dateiname.toString()))
        fehlerAnzeigen(QStringLiteral("Die Protokolldatei %1 kann nicht geöffnet werden: %2")
                           .arg(QDir::toNativeSeparators(m_protokoll.Pfad()), m_protokoll.Fehler()));

    // Verbinden opens only a closed database, so closing here makes the checks work on the data
    // folder of this program directory.
    AUDaten.Close();
    if (QFileInfo(datenPfad()).isDir()) {
        // Only "y" or "Y" turns the table check on; with another value the start goes straight to
        // the code lookups.
        const bool pruefen =
            ImportEinstellungenLesen(ini).TestTarvexDat.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        // Leaving here keeps the initial values of XMLDateiAufbewahren and Leitfaden4Aktiv,
        // because the database has been closed.
        if (pruefen && !tabellenPruefen())
            return;
    } else {
        fehlerAnzeigen(QStringLiteral("Der Datenpfad wurde nicht gefunden."));
    }

    try {
        Programm.XMLDateiAufbewahren = CodeLogischLesen(QStringLiteral("Log"), QStringLiteral("XMLDatei"), true);
        const QDate leitfaden4 = CodeDatumLesen(QStringLiteral("Leitfaden4"), QString(), true);
        // The validity test is needed: a null QDate sorts before every real date, so a missing
        // entry would otherwise count as already in force. A date equal to today is in force.
        Programm.Leitfaden4Aktiv = leitfaden4.isValid() && leitfaden4 <= Clock::heute();
    } catch (const db::Error& e) {
        fehlerAnzeigen(e.message());
        // The result is not needed at this point: a lock or file fault marks the program for
        // ending, while another database error has only been shown and the module stays usable.
        startAbbrechen(e);
    }
}

bool TDM::startAbbrechen(const db::Error& fehler)
{
    // A lock that cannot be had (the data are being restored, another program holds a table, the lock file cannot
    // be used) or files of the data that cannot be used: the tool ends without working on them, as the main
    // program does.
    if (!fehler.isLocked() && fehler.fileFault() == db::FileFault::None)
        return false;
    // Closing first releases the data; the two flags then tell the program block and the other
    // parts of the tool to stop.
    AUDaten.Close();
    m_anwendungBeenden = true;
    Programm.ProgrammEndet = true;
    return true;
}

TDM::~TDM()
{
    // The connected lambda captures this, so it must not outlive the module.
    QObject::disconnect(m_endeVerbindung);
    if (m_protokoll.Offen()) {
        // The path is copied before closing, and the viewer is opened only afterwards so that it
        // shows the finished log.
        const QString pfad = m_protokoll.Pfad();
        m_protokoll.Schliessen();
        ui::openWrittenFile(pfad, Meldungstitel.toString());
    }
    // Clears the global pointer only if it still refers to this module, so a newer one stays
    // registered.
    if (DM == this)
        DM = nullptr;
}

QString TDM::datenPfad() const
{
    return Programm.Programmverzeichnis + QStringLiteral("Daten");
}

void TDM::Verbinden()
{
    if (!AUDaten.Connected())
        AUDaten.Open(datenPfad());
}

// False when tables are missing or the data cannot be opened: the start ends there with the database closed.
bool TDM::tabellenPruefen()
{
    try {
        // Missing tables end the start with a message but without the end flags, unlike the older
        // structure below.
        if (!tabellenVorhanden()) {
            fehlerAnzeigen(QStringLiteral("Die Datenbanken von Tarvex wurden nicht gefunden.\r\n"
                                          "Bitte installieren Sie das Importmodul in das gleiche\r\n"
                                          "Verzeichnis wie Tarvex."));
            AUDaten.Close();
            return false;
        }
        if (!DatenbankstrukturAktuell()) {
            fehlerAnzeigen(QStringLiteral("Mit dem letzten Update hat sich die Datenbankstruktur geändert.\r\n"
                                          "Starten Sie bitte zuerst das Tarvex Grundmodul für die Datenbankumstellung."));
            // An older structure only sets the flags: the method still returns true, so the
            // constructor goes on to read the code values before the program ends.
            m_anwendungBeenden = true;
            Programm.ProgrammEndet = true;
        }
    } catch (const db::Error& e) {
        // A lock or file fault is shown and ends the start. After another error the database is
        // closed without a message and the start continues; the next lookup opens it again through
        // Verbinden.
        if (startAbbrechen(e)) {
            fehlerAnzeigen(e.message());
            return false;
        }
        AUDaten.Close();
    }
    return true;
}

bool TDM::tabellenVorhanden()
{
    // Without the database file of the data folder none of the tables is there.
    if (!QFileInfo::exists(QDir(datenPfad()).filePath(QStringLiteral("tarvex.db"))))
        return false;
    Verbinden();
    // The first missing table settles the answer. The database stays open either way, and
    // tabellenPruefen closes it on a miss.
    for (const QStringView name : kTabellen) {
        if (!AUDaten.TableExists(name.toString()))
            return false;
    }
    return true;
}

std::optional<QVariant> TDM::codeLesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                                       const QString& Schluessel, bool MitMeldung)
{
    // Common path of the logical, text and date lookups. The empty optional means that no value
    // was found, which lets the callers put in their own default and keeps the message in one
    // place.
    codesOeffnen();
    const std::optional<QVariant> wert = Codetabelle(AUDaten, Codes.TableName()).Lesen(Spalte, Schluesselspalte, Typ, Schluessel);
    if (!wert && MitMeldung)
        nichtGefunden(Typ, Schluessel);
    return wert;
}

void TDM::codesOeffnen()
{
    // Opening is put off until the first lookup, and repeated calls cost only this test.
    if (!Codes.Active()) {
        Verbinden();
        Codes.Open();
    }
}

void TDM::nichtGefunden(const QString& Typ, const QString& Schluessel)
{
    // Goes through the presenter with OK as both the only button and the escape button. For Typ
    // "Log" and key "XMLDatei" the text reads "Wert Log, XMLDatei nicht gefunden."
    ui::Message m;
    m.caption = Meldungstitel.toString();
    m.text = QStringLiteral("Wert ") + Typ + QStringLiteral(", ") + Schluessel + QStringLiteral(" nicht gefunden.");
    m.buttons = {ui::Button::Ok};
    m.escapeButton = ui::Button::Ok;
    ui::Presenter::current().message(m);
}

int TDM::CodeZahlLesen(const QString& Typ, const QString& TextKurz, bool MitMeldung, const QString& WertTextLang)
{
    codesOeffnen();
    const std::optional<int> zahl = Codetabelle(AUDaten, Codes.TableName()).ZahlLesen(Typ, TextKurz, WertTextLang);
    // Two empty keys are a request without a target and stay silent even with MitMeldung.
    // Otherwise the message names the key that was searched: TextKurz if given, else WertTextLang.
    if (!zahl && MitMeldung && !(TextKurz.isEmpty() && WertTextLang.isEmpty()))
        nichtGefunden(Typ, TextKurz.isEmpty() ? WertTextLang : TextKurz);
    // A stored 0 and a missing row look the same to the caller; only the message tells them apart.
    return zahl.value_or(0);
}

bool TDM::CodeLogischLesen(const QString& Typ, const QString& TextKurz, bool MitMeldung)
{
    return codeLesen(QStringLiteral("WertLogisch"), QStringLiteral("TextKurz"), Typ, TextKurz, MitMeldung)
        .value_or(false)
        .toBool();
}

QString TDM::CodeTextKurzLesen(const QString& Typ, const QString& WertTextLang, bool MitMeldung)
{
    return codeLesen(QStringLiteral("TextKurz"), QStringLiteral("WertTextLang"), Typ, WertTextLang, MitMeldung)
        .value_or(QVariant())
        .toString();
}

QDate TDM::CodeDatumLesen(const QString& Typ, const QString& WertTextLang, bool MitMeldung)
{
    // Searches by WertTextLang, not by TextKurz as the logical lookup does, so the two key columns
    // must not be mixed up when adding calls.
    return codeLesen(QStringLiteral("WertDatum"), QStringLiteral("WertTextLang"), Typ, WertTextLang, MitMeldung)
        .value_or(QVariant())
        .toDate();
}

bool TDM::VerantwortlichePersonGeschult()
{
    if (!Abfragen.Active()) {
        Verbinden();
        Abfragen.Open();
    }
    if (!Abfragen.Locate(QStringLiteral("Name"), QStringLiteral("Anzahl geschulte verantwortliche")))
        return false;
    // The statement comes from the database, so the stored text must have a parameter named Datum
    // and return its count in the first column. This replaces the SQL of the shared query Q; other
    // users have to set their own text before opening it.
    Q.SetSQL(Abfragen.FieldByName(QStringLiteral("SQL")).AsString());
    Q.ParamByName(QStringLiteral("Datum")).SetAsDate(Clock::heute());
    Q.Open();
    // An empty result counts as nobody trained, and the row is tested before its field is read.
    const bool geschult = !Q.IsEmpty() && Q.Fields(0).AsInteger() > 0;
    Q.Close();
    return geschult;
}

bool TDM::DatenbankstrukturAktuell()
{
    try {
        Verbinden();
        // The column serves as the mark of the upgraded structure, and its name is compared
        // without regard to letter case.
        for (const db::ColumnDef& c : AUDaten.Columns(QStringLiteral("AUPruefung"))) {
            if (c.name.compare(QLatin1String("SchluesselNrZu1"), Qt::CaseInsensitive) == 0)
                return true;
        }
    } catch (const db::Error&) {
    }
    return false;
}

void TDM::Protokollieren(const QString& Text, bool NeueZeile)
{
    m_protokoll.Schreiben(Text, NeueZeile);
}

} // namespace im
