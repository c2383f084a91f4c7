/*
 * Turns due dates of staff trainings and test equipment into reminder lines. Both entry points
 * walk their records in a fixed order, sort each date into overdue, due soon or nothing to say,
 * and append the matching German sentence. A heading is written only just before the first line
 * that needs it, through a flag for the trainings and through Geraeteblock for the devices, so a
 * pass without findings leaves the list untouched. An overdue date takes precedence over one due
 * soon, so one date yields at most one line.
 */
#include "wiedervorlage/core/Fristerinnerungen.h"

#include "common/Codes.h"
#include "frame/core/Datumsfunktionen.h"
#include "wiedervorlage/core/Wiedervorlage.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "register/core/Faelligkeit.h"
#include "register/core/Schulungsarten.h"

namespace {

// The training kinds as the reminders name them, in the order of Schulungsarten.
const QString Schulungstexte[] = {QStringLiteral("Otto"), QStringLiteral("Diesel bis 7,5 t."),
                                  QStringLiteral("Diesel über 2,8 t."), QStringLiteral("Krafträder")};

// The month number is used directly as the index into Monatsnamen, so the date must be valid: an
// invalid QDate has month 0. The day plays no part in the text.
QString bisEnde(const QDate& datum)
{
    return QStringLiteral("bis Ende ") + Monatsnamen[std::size_t(datum.month())].toString() + u' ' + QString::number(datum.year())
           + QStringLiteral(" nachgewiesen werden können.");
}

// The lines of one pass over the devices, headed once before the first.
class Geraeteblock
{
public:
    Geraeteblock(Wiedervorlageliste& liste, QString kopfBeiWartung)
        : m_liste(liste)
        , m_kopfBeiWartung(std::move(kopfBeiWartung))
    {
    }

    void zeile(const QString& text, bool wartungUeberschritten)
    {
        // The first line alone settles the heading. If it reports an overdue maintenance,
        // m_kopfBeiWartung is used, otherwise "Prüfgeräte"; later lines do not change it.
        if (!m_begonnen) {
            m_liste.BlockTrennen();
            m_liste.Hinzufuegen(wartungUeberschritten ? m_kopfBeiWartung : QStringLiteral("Prüfgeräte"));
            m_begonnen = true;
        }
        m_liste.Hinzufuegen(text);
    }

private:
    // Held by reference, so the list has to outlive the block.
    Wiedervorlageliste& m_liste;
    QString m_kopfBeiWartung;
    bool m_begonnen = false;
};

} // namespace

void SchulungenErinnern(db::Database& AUDaten, const QDate& Heute, Wiedervorlageliste& Liste)
{
    // Without a stored value the lead time counts as 0 months.
    const int vorlauf = Codetabelle(AUDaten, QStringLiteral("Codes"))
                            .ZahlLesen(QStringLiteral("SchulungAnmeldung"), QStringLiteral("AU"), QString())
                            .value_or(0);
    db::Table personal(AUDaten, QStringLiteral("Personal"));
    personal.SetIndexFieldNames(QStringLiteral("Name;Vorname"));
    bool kopf = false;
    for (personal.Open(); !personal.Eof(); personal.Next()) {
        const QString person = personal.FieldByName(QStringLiteral("Anrede")).AsString() + u' '
                               + personal.FieldByName(QStringLiteral("Vorname")).AsString() + u' '
                               + personal.FieldByName(QStringLiteral("Name")).AsString();
        // The index serves both Schulungsarten and Schulungstexte. A kind added to one needs its
        // entry at the same place in the other, or the text is wrong or read past the end of the
        // array.
        for (std::size_t i = 0; i < Schulungsarten.size(); ++i) {
            // A person without a date for this kind gets no line for it, neither overdue nor due
            // soon.
            const QDate naechste = personal.FieldByName(Schulungsarten[i].naechste).AsDate();
            if (!naechste.isValid())
                continue;
            QString zeile;
            // The due day itself is not yet overdue: with 31 March the first sentence appears from
            // 1 April. The confirmation flag is looked at only for dates still ahead, so an
            // overdue training is reported even when it is set.
            if (Heute > naechste)
                zeile = person + QStringLiteral(" darf keine AU (") + Schulungstexte[i]
                        + QStringLiteral(") mehr durchführen. Der Termin für die Wiederholungsschulung ist überschritten.");
            else if (MonateDifferenz(naechste.year(), naechste.month(), Heute) < vorlauf
                     && !personal.FieldByName(Schulungsarten[i].bestaetigt).AsBoolean())
                zeile = QStringLiteral("Für ") + person + QStringLiteral(" muß die nächste Wiederholungsschulung (")
                        + Schulungstexte[i] + QStringLiteral(") ") + bisEnde(naechste);
            if (zeile.isEmpty())
                continue;
            // The flag lives outside both loops, so one heading covers all persons and kinds.
            if (!kopf) {
                Liste.BlockTrennen();
                Liste.Hinzufuegen(QStringLiteral("Schulung"));
                kopf = true;
            }
            Liste.Hinzufuegen(zeile);
        }
    }
}

