// The stock proofs and lists in the preview, each over a small journal of its own kind.
#include "screens/Gallery.h"

#include "records/Bericht_Feinstaubplakettennachweis.h"
#include "records/Bericht_FreieNummernKFZSiegel.h"
#include "records/Bericht_Plakettennachweis.h"
#include "records/Bericht_RegSiegelnachweis.h"
#include "records/Bericht_Siegelnachweis.h"
#include "records/Frm_Bericht_Sonderabgaenge.h"
#include "records/Frm_Bericht_SonderabgaengeFeinstaubplaketten.h"
#include "records/Frm_Bericht_SonderabgaengeRegSiegel.h"
#include "records/Frm_Bericht_SonderabgaengeSiegel.h"
#include "records/Frm_Bericht_VerklebteFeinstaubplaketten.h"
#include "records/Frm_Bericht_VerklebteNachweissiegel.h"
#include "records/Report_Fahrzeuguebersicht.h"
#include "records/core/Journaldaten.h"
#include "records/core/PlakettenArten.h"
#include "support/Berichtsvorlagen.h"

#include "frame/Data.h"

#include <functional>
#include <memory>

namespace {

using namespace journaldaten;

// A company, records (two of them for one vehicle) and a particulate issue with their seals, intakes and
// special issues of every kind, and a free seal number.
std::unique_ptr<TDM> datenmodul(gallery::Studio& studio)
{
    // The same folder takes the templates and becomes the program folder of the data module, from
    // which the reports below get their path.
    const QString ordner = studio.newProgramFolder();
    BerichtsvorlagenKopieren(ordner, {"Sonderabgaenge.rtm", "SonderabgaengeFeinstaubplaketten.rtm",
                                      "SonderabgaengeKfzSiegel.rtm", "SonderabgaengeSiegel.rtm",
                                      "FeinstaubplakettenVerwendung.rtm", "KfzSiegelVerwendung.rtm"});
    auto dm = std::make_unique<TDM>(ordner);
    dm->DataModuleCreate();
    db::Database& d = dm->AUDaten;
    // An UPDATE changes only a row that is there already, so this relies on DataModuleCreate
    // having provided one in Firma.
    d.ExecuteDirect(QStringLiteral("UPDATE Firma SET Name = 'Autohaus Kühn GmbH', AUNummerBundesland = '08', "
                                   "AUNummerHandwerkskammer = '1', AUNummerKfzInnung = '23', "
                                   "AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"));
    // The values are type, kind of movement, count, sticker year and date. Intakes count up and
    // special issues down.
    Buchen(d, {PlakettenTyp::Pruefplakette, PlakettenArt::Zugang, 100, 2024, QDate(2024, 1, 8)});
    Buchen(d, {PlakettenTyp::Pruefplakette, PlakettenArt::Sonderabgang, -2, 2024, QDate(2024, 3, 14)});
    // Booked in September 2024 for the sticker year 2025, so that year of booking and year of
    // sticker differ in one line.
    Buchen(d, {PlakettenTyp::Pruefplakette, PlakettenArt::Zugang, 50, 2025, QDate(2024, 9, 2)});
    Buchen(d, {PlakettenTyp::NachweisSiegel, PlakettenArt::Zugang, 50, 2024, QDate(2024, 1, 8)});
    Buchen(d, {PlakettenTyp::NachweisSiegel, PlakettenArt::Sonderabgang, -4, 2024, QDate(2024, 6, 3)});
    // The particulate stickers and the KfzSiegel seals carry no year, hence nullopt in its place.
    Buchen(d, {PlakettenTyp::FeinstaubGruen, PlakettenArt::Zugang, 20, std::nullopt, QDate(2024, 1, 20)});
    Buchen(d, {PlakettenTyp::FeinstaubGruen, PlakettenArt::Sonderabgang, -1, std::nullopt, QDate(2024, 4, 2)});
    Buchen(d, {PlakettenTyp::KfzSiegel, PlakettenArt::Zugang, 30, std::nullopt, QDate(2024, 2, 10)});
    Buchen(d, {PlakettenTyp::KfzSiegel, PlakettenArt::Sonderabgang, -1, std::nullopt, QDate(2024, 5, 6)});

    // The ids returned here and in the next statement tie the bookings and seal numbers below to
    // their inspection or sticker issue, so both records must exist first.
    const int pruefung = PruefungAnlegen(d, {QDate(2024, 7, 1), "Otto mit G-Kat", 2024, std::nullopt, std::nullopt,
                                             "S-CD 45", "WVWZZZ1KZ6W000002"});
    const int ausgabe = FeinstaubAnlegen(d, "S-AB 123", "WVWZZZ1JZ3W386752", QDate(2024, 5, 10), 4);
    Buchen(d, {PlakettenTyp::KfzSiegel, PlakettenArt::Pruefung, -1, std::nullopt, QDate(2024, 7, 1), pruefung});
    // One sticker issue takes two bookings: this one for the seal, with the sticker's type as the
    // last value, and the one below for the sticker itself. The KfzSiegel stock thus ends at 30 -
    // 1 - 1 - 1 = 27 and the green stickers at 20 - 1 - 1 = 18.
    Buchen(d, {PlakettenTyp::KfzSiegel, PlakettenArt::Feinstaub, -1, std::nullopt, QDate(2024, 5, 10), ausgabe,
               PlakettenTyp::FeinstaubGruen});
    Buchen(d, {PlakettenTyp::FeinstaubGruen, PlakettenArt::Feinstaub, -1, std::nullopt, QDate(2024, 5, 10), ausgabe});
    // The two used numbers match the two seal bookings above: A 123 went with the sticker issue, A
    // 124 with the inspection.
    SiegelnummerAnlegen(d, "A", 123, ausgabe, "FS", std::nullopt, PlakettenTyp::FeinstaubGruen);
    SiegelnummerAnlegen(d, "A", 124, pruefung, "AU");
    // A second inspection of the same vehicle in the same seal year, so that the vehicle overview
    // has a case to show. Nothing is booked on it, so its id is dropped.
    PruefungAnlegen(d, {QDate(2024, 9, 16), "Otto mit G-Kat", 2024, std::nullopt, std::nullopt, "S-CD 45",
                        "WVWZZZ1KZ6W000002"});
    // A 125 and B 7 belong to no inspection or issue and so remain free. B 7 is coupled to the
    // green sticker, A 125 to no type.
    SiegelnummerAnlegen(d, "A", 125);
    SiegelnummerAnlegen(d, "B", 7, std::nullopt, "ZU", std::nullopt, PlakettenTyp::FeinstaubGruen);
    return dm;
}

// The preview of one list of 2024.
template <class Liste>
gallery::Shot vorschau(const char* klasse)
{
    // The lambda captures nothing, as the class comes from the template argument. A class fits
    // here if it is built from database and program folder and has SetJahr and Ausgeben.
    return gallery::Shot("Tarvex2", klasse, [](gallery::Studio& studio) {
        const auto dm = datenmodul(studio);
        Liste liste(dm->AUDaten, dm->Programm.Programmverzeichnis);
        // The year must be set before the output starts, since Ausgeben is given none.
        liste.SetJahr(2024);
        // Handed over as a call and not made here, so that the studio is in control when the
        // preview opens. The reference to the local list holds because saveModal is called while
        // the list still exists.
        studio.saveModal([&liste] { liste.Ausgeben(2); });
    });
}

// The preview of one stock proof of 2024.
template <class Nachweis>
gallery::Shot nachweis(const char* klasse)
{
    // Works like vorschau, but for classes that take their year through SetBerichtsjahr.
    return gallery::Shot("Tarvex2", klasse, [](gallery::Studio& studio) {
        const auto dm = datenmodul(studio);
        Nachweis bericht(dm->AUDaten, dm->Programm.Programmverzeichnis);
        bericht.SetBerichtsjahr(2024);
        studio.saveModal([&bericht] { bericht.Ausgeben(2); });
    });
}

// The class stands twice in each line, as type and as text. The compiler does not compare the two,
// so a wrong text would put the picture under another class's name. From C++17 on the elements are
// built in place, without copying a Shot.
const gallery::Shot nachweise[] = {
    nachweis<TReport_Plakettennachweis>("TReport_Plakettennachweis"),
    nachweis<TReport_Siegelnachweis>("TReport_Siegelnachweis"),
    nachweis<TReport_RegSiegelnachweis>("TReport_RegSiegelnachweis"),
    nachweis<TReport_Feinstaubplakettennachweis>("TReport_Feinstaubplakettennachweis"),
};

// The vehicles with more than one record of the seal year 2024.
const gallery::Shot fahrzeuguebersicht("Tarvex2", "TBericht_Fahrzeuguebersicht", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TBericht_Fahrzeuguebersicht bericht(dm->AUDaten, dm->Programm.Programmverzeichnis);
    // Both inspections of S-CD 45, of 1 July and 16 September, carry the seal year 2024; with
    // another year the overview would find no vehicle here.
    bericht.SetSiegeljahr(2024);
    studio.saveModal([&bericht] { bericht.Ausgeben(2); });
});

// The free seal numbers stand among the lists because their report has the same SetJahr and
// Ausgeben calls as the others.
const gallery::Shot listen[] = {
    vorschau<TFo_Bericht_Sonderabgaenge>("TFo_Bericht_Sonderabgaenge"),
    vorschau<TFo_Bericht_SonderabgaengeSiegel>("TFo_Bericht_SonderabgaengeSiegel"),
    vorschau<TFo_Bericht_SonderabgaengeRegSiegel>("TFo_Bericht_SonderabgaengeRegSiegel"),
    vorschau<TFo_Bericht_SonderabgaengeFeinstaubplaketten>("TFo_Bericht_SonderabgaengeFeinstaubplaketten"),
    vorschau<TFo_Bericht_VerklebteNachweissiegel>("TFo_Bericht_VerklebteNachweissiegel"),
    vorschau<TFo_Bericht_VerklebteFeinstaubplaketten>("TFo_Bericht_VerklebteFeinstaubplaketten"),
    vorschau<TReport_FreieNummernKFZSiegel>("TReport_FreieNummernKFZSiegel"),
};

} // namespace
