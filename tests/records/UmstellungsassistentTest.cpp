// The stock rebooking wizard, opened from the system information and driven as the user does.
#include "records/Frm_Umstellungsassistent.h"
#include "records/Masken.h"

#include "core/Journaldaten.h"
#include "frame/HauptfensterTestUmgebung.h"

#include "frame/Dialog_Systeminfo.h"
#include "platform/db/Table.h"
#include "platform/ui/Window.h"
#include "platform/zip/Reader.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace journaldaten;

namespace {

// Each test first books faulty records, then runs the wizard inside ausSysteminfo, and reads the
// bookings back with typ once it has closed. Folder dialogs and message boxes are answered by
// handlers given to the presenter, so a handler has to be registered before the click that opens
// its dialog.
class UmstellungsassistentTest : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        records::MaskenRegistrieren(*fenster, *dm);
        ui::setMainWindow(fenster.get());
        // QFile does not create missing folders, and a test puts an archive of its own in here
        // before the wizard runs.
        QDir(programm.path()).mkpath(QStringLiteral("Sicherung"));
    }

    void TearDown() override
    {
        // The main window is kept as a raw pointer, so it is withdrawn before the base class takes
        // the window down.
        ui::setMainWindow(nullptr);
        // This hook belongs to the class and not to one dialog; left set, it would carry over into
        // the next test.
        TDlg_Systeminfo::UmstellungsassistentSetzen({});
        HauptfensterTest::TearDown();
    }

    QString sicherung() const { return programm.filePath(QStringLiteral("Sicherung")); }
    // The name holds a time down to the second, so it fits only while the test's clock stands at
    // 10 March 2026, 08:00:00. The log file's name checked below holds the same moment.
    QString archiv() const { return sicherung() + QStringLiteral("/tarvex_DBUmstellung_2026-03-10_08_00_00.Zip"); }

    // A record booked with a sticker of month 6 and its sticker use.
    int fehlbuchung(QDate datum, const QString& kennzeichen, const QString& art = QStringLiteral("Otto mit G-Kat"))
    {
        // The sticker year follows the inspection date: a record of 1 April 2010 gets a "PL"
        // booking for 2010, which typ reads as "PL/2010".
        const int id = PruefungAnlegen(dm->AUDaten, {datum, art, datum.year(), 6, std::nullopt, kennzeichen});
        Buchen(dm->AUDaten, {"PL", "AU", -1, datum.year(), datum, id});
        return id;
    }

    QString typ(int pruefung)
    {
        // Type and year are joined so that one comparison checks both. Only the first row is read,
        // which rests on a record having a single booking.
        db::Query q(dm->AUDaten, QStringLiteral("SELECT Typ || '/' || PlakettenJahr FROM AUPlaketten WHERE AUPruefungID = :id"));
        q.ParamByName(QStringLiteral("id")).SetValue(pruefung);
        q.Open();
        return q.Fields(0).AsString();
    }

    void ordnerWaehlen(const QString& ordner)
    {
        // The folder is captured by value because the handler runs later, when a click opens the
        // dialog and this call has long returned.
        presenter.onDialog([ordner](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            dialog.setDirectory(ordner);
            // QFileDialog::accept is protected, QDialog's is public. The call through the base is
            // virtual and still ends in the file dialog's own accept.
            static_cast<QDialog&>(dialog).accept();
        });
    }

    static TFo_Umstellungsassistent& assistent(QDialog& d)
    {
        // A cast to a reference throws if some other dialog has opened, so a wrong dialog cannot
        // be driven by mistake.
        auto& a = dynamic_cast<TFo_Umstellungsassistent&>(d);
        a.setPause(0);
        return a;
    }

    static QStringList spalte(QTableView* grid, int spalte, int rolle = Qt::DisplayRole)
    {
        // Values are read from the model as text whatever the role; a check state therefore comes
        // out as "2" for ticked and "0" for not ticked.
        QStringList werte;
        for (int zeile = 0; zeile < grid->model()->rowCount(); ++zeile)
            werte << grid->model()->index(zeile, spalte).data(rolle).toString();
        return werte;
    }

    // The tick of a row toggled as the user does: the row's tick cell made current, then the space bar.
    static void ankreuzen(QTableView* grid, int zeile)
    {
        grid->setCurrentIndex(grid->model()->index(zeile, 0));
        QTest::keyClick(grid, Qt::Key_Space);
    }

    // Opens the system information and clicks its "Umstellungsassistent"; `fuehren` drives the wizard.
    void ausSysteminfo(const std::function<void(TFo_Umstellungsassistent&)>& fuehren)
    {
        TDlg_Systeminfo info(*dm, fenster.get());
        ASSERT_TRUE(info.But_Umstellungsassistent->isEnabled());
        // Registered before the click, because the wizard is driven while the click is still being
        // handled; the lines after it see the state once the wizard has closed.
        presenter.onDialog([fuehren](QDialog& d) { fuehren(assistent(d)); });
        QTest::mouseClick(info.But_Umstellungsassistent, Qt::LeftButton);
        // The dialog is local to this function, so what the tests check afterwards is copied into
        // members.
        zahlNachher = info.La_Fehlbuchungen->text();
        knopfNachher = info.But_Umstellungsassistent->isEnabled();
    }

    // What the system information showed after the wizard closed: the number of faulty bookings
    // and whether the button could still be clicked.
    QString zahlNachher;
    bool knopfNachher = true;
};

} // namespace

