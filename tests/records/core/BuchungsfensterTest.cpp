/*
 * Pins down the fixed descriptions of the booking windows and the menu that leads to them. The
 * first test looks up five sample windows through BuchungsfensterArtVon and compares class name,
 * texts, switches and number mode, then walks the whole list for distinct class names. The second
 * test runs the menu against two settings objects, one left at its defaults and one with four
 * switches on, and checks which items are free and which window an item opens. No database is
 * involved.
 */
#include "records/core/Buchungsfenster.h"

#include "frame/core/Einstellungen.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(Buchungsfenster, ZehnMitgliederMitIhrenTexten)
{
    const struct {
        Buchungsfenster fenster;
        QString klasse, titel, datum, grund;
        bool jahr, farbe;
        Siegelnummern nummern;
    } faelle[] = {
        {Buchungsfenster::ZugangPruefplaketten, "TFo_Zugang_Pruefplaketten", "Zugang Prüfplaketten", "Kaufdatum:",
         "Zugangsgrund:", true, false, Siegelnummern::Keine},
        {Buchungsfenster::AbgangPruefprotokolle, "TFo_Abgang_Pruefprotokolle", "Sonderabgang Nachweis-Siegel",
         "Datum des Sonderabgangs:", "Abgangsgrund:", true, false, Siegelnummern::Keine},
        {Buchungsfenster::ZugangKfzSiegelB, "TFo_Zugang_Regionale_Dokumentenklebesiegel_B", "Zugang Kfz-Klebesiegel",
         "Kaufdatum:", "Zugangsgrund:", false, false, Siegelnummern::Eingabe},
        {Buchungsfenster::AbgangKfzSiegelA, "TFo_Abgang_Regionale_Dokumentenklebesiegel_A",
         "Sonderabgang Kfz-Klebesiegel", "Datum des Sonderabgangs:", "Abgangsgrund:", false, false,
         Siegelnummern::Keine},
        {Buchungsfenster::AbgangFeinstaubplaketten, "TFo_Abgang_Feinstaubplaketten", "Sonderabgang Feinstaubplaketten",
         "Datum des Sonderabgangs:", "Abgangsgrund:", false, true, Siegelnummern::Auswahl},
    };
    for (const auto& f : faelle) {
        const BuchungsfensterArt& art = BuchungsfensterArtVon(f.fenster);
        EXPECT_EQ(art.klasse, f.klasse);
        EXPECT_EQ(art.titel(), f.titel);
        EXPECT_EQ(art.datumText(), f.datum);
        EXPECT_EQ(art.grundText(), f.grund);
        EXPECT_EQ(art.hatJahr(), f.jahr) << f.klasse.toStdString();
        EXPECT_EQ(art.hatFarbe(), f.farbe) << f.klasse.toStdString();
        EXPECT_EQ(art.nummern, f.nummern) << f.klasse.toStdString();
    }
    // A set drops duplicates, so a size of 10 means ten different class names. If two of ten
    // windows shared a name, the size would be 9.
    QSet<QString> klassen;
    for (Buchungsfenster f : AlleBuchungsfenster())
        klassen.insert(BuchungsfensterArtVon(f).klasse);
    EXPECT_EQ(klassen.size(), 10);
    EXPECT_TRUE(BuchungsfensterArtVon(Buchungsfenster::AbgangPruefprotokolle).datumBeimVerlassenFragen);
}

TEST(Buchungsfenster, MenueFolgtDenEinstellungen)
{
    GemeinsameEinstellungen aus;
    GemeinsameEinstellungen an;
    an.PruefplakettenVerwalten = an.KfzSiegelVerwalten = an.FeinstaubplakettenVerwalten = true;
    an.KfzSiegelNummernVerwalten = true;

    // With the defaults the menu splits into two free and six locked items, eight in total, which
    // makes index 7 below the last one.
    QStringList frei, gesperrt;
    for (const Buchungsmenuepunkt& punkt : Buchungsmenue()) {
        EXPECT_TRUE(BuchungsmenuepunktFrei(punkt, an)) << punkt.schaltflaeche.toStdString();
        (BuchungsmenuepunktFrei(punkt, aus) ? frei : gesperrt).append(punkt.schaltflaeche);
    }
    EXPECT_EQ(frei, (QStringList{"But_ZugangSiegel", "But_AbgangSiegel"}));
    EXPECT_EQ(gesperrt.size(), 6);

    // Items are reached by position here, so the button name is asserted first. If the menu were
    // reordered, the test would stop there instead of judging a different item.
    const Buchungsmenuepunkt& kfzZugang = Buchungsmenue()[2];
    ASSERT_EQ(kfzZugang.schaltflaeche, "But_ZugangRegionalSiegel");
    // One menu item serves two windows: KfzSiegelNummernVerwalten selects variant B, and without
    // it variant A opens.
    EXPECT_EQ(BuchungsfensterWaehlen(kfzZugang, an), Buchungsfenster::ZugangKfzSiegelB);
    EXPECT_EQ(BuchungsfensterWaehlen(kfzZugang, aus), Buchungsfenster::ZugangKfzSiegelA);
    EXPECT_EQ(BuchungsfensterWaehlen(Buchungsmenue()[7], an), Buchungsfenster::AbgangFeinstaubplaketten);
}
