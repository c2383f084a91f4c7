/*
 * Drives the particulate sticker screen through the main window by clicks and key presses, and
 * checks the effect in the database, the status line, the message boxes and the printed text. The
 * fixture prepares stock and templates; dieselEingeben() supplies the standard issue that tests
 * save, discard or fail to save. Saving touches two tables, the issue in Feinstaub and its stock
 * movements in AUPlaketten, and with numbered seals AUSiegelNummern too. Answers and dialog
 * handlers are queued with the presenter before the click that needs them.
 */
#include "records/Dlg_ListeKennzeichen.h"
#include "records/Frm_DialogVerklebteDokumentensiegel_D.h"
#include "records/Frm_Drucken_Periode_Feinstaub.h"
#include "records/Frm_Feinstaubplaketten.h"
#include "records/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"
#include "support/Berichtsvorlagen.h"
#include "support/Datenbankhilfen.h"
#include "support/NeueMeldungen.h"
#include "support/QtDruck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using ui::Button;

// The main window with the records' screens on a fresh data folder, "today" 10.03.2026; vehicle adhesive
// seals are counted unless a test keeps them by number.
class FeinstaubMaske : public HauptfensterTest
{
protected:
    // Read by vorbereiten(), so a subclass sets it there before calling the base version.
    bool m_nummern = false;

    void vorbereiten() override
    {
        if (m_nummern)
            programm.writeFile(QStringLiteral("tarvex.Ini"), "[KFZSiegel]\r\nNummernVerwalten=J\r\n");
        BerichtsvorlagenKopieren(programm.path(), {"FsKundeninfo.rtm", "FsAusgabe.rtm"});
    }

    void SetUp() override
    {
        HauptfensterTest::SetUp();
        records::MaskenRegistrieren(*fenster, *dm);
        // Opening stock for the issues: 10 each of F3 and F2 and 20 seals RS. These rows have Art
        // ZU, which is why later queries for the movements of an issue filter on Art FS.
        ausfuehren("INSERT INTO AUPlaketten (Typ, Art, Anzahl, Datum) VALUES ('F3', 'ZU', 10, '2026-01-05'), "
                   "('F2', 'ZU', 10, '2026-01-05'), ('RS', 'ZU', 20, '2026-01-05')");
    }

    TFo_Feinstaubplaketten* maske() const
    {
        return qobject_cast<TFo_Feinstaubplaketten*>(fenster->AktuelleMaske.data());
    }

