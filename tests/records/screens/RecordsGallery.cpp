// The inspection records: the record sheet while a petrol OBD and a diesel vehicle are entered, its list
// page with a filter, and the vehicle look-up.
#include "screens/Gallery.h"

#include "records/Dlg_ListeKennzeichen.h"
#include "records/Frm_Pruefnachweisblatt.h"
#include "records/Masken.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"

#include <memory>

namespace {

// Data module and main window of one shot. The window stands second so that it is destroyed first,
// while the data it was built on still exists.
struct Arbeitsplatz
{
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Tarvex> fenster;

    // The result of the cast is dereferenced without a test, so the record sheet must be the
    // current screen. arbeitsplatz sees to that before it returns.
    TFo_Pruefnachweisblatt& blatt() const { return *qobject_cast<TFo_Pruefnachweisblatt*>(fenster->AktuelleMaske.data()); }
};

void ausfuehren(db::Database& db, const QString& sql)
{
    db::Query(db, sql).ExecSQL();
}

// A data folder with a trained person and a few years of records, the main window with the record sheet open.
Arbeitsplatz arbeitsplatz(gallery::Studio& studio)
{
    // Stays fixed after the return, so the shot has to reset it. The training dates of 2027 lie
    // after this day, and neu enters the same day as the inspection date.
    Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    Arbeitsplatz a;
    a.dm = std::make_unique<TDM>(studio.newProgramFolder());
    a.dm->DataModuleCreate();
    // Set by hand because the persons are inserted only after DataModuleCreate has run.
    a.dm->Programm.GeschultesPersonalVorhanden = true;
    db::Database& db = a.dm->AUDaten;
    // The two persons differ: Schäfer has 0 for FunktionAUB and no training date for motorcycles.
    ausfuehren(db, QStringLiteral("INSERT INTO Personal (Name, Vorname, FunktionAUVP, FunktionAUB, SchulungNaechsteDatum, "
                                  "SchulungDieselBis75NaechsteD, SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD) "
                                  "VALUES ('Berger', 'Anna', 1, 1, '2027-01-01', '2027-01-01', '2027-01-01', '2027-01-01'), "
                                  "('Schäfer', 'Jürgen', 1, 0, '2027-01-01', '2027-01-01', '2027-01-01', NULL)"));
    // S-AB 1234 appears twice, so one vehicle has a history of two records. S-AB 77 did not pass
    // and has no sticker year. SAB 99 lacks the hyphen and is marked as deleted.
    ausfuehren(db, QStringLiteral(
                       "INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, PruefungDatum, "
                       "PruefungJahr, PruefungMonat, PlaketteZugeteilt, PlaketteJahr, PruefungBestanden, Person, "
                       "SchluesselNrZu1, SchluesselNrZu2, SchluesselNrZu3, EuroStufe, Mangel10, PruefungGeloescht) VALUES "
                       "('S-AB 1234', 'WVWZZZ1KZAW123456', 'Otto mit G-Kat und OBD', '2024-02-12', 2024, 2, 1, 2024, 1, "
                       "'Berger, Anna', '**14', '0603', 'ABC', 2, 0, NULL), "
                       "('S-AB 1234', 'WVWZZZ1KZAW123456', 'Otto mit G-Kat und OBD', '2026-02-10', 2026, 2, 1, 2026, 1, "
                       "'Berger, Anna', '**14', '0603', 'ABC', 2, 0, NULL), "
                       "('S-AB 77', 'WDB9066331S112233', 'Diesel über 3,5 t. zul.ges.Gew. mit OBD', '2025-11-03', 2025, 11, "
                       "NULL, NULL, 0, 'Schäfer, Jürgen', '0037', '1313', 'QWE', 5, 1, NULL), "
                       "('SAB 99', 'ZFA31200000123456', 'Otto mit G-Kat', '2025-06-30', 2025, 6, 1, 2025, 1, "
                       "'Berger, Anna', '**45', '4136', 'XYZ', 4, NULL, 1), "
                       "('ES-K 5', 'JYARJ1234567890', 'Kraftrad mit G-Kat', '2025-04-14', 2025, 4, 1, 2025, 1, "
                       "'Berger, Anna', NULL, '7105', 'AAB', NULL, NULL, NULL)"));
    a.fenster = std::make_unique<TFo_Tarvex>(*a.dm);
    frame::MaskenRegistrieren(*a.fenster, *a.dm);
    records::MaskenRegistrieren(*a.fenster, *a.dm);
    // Opens the record sheet; blatt() may be called only from here on.
    a.fenster->Schaltflaeche(QStringLiteral("AU_Daten"))->trigger();
    // The window keeps its link to the data module, as the module lives on the heap and only the
    // pointers change hands.
    return a;
}

// What the user types into an editor bound to a field, left as he leaves it.
template <typename Editor>
void eintragen(Editor* editor, const QString& text)
{
    // Setting the text alone is not taken as typing, so the link is told of the change and then
    // asked to write it to the record, as happens when the user leaves the field.
    editor->setText(text);
    editor->link().modified();
    editor->link().tryUpdateRecord();
}

void waehlen(QComboBox* box, const QString& text)
{
    // findText gives -1 for a text that is not in the list, which would clear the choice, so the
    // text must match an entry exactly.
    box->setCurrentIndex(box->findText(text));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand for the code that listens to it.
    emit box->activated(box->currentIndex());
}

// Starts a new record and enters what both vehicles need. The record is left open and unsaved, so
// the caller has to cancel it after the picture.
void neu(Arbeitsplatz& a, const QString& kennzeichen, const QString& vin, const QString& art, const QString& schluessel)
{
    a.fenster->Schaltflaeche(QStringLiteral("But_Neu"))->trigger();
    TFo_Pruefnachweisblatt& m = a.blatt();
    eintragen(m.DBEdit2, kennzeichen);
    eintragen(m.DBEditFahrzeugIdentNr, vin);
    eintragen(m.DBEditSchluesselNrZu2, QStringLiteral("0603"));
    eintragen(m.DBEditSchluesselNrZu3, QStringLiteral("AXY"));
    waehlen(m.PE_Fahrzeugart, art);
    eintragen(m.EditSchluesselNrZu1, schluessel);
    eintragen(m.cxDBDateEdit1, QStringLiteral("10.03.2026"));
}

// Each block has its own workplace, so window and data of one picture are gone before the next are
// made.
const gallery::Shot blatt("Tarvex2", "TFo_Pruefnachweisblatt", [](gallery::Studio& studio) {
    {
        Arbeitsplatz a = arbeitsplatz(studio);
        neu(a, QStringLiteral("B-MX 4711"), QStringLiteral("WVWZZZ1JZXW654321"), QStringLiteral("Otto mit G-Kat und OBD"),
            QStringLiteral("0114"));
        TFo_Pruefnachweisblatt& m = a.blatt();
        // click() is used here, not setChecked, because it also sends the clicked signal, as a
        // real mouse click does.
        m.Maengelboxen[3]->click(); // Fehlerspeicher
        m.CK_NachReperaturBestanden->click();
        waehlen(m.ComboPersonal, QStringLiteral("Berger, Anna"));
        m.DBMemoErlaeuterung->setPlainText(QStringLiteral("Fehlerspeicher gelöscht, Lambdasonde erneuert."));
        studio.save(*a.fenster, QStringLiteral("OttoOBD"));
        // Ends the open entry before the window is destroyed at the end of the block.
        m.DS.dataSet()->Cancel();
    }
    {
        Arbeitsplatz a = arbeitsplatz(studio);
        neu(a, QStringLiteral("M-DS 210"), QStringLiteral("WDB9066331S445566"), QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew."),
            QStringLiteral("0235"));
        TFo_Pruefnachweisblatt& m = a.blatt();
        // Ticked by a click before the defect and the seal are entered, so the sheet already
        // treats the vehicle as one with OBD.
        m.CB_NP_OBDFahrzeug->click();
        m.Maengelboxen[13]->click(); // Trübungswert
        m.CK_SiegelNein->click();
        waehlen(m.ComboPersonal, QStringLiteral("Schäfer, Jürgen"));
        studio.save(*a.fenster, QStringLiteral("Diesel"));
        m.DS.dataSet()->Cancel();
    }
    {
        Arbeitsplatz a = arbeitsplatz(studio);
        a.fenster->Schaltflaeche(QStringLiteral("But_Tabelle"))->trigger();
        // The filter text fits the start of S-AB 1234 and S-AB 77, while SAB 99 differs from it by
        // the hyphen.
        a.blatt().E_Kennzeichen->setText(QStringLiteral("S-A"));
        studio.save(*a.fenster, QStringLiteral("Liste"));
    }
    // One reset is enough for the three blocks, as each call of arbeitsplatz fixes the time anew.
    Clock::zuruecksetzen();
});

const gallery::Shot liste("Tarvex2", "TFo_ListeKennzeichen", [](gallery::Studio& studio) {
    Arbeitsplatz a = arbeitsplatz(studio);
    // The window is the dialog's parent. The dialog is declared later and so is destroyed first;
    // the other way round, the parent would try to delete an object on the stack.
    TFo_ListeKennzeichen dialog(a.dm->AUDaten, a.fenster.get());
    // Given in lower case, while the plates in the data are in capitals.
    dialog.liste().Kennzeichen = QStringLiteral("s");
    studio.save(dialog);
    Clock::zuruecksetzen();
});

} // namespace
