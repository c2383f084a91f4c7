// The statistics: the screen, the year question and the progress of the export, the print dialog, the
// sending dialog in its three ways and while it sends, and the support e-mail.
#include "screens/Gallery.h"

#include "statistics/Dlg_JahresstatistikSenden.h"
#include "statistics/Frm_Drucken_Maengelstatistik.h"
#include "statistics/Frm_EMailExport.h"
#include "statistics/Frm_Maengelstatistik.h"
#include "statistics/Frm_Report_MaengelstatistikBegleitausdruck.h"
#include "statistics/Masken.h"
#include "statistics/TDialog_StatistikExport.h"
#include "statistics/core/Jahresstatistikversand.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Presenter.h"
#include "platform/db/Query.h"
#include "platform/ui/MultiRowTabBar.h"
#include "platform/ui/ProgressWindow.h"
#include "support/Berichtsvorlagen.h"
#include "support/net/HttpServer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// The data module on a program folder of its own: a company and a year of inspections; with `codes`, SQL
// that the installation runs after its own when it makes the data folder.
std::unique_ptr<TDM> datenmodul(gallery::Studio& studio, const QByteArray& codes = {})
{
    const QString programm = studio.newProgramFolder();
    if (!codes.isEmpty()) {
        // Removes the existing data folder so that it is made anew and the extra script takes
        // part. The path returned by the studio has to end with a separator, since the names are
        // simply appended.
        QDir(programm + QStringLiteral("Daten")).removeRecursively();
        QFile sql(programm + QStringLiteral("install/zz_gallery.sql"));
        // A script written in part would leave the wrong settings in the picture, so a short write
        // stops the shot too. The file is closed at the end of this block, before the data module
        // can read it.
        if (!sql.open(QIODevice::WriteOnly) || sql.write(codes) != codes.size())
            throw std::runtime_error("cannot write the gallery's Codes");
    }
    auto dm = std::make_unique<TDM>(programm);
    // Has to come before the queries below, which work on the AUDaten of the module.
    dm->DataModuleCreate();
    // Has no WHERE and so sets each row of the table. The five AUNummer parts are the control
    // number that the printout shot asks for later.
    db::Query(dm->AUDaten, QStringLiteral("UPDATE Firma SET Name = 'Kfz-Meisterbetrieb Müller', "
                                          "Strasse = 'Industriestraße 12', PLZ = '70565', Ort = 'Stuttgart', "
                                          "Email = 'info@kfz-mueller.de', AUNummerBundesland = '08', "
                                          "AUNummerHandwerkskammer = '1', AUNummerKfzInnung = '23', "
                                          "AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"))
        .ExecSQL();
    // Counts i from 0 to 599 and makes 600 inspections, spread over the current year by
    // whole-number division: i = 0 falls on 1 January, i = 599 on day offset 364. The four vehicle
    // types take turns with 150 each, every ninth inspection is failed and without a seal, and
    // every fifth has the idle speed defect instead of KeinMangel. The year comes from SQLite's
    // own clock, so the dates move on with the calendar.
    db::Query(dm->AUDaten,
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
                             "INSERT INTO AUPruefung (PruefungDatum, PruefungJahr, PruefungMonat, FahrzeugArt, "
                             "PruefungBestanden, PlaketteZugeteilt, MangelSicht, KeinMangel, "
                             "MangelFunktionLeerlaufdrehzahl) "
                             "SELECT date(date('now', 'start of year'), '+' || (i * 365 / 600) || ' days'), "
                             "CAST(strftime('%Y', 'now') AS INTEGER), "
                             "CAST(strftime('%m', date(date('now', 'start of year'), '+' || (i * 365 / 600) || ' days')) "
                             "AS INTEGER), "
                             "CASE i % 4 WHEN 0 THEN 'Otto mit G-Kat' WHEN 1 THEN 'Otto mit G-Kat und OBD' "
                             "WHEN 2 THEN 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD' ELSE 'Kraftrad mit G-Kat' END, "
                             "i % 9 <> 0, i % 9 <> 0, 1, i % 5 <> 0, i % 5 = 0 FROM n"))
        .ExecSQL();
    return dm;
}

// The screen shows each category in the viewer of its docked report form TFo_BerichtMaengelstatistik.
const gallery::Shot maske("Tarvex2", "TFo_Maengelstatistik", [](gallery::Studio& studio) {
    // Declared before the window, which works on it and therefore has to be destroyed first.
    const auto dm = datenmodul(studio);
    TFo_Tarvex fenster(*dm);
    // Both sets of screens are registered before the button is triggered, as the trigger is what
    // brings up the statistics screen.
    frame::MaskenRegistrieren(fenster, *dm);
    statistics::MaskenRegistrieren(fenster, *dm);
    fenster.Schaltflaeche(QStringLiteral("Statistik"))->trigger();
    auto* statistik = qobject_cast<TFo_Maengelstatistik*>(fenster.AktuelleMaske.data());
    // Calls the timer's handler directly, so the picture does not depend on the timer having
    // fired.
    statistik->Timer1Timer();
    studio.save(fenster);
    // The index counts from 0, so this is the third page.
    statistik->PageControl1->setCurrentIndex(2);
    studio.save(fenster, QStringLiteral("OBD"));
});

