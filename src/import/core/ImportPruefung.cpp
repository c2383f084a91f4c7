/*
 * Decides whether an import record may be saved, in two steps on the same record: a read-only
 * precheck, then the full check, which also changes fields. A failed rule shows its message and
 * ends the step with false at once, so the user sees one problem at a time. The changes go
 * straight into the record passed in and are not undone when a later rule fails. Earlier seals are
 * looked up through a function in the environment; the database query for it stands at the end.
 */
#include "import/core/ImportPruefung.h"

#include "import/core/Data.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"
#include "records/core/PruefnachweisPruefung.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/core/Meldungen.h"

#include <QStringList>

namespace im {
namespace {

// Tests from this day on without a seal lead to a question for each vehicle type, earlier ones
// just for motorcycles.
const QDate Siegelzeit(2010, 1, 1);

// The result is false whatever the user does, so a rule can report and reject in one return
// statement.
bool warnung(const QString& text, const QString& titel = QStringLiteral("Tarvex"))
{
    MeldungAnzeigen(text, MeldungsArt::Warnung, Schaltflaeche::Ok, titel);
    return false;
}

bool ja(const QString& text)
{
    return MeldungAnzeigen(text, MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja;
}

QString datumText(const QDate& datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

// "a", "a und b", "a, b und c".
QString aufzaehlen(const QList<QDate>& daten)
{
    // The list must hold at least one date, because takeLast needs an entry; ImportPruefen calls
    // this after testing for an empty list.
    QStringList texte;
    for (const QDate& d : daten)
        texte << datumText(d);
    const QString letzter = texte.takeLast();
    return texte.isEmpty() ? letzter : texte.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}

} // namespace

bool ImportSpeichernVorpruefen(const Datensatz& datensatz, const ImportPruefungUmgebung& umgebung)
{
    if (umgebung.schluesselSichtbar && datensatz.leer(Feld::SchluesselNrZu1))
        return warnung(QStringLiteral("Bitte geben Sie die Emissionsschlüsselnummer\r\nbei 'Schl. Nr. zu 1/Feld 14.1' ein."),
                       Meldungstitel.toString());
    const std::optional<QDate> datum = datensatz.datum(Feld::PruefungDatum);
    // A missing or unreadable date is rejected with the same message as one before 2012.
    if (!datum || *datum < QDate(2012, 1, 1))
        return warnung(QStringLiteral("Bitte geben Sie ein Prüfungsdatum ab 01.01.2012 ein."));
    return true;
}

bool ImportPruefen(Datensatz& datensatz, const ImportPruefungUmgebung& umgebung)
{
    // The import mapping writes -1 for "not yet determined". Emptied here, it runs into the "must
    // state" rule below; left as -1 it would pass as an answer and count as assigned further down.
    if (datensatz.zahl(Feld::PlaketteZugeteilt) == -1)
        datensatz.leeren(Feld::PlaketteZugeteilt);

    const QString art = datensatz.text(Feld::FahrzeugArt);
    if (IstGewichtOffen(art))
        return warnung(QStringLiteral("Bei Dieselfahrzeugen müssen Sie angeben ob das \r\nzul. ges. Gew. die 3,5 t "
                                      "überschreitet."),
                       Meldungstitel.toString());
    if (art.isEmpty())
        return warnung(QStringLiteral("Sie müssen die Fahrzeugart angeben."));
    if (datensatz.leer(Feld::Person))
        return warnung(QStringLiteral("Sie müssen eine verantwortliche Person eingeben."));
    const QString vin = datensatz.text(Feld::FahrzeugIdentNr);
    if (vin.size() < 7)
        return warnung(QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));
    const std::optional<int> zugeteilt = datensatz.zahl(Feld::PlaketteZugeteilt);
    // The seal year is demanded just for an assigned seal; a record with answer 0 may leave it
    // empty.
    if (zugeteilt == 1 && datensatz.leer(Feld::PlaketteJahr))
        return warnung(QStringLiteral("Bitte geben Sie das Siegeljahr an"));
    if (!zugeteilt)
        return warnung(QStringLiteral("Sie müssen angeben, ob Sie ein Siegel zugeteilt haben."));
    const std::optional<int> erstzulassung = datensatz.zahl(Feld::Mangel10);
    // Mangel10 holds 0 for before 2006 and 1 for later; null and -1 both mean unanswered. The rule
    // applies while the user can see the question.
    if (umgebung.panelEZSichtbar && (!erstzulassung || erstzulassung == -1))
        return warnung(QStringLiteral("Bitte geben Sie an, ob das Fahrzeug vor oder\r\nab dem 01.01.2006 erstmalig "
                                      "zugelassen wurde."));

    // Read once, so that the future rule and the age rule below compare with the same day.
    const QDate heute = Clock::heute();
    const std::optional<QDate> datum = datensatz.datum(Feld::PruefungDatum);
    if (datum && *datum > heute
        && !ja(QStringLiteral("Das eingegebene Prüfungsdatum liegt in der Zukunft.\r\nSind Sie sicher, daß die "
                              "Prüfung am ")
               + datumText(*datum) + QStringLiteral(" durchgeführt wurde?")))
        return false;

    // Determined once and used twice: for the contradiction with the overall result and for
    // KeinMangel at the end.
    const bool mangel = MangelVorhanden(datensatz);
    if (const auto widerspruch = ErgebnisWiderspruch(
            datensatz, mangel,
            QStringLiteral("Es lagen Mängel an dem Fahrzeug vor.\r\n\r\nWenn Sie die Mängel repariert haben wählen Sie "
                           "als Gesamtergebnis 'Nach Reparatur bestanden.'\r\n\r\nWenn die Mängel nicht repariert "
                           "wurden muß das Gesamtergebnis 'nicht bestanden' sein.")))
        return warnung(*widerspruch);
    const std::optional<int> bestanden = datensatz.zahl(Feld::PruefungBestanden);
    const bool kraftrad = (FahrzeugartCode(art) & Fahrzeugtypcode::Krad) != 0;
    // Asked for a passed test with the seal expressly denied. A car tested on 31.12.2009 passes
    // without a question, a motorcycle tested that day does not.
    if (bestanden == 1 && zugeteilt == 0 && umgebung.siegelModus && ((datum && *datum >= Siegelzeit) || kraftrad)
        && !ja(QStringLiteral("Sind Sie sicher, dass auf dem Prüfnachweis\r\nkein Nachweis-Siegel verklebt wurde?")))
        return false;
    // Exactly 180 days ago raises no question, 181 days does.
    if (datum && *datum < heute && datum->daysTo(heute) > 180
        && !ja(QStringLiteral("Das Datum der AU-Durchführung liegt mehr\r\nals 6 Monate in der "
                              "Vergangenheit.\r\n\r\nPrüfnachweis trotzdem speichern?")))
        return false;
    // An empty answer was rejected above, so this means a seal was assigned. The function
    // fruehereSiegel must be set, as calling an empty std::function throws.
    if (zugeteilt != 0) {
        const QList<QDate> frueher = umgebung.fruehereSiegel(vin, datensatz.wert(Feld::PlaketteJahr));
        if (!frueher.isEmpty()
            && !ja(QStringLiteral("Für das Fahrzeug mit der Fahrzeug-Ident.-Nr. ") + vin + QStringLiteral("\r\n")
                   + QStringLiteral("wurde für den ") + aufzaehlen(frueher)
                   + QStringLiteral(" bereits ein AU-Prüfnachweisblatt mit ") + QStringLiteral("\r\n")
                   + QStringLiteral("zugeteiltem Nachweissiegel eingetragen.") + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("Möchten Sie das Prüfnachweisblatt trotzdem speichern?")))
            return false;
    }

    // These changes come after the last question, so answering No leaves both fields as they were.
    if (umgebung.siegelModus)
        datensatz.leeren(Feld::PlaketteGueltigMonat);
    if (mangel)
        datensatz.leeren(Feld::KeinMangel);
    else
        datensatz.setzen(Feld::KeinMangel, 1);
    return true;
}

// A deletion mark of NULL counts as not deleted. Records of the same day follow in ID order, and
// one date is returned per record, so a day can appear twice in the question.
QList<QDate> FruehereSiegel(db::Database& db, const QString& vin, const QVariant& plaketteJahr)
{
    db::Query q(db, QStringLiteral("SELECT PruefungDatum FROM AUPruefung WHERE FahrzeugIdentNr = :Vin "
                                   "AND PlaketteJahr = :Jahr AND IFNULL(PruefungGeloescht, 0) <> 1 "
                                   "AND PlaketteZugeteilt = 1 ORDER BY PruefungDatum, ID"));
    q.ParamByName(QStringLiteral("Vin")).SetAsString(vin);
    q.ParamByName(QStringLiteral("Jahr")).SetValue(plaketteJahr);
    q.Open();
    QList<QDate> daten;
    for (q.First(); !q.Eof(); q.Next())
        daten << q.Fields(0).AsDate();
    return daten;
}

} // namespace im
