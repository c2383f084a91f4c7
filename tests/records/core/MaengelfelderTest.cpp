/*
 * Checks which defect boxes and groups the display plan shows for a type code, and when a record
 * counts as defective. Maengelfelder() links the parts: it supplies the field names written into a
 * record, and its order gives the plan's box positions their meaning. The box and defect checks
 * mainly start from a record without defects and change one field. The group cases start from an
 * empty record instead and add only the values they need.
 */
#include "records/core/Fahrzeugarten.h"
#include "records/core/MaengelAnzeige.h"
#include "records/core/Maengelfelder.h"
#include "WerteDatensatz.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// A record without any defect: every box cleared, the visual inspection in order.
WerteDatensatz ohneMangel()
{
    WerteDatensatz ds;
    // MangelSicht runs the other way round: 1 means in order and 0 is a defect. Clearing it like
    // the other boxes would make this record a defective one.
    for (const Mangelfeld& m : Maengelfelder())
        ds.setzen(m.feld, m.feld == Feld::MangelSicht ? 1 : 0);
    return ds;
}

// Translates the flags back into field names by position, so plan.box has to be laid out like
// Maengelfelder(). The names come out in table order.
QStringList sichtbareFelder(const MaengelAnzeigePlan& plan)
{
    QStringList felder;
    for (std::size_t i = 0; i < plan.box.size(); ++i)
        if (plan.box[i])
            felder << Maengelfelder()[i].feld;
    return felder;
}
}

TEST(Maengelfelder, BoxenJeTypcode)
{
    // The key is a type code with a single bit set, or 0 for no type, which shows no box. The
    // lists are compared in order, so rearranging Maengelfelder() can break them even if the same
    // boxes stay visible. Names must match to the letter, including the blank in "MangelFunktion
    // Beschleunigungs".
    const std::map<int, QStringList> erwartet{
        {1, {"MangelFunktionZuendzeitpunkt", "MangelFunktionSchliesswinkel", "MangelFunktionLeerlaufdrehzahl",
             "MangelFunktionCOLeerlauf", "MangelSicht"}},
        {2, {"MangelFunktionZuendzeitpunkt", "MangelFunktionLeerlaufdrehzahl", "MangelFunktionCOLeerlauf",
             "MangelFunktionCOErhLeerlauf", "MangelFunktionLambda", "MangelFunktionRegelkreis", "MangelSicht"}},
        {4, {"Mangel05", "Mangel02", "Mangel06", "Mangel03", "MangelFunktionLeerlaufdrehzahl",
             "MangelFunktionCOErhLeerlauf", "MangelFunktionLambda", "MangelSichtKontrolleuchte", "Mangel04",
             "MangelSichtKommunikation"}},
        {8, {"MangelFunktionLeerlaufdrehzahl", "MangelFunktionAbregeldrehzahl", "MangelFunktionTruebungswert",
             "MangelFunktion Beschleunigungs", "MangelSicht"}},
        {16, {"Mangel05", "Mangel02", "Mangel03", "MangelFunktionLeerlaufdrehzahl", "MangelFunktionAbregeldrehzahl",
              "MangelFunktionTruebungswert", "MangelFunktion Beschleunigungs", "MangelSichtKontrolleuchte",
              "Mangel04", "MangelSichtKommunikation"}},
        {32, {"MangelFunktionLeerlaufdrehzahl", "MangelFunktionCOLeerlauf"}},
        {64, {"MangelFunktionErLeerlauf", "MangelFunktionCOErhLeerlauf"}},
        {0, {}},
    };
    const WerteDatensatz ds = ohneMangel();
    // Record and date are the same for every code, so a difference between the lists can only come
    // from the code.
    for (const auto& [code, felder] : erwartet)
        EXPECT_EQ(sichtbareFelder(MaengelAnzeigen(code, QDate(2009, 6, 1), ds)), felder) << code;
}

TEST(Maengelfelder, BoxWertUndMangelSichtUmgekehrt)
{
    EXPECT_EQ(MangelBoxWert(QStringLiteral("Mangel03"), true), 1);
    EXPECT_EQ(MangelBoxWert(QStringLiteral("Mangel03"), false), 0);
    // For MangelSicht the value is inverted: a reported defect is stored as 0, which is what
    // MangelVorhanden counts as a defect in this field.
    EXPECT_EQ(MangelBoxWert(Feld::MangelSicht, true), 0);
    EXPECT_EQ(MangelBoxWert(Feld::MangelSicht, false), 1);
}

TEST(MangelVorhanden, JederFeldwertZaehltUnabhaengigVomTyp)
{
    EXPECT_FALSE(MangelVorhanden(ohneMangel()));
    for (const Fahrzeugart& art : Fahrzeugarten()) {
        for (const Mangelfeld& m : Maengelfelder()) {
            // A fresh record in each pass keeps the field under test the only defect. A value left
            // over from the previous pass would hide a field that is not counted.
            WerteDatensatz ds = ohneMangel();
            ds.setzen(QStringLiteral("FahrzeugArt"), art.text);
            ds.setzen(m.feld, m.feld == Feld::MangelSicht ? 0 : 1);
            // Readiness is never a defect; every other box counts, also one hidden for the type.
            EXPECT_EQ(MangelVorhanden(ds), m.feld != Feld::Mangel02) << art.text.toStdString() << " "
                                                                    << m.feld.toStdString();
        }
    }
}

