/*
 * Checks deadline arithmetic for trainings and for the maintenance and calibration cycles of
 * devices, mostly with tables of fixed dates instead of the real current day. The first two tests
 * call pure date functions. The fixture's tests put a row into Geraete, open it as a table and
 * hand it over with the field names of one cycle, so stored values and calculation are tested
 * together. Today, lead time and divisor are passed in as arguments, which keeps each result
 * independent of the day on which the tests run.
 */
#include "register/core/Faelligkeit.h"
#include "register/core/Fristen.h"

#include "RegisterFixture.h"

#include "platform/db/Table.h"

namespace {

// Turns a colour into text so that a failed comparison prints a readable word instead of a number.
// A value outside the four enumerators gives "?".
const char* name(Fristfarbe farbe)
{
    switch (farbe) {
    case Fristfarbe::Grau: return "grau";
    case Fristfarbe::Rot: return "rot";
    case Fristfarbe::Gelb: return "gelb";
    case Fristfarbe::Lime: return "lime";
    }
    return "?";
}

} // namespace

TEST(Fristen, FristendeIstDasMonatsendeNachDemIntervall)
{
    // The result is the last day of the month reached by adding the interval, whatever the
    // starting day: 15 March 2009 plus 12 months gives 31 March 2010. Interval 0 still moves to
    // the end of the month, so 1 February 2024 gives 29 February. An invalid start date gives an
    // invalid deadline.
    const struct
    {
        QDate letzte;
        int monate;
        QDate frist;
    } faelle[] = {
        {d(15, 3, 2009), 12, d(31, 3, 2010)},
        {d(31, 1, 2010), 1, d(28, 2, 2010)},
        {d(31, 1, 2010), 13, d(28, 2, 2011)},
        {d(15, 6, 2012), 0, d(30, 6, 2012)},
        {d(1, 2, 2024), 0, d(29, 2, 2024)},
        {d(29, 2, 2024), 12, d(28, 2, 2025)},
        {d(15, 1, 2023), 13, d(29, 2, 2024)},
        {d(15, 3, 2024), 24, d(31, 3, 2026)},
        {d(31, 1, 2024), 24, d(31, 1, 2026)},
        {d(10, 12, 2024), 1, d(31, 1, 2025)},
        {QDate(), 12, QDate()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Fristende(f.letzte, f.monate), f.frist) << f.letzte.toString(Qt::ISODate).toStdString() << " + " << f.monate;
}

TEST(Fristen, SchulungFarbeNachVorlaufUndBestaetigung)
{
    // With a lead of 3 months the limit is 31 December 2025. That day is still Lime, and from 1
    // January to 31 March 2026 an unconfirmed training is Gelb. Confirmation turns that span to
    // Grau but does not help after the deadline, when the colour is Rot. With lead 0 the limit is
    // the deadline itself, so no yellow span is left. Without a prescribed date the colour is
    // Grau.
    const QDate frist = d(31, 3, 2026);
    const struct
    {
        QDate vorgeschrieben;
        bool bestaetigt;
        int anmeldung;
        QDate heute;
        Fristfarbe farbe;
    } faelle[] = {
        {frist, false, 3, d(31, 12, 2025), Fristfarbe::Lime},
        {frist, false, 3, d(1, 1, 2026), Fristfarbe::Gelb},
        {frist, true, 3, d(1, 1, 2026), Fristfarbe::Grau},
        {frist, false, 3, d(31, 3, 2026), Fristfarbe::Gelb},
        {frist, false, 3, d(1, 4, 2026), Fristfarbe::Rot},
        {frist, true, 3, d(1, 4, 2026), Fristfarbe::Rot},
        {frist, false, 0, d(31, 3, 2026), Fristfarbe::Lime},
        {d(31, 5, 2026), false, 3, d(28, 2, 2026), Fristfarbe::Lime}, // limit at the end of February
        {d(31, 5, 2026), false, 3, d(1, 3, 2026), Fristfarbe::Gelb},
        {QDate(), false, 3, d(1, 1, 2026), Fristfarbe::Grau},
    };
    for (const auto& f : faelle)
        EXPECT_STREQ(name(SchulungFristfarbe(f.vorgeschrieben, f.bestaetigt, f.anmeldung, f.heute)), name(f.farbe))
            << f.vorgeschrieben.toString(Qt::ISODate).toStdString() << " on " << f.heute.toString(Qt::ISODate).toStdString()
            << (f.bestaetigt ? " confirmed" : "") << ", lead " << f.anmeldung;
}

// Holds the case layout and the runner for the due-date tests. A case names no cycle, so one line
// of the table covers maintenance and calibration alike.
class Faelligkeiten : public RegisterFixture
{
protected:
    struct Fall
    {
        const char* was;
        bool noetig;
        int intervall;
        QDate naechste;
        bool bestaetigt;
        QDate geplant;
        int teiler;
        QDate heute;
        bool bald;
        bool ueberschritten;
    };

    // Runs each case for maintenance and for calibration (each with its own fields and divisor).
    void pruefen(const Fall& f)
    {
        // Both cycles must give the same result from the same figures, which would fail if a field
        // name of one were used in the calculation of the other.
        for (const Geraetezyklus* zyklus : Geraetezyklen) {
            const Geraetezyklus* anderer = zyklus == &Wartungszyklus ? &Eichungszyklus : &Wartungszyklus;
            // The table must be empty first, because the row of the previous pass would otherwise
            // still be there and could be the one that the opened table stands on.
            datenbank.ExecuteDirect(QStringLiteral("DELETE FROM Geraete"));
            einfuegen(QStringLiteral("Geraete"),
                      {{zyklus->art, f.noetig},
                       {zyklus->intervall, f.intervall},
                       {zyklus->naechste, f.naechste},
                       {zyklus->bestaetigt, f.bestaetigt},
                       // The other cycle is due whatever happens: it must not leak into this one.
                       {anderer->art, true},
                       {anderer->intervall, 0},
                       {anderer->naechste, d(1, 1, 2000)}});
            db::Table geraete(datenbank, QStringLiteral("Geraete"));
            geraete.Open();
            HaltbarTeiler teiler;
            (zyklus == &Wartungszyklus ? teiler.WartungHaltbarTeiler : teiler.EichungHaltbarTeiler) = f.teiler;
            const Faelligkeit ergebnis =
                FaelligkeitErmitteln(geraete, zyklus->bestaetigt, zyklus->naechste, zyklus->art, f.geplant, teiler, f.heute);
            EXPECT_EQ(ergebnis.BaldFaellig, f.bald) << f.was << " (" << zyklus->art.toStdString() << ")";
            EXPECT_EQ(ergebnis.Ueberschritten, f.ueberschritten) << f.was << " (" << zyklus->art.toStdString() << ")";
            // Year and month are compared just where the next date decides. With a confirmed
            // appointment, an unneeded cycle or no next date, the test makes no demand on them.
            if (!f.bestaetigt && f.noetig && f.naechste.isValid()) {
                EXPECT_EQ(ergebnis.Jahr, f.naechste.year()) << f.was;
                EXPECT_EQ(ergebnis.Monat, f.naechste.month()) << f.was;
            }
        }
    }
};

TEST_F(Faelligkeiten, TabelleGegenFesteTage)
{
    const QDate juni = d(30, 6, 2024);
    // The lead is interval divided by divisor, in months, counted back to a month end: 24 / 8 = 3
    // leads from 30 June to 31 March, and the day after is the first one due. Counting back by day
    // would give 30 March and make 31 March due too early. Once confirmed, the planned date takes
    // over from the deadline, so 14 June is overdue on 15 June although the next date is in
    // December.
    const Fall faelle[] = {
        // Interval 24, divisor 8: three months' lead, due shortly from 1 April.
        {"before the lead", true, 24, juni, false, {}, 8, d(31, 3, 2024), false, false},
        {"first day of the lead", true, 24, juni, false, {}, 8, d(1, 4, 2024), true, false},
        {"on the deadline", true, 24, juni, false, {}, 8, juni, true, false},
        {"after the deadline", true, 24, juni, false, {}, 8, d(1, 7, 2024), false, true},
        // Interval 6, divisor 4: 1.5 rounds to two months.
        {"rounded lead", true, 6, d(31, 8, 2024), false, {}, 4, d(1, 7, 2024), true, false},
        {"rounded lead, end of June", true, 6, d(31, 8, 2024), false, {}, 4, d(30, 6, 2024), false, false},
        // One month before the end of March is the end of February of a leap year.
        {"leap February", true, 4, d(31, 3, 2024), false, {}, 4, d(29, 2, 2024), false, false},
        {"after leap February", true, 4, d(31, 3, 2024), false, {}, 4, d(1, 3, 2024), true, false},
        {"interval 0", true, 0, juni, false, {}, 4, d(15, 6, 2024), false, false},
        {"interval 0, overdue", true, 0, juni, false, {}, 4, d(1, 7, 2024), false, true},
        {"divisor 0: no lead", true, 24, juni, false, {}, 0, d(15, 6, 2024), false, false},
        {"divisor 0, overdue", true, 24, juni, false, {}, 0, d(1, 7, 2024), false, true},
        {"confirmed, planned date passed", true, 12, d(31, 12, 2024), true, d(14, 6, 2024), 4, d(15, 6, 2024), false, true},
        {"confirmed, planned today", true, 12, juni, true, d(15, 6, 2024), 4, d(15, 6, 2024), false, false},
        {"confirmed within the lead", true, 12, juni, true, d(20, 6, 2024), 4, d(15, 6, 2024), false, false},
        {"planned but unconfirmed", true, 12, juni, false, d(1, 6, 2024), 4, d(15, 6, 2024), true, false},
        {"cycle not needed", false, 12, d(31, 1, 2024), true, d(1, 1, 2024), 4, d(15, 6, 2024), false, false},
        {"no next date", true, 12, QDate(), false, {}, 4, d(15, 6, 2024), false, false},
    };
    for (const Fall& f : faelle)
        pruefen(f);
}

TEST_F(Faelligkeiten, FarbeDerFrist)
{
    const int id = einfuegen(QStringLiteral("Geraete"),
                             {{"Wartung", true}, {"WartungIntervall", 12}, {"WartungNaechsteDatum", d(31, 7, 2024)},
                              {"WartungGeplantBestaetigt", true}, {"Eichung", true}, {"EichungIntervall", 12}});
    Q_UNUSED(id);
    db::Table geraete(datenbank, QStringLiteral("Geraete"));
    geraete.Open();
    const HaltbarTeiler teiler{4, 4};
    // Interval 12 and divisor 4 give a lead of three months. For the deadline of 31 July it begins
    // after 30 April, so 15 June lies within it.
    const QDate heute = d(15, 6, 2024);
    EXPECT_EQ(GeraetFristfarbe(geraete, Wartungszyklus, d(1, 7, 2024), teiler, heute), Fristfarbe::Lime);
    EXPECT_EQ(GeraetFristfarbe(geraete, Wartungszyklus, d(1, 6, 2024), teiler, heute), Fristfarbe::Rot);
    // The confirmation flag alone keeps the field Lime, even with no planned date to compare.
    EXPECT_EQ(GeraetFristfarbe(geraete, Wartungszyklus, QDate(), teiler, heute), Fristfarbe::Lime);
    // Without a deadline the field is grey, whatever the confirmation says.
    EXPECT_EQ(GeraetFristfarbe(geraete, Eichungszyklus, d(1, 6, 2024), teiler, heute), Fristfarbe::Grau);

    datenbank.ExecuteDirect(QStringLiteral("UPDATE Geraete SET WartungGeplantBestaetigt = 0"));
    // The update went past the open table, so the row has to be read again before the changed flag
    // can count. Unconfirmed and within the lead, the colour becomes Gelb.
    geraete.Refresh();
    EXPECT_EQ(GeraetFristfarbe(geraete, Wartungszyklus, QDate(), teiler, heute), Fristfarbe::Gelb);
}

TEST_F(Faelligkeiten, TeilerAusDerInstallation)
{
    // Demands positive divisors and no particular values. A divisor of 0 would mean no lead, and
    // devices would then go from not due straight to overdue.
    const HaltbarTeiler teiler = HaltbarTeilerLesen(datenbank);
    EXPECT_GT(teiler.WartungHaltbarTeiler, 0);
    EXPECT_GT(teiler.EichungHaltbarTeiler, 0);
}