void PruefgeraeteErinnern(db::Database& AUDaten, const HaltbarTeiler& Teiler, const QDate& Heute, Wiedervorlageliste& Liste)
{
    for (const bool vorgeschrieben : {true, false}) {
        // IS and IS NOT split the table in two without a gap: a device whose flag is NULL
        // satisfies IS NOT 1 and lands in the second pass.
        db::Query geraete(AUDaten, QStringLiteral("SELECT * FROM \"Geraete\" WHERE wahr(\"au_geraet\") IS %1 1 ORDER BY \"ID\"")
                                       .arg(vorgeschrieben ? QString() : QStringLiteral("NOT")));
        // Created anew in each pass, so prescribed and other devices each get a heading of their
        // own.
        Geraeteblock block(Liste, vorgeschrieben ? QStringLiteral("Prüfgeräte (für AU-Durchführung vorgeschrieben)")
                                                 : QStringLiteral("weitere Geräte"));
        for (geraete.Open(); !geraete.Eof(); geraete.Next()) {
            const QString bezeichnung = geraete.FieldByName(QStringLiteral("Bezeichnung")).AsString();
            for (const Geraetezyklus* zyklus : Geraetezyklen) {
                const Faelligkeit f =
                    FaelligkeitErmitteln(geraete, zyklus->bestaetigt, zyklus->naechste, zyklus->art,
                                         geraete.FieldByName(zyklus->geplant).AsDate(), Teiler, Heute);
                // Compares addresses, not contents: Geraetezyklen has to point to the
                // Wartungszyklus object itself, as a copy would never count as maintenance.
                const bool wartung = zyklus == &Wartungszyklus;
                if (f.Ueberschritten) {
                    if (vorgeschrieben)
                        block.zeile(QStringLiteral("Mit dem Prüfgerät ") + bezeichnung
                                        + QStringLiteral(" darf keine AU mehr durchgeführt werden, Termin für ") + zyklus->art
                                        + QStringLiteral(" überschritten."),
                                    wartung);
                    else
                        block.zeile(QStringLiteral("Für das Gerät ") + bezeichnung + QStringLiteral(" ist der Termin für die ")
                                        + zyklus->art + (wartung ? QStringLiteral(" überschritten") : QStringLiteral(" überschritten.")),
                                    wartung);
                } else if (f.BaldFaellig) {
                    // The result carries only year and month, so day 1 completes the date for
                    // bisEnde. The false means that a maintenance merely due soon, when it comes
                    // first, opens the block with "Prüfgeräte".
                    block.zeile((vorgeschrieben ? QStringLiteral("Für das Prüfgerät ") : QStringLiteral("Für das Gerät "))
                                    + bezeichnung + QStringLiteral(" muß die nächste ") + zyklus->art + u' '
                                    + bisEnde(QDate(f.Jahr, f.Monat, 1)),
                                false);
                }
            }
        }
    }
}