    void ausfuehren(const QString& sql) { dm->AUDaten.ExecuteDirect(sql); }
    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(dm->AUDaten, sql); }
    // The rows of a query, their values as text joined by "|".
    QStringList texte(const QString& sql)
    {
        QStringList liste;
        for (const QVariantList& zeile : zeilen(sql)) {
            QStringList werte;
            // NULL becomes "-", which keeps it apart from an empty text: a row that ends in "|-"
            // has no value in its last column.
            for (const QVariant& wert : zeile)
                werte << (wert.isNull() ? QStringLiteral("-") : wert.toString());
            liste << werte.join(u'|');
        }
        return liste;
    }
    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }
    QStringList gezeigt() { return NeueMeldungen(presenter, m_gelesen); }

    void tippen(QWidget* editor, const QString& text)
    {
        // Adds to what the editor holds and does not clear it: "bab1" followed by "9" makes the
        // filter "bab19". Events are processed so that queued reactions to the typing are done
        // before the next check.
        editor->setFocus();
        QTest::keyClicks(editor, text);
        QCoreApplication::processEvents();
    }

    void ankreuzen(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }

    // A new issue of a domestic diesel car without particulate filter, key 23 (yellow), as the user types it.
    void dieselEingeben(const QString& kennzeichen)
    {
        klicken("But_Neu");
        TFo_Feinstaubplaketten* m = maske();
        ASSERT_EQ(QApplication::focusWidget(), m->DBEdit2);
        tippen(m->DBEdit2, kennzeichen);
        ankreuzen(m->CK_DieselOhnePartikelfilter);
        ankreuzen(m->CK_PKW);
        tippen(m->DBEdit5, QStringLiteral("23"));
        tippen(m->cxDBDateEdit1, QStringLiteral("09.03.2026"));
    }

    QString statuszeile() const { return fenster->Statuszeile(); }

    QStringList listenzeile(int zeile) const
    {
        QStringList texte;
        const QAbstractItemModel* modell = maske()->dxDBGrid1->model();
        for (int spalte = 0; spalte < 5; ++spalte)
            texte << modell->index(zeile, spalte).data().toString();
        return texte;
    }

    // Prints through the print dialog of the screen, whose choices `waehlen` makes, into a PDF file; answers
    // its text as laid out, white space collapsed.
    QString drucken(const std::function<void(TFo_Drucken_Periode_Feinstaub&)>& waehlen)
    {
        const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
        QFile::remove(pdf);
        // `waehlen` must leave the dialog open, as the helper presses print itself. The handlers
        // may capture locals by reference because they run within klicken() below, before
        // drucken() returns.
        presenter.onDialog([&](QDialog& dialog) {
            auto& d = dynamic_cast<TFo_Drucken_Periode_Feinstaub&>(dialog);
            waehlen(d);
            QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
        });
        presenter.onDialog([&pdf](QDialog& dialog) {
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        klicken("But_Drucken");
        return PdfText(pdf);
    }

private:
    qsizetype m_gelesen = 0;
};

// Follows one issue through its life: entry, saving, list and filters, deletion. The steps build
// on each other, and with one record in the table the status line shows at once whether a filter
// lets it through, as "1 von 1" or "0 von 1".
TEST_F(FeinstaubMaske, AusgabeEingebenSpeichernListenFilternLoeschen)
{
    ASSERT_TRUE(knopf("But_Feinstaub")->isEnabled());
    klicken("But_Feinstaub");
    TFo_Feinstaubplaketten* m = maske();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(sichtbareToolbar(), "Bar_Feinstaub");
    EXPECT_EQ(statuszeile(), "Vergabe von Feinstaubplaketten");

    dieselEingeben(QStringLiteral("b - ab  123"));
    EXPECT_EQ(m->DBEdit2->text(), "B-AB 123");
    EXPECT_TRUE(m->CK_DieselOhnePartikelfilter->isChecked());
    EXPECT_TRUE(m->But_Gelb->property("markiert").toBool()) << "the key decided yellow";
    EXPECT_FALSE(m->La_Hinweis->isVisible());
    EXPECT_TRUE(knopf("But_Speichern")->isEnabled());
    EXPECT_FALSE(knopf("But_Loeschen")->isEnabled());

    klicken("But_Speichern");
    // The stored codes are 2 for diesel without particulate filter, 1 for a car, 0 for domestic
    // and 3 for yellow; Geloescht stays NULL until the issue is deleted.
    EXPECT_EQ(texte("SELECT FahrzeugKennzeichen, Antriebsart, Fahrzeugart, Land, SchluesselNrZu1, AusgabeDatum, "
                    "Feinstaubplakette, Geloescht FROM Feinstaub"),
              QStringList{"B-AB 123|2|1|0|23|2026-03-09|3|-"});
    const QString id = texte("SELECT ID FROM Feinstaub")[0];
    // One issue takes two things from stock, the seal RS and the yellow sticker F3, each with -1
    // and the date of issue. AUPruefungID holds the id of the Feinstaub row here, not of an
    // inspection.
    EXPECT_EQ(texte("SELECT Typ, Art, Anzahl, AUPruefungID, Datum FROM AUPlaketten WHERE Art = 'FS' ORDER BY ID"),
              (QStringList{"RS|FS|-1|" + id + "|2026-03-09", "F3|FS|-1|" + id + "|2026-03-09"}));
    EXPECT_TRUE(knopf("But_Neu")->isEnabled());
    EXPECT_TRUE(knopf("But_Loeschen")->isEnabled());
    EXPECT_FALSE(m->Panel_Hintergrund->isEnabled());

    klicken("But_Tabelle");
    ASSERT_TRUE(m->ListeAktiv());
    EXPECT_EQ(statuszeile(), "1 von 1 Plakettenausgaben angezeigt.");
    EXPECT_EQ(listenzeile(0), (QStringList{"09.03.2026", "B-AB 123", "", "Inland", "Feinst. gelb"}));
    // The filter ignores case, blanks and the dash: "bab1" fits B-AB 123, "bab19" does not.
    tippen(m->E_Kennzeichen, QStringLiteral("bab1"));
    EXPECT_EQ(statuszeile(), "1 von 1 Plakettenausgaben angezeigt.");
    tippen(m->E_Kennzeichen, QStringLiteral("9"));
    EXPECT_EQ(statuszeile(), "0 von 1 Plakettenausgaben angezeigt.");
    QTest::mouseClick(m->But_FilterZuruecksetzen, Qt::LeftButton);
    EXPECT_EQ(m->E_Kennzeichen->text(), "");
    EXPECT_EQ(statuszeile(), "1 von 1 Plakettenausgaben angezeigt.");
    ankreuzen(m->CK_Gelb);
    EXPECT_EQ(statuszeile(), "0 von 1 Plakettenausgaben angezeigt.");
    ankreuzen(m->CK_Gelb);

    klicken("But_Tabelle");
    presenter.answer(Button::Ja);
    klicken("But_Loeschen");
    QCoreApplication::processEvents();
    EXPECT_EQ(gezeigt(), QStringList{"Soll die aktuelle Plakettenvergabe\r\ngelöscht werden?"});
    // Deleting removes both stock movements, which puts seal and sticker back into stock, but
    // keeps the issue itself, marked with Geloescht = 1.
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM AUPlaketten WHERE Art = 'FS'")[0][0], 0);
    EXPECT_EQ(zeilen("SELECT Geloescht FROM Feinstaub")[0][0], 1);
    EXPECT_EQ(m->Panel2->text(), "Feinstaubplaketten (gelöscht)");
    EXPECT_FALSE(knopf("But_Loeschen")->isEnabled());

    klicken("But_Tabelle");
    EXPECT_EQ(m->dxDBGrid1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
}

// Makes inserting into AUPlaketten fail while an issue is saved. No half-saved state may remain,
// neither the Feinstaub row nor a stock movement, and the entry stays open with its text so that
// the user can try again.
TEST_F(FeinstaubMaske, FehlerMittenImSpeichernHinterlaesstNichts)
{
    klicken("But_Feinstaub");
    dieselEingeben(QStringLiteral("K-L 1"));
    Stoerung(dm->AUDaten, QStringLiteral("AUPlaketten"), QStringLiteral("INSERT"));
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    ASSERT_EQ(gezeigt().size(), 1) << "the error is shown";
    EXPECT_EQ(anzahl("Feinstaub"), 0);
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM AUPlaketten WHERE Art = 'FS'")[0][0], 0);
    EXPECT_TRUE(knopf("But_Speichern")->isEnabled()) << "the issue is still being entered";
    EXPECT_EQ(maske()->DBEdit2->text(), "K-L 1");

    // The second attempt must write one issue and two movements, just as an undisturbed one does;
    // leftovers of the failed attempt would raise the counts.
    StoerungBeheben(dm->AUDaten);
    klicken("But_Speichern");
    EXPECT_EQ(anzahl("Feinstaub"), 1);
    EXPECT_EQ(zeilen("SELECT COUNT(*) FROM AUPlaketten WHERE Art = 'FS'")[0][0], 2);
}

// Closing with a new issue unsaved asks first. With No the screen goes away and the table stays
// empty, so the entry must leave no row behind in Feinstaub.
TEST_F(FeinstaubMaske, SchliessenOhneSpeichernLaesstKeineAusgabe)
{
    klicken("But_Feinstaub");
    dieselEingeben(QStringLiteral("K-L 1"));
    presenter.answer(Button::Nein);
    klicken("But_Schliessen");
    QCoreApplication::processEvents();
    EXPECT_EQ(gezeigt(), QStringList{"Möchten Sie Ihre Eingaben speichern?"});
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    EXPECT_EQ(anzahl("Feinstaub"), 0);
}

TEST_F(FeinstaubMaske, FahrzeugAusFrueherenPruefungenOhneKraftraeder)
{
    // Both plates would fit the typed "hh ab", but HH-AB 2 is a motorcycle and drops out. From the
    // first record the key 0423 arrives in the form as 23, and "Otto mit G-Kat" ticks CK_Otto.
    ausfuehren("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, SchluesselNrZu1, PruefungDatum) "
               "VALUES ('HH-AB 1', 'WVWZZZ1JZXW000001', 'Otto mit G-Kat', '0423', '2025-05-02'), "
               "('HH-AB 2', 'ZDM00000000000002', 'Kraftrad mit G-Kat', '0001', '2025-06-03')");
    klicken("But_Feinstaub");
    klicken("But_Neu");
    TFo_Feinstaubplaketten* m = maske();

    presenter.onDialog([](QDialog& dialog) {
        auto* liste = qobject_cast<TFo_ListeKennzeichen*>(&dialog);
        ASSERT_NE(liste, nullptr);
        const QAbstractItemModel* modell = liste->cxGrid1->model();
        ASSERT_EQ(modell->rowCount(), 1) << "the motorcycle is not offered";
        EXPECT_EQ(modell->index(0, 1).data().toString(), "HH-AB 1");
        QTest::keyClick(liste->cxGrid1, Qt::Key_Return);
    });
    eintippen(m->DBEdit2, QStringLiteral("hh ab"));
    EXPECT_EQ(presenter.dialogs(), QStringList{"Fo_ListeKennzeichen"});
    EXPECT_EQ(m->DBEdit2->text(), "HH-AB 1");
    EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), "WVWZZZ1JZXW000001");
    EXPECT_TRUE(m->Image1->isVisibleTo(m)) << "a VIN of 17 characters";
    EXPECT_EQ(m->DBEdit5->text(), "23");
    EXPECT_TRUE(m->CK_Otto->isChecked());

    // The search button shows the list even when nothing fits; cancelling takes nothing over.
    eintippen(m->DBEditFahrzeugIdentNr, QStringLiteral("ZDM"));
    EXPECT_EQ(presenter.dialogs().size(), 1) << "typing finds no record but the motorcycle's: no list";
    presenter.onDialog([](QDialog& dialog) {
        auto& liste = dynamic_cast<TFo_ListeKennzeichen&>(dialog);
        EXPECT_EQ(liste.cxGrid1->model()->rowCount(), 0);
        QTest::mouseClick(liste.But_Abbrechen, Qt::LeftButton);
    });
    // The VIN "ZDM" fits just the motorcycle, so the button opens an empty list where typing
    // opened none. After cancelling, plate and VIN must be as they were.
    m->DBEditFahrzeugIdentNrSuche->trigger();
    EXPECT_EQ(presenter.dialogs().size(), 2);
    EXPECT_EQ(m->DBEdit2->text(), "HH-AB 1");
    EXPECT_EQ(m->DBEditFahrzeugIdentNr->text(), "ZDM");
}

