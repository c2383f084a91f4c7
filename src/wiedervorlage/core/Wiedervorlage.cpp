/*
 * Builds the reminder list one numbered step per call. WiedervorlageSchrittAusfuehren picks the
 * step and hands it the database, options, day and program context from Wiedervorlagedaten; the
 * step then appends its lines or leaves the list as it is. Step 0 empties the list, so it has to
 * come before the others. Step 4 also writes its result into the program context, for use beyond
 * the list.
 */
#include "wiedervorlage/core/Wiedervorlage.h"

#include "common/IniDateien.h"
#include "common/Programmkontext.h"
#include "frame/core/Abweichungsstand.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Datumsfunktionen.h"
#include "frame/core/Einstellungen.h"
#include "frame/core/FirmaPruefung.h"
#include "records/core/AUPruefungDaten.h"
#include "wiedervorlage/core/Bestandserinnerungen.h"
#include "wiedervorlage/core/Fristerinnerungen.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// tarvex.Ini of the program folder when it exists.
std::optional<ini::IniFile> tarvexIni(const QString& programmverzeichnis)
{
    // The two parts are joined without a separator, so one of them has to bring it along.
    const QString datei = programmverzeichnis + TarvexIniName.toString();
    if (!QFileInfo::exists(datei))
        return std::nullopt;
    return ini::IniFile(datei);
}

// A block: the rule for blocks, then its lines.
void block(Wiedervorlageliste& liste, std::initializer_list<QString> zeilen)
{
    liste.BlockTrennen();
    for (const QString& zeile : zeilen)
        liste.Hinzufuegen(zeile);
}

// Step 0: the defect statistics of the previous year, from 16 January on, until they are handed in.
void maengelstatistikErinnern(const QString& programmverzeichnis, const QDate& heute, Wiedervorlageliste& liste)
{
    const auto ini = tarvexIni(programmverzeichnis);
    // Nothing appears from 1 to 15 January; from the 16th to the end of December the step asks for
    // the previous year. Without the ini file there is no reminder at all.
    if (!ini || (heute.month() == 1 && heute.day() <= 15))
        return;
    const QString vorjahr = QString::number(heute.year() - 1);
    // The key is the year itself, so a "Y" under 2023 silences the reminder during 2024 and the
    // question returns in 2025. A missing entry reads as "N", not handed in.
    if (ini->readString(u"AbgabeMaengelstatistik", vorjahr, QStringLiteral("N")).compare(u"Y", Qt::CaseInsensitive) == 0)
        return;
    block(liste, {QStringLiteral("Abgabe Mängelstatistik"),
                  QStringLiteral("Bitte geben Sie die Mängelstatistik %1 bei Ihrer zuständigen Innung ab.").arg(vorjahr),
                  QStringLiteral("Sie können die Mängelstatistik in der Maske 'Statistik' über 'Senden' elektronisch "
                                 "versenden.")});
}

