/*
 * Registers the record forms with the main window and checks what this adds to it: the buttons of
 * three toolbars, the enabled navigation buttons and the menus behind the two stock buttons. The
 * order matters, as knopf() and toolbarInhalt() look for things that MaskenRegistrieren() has to
 * create or enable first.
 */
#include "records/Masken.h"

#include "frame/Dialog_Systeminfo.h"
#include "frame/HauptfensterTestUmgebung.h"

#include <QMenu>

namespace {

TEST_F(HauptfensterTest, RecordsRegisterTheirToolbarsStockMenusAndNavigation)
{
    records::MaskenRegistrieren(*fenster, *dm);
    TDlg_Systeminfo::UmstellungsassistentSetzen({}); // its test is UmstellungsassistentTest
    // Compared as whole texts, separators included: Bar_Feinstaub differs from the first bar only
    // by one more "|" after But_Neu.
    const std::pair<const char*, const char*> leisten[] = {
        {"Bar_Fo_Pruefnachweisblatt", "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu But_Speichern "
                                      "But_Loeschen|But_Tabelle * But_Hilfe"},
        {"Bar_Feinstaub", "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_Neu|But_Speichern But_Loeschen "
                          "But_Tabelle * But_Hilfe"},
        {"Bar_Fo_Pruefplaketten", "But_Schliessen|But_Drucken|But_AlleZugaenge But_AlleAbgaenge|But_Tabelle * But_Hilfe"},
    };
    for (const auto& [name, erwartet] : leisten)
        EXPECT_EQ(toolbarInhalt(QLatin1String(name)).toStdString(), erwartet);
    for (const char* navigation : {"AU_Daten", "But_Feinstaub", "Plaketten"})
        EXPECT_TRUE(knopf(navigation)->isEnabled()) << navigation;

    // Object names in menu order; "ButZugangFeinstaubplaketten" is spelled without the underscore
    // the others have.
    const std::pair<const char*, QStringList> menues[] = {
        {"But_AlleZugaenge", {"But_Zugang", "But_ZugangSiegel", "But_ZugangRegionalSiegel", "ButZugangFeinstaubplaketten"}},
        {"But_AlleAbgaenge", {"But_Abgang", "But_AbgangSiegel", "But_AbgangRegionalSiegel", "But_AbgangFeinstaubplaketten"}},
    };
    for (const auto& [knopfName, eintraege] : menues) {
        QMenu* menue = knopf(knopfName)->menu();
        // ASSERT rather than EXPECT, because the menu is dereferenced next.
        ASSERT_NE(menue, nullptr) << knopfName;
        QStringList namen;
        for (QAction* eintrag : menue->actions())
            namen << eintrag->objectName();
        EXPECT_EQ(namen, eintraege);
    }
}

} // namespace