TEST(MangelVorhanden, LeereFelder)
{
    WerteDatensatz ds = ohneMangel();
    // For MangelSicht both 0 and an empty value count as a defect. Another box needs exactly 1:
    // neither empty nor 2 is enough.
    ds.leeren(Feld::MangelSicht);
    EXPECT_TRUE(MangelVorhanden(ds)) << "an unanswered visual inspection counts";

    WerteDatensatz leer;
    leer.setzen(Feld::MangelSicht, 1);
    EXPECT_FALSE(MangelVorhanden(leer)) << "empty boxes are no defect";

    WerteDatensatz zwei = ohneMangel();
    zwei.setzen(QStringLiteral("Mangel04"), 2);
    EXPECT_FALSE(MangelVorhanden(zwei)) << "only 1 is a defect";
}

TEST(MaengelAnzeigen, GruppenUndZusatzfelder)
{
    struct Fall
    {
        const char* name;
        int code;
        QDate referenz;
        std::vector<std::pair<QString, QVariant>> werte;
        // Expected flags of the plan. The rows fill them by position, so a new flag must go into
        // the same place in every row.
        bool obd, abgas, sicht, ohneObd, npBox, schluessel, bauteile;
    };
    // The last day before 2010 and the first day of 2010 pin the limit to the day. In the rows
    // below bauteileNullen is true whenever the date is in 2010, and the visual group appears only
    // for code 1 before 2010.
    const QDate vor2010(2009, 12, 31);
    const QDate ab2010(2010, 1, 1);
    // For the OBD codes 4 and 16 the exhaust group disappears when Mangel10 is 1 and no exhaust
    // value is set; Mangel02 = 1 or MangelFunktionTruebungswert = 1 brings it back.
    // NichtPruefbarOBD = 1 opens gruppeOhneOBD for codes 2 and 8 but changes nothing for code 16.
    const std::vector<Fall> faelle{
        {"Otto ohne Kat vor 2010", 1, vor2010, {}, false, true, true, false, false, true, false},
        {"Otto ohne Kat ab 2010", 1, ab2010, {}, false, true, false, false, false, true, true},
        {"G-Kat prüfbar", 2, ab2010, {{"NichtPruefbarOBD", 0}}, false, true, false, false, true, true, true},
        {"G-Kat nicht prüfbar", 2, ab2010, {{"NichtPruefbarOBD", 1}}, false, true, false, true, true, true, true},
        {"Diesel nicht prüfbar", 8, ab2010, {{"NichtPruefbarOBD", 1}}, false, true, false, true, true, true, true},
        {"OBD EZ leer", 4, ab2010, {}, true, true, false, false, false, true, true},
        {"OBD vor 2006", 4, ab2010, {{"Mangel10", 0}}, true, true, false, false, false, true, true},
        {"OBD ab 2006 ohne Abgaswert", 4, ab2010, {{"Mangel10", 1}}, true, false, false, false, false, true, true},
        {"OBD ab 2006 Prüfbereitschaft", 4, ab2010, {{"Mangel10", 1}, {"Mangel02", 1}}, true, true, false, false,
         false, true, true},
        {"OBD ab 2006 Abgaswert", 16, ab2010, {{"Mangel10", 1}, {"MangelFunktionTruebungswert", 1}}, true, true,
         false, false, false, true, true},
        {"OBD-Feld auf Nicht-OBD-Typ", 16, ab2010, {{"Mangel10", 1}, {"NichtPruefbarOBD", 1}}, true, false, false,
         false, false, true, true},
        {"Krad", 32, ab2010, {}, false, true, false, false, false, false, true},
        {"Krad G-Kat", 64, vor2010, {}, false, true, false, false, false, false, false},
        {"kein Typ", 0, ab2010, {}, false, false, false, false, false, true, true},
    };
    for (const Fall& f : faelle) {
        // Starts empty, so a field that a row does not list is really missing, as Mangel10 is in
        // the case without a value for it.
        WerteDatensatz ds;
        for (const auto& [feld, wert] : f.werte)
            ds.setzen(feld, wert);
        const MaengelAnzeigePlan plan = MaengelAnzeigen(f.code, f.referenz, ds);
        EXPECT_EQ(plan.gruppeOBD, f.obd) << f.name;
        EXPECT_EQ(plan.gruppeAbgas, f.abgas) << f.name;
        EXPECT_EQ(plan.gruppeSicht, f.sicht) << f.name;
        EXPECT_EQ(plan.gruppeOhneOBD, f.ohneObd) << f.name;
        EXPECT_EQ(plan.nichtPruefbarOBD, f.npBox) << f.name;
        EXPECT_EQ(plan.schluesselNrZu1, f.schluessel) << f.name;
        EXPECT_EQ(plan.bauteileNullen, f.bauteile) << f.name;
    }
}