// Step 1: the company record is missing or lacks a field the company screen requires (the data module makes
// an empty record at every start, so an empty table alone would never remind).
void betriebsdatenErinnern(db::Database& datenbank, Wiedervorlageliste& liste)
{
    QStringList gefuellt;
    // One condition per required field, joined with AND, so the query finds a record only if all
    // of them are filled; IFNULL makes NULL count like empty text. FirmaPflichtfelder must not be
    // empty, or WHERE would stand without a condition.
    for (const QString& feld : FirmaPflichtfelder)
        gefuellt << QStringLiteral("IFNULL(\"%1\", '') <> ''").arg(feld);
    db::Query vollstaendig(datenbank, QStringLiteral("SELECT \"ID\" FROM \"Firma\" WHERE ") +
                                          gefuellt.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"));
    vollstaendig.Open();
    if (vollstaendig.IsEmpty())
        liste.Hinzufuegen(QStringLiteral("Bitte geben Sie Ihre Betriebsdaten und Ihre AU-Nummer ein."));
}

// The count that a stored query of Abfragen answers on the day; nothing when the query is not there.
std::optional<int> gespeicherteAnzahl(db::Database& datenbank, const QString& name, const QDate& heute)
{
    // When several stored queries share the name, the one with the lowest ID is used.
    db::Query abfrage(datenbank, QStringLiteral("SELECT \"SQL\" FROM \"Abfragen\" WHERE \"Name\" = :Name ORDER BY \"ID\" LIMIT 1"));
    abfrage.ParamByName(QStringLiteral("Name")).SetAsString(name);
    abfrage.Open();
    if (abfrage.IsEmpty())
        return std::nullopt;
    // The stored text is itself run as SQL, with the day bound to its parameter "Datum" and the
    // count taken from the first column.
    db::Query anzahl(datenbank, abfrage.Fields(0).AsString());
    anzahl.ParamByName(QStringLiteral("Datum")).SetAsDate(heute);
    anzahl.Open();
    // A stored query that runs but returns no row counts as 0, unlike a missing one, which gives
    // no value.
    return anzahl.IsEmpty() ? 0 : anzahl.Fields(0).AsInteger();
}

// Step 4: a responsible person and an AU officer with valid training; sets GeschultesPersonalVorhanden.
void geschultesPersonalErmitteln(db::Database& datenbank, Programmkontext& programm, const QDate& heute,
                                 Wiedervorlageliste& liste)
{
    programm.GeschultesPersonalVorhanden = false;
    // An empty staff table leaves the flag false without a line here, because step 2 already asks
    // for the staff to be entered.
    if (TabelleLeer(datenbank, QStringLiteral("Personal")))
        return;
    // Assumed true until one of the two counts turns out to be 0.
    programm.GeschultesPersonalVorhanden = true;
    bool kopf = false;
    const std::pair<const char16_t*, const char16_t*> abfragen[] = {
        {u"Anzahl geschulte verantwortliche", u"Sie haben keine geschulte verantwortliche Person."},
        {u"Anzahl geschulte AU-Beauftragte", u"Sie haben keinen geschulten AU-Beauftragten."},
    };
    for (const auto& [name, zeile] : abfragen) {
        // A missing stored query is taken as 1, so it neither reminds nor clears the flag. Only a
        // count of exactly 0 does both.
        if (gespeicherteAnzahl(datenbank, QString::fromUtf16(name), heute).value_or(1) != 0)
            continue;
        programm.GeschultesPersonalVorhanden = false;
        // If both counts are 0, the two sentences share one "Personal" heading.
        if (!kopf)
            block(liste, {QStringLiteral("Personal")});
        kopf = true;
        liste.Hinzufuegen(QString::fromUtf16(zeile));
    }
}

// Step 9: records waiting in the import tool; a missing import store adds nothing.
void importErinnern(db::Database& datenbank, Wiedervorlageliste& liste)
{
    int n = 0;
    try {
        db::Query anzahl(datenbank, QStringLiteral("SELECT Count(ID) FROM tarveximp "));
        anzahl.Open();
        n = anzahl.Fields(0).AsInteger();
    } catch (const db::Error&) {
        // Covers opening the query as well as reading its result. Only db::Error is swallowed;
        // other exceptions pass on to the caller.
        return;
    }
    if (n <= 0)
        return;
    block(liste, {QStringLiteral("Importmodul"),
                  n == 1 ? QStringLiteral("Es befindet sich noch ein unbearbeiteter AU-Prüfnachweis im Importmodul.")
                         : QStringLiteral("Es befinden sich noch %1 unbearbeitete AU-Prüfnachweise im Importmodul.").arg(n),
                  QStringLiteral("Starten Sie bitte das Importmodul und bearbeiten Sie dort die Prüfnachweise.")});
}

// The first column of the first row as a date, or an invalid date when there is no row. An
// aggregate such as MAX returns a row even for an empty table, so callers test isValid() rather
// than rely on a missing row.
QDate ersterWert(db::Database& datenbank, const QString& sql)
{
    db::Query q(datenbank, sql);
    q.Open();
    return q.IsEmpty() ? QDate() : q.Fields(0).AsDate();
}

// Step 10: an open audit, deviations due and not marked fixed, a year without an audit.
void revisionErinnern(db::Database& datenbank, const QDate& heute, Wiedervorlageliste& liste)
{
    // Remembers whether the "Revision" heading already stands, so that the line about the missing
    // audit joins the same block.
    bool kopf = false;
    db::Query offen(datenbank, QStringLiteral("SELECT \"ID\" FROM \"AURevision\" WHERE wahr(\"Abgeschlossen\") IS NOT 1 LIMIT 1"));
    offen.Open();
    if (!offen.IsEmpty()) {
        block(liste, {QStringLiteral("Revision"), QStringLiteral("Sie haben noch eine Revision in Bearbeitung.")});
        // Asked only when no audit is open; an audit in progress hides the reminder about
        // deviations.
        kopf = true;
    } else if (FaelligeAbweichungVorhanden(datenbank, heute)) {
        block(liste, {QStringLiteral("Revision"), QStringLiteral("Sie haben Ihre erkannten Abweichungen der letzten "
                                                                 "Revision noch nicht als behoben markiert.")});
        kopf = true;
    }
    // The year is counted from the latest audit, open or closed; without one from the earliest
    // inspection record, and without that from today, which gives 0 days and therefore no
    // reminder.
    QDate bezug = ersterWert(datenbank, QStringLiteral("SELECT MAX(\"Datum\") FROM \"AURevision\""));
    if (!bezug.isValid())
        bezug = ersterWert(datenbank, QStringLiteral("SELECT MIN(\"PruefungDatum\") FROM \"AUPruefung\""));
    if (!bezug.isValid())
        bezug = heute;
    // Truncated to whole years of 365.25 days: 365 days give 0.99 and stay silent, 366 give 1.002
    // and remind. A reference date in the future gives a value below 1 and is silent too.
    if (std::trunc(bezug.daysTo(heute) / 365.25) < 1)
        return;
    if (!kopf)
        block(liste, {QStringLiteral("Revision")});
    liste.Hinzufuegen(QStringLiteral("Sie haben seit einem Jahr keine interne AU-Revision durchgeführt."));
}

// Step 13, while no backup is offered at the program's end: no backup yet, or the last one too old.
void datensicherungErinnern(const QString& programmverzeichnis, const QDate& heute, Wiedervorlageliste& liste)
{
    const auto ini = tarvexIni(programmverzeichnis);
    if (!ini)
        return;
    // A missing entry reads as 0, and 0 or less switches the step off.
    const int tage = ini->readInteger(u"Datensicherung", u"Tage", 0);
    if (tage <= 0)
        return;
    const QString datum = ini->readString(u"Datensicherung", u"Datum");
    if (datum.isEmpty()) {
        block(liste, {QStringLiteral("Sie haben noch keine Datensicherung durchgeführt.")});
        return;
    }
    // A date that cannot be read gets a line of its own, added without a block rule, and ends the
    // step because no age can be computed.
    const std::optional<QDate> letzte = TextZuDatum(datum);
    if (!letzte) {
        liste.Hinzufuegen(QStringLiteral("Ungültiges Datum in \"tarvex.ini\""));
        return;
    }
    // With 7 days set, a backup 6 days old is silent and one 7 days old reminds. Because of the
    // absolute value, a date 7 or more days in the future reminds as well.
    if (std::abs(letzte->daysTo(heute)) < tage)
        return;
    block(liste, {QStringLiteral("Datensicherung\r\nIhre letzte Datensicherung wurde am ") + datum
                  + QStringLiteral(" erstellt.\r\nBitte führen Sie unter Optionen/Sichern eine neue Datensicherung durch.")});
}

// Step 17: inspection records of vehicle types that the options do not manage.
void fahrzeugtypenErinnern(db::Database& datenbank, const GemeinsameEinstellungen& e, Wiedervorlageliste& liste)
{
    // One entry per option: the stored type texts it covers, whether it is managed, and the name
    // shown to the user.
    const struct
    {
        // Matched against the types in the records, ignoring case only, so the punctuation and
        // spacing must agree with what is stored. The name below is for display and may be spelled
        // differently.
        QStringList texte;
        bool verwaltet;
        QString name;
    } gruppen[] = {
        {{QStringLiteral("Otto mit G-Kat"), QStringLiteral("Otto mit G-Kat und OBD"), QStringLiteral("Otto ohne Kat/mit U-Kat")},
         e.FahrzeugtypOtto,
         QStringLiteral("Otto")},
        {{QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew."), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD")},
         e.FahrzeugtypDieselBis35,
         QStringLiteral("Diesel bis 3.5 t. zul. ges. Gew.")},
        {{QStringLiteral("Diesel über 3,5 t. zul.ges.Gew."), QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD")},
         e.FahrzeugtypDieselUeber35,
         QStringLiteral("Diesel über 3,5 t. zul. ges. Gew.")},
        {{QStringLiteral("Kraftrad mit G-Kat"), QStringLiteral("Kraftrad ohne Kat/mit U-Kat")},
         e.FahrzeugtypKrad,
         QStringLiteral("Krafträder")},
    };
    // Where every group is managed, no record can add a line.
    if (std::all_of(std::begin(gruppen), std::end(gruppen), [](const auto& g) { return g.verwaltet; }))
        return;
    // The stored types through the index, then one look-up per type of a group not managed (reading every
    // record for its deleted flag would keep the window from reacting on a workshop's data).
    QStringList gespeichert;
    // GespeicherteFahrzeugarten() supplies the start of the statement that defines "arten"; the
    // SELECT cannot run without it.
    db::Query typen(datenbank, GespeicherteFahrzeugarten() + QStringLiteral("SELECT art FROM arten WHERE art IS NOT NULL"));
    for (typen.Open(); !typen.Eof(); typen.Next())
        gespeichert << typen.Fields(0).AsString();
    // Runs parallel to gruppen by index and starts out false everywhere.
    bool markiert[std::size(gruppen)] = {};
    for (const QString& text : gespeichert) {
        for (std::size_t g = 0; g < std::size(gruppen); ++g) {
            // The order of the tests matters: the database look-up comes last and is skipped once
            // the group is marked. If "Otto mit G-Kat" has a record that is not deleted, "Otto mit
            // G-Kat und OBD" costs no further query. If it has none, the mark stays false and the
            // next type of the group gets its turn.
            if (!gruppen[g].verwaltet && !markiert[g] && gruppen[g].texte.contains(text, Qt::CaseInsensitive))
                markiert[g] = NichtGeloeschtePruefungVorhanden(datenbank, text);
        }
    }
    QStringList namen;
    // Names follow the order of gruppen, not that of the stored types, so the text does not depend
    // on how the query sorts.
    for (std::size_t g = 0; g < std::size(gruppen); ++g) {
        if (markiert[g])
            namen << gruppen[g].name;
    }
    if (namen.isEmpty())
        return;
    block(liste, {QStringLiteral("verwaltete Fahrzeugtypen"),
                  QStringLiteral("Es befinden sich nicht verwaltete Fahrzeugtypen (") + namen.join(QStringLiteral(", "))
                      + QStringLiteral(") in den AU Daten."),
                  QStringLiteral("Aktivieren Sie in Optionen die Verwaltung der Fahrzeugtypen oder löschen Sie die "
                                 "Prüfnachweise.")});
}

// Step 18: a program folder the user cannot write to (the programs keep their settings and data there).
void installationsverzeichnisErinnern(const QString& programmverzeichnis, Wiedervorlageliste& liste)
{
    if (SchreibzugriffPruefen(programmverzeichnis))
        return;
    // The empty string at the front sets these lines apart from what precedes them; this step does
    // not use BlockTrennen.
    for (const QString& zeile :
         {QString(), QStringLiteral("Installationsverzeichnis"),
          QStringLiteral("Ihre Tarvex Installation befindet sich in einem Verzeichnis, in dem Sie keine Schreibrechte haben."),
          QStringLiteral("Das kann ggf. Probleme verursachen. Weitere Informationen erhalten Sie in der Hilfe unter "
                         "'Tipps vom Support'.")})
        liste.Hinzufuegen(zeile);
}

} // namespace