// The dialog lives inside JahrErfragen, so the studio is handed the call that shows it and not a
// window to save.
const gallery::Shot jahr("Tarvex2", "TDialog_StatistikExport", [](gallery::Studio& studio) {
    studio.saveModal([] { TDialog_StatistikExport::JahrErfragen(nullptr); });
});

const gallery::Shot fortschritt("Tarvex2", "ProgressWindow", [](gallery::Studio& studio) {
    ui::ProgressWindow fenster;
    // A fixed value part of the way, so the bar shows a filled and an empty stretch.
    fenster.setPercent(60);
    studio.save(fenster);
});

const gallery::Shot drucken("Tarvex2", "TFo_Drucken_Maengelstatistik", [](gallery::Studio& studio) {
    // This dialog needs just the path of a program folder, so no data module is set up.
    const QString ordner = studio.programFolder();
    studio.saveModal([&ordner] {
        TFo_Drucken_Maengelstatistik dialog(ordner);
        ui::Presenter::current().exec(dialog);
    });
});

// One dialog goes through its three ways in turn. The first picture shows it as it opens, and what
// is entered for one way is still there in the next.
const gallery::Shot senden("Tarvex2", "TDialogJahresstatistikSenden", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TDialogJahresstatistikSenden dialog(*dm);
    studio.save(dialog, QStringLiteral("Online"));
    dialog.RB_EMailProgramm->setChecked(true);
    // A fixed text, so the picture does not show a folder of the machine it is taken on.
    dialog.E_Ordner->setText(QStringLiteral("/home/werkstatt/Dokumente/Statistik"));
    studio.save(dialog, QStringLiteral("EMailProgramm"));
    dialog.RB_Post->setChecked(true);
    studio.save(dialog, QStringLiteral("Post"));
});

// While the upload runs: the service on this machine answers a few bytes at a time; the picture is taken
// during the transfer, then the dialog is closed, which stops it.
const gallery::Shot sendet("Tarvex2", "TDialogJahresstatistikSenden", [](gallery::Studio& studio) {
    // The 2000 blanks behind the ready text stretch the reply: sent 40 bytes at a time with 300 ms
    // between, it takes about 15 seconds, which leaves the timer below ample time to catch the
    // transfer.
    nettest::HttpServer langsam([](const nettest::HttpRequest&) {
        return nettest::HttpReply{nettest::HttpReply::ok("OK : bereit" + QByteArray(2000, ' ')).data,
                                  std::chrono::milliseconds(0), 40, std::chrono::milliseconds(300)};
    });
    // The server has to exist first, because its address goes into the script. Both upload
    // addresses point to it, so the shot does not reach the real service.
    const auto dm = datenmodul(studio, "UPDATE Codes SET WertTextLang = '" + langsam.url(QStringLiteral("/upload.php")).toUtf8()
                                           + "' WHERE Typ = 'SENDMESSAGE' AND TextKurz IN ('URL1', 'URL2');\n");
    TDialogJahresstatistikSenden dialog(*dm);
    QTimer warten;
    // Looks again every 100 ms until the transfer runs. The dialog is the context object, so the
    // connection ends with it.
    QObject::connect(&warten, &QTimer::timeout, &dialog, [&] {
        if (!dialog.Versand().Uebertraegt())
            return;
        // Stopped before the picture is taken, so that no further tick can start a second one.
        warten.stop();
        studio.save(dialog, QStringLiteral("Sendet"));
        dialog.reject();
    });
    // Started before the click, so that the timer is already running when the sending begins.
    warten.start(100);
    dialog.But_SendenClick();
});

const gallery::Shot support("Tarvex2", "TFo_EMailExport", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    TFo_EMailExport dialog(*dm, true);
    dialog.Memo_Mitteilung->setPlainText(QStringLiteral("Seit dem Update fehlen Prüfungen im März.\nBitte prüfen Sie "
                                                        "unseren Datenbestand."));
    studio.save(dialog);
});

// The accompanying printout of a statistics sent by post, in the preview that designer mode shows.
const gallery::Shot begleitausdruck("Tarvex2", "TFo_Report_MaengelstatistikBegleitausdruck", [](gallery::Studio& studio) {
    const auto dm = datenmodul(studio);
    const QString ordner = dm->Programm.Programmverzeichnis;
    // The template has to be in the program folder before Drucken is called with that folder.
    BerichtsvorlagenKopieren(ordner, {"MaengelstatistikBegleitausdruck.rtm"});
    TFo_Report_MaengelstatistikBegleitausdruck ausdruck;
    ausdruck.Daten.Jahr = 2024;
    ausdruck.Daten.AUNummer = dm->AUNummerErmitteln(true);
    QList<QList<int>> summen;
    // Ten categories of 40 sums, filled with 3 for the first up to 12 for the last, so a number in
    // the picture tells which category it belongs to.
    for (int kategorie = 0; kategorie < 10; ++kategorie)
        summen.append(QList<int>(40, 3 + kategorie));
    ausdruck.Daten.SummenUebernehmen(summen);
    studio.saveModal([&] { ausdruck.Drucken(ordner, true, nullptr); });
});

} // namespace