TEST_F(FeinstaubMaske, KundeninformationUndAusgabeuebersicht)
{
    ausfuehren("UPDATE Firma SET Name = 'Autohaus Kühn', Strasse = 'Hauptstraße 1', PLZ = '10115', Ort = 'Berlin'");
    // The four issues cover the limits of March 2008: B-AB 1 falls on its last day, H-H 4 one day
    // later, and K-Z 9 lies within it but is deleted. That leaves two for the overview. M-XY 77
    // goes in before B-AB 1, so the order by plate differs from that of entry and date.
    ausfuehren("INSERT INTO Feinstaub (FahrzeugKennzeichen, FahrzeugIdentNr, Antriebsart, Fahrzeugart, Land, "
               "SchluesselNrZu1, AusgabeDatum, Feinstaubplakette, Geloescht) VALUES "
               "('M-XY 77', 'WDB1234567A000001', 2, 1, 0, '23', '2008-03-05', 3, NULL), "
               "('B-AB 1', 'VF1000000000000002', 1, 1, 1, NULL, '2008-03-31', 4, NULL), "
               "('K-Z 9', 'X3', 2, 2, 0, '14', '2008-03-20', 2, 1), "
               "('H-H 4', 'X4', 2, 1, 0, '30', '2008-04-01', 4, NULL)");
    klicken("But_Feinstaub");
    ASSERT_EQ(maske()->DBEdit2->text(), "M-XY 77") << "the first issue in date order";

    const QString kundeninfo = drucken([](TFo_Drucken_Periode_Feinstaub& d) {
        EXPECT_TRUE(d.RB_Kundeninfo->isChecked());
        EXPECT_FALSE(d.GB_Zeitraum->isEnabled());
        EXPECT_FALSE(d.CB_Sortierung->isEnabled());
        EXPECT_EQ(d.SE_VonMonat->value(), 3);
        EXPECT_EQ(d.SE_BisJahr->value(), 2026);
    });
    for (const char* erwartet : {"Autohaus Kühn", "Hauptstraße 1", "Kundeninformation Feinstaubplakette",
                                 "Amtliches Kennzeichen: M-XY 77", "Fahrzeug-Ident-Nr.: WDB1234567A000001",
                                 "Antriebsart: Diesel ohne Partikelfilter", "Fahrzeugart: PKW", "Zulassung im: Inland",
                                 "Feinstaubplakette: gelb", "Datum der Ausgabe: 05.03.2008"})
        EXPECT_TRUE(kundeninfo.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << kundeninfo.toStdString();

    const QString uebersicht = drucken([](TFo_Drucken_Periode_Feinstaub& d) {
        QTest::mouseClick(d.RB_Ausgabeuebersicht, Qt::LeftButton, {}, QPoint(8, d.RB_Ausgabeuebersicht->height() / 2));
        EXPECT_TRUE(d.GB_Zeitraum->isEnabled());
        for (QSpinBox* jahr : {d.SE_VonJahr, d.SE_BisJahr}) {
            // Just the years are typed, as the months already stand at 3. Selecting the text makes
            // the 8 replace 2026 instead of joining it, and Enter takes it over before value() is
            // read.
            jahr->setFocus();
            jahr->selectAll();
            QTest::keyClicks(jahr, QStringLiteral("8"));
            QTest::keyClick(jahr, Qt::Key_Enter);
            EXPECT_EQ(jahr->value(), 2008) << "8 means 2008";
        }
        d.CB_Sortierung->setCurrentText(QStringLiteral("Kennzeichen"));
    });
    for (const char* erwartet : {"Ausgabeübersicht Feinstaubplaketten", "Ausgabezeitraum von 3 / 2008 bis 3 / 2008",
                                 "31.03.2008 B-AB 1 VF1000000000000002 Otto PKW Ausland grün",
                                 "05.03.2008 M-XY 77 WDB1234567A000001 Diesel ohne Partikelfilter PKW Inland gelb",
                                 "Anzahl Ausgaben: 2"})
        EXPECT_TRUE(uebersicht.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << uebersicht.toStdString();
    // indexOf() gives -1 for a missing text, which could also pass here, so this check counts only
    // together with the ones above.
    EXPECT_LT(uebersicht.indexOf("B-AB 1"), uebersicht.indexOf("M-XY 77")) << "ordered by plate";
    EXPECT_FALSE(uebersicht.contains("K-Z 9")) << "deleted";
    EXPECT_FALSE(uebersicht.contains("H-H 4")) << "April";
}

TEST_F(FeinstaubMaske, AusgabeuebersichtOhneAusgabenDrucktNichts)
{
    klicken("But_Feinstaub");
    presenter.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_Drucken_Periode_Feinstaub&>(dialog);
        d.RB_Ausgabeuebersicht->click();
        QTest::mouseClick(d.But_Vorschau, Qt::LeftButton);
    });
    presenter.answer(Button::Ok);
    klicken("But_Drucken");
    EXPECT_EQ(gezeigt(), QStringList{"Es sind keine Daten für den\r\nDruck vorhanden"});
}