// Opens the table and goes by its record count. It also serves step 4, so a change here affects
// the flag set there as well as the lines of steps 2 and 3.
bool TabelleLeer(db::Database& AUDaten, const QString& Tabelle)
{
    db::Table t(AUDaten, Tabelle);
    t.Open();
    const bool leer = t.RecordCount() < 1;
    t.Close();
    return leer;
}

// Runs a single step and returns; the caller decides the order and can do other work in between.
// Exceptions from a step are not caught here, and what the step had already added stays in the
// list.
void WiedervorlageSchrittAusfuehren(int Schritt, const Wiedervorlagedaten& d, Wiedervorlageliste& liste)
{
    switch (Schritt) {
    case 0:
        // Cleared here and in no other step, so running step 0 again discards everything collected
        // so far, while repeating another step adds its lines a second time.
        liste.Leeren();
        maengelstatistikErinnern(d.Programm.Programmverzeichnis, d.Heute, liste);
        break;
    case 1:
        betriebsdatenErinnern(d.AUDaten, liste);
        break;
    case 2:
        if (TabelleLeer(d.AUDaten, QStringLiteral("Personal")))
            liste.Hinzufuegen(QStringLiteral("Bitte geben Sie das Personal ein, welches die AU-Prüfungen durchführt."));
        break;
    case 3:
        if (TabelleLeer(d.AUDaten, QStringLiteral("Geraete")))
            liste.Hinzufuegen(QStringLiteral("Bitte geben Sie Ihre Prüfgeräte, die Sie für die AU verwenden ein."));
        break;
    case 4:
        geschultesPersonalErmitteln(d.AUDaten, d.Programm, d.Heute, liste);
        break;
    case 5:
        SchulungenErinnern(d.AUDaten, d.Heute, liste);
        break;
    case 7:
        NachweisSiegelErinnern(d.AUDaten, d.Einstellungen, d.Heute, liste);
        break;
    case 8:
        KfzSiegelErinnern(d.AUDaten, d.Einstellungen, liste);
        break;
    case 9:
        importErinnern(d.AUDaten, liste);
        break;
    case 10:
        revisionErinnern(d.AUDaten, d.Heute, liste);
        break;
    case 11:
        FeinstaubplakettenErinnern(d.AUDaten, d.Einstellungen, liste);
        break;
    case 12:
        PruefgeraeteErinnern(d.AUDaten, d.Teiler, d.Heute, liste);
        break;
    case 13:
        // When a backup is offered at the program's end anyway, the ini file is not even opened.
        if (!d.Programm.SicherungBeiProgrammEnde)
            datensicherungErinnern(d.Programm.Programmverzeichnis, d.Heute, liste);
        break;
    case 14:
        liste.UpdateHinweisAnzeigen();
        break;
    case 17:
        fahrzeugtypenErinnern(d.AUDaten, d.Einstellungen, liste);
        break;
    case 18:
        installationsverzeichnisErinnern(d.Programm.Programmverzeichnis, liste);
        break;
    // Numbers without a case, such as 6, 15 and 16, do nothing, so a caller may simply count
    // through the range.
    default:
        break;
    }
}