TEST_F(UmstellungsassistentTest, AusgewaehltePruefnachweiseWerdenNachDerSicherungUmgebucht)
{
    const int alt = fehlbuchung(QDate(2010, 4, 1), "S-A 1");
    const int abgewaehlt = fehlbuchung(QDate(2011, 5, 2), "S-B 2");
    const int neu = fehlbuchung(QDate(2012, 6, 3), "S-C 3");
    // The motorcycle is of 2010 as well, but it must appear neither in the selection nor in the
    // final count.
    fehlbuchung(QDate(2010, 5, 5), "S-K 9", "Kraftrad mit G-Kat");

    ausSysteminfo([&](TFo_Umstellungsassistent& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Tarvex"));
        EXPECT_EQ(a.La_Ueberschrift->text(),
                  QStringLiteral("Umstellungsassistent: Siegel- statt Plakettenabgang bei Prüfnachweisen ab 01.01.2010"));
        EXPECT_EQ(a.width(), fenster->width());
        EXPECT_EQ(a.height(), fenster->height() / 2);
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 0);
        EXPECT_TRUE(a.Memo1->toPlainText().startsWith(QStringLiteral("Seit dem 01.01.2010")));
        EXPECT_FALSE(a.But_Zurueck->isEnabled());

        a.But_Weiter->click();
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 1);
        EXPECT_EQ(a.La_Seite->text(), QStringLiteral("Wählen Sie die Prüfnachweise, die umgebucht werden sollen"));
        // The grid runs opposite to the order of creation, so row 0 is the record of 2012, row 1
        // that of 2011 and row 2 that of 2010.
        EXPECT_EQ(spalte(a.Grid_Auswahl, 2), (QStringList{"S-C 3", "S-B 2", "S-A 1"})) << "newest first, no motorcycle";
        EXPECT_EQ(spalte(a.Grid_Auswahl, 5), (QStringList{"ja", "ja", "ja"}));
        EXPECT_EQ(spalte(a.Grid_Auswahl, 0, Qt::CheckStateRole), (QStringList{"2", "2", "2"}));
        // Everything starts ticked, so one toggle per row empties the selection, and without a
        // selection there is no way forward.
        for (int zeile = 0; zeile < 3; ++zeile)
            ankreuzen(a.Grid_Auswahl, zeile);
        EXPECT_EQ(spalte(a.Grid_Auswahl, 0, Qt::CheckStateRole), (QStringList{"0", "0", "0"}));
        EXPECT_FALSE(a.But_Weiter->isEnabled());
        // Rows 0 and 2 are ticked again, which also shows the toggle working in both directions;
        // S-B 2 in row 1 stays out.
        for (int zeile : {0, 2})
            ankreuzen(a.Grid_Auswahl, zeile);
        EXPECT_TRUE(a.But_Weiter->isEnabled());

        a.But_Weiter->click();
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 2);
        EXPECT_FALSE(a.Memo2->toPlainText().isEmpty());
        // Both answers must be ready beforehand: the single click below opens the folder dialog
        // and then the success message.
        ordnerWaehlen(sicherung());
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.text, QStringLiteral("Datensicherung erfolgreich."));
            return ui::Button::Ok;
        });
        a.But_Weiter->click(); // the backup
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 3);
        EXPECT_EQ(a.But_Weiter->text(), QStringLiteral("Umbuchen"));
        // This grid has no tick column, so the licence plate stands in column 1 instead of 2. Only
        // the two ticked records have come over, in the same order.
        EXPECT_EQ(spalte(a.Grid_Umbuchung, 1), (QStringList{"S-C 3", "S-A 1"}));
        EXPECT_EQ(spalte(a.Grid_Umbuchung, 5), (QStringList{"2012", "2010/ohne"}));

        a.But_Weiter->click(); // "Umbuchen"
        // The same button leads through the whole wizard and changes its caption on the way. Once
        // the rebooking is done, cancelling and going back are locked and "Beenden" is the way
        // out.
        EXPECT_EQ(spalte(a.Grid_Umbuchung, 6), (QStringList{"erfolgt", "erfolgt"}));
        EXPECT_EQ(a.But_Weiter->text(), QStringLiteral("Beenden"));
        EXPECT_FALSE(a.But_Abbrechen->isEnabled());
        EXPECT_FALSE(a.But_Zurueck->isEnabled());
        // Closes the wizard, so that the click in ausSysteminfo can return.
        a.But_Weiter->click();
    });

    // Rebooking turns the type from PL into NS and keeps the year, also for the record the grid
    // showed as "2010/ohne".
    EXPECT_EQ(typ(neu), QStringLiteral("NS/2012"));
    EXPECT_EQ(typ(alt), QStringLiteral("NS/2010"));
    EXPECT_EQ(typ(abgewaehlt), QStringLiteral("PL/2011"));
    // Three records were listed and two rebooked, which leaves S-B 2.
    EXPECT_EQ(zahlNachher, QStringLiteral("1")) << "the system information counts anew";
    EXPECT_TRUE(knopfNachher);

    // The backup holds the database files and the ini files; the log names each record.
    archive::Reader zip(archiv());
    ASSERT_TRUE(zip.open()) << archiv().toStdString();
    QStringList namen;
    for (const archive::Entry& eintrag : zip.entries())
        namen << eintrag.name;
    EXPECT_TRUE(namen.contains(QStringLiteral("tarvex.db"))) << namen.join(u' ').toStdString();
    EXPECT_TRUE(namen.contains(QStringLiteral("codes.db")));
    const QStringList protokolle = QDir(programm.path()).entryList({QStringLiteral("umbuchungen-*.txt")});
    // Stops the test unless there is exactly one log, since the next line takes the first entry of
    // the list.
    ASSERT_EQ(protokolle, QStringList{QStringLiteral("umbuchungen-2026-03-10-08-00-00.txt")});
    QFile datei(programm.filePath(protokolle[0]));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The line end after the last record would give an empty part, which is skipped. What remains
    // is one leading line and one line for each rebooked record, in the grid's order.
    const QStringList zeilen = QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    // The semicolons around the number keep an ID such as 1 from being found inside 11.
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral(";%1;S-C 3;").arg(neu))) << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[2].contains(QStringLiteral(";%1;S-A 1;").arg(alt))) << zeilen[2].toStdString();
}

