/*
 * Tests the database update dialog, first on its own for texts, buttons and ways to close it, then
 * as part of DatenbankstrukturPruefen when no backup comes about. The fixture supplies the data
 * folder and the environment handed to both. In the second test the presenter's handlers are
 * queued in the order in which the dialogs open, the update dialog first and the folder choice
 * from inside it. Comparing abbild before and after shows that a failed backup leaves the data as
 * it was.
 */
#include "frame/upgrade/DatenbankUpgradeFixture.h"

#include "frame/DatenbankstrukturPruefen.h"
#include "frame/Dialog_Update3.h"

#include "platform/ui/Help.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

using Dialog_Update3Test = DatenbankUpgradeTest;

TEST_F(Dialog_Update3Test, TexteUndKnoepfe)
{
    datenordner({});
    TDlg_Update3 dialog(umgebung());
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tarvex - Datenbankupdate"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Without a close button and a system menu, the user is led to the dialog's own buttons.
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("cxMemo1"))->toPlainText(),
              QStringLiteral("Für die Umstellung auf Tarvex 3 müssen Änderungen an den Datenbanken vorgenommen werden.\n"
                             "Aus Sicherheitsgründen muss zuerst eine Datensicherung erstellt werden."));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
              QStringLiteral("Bitte stellen Sie sicher, dass bei einem Netzwerkbetrieb kein weiteres Tarvex geöffnet ist. "
                             "Ebenso darf kein Importmodul geöffnet sein."));
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("PanelAktionText"));
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->font().bold());
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    // Visibility is tested after show(), because a child of a window that is not shown reports
    // itself as invisible in any case.
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("Label8"))->isVisible());
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("cxHyperLinkEdit1"))->isVisible());

    // One expected button each. The name goes into the failure text, so a mismatch in the loop can
    // be told apart.
    struct Knopf
    {
        const char* name;
        QString text;
        bool sichtbar;
    };
    for (const Knopf& k : {Knopf{"But_Ok", QStringLiteral("Ok"), false}, Knopf{"But_Weiter", QStringLiteral("Weiter"), true},
                           Knopf{"But_Abbruch", QStringLiteral("Abbrechen"), true}, Knopf{"But_Hilfe", QStringLiteral("Hilfe"), true}}) {
        auto* knopf = dialog.findChild<QPushButton*>(QLatin1String(k.name));
        ASSERT_NE(knopf, nullptr) << k.name;
        EXPECT_EQ(knopf->text(), k.text) << k.name;
        EXPECT_EQ(knopf->isVisible(), k.sichtbar) << k.name;
    }

    int hilfe = 0;
    // The handler is global and captures a local variable by reference, so it is removed again
    // straight after the click.
    ui::setHelpHandler([&hilfe](int kontext) { hilfe = kontext; });
    dialog.findChild<QPushButton*>(QStringLiteral("But_Hilfe"))->click();
    ui::setHelpHandler(nullptr);
    EXPECT_EQ(hilfe, 710);

    // Escape and the window's close request end the dialog only while "Abbrechen" can be pressed.
    auto* abbrechen = dialog.findChild<QPushButton*>(QStringLiteral("But_Abbruch"));
    abbrechen->setEnabled(false);
    // Both ways out are tried while the button is disabled and must leave the dialog open. After
    // enabling it, the same Escape key closes it with Rejected.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    abbrechen->setEnabled(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(Dialog_Update3Test, OhneSicherungBleibtNurAbbrechen)
{
    // Two ways to end up without a backup: the folder choice is cancelled, or an archive of the
    // same name exists and must not be overwritten.
    struct Fall
    {
        const char* name;
        bool archivVorhanden;
    };
    for (const Fall& fall : {Fall{"Ordnerwahl abgebrochen", false}, Fall{"Überschreiben abgelehnt", true}}) {
        SCOPED_TRACE(fall.name);
        neu();
        // The missing index gives the structure check something to repair, so that it opens the
        // update dialog.
        datenordner({}, QStringLiteral("DROP INDEX AUPlaketten_ixJahrDatum"));
        // The overwrite question only comes if this name equals the one the program builds,
        // including date and time down to the minute.
        if (fall.archivVorhanden)
            dir().writeFile(QStringLiteral("Sicherung/tarvex_DBUmstellung_2026-03-05_14_07.Zip"), "alt");
        const QString vorher = abbild();

        ui::TestPresenter presenter;
        // This handler serves the update dialog. Its click on But_Weiter opens the folder choice,
        // which is answered by the handler queued after it, so the two must stay in this order.
        presenter.onDialog([](QDialog& d) {
            auto* weiter = d.findChild<QPushButton*>(QStringLiteral("But_Weiter"));
            auto* abbrechen = d.findChild<QPushButton*>(QStringLiteral("But_Abbruch"));
            weiter->click();
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("PanelAktionText"))->text(),
                      QStringLiteral(" Datensicherung fehlgeschlagen ... (siehe Hilfe)"));
            // After a failure there is no second try in the same dialog: going on is blocked and
            // only cancelling is left.
            EXPECT_FALSE(weiter->isEnabled());
            EXPECT_TRUE(abbrechen->isEnabled());
            abbrechen->click();
        });
        if (fall.archivVorhanden) {
            ordnerWaehlen(presenter, sicherungsordner());
            presenter.answer(ui::Button::Nein);
        } else {
            presenter.onDialog([](QDialog& d) { d.reject(); });
        }
        // Cancelling makes the check return false, so the caller can tell that the structure was
        // not brought up to date.
        EXPECT_FALSE(DatenbankstrukturPruefen(umgebung()));
        EXPECT_EQ(abbild(), vorher);
    }
}

} // namespace
