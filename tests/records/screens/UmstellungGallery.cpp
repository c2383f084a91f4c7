// The stock rebooking wizard page by page, and the print dialog of the stock proofs and lists.
#include "screens/Gallery.h"

#include "../core/Journaldaten.h"
#include "records/Frm_Drucken_Jahr_Plakettennachweis.h"
#include "records/Frm_Umstellungsassistent.h"

#include "frame/Data.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace journaldaten;

namespace {

const gallery::Shot umstellung("Tarvex2", "TFo_Umstellungsassistent", [](gallery::Studio& studio) {
    // The clock is set through static calls, so the fixed day stays in force beyond this block
    // until zuruecksetzen at its end. With it, dates taken from the clock do not change from one
    // run to the next.
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    TDM dm(studio.newProgramFolder());
    dm.DataModuleCreate();
    const struct
    {
        QDate datum;
        const char* kennzeichen;
        const char* identNr;
        const char* art;
    } faelle[] = {
        {QDate(2012, 6, 3), "S-CD 345", "WVWZZZ1KZCW012345", "Otto mit G-Kat und OBD"},
        {QDate(2011, 5, 2), "LB-XY 77", "WDB2030461A123456", "Diesel bis 3,5 t. zul.ges.Gew."},
        {QDate(2010, 4, 1), "S-A 1", "VF7XXXXXXXX000001", "Otto mit G-Kat"},
    };
    for (const auto& f : faelle) {
        // The inspection has to be created first, because its id goes into the booking that
        // follows and ties the two together.
        const int id = PruefungAnlegen(dm.AUDaten, {f.datum, QString::fromUtf8(f.art), f.datum.year(), 6, std::nullopt,
                                                    QString::fromUtf8(f.kennzeichen), QString::fromUtf8(f.identNr)});
        Buchen(dm.AUDaten, {"PL", "AU", -1, f.datum.year(), f.datum, id});
    }

    TFo_Umstellungsassistent assistent(dm);
    assistent.resize(1000, 480);
    assistent.setPause(0);
    studio.save(assistent);
    assistent.But_Weiter->click();
    QAbstractItemModel* auswahl = assistent.Grid_Auswahl->model();
    // Rows count from 0, so this unticks the second entry. The page is saved with a mixed
    // selection, and the later pages carry on from it.
    auswahl->setData(auswahl->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    studio.save(assistent, QStringLiteral("Auswahl"));
    assistent.But_Weiter->click();
    studio.save(assistent, QStringLiteral("Erklaerung"));

    // No separator is put in between, so the folder lies inside the program folder only if
    // Programmverzeichnis ends with one.
    const QString ordner = dm.Programm.Programmverzeichnis + QStringLiteral("Sicherung");
    QDir().mkpath(ordner);
    // Both expectations are set before the click on But_Weiter below, since the folder choice and
    // the message come up while that click is being handled.
    studio.expect({{}, QStringLiteral("Sicherungsordner"), {}, [ordner](QDialog& d) {
                       dynamic_cast<QFileDialog&>(d).setDirectory(ordner);
                       return int(QDialog::Accepted);
                   }});
    studio.expect({{}, QStringLiteral("Gesichert"), ui::Button::Ok, {}});
    assistent.But_Weiter->click();
    studio.save(assistent, QStringLiteral("Umbuchung"));
    assistent.But_Weiter->click();
    studio.save(assistent, QStringLiteral("Umgebucht"));
    assistent.hide();
    Clock::zuruecksetzen();
});

const gallery::Shot druckdialog("Tarvex2", "TFo_Drucken_Jahr_Plakettennachweis", [](gallery::Studio& studio) {
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    GemeinsameEinstellungen alle;
    // The first picture is taken with these five settings switched on, the second with the
    // defaults, to show the dialog in both states.
    alle.PruefplakettenVerwalten = true;
    alle.FahrzeugtypOtto = true;
    alle.KfzSiegelVerwalten = true;
    alle.KfzSiegelNummernVerwalten = true;
    alle.FeinstaubplakettenVerwalten = true;
    TFo_Drucken_Jahr_Plakettennachweis dialog(alle);
    // A modal exec normally returns only after the dialog is closed. It is therefore handed over
    // as a callable, so that saveModal can take the picture while it runs.
    studio.saveModal([&dialog] { ui::Presenter::current().exec(dialog); });

    // The braces matter: with round brackets this line would declare a function named siegel
    // instead of creating a dialog.
    TFo_Drucken_Jahr_Plakettennachweis siegel{GemeinsameEinstellungen()};
    siegel.Wahl(Bestandsdruck::Fahrzeuguebersicht)->click();
    studio.saveModal([&siegel] { ui::Presenter::current().exec(siegel); }, QStringLiteral("NurSiegel"));
    Clock::zuruecksetzen();
});

} // namespace