// The backup fails in three ways in turn: the folder dialog is cancelled, the database is in use,
// and an existing archive is kept. Each time the wizard has to stay on the backup page, and no
// booking may change.
TEST_F(UmstellungsassistentTest, OhneSicherungBleibtAllesWieEsWar)
{
    const int pruefung = fehlbuchung(QDate(2011, 5, 2), "S-B 2");
    // The fixed clock makes the archive's name known in advance. The content "alt" shows at the
    // end whether the file was touched.
    QFile vorhanden(archiv());
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("alt");
    vorhanden.close();

    // Another program holds a table: the exclusive-use test refuses and nothing starts.
    db::Database anderes;
    anderes.Open(programm.datenPath());
    // Held by a pointer so that the table can be released while the wizard is still open.
    auto belegt = std::make_unique<db::Table>(anderes, QStringLiteral("AUPruefung"));
    belegt->Open();

    ausSysteminfo([&](TFo_Umstellungsassistent& a) {
        // Two steps without touching the ticks lead to the backup page with the record still
        // selected.
        a.But_Weiter->click();
        a.But_Weiter->click();
        presenter.onDialog([](QDialog& d) { d.reject(); });
        a.But_Weiter->click(); // the folder dialog cancelled
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 2);

        ordnerWaehlen(sicherung());
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.icon, ui::Icon::Error);
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Sicherung konnte nicht durchgeführt werden,\r\nda der Zugriff")));
            return ui::Button::Ok;
        });
        a.But_Weiter->click(); // refused
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 2);

        // The table has to be free before the next try; otherwise the refusal would come again
        // instead of the question about the existing archive.
        belegt.reset();
        ordnerWaehlen(sicherung());
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.text, QStringLiteral("Es exisitiert schon eine Datei mit dem Namen\r\n"
                                             "tarvex_DBUmstellung_2026-03-10_08_00_00.Zip\r\n"
                                             "Soll diese Datei überschrieben werden?"));
            EXPECT_EQ(m.icon, ui::Icon::Warning);
            return ui::Button::Nein;
        });
        a.But_Weiter->click(); // the archive exists: not overwritten
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 2);
        // Failed backups do not lock the way back, unlike a finished rebooking.
        a.But_Zurueck->click();
        EXPECT_EQ(a.dxPageControl1->currentIndex(), 1);
        QTest::mouseClick(a.But_Abbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(typ(pruefung), QStringLiteral("PL/2011"));
    EXPECT_EQ(zahlNachher, QStringLiteral("1"));
    ASSERT_TRUE(vorhanden.open(QIODevice::ReadOnly));
    EXPECT_EQ(vorhanden.readAll(), QByteArray("alt"));
    // No log may be left behind either, since nothing was rebooked.
    EXPECT_TRUE(QDir(programm.path()).entryList({QStringLiteral("umbuchungen-*")}).isEmpty());
}