// The same screen with adhesive seals kept by number; saving then asks in a dialog which number is
// used.
class FeinstaubMaskeNummern : public FeinstaubMaske
{
protected:
    void vorbereiten() override
    {
        m_nummern = true;
        FeinstaubMaske::vorbereiten();
    }
};

TEST_F(FeinstaubMaskeNummern, SiegelnummerWirdImDialogDGewaehlt)
{
    // The koppeltyp decides what is offered for a yellow sticker: F3 fits, NULL fits as it is
    // bound to no sticker, F4 is green and does not. So rows 0 and 1 of the list are 123 and 124.
    ausfuehren("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, Art, koppeltyp) VALUES "
               "('RS', 'A', 123, 'ZU', 'F3'), ('RS', 'A', 124, 'ZU', NULL), ('RS', 'A', 125, 'ZU', 'F4')");
    klicken("But_Feinstaub");
    dieselEingeben(QStringLiteral("K-L 1"));

    presenter.onDialog([this](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_DialogVerklebteDokumentensiegel_D&>(dialog);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.cxGrid1->model()->rowCount(), 2) << "the F4 number is not offered for yellow";
        EXPECT_EQ(d.cxGrid1->model()->index(0, 0).data().toString(), "A000123");
        EXPECT_EQ(d.cxGrid1->selectionModel()->selectedRows().size(), 1) << "the first number is chosen";
        QTest::keyClick(d.cxGrid1, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "only the two buttons close it";
        // With both rows selected, Ok has to refuse and leave the dialog open. The answer for its
        // message is queued below the handler but still in time, as the handler runs only once
        // But_Speichern is clicked.
        d.cxGrid1->selectAll();
        QTest::mouseClick(d.But_Ok, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.cxGrid1->selectRow(1);
        QTest::mouseClick(d.But_Ok, Qt::LeftButton);
    });
    presenter.answer(Button::Ok);
    klicken("But_Speichern");
    EXPECT_EQ(gezeigt(), QStringList{"Es darf nur eine Nummer in der Liste ausgewählt werden."});

    const QVariant id = zeilen("SELECT ID FROM Feinstaub")[0][0];
    EXPECT_EQ(texte("SELECT nummer FROM AUSiegelNummern WHERE id_abgang = " + id.toString() + " AND Art = 'FS'"),
              QStringList{"124"});
    // The sticker is booked before the seal here, the reverse of the order when seals are just
    // counted. Koppeltyp is NULL on both movements, and the chosen number 124 has none either.
    EXPECT_EQ(texte("SELECT Typ, Koppeltyp FROM AUPlaketten WHERE Art = 'FS' ORDER BY ID"), (QStringList{"F3|-", "RS|-"}));
}

// Saved with Ctrl+S, the dialog opens while Ctrl is still held: the first number is chosen all the same, the list
// has the focus, and Enter takes that number.
TEST_F(FeinstaubMaskeNummern, DialogDWaehltDieErsteNummerAuchBeiGehaltenerStrgTaste)
{
    ausfuehren("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, Art) VALUES "
               "('RS', 'A', 123, 'ZU'), ('RS', 'A', 124, 'ZU')");
    klicken("But_Feinstaub");
    dieselEingeben(QStringLiteral("K-L 1"));

    presenter.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_DialogVerklebteDokumentensiegel_D&>(dialog);
        // A lambda instead of a stored index, because a QModelIndex does not survive a reset of
        // the model and the list may still change while the test waits.
        const auto erste = [&d] { return d.cxGrid1->model()->index(0, 0); };
        // Waits up to 10 seconds for activation, focus and selection, processing events meanwhile.
        // The checks after it repeat the conditions on focus and selection one by one, so a
        // timeout also shows which of them was missing.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return d.isActiveWindow() && d.cxGrid1->hasFocus() && d.cxGrid1->currentIndex() == erste()
                   && d.cxGrid1->selectionModel()->isRowSelected(0);
        }, 10000));
        EXPECT_EQ(QApplication::focusWidget(), d.cxGrid1) << "the list has the keyboard focus";
        EXPECT_EQ(d.cxGrid1->currentIndex(), erste()) << "the first number is the current one";
        EXPECT_EQ(d.cxGrid1->selectionModel()->selectedRows(), QModelIndexList{erste()}) << "and the only one chosen";
        QTest::keyClick(d.cxGrid1, Qt::Key_Return);
        // Should Return not have closed the dialog, cancelling does, so that a failure cannot
        // leave the test stuck in it.
        if (d.isVisible())
            d.But_Abbrechen->click();
    });
    QTest::keyClick(fenster.get(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(gezeigt(), QStringList{});
    EXPECT_EQ(texte("SELECT nummer FROM AUSiegelNummern WHERE Art = 'FS'"), QStringList{"123"}) << "Enter took it";
}

} // namespace
