// The print dialog of the inspection record sheet, with each of its two printouts chosen, and the preview of
// each printout on a month of inspections.
#include "screens/Gallery.h"

#include "records/Frm_Drucken_Periode_Pruefnachweisblaetter.h"
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"

#include "frame/Data.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"
#include "platform/db/Query.h"
#include "platform/report/Printing.h"

#include <QComboBox>
#include <QRadioButton>

#include <memory>

namespace {

// Two pictures from one dialog object: first as it opens, then with the other printout and a
// sorting chosen.
const gallery::Shot druckenPeriode("Tarvex2", "TFo_Drucken_Periode_Pruefnachweisblaetter", [](gallery::Studio& studio) {
    // Comes before the dialog is built, so that a period it proposes from Clock would not change
    // from run to run.
    Clock::setzeFest(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    TFo_Drucken_Periode_Pruefnachweisblaetter dialog;
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });
    dialog.RB_Pruefungsuebersicht->setChecked(true);
    dialog.CB_Sortierung->setCurrentText(QStringLiteral("Verantwortliche Person"));
    // The second run starts from the state that the two lines above have set, as the object is
    // kept between the runs.
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); }, QStringLiteral("Uebersicht"));
    // Gives the clock back, as the fixed time would otherwise carry over into later shots.
    Clock::zuruecksetzen();
});

// A workshop with the inspections of May 2024: petrol cars of each kind, diesel vehicles and motorcycles.
std::unique_ptr<TDM> werkstatt(gallery::Studio& studio)
{
    // Fixes the time at the month after the inspections and leaves it fixed on return, since the
    // printouts are made later. A shot that calls this function must therefore reset the clock
    // itself.
    Clock::setzeFest(QDateTime(QDate(2024, 6, 3), QTime(8, 15)));
    auto dm = std::make_unique<TDM>(studio.newProgramFolder());
    dm->DataModuleCreate();
    // Reads the text as UTF-8, which the umlauts in names and vehicle kinds need. It holds dm by
    // reference and is used only inside this function.
    const auto ausfuehren = [&dm](const char* sql) { db::Query(dm->AUDaten, QString::fromUtf8(sql)).ExecSQL(); };
    // Clears the table first, so that exactly one company is left whatever DataModuleCreate has
    // put there.
    ausfuehren("DELETE FROM Firma");
    ausfuehren("INSERT INTO Firma (Name, Strasse, PLZ, Ort, AUNummerBundesland, AUNummerHandwerkskammer, "
               "AUNummerKfzInnung, AUNummerBetrieb, AUNummerKennziffer) VALUES ('Autohaus Brenner GmbH', "
               "'Hauptstraße 7', '70565', 'Stuttgart', '08', '1', '23', '4567', '01')");
    // Eleven inspections: seven petrol cars, three diesel vehicles and one motorcycle. ES-R 310
    // and LB-AX 16 failed and so have no sticker year, while LB-M 7 passed in spite of a defect in
    // Mangel03. PruefungJahr and PruefungMonat repeat the date and must be changed along with it.
    // WN-E 412 of 21 May stands before S-D 900 of 14 May, so the rows are not in date order.
    ausfuehren("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, Person, FahrzeugArt, PruefungDatum, "
               "PruefungJahr, PruefungMonat, MangelSicht, KeinMangel, PruefungBestanden, PlaketteZugeteilt, PlaketteJahr, "
               "MangelFunktionLeerlaufdrehzahl, MangelFunktionCOErhLeerlauf, Mangel03) VALUES "
               "('S-AB 1204', 'WVWZZZ1JZ3W000001', 'Berger, Anna', 'Otto mit G-Kat', '2024-05-02', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('S-KL 88', 'WVWZZZ1KZ6W000002', 'Berger, Anna', 'Otto mit G-Kat und OBD', '2024-05-03', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('ES-R 310', 'WF0AXXGCDA6000003', 'Schäfer, Jürgen', 'Otto mit G-Kat', '2024-05-06', 2024, 5, 1, NULL, 0, 0, NULL, 1, 1, 0), "
               "('LB-M 7', 'WBAAL31000B000004', 'Schäfer, Jürgen', 'Otto mit G-Kat und OBD', '2024-05-07', 2024, 5, 1, NULL, 1, 1, 2024, 0, 0, 1), "
               "('BB-OK 55', 'WDB1240261A000005', 'Berger, Anna', 'Otto ohne Kat/mit U-Kat', '2024-05-08', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('S-TT 2024', 'VF1BB05CF2C000006', 'Berger, Anna', 'Otto mit G-Kat und OBD', '2024-05-13', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('WN-E 412', 'ZFA18800000000007', 'Schäfer, Jürgen', 'Otto mit G-Kat', '2024-05-21', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('S-D 900', 'WDB9066331S000008', 'Schäfer, Jürgen', 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD', '2024-05-14', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('LB-AX 16', 'WV1ZZZ2HZ9H000009', 'Berger, Anna', 'Diesel bis 3,5 t. zul.ges.Gew.', '2024-05-22', 2024, 5, 1, NULL, 0, 0, NULL, 1, 0, 0), "
               "('S-LK 4', 'WMA06XZZ3PM000010', 'Schäfer, Jürgen', 'Diesel über 3,5 t. zul.ges.Gew. mit OBD', '2024-05-23', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0), "
               "('S-Q 55', 'JH2RC4460XM000011', 'Berger, Anna', 'Kraftrad mit G-Kat', '2024-05-27', 2024, 5, 1, 1, 1, 1, 2024, 0, 0, 0)");
    // Ownership goes to the shot, which must keep the data module for as long as its report uses
    // the database.
    return dm;
}

const gallery::Shot blaetter("Tarvex2", "TBericht_Pruefnachweiblaetter", [](gallery::Studio& studio) {
    const auto dm = werkstatt(studio);
    TBericht_Pruefnachweiblaetter bericht(dm->AUDaten, dm->Programm.Programmverzeichnis);
    // Start and end are both May 2024, which takes in all the rows of werkstatt. The period has to
    // be set before Ausgeben, which receives only the kind of output.
    bericht.ZeitraumSetzen({2024, 5, 2024, 5});
    studio.saveModal([&bericht] { bericht.Ausgeben(report::PrintChoice::Preview); });
    // Ends the fixed time that werkstatt has set.
    Clock::zuruecksetzen();
});

const gallery::Shot uebersicht("Tarvex2", "TBericht_Pruefungsuebersicht", [](gallery::Studio& studio) {
    const auto dm = werkstatt(studio);
    TBericht_Pruefungsuebersicht bericht(dm->AUDaten, dm->Programm.Programmverzeichnis);
    // The second argument is the sorting. The rows were not inserted in the order of their plates,
    // so its effect can be seen in the picture.
    bericht.ZeitraumSetzen({2024, 5, 2024, 5}, QStringLiteral("Kennzeichen"));
    studio.saveModal([&bericht] { bericht.Ausgeben(report::PrintChoice::Preview); });
    // As above, werkstatt leaves this reset to its caller.
    Clock::zuruecksetzen();
});

} // namespace
