/*
 * Drives the options screen of the main window with simulated mouse clicks and key presses, then
 * checks the controls, the messages shown and the exact bytes of tarvex.Ini. Most tests follow one
 * path: the start file is prepared, the screen is opened and its deferred load awaited, editing is
 * switched on, values are entered, and the save is either accepted or refused. Answers to messages
 * and dialogs are queued on the presenter before the action that raises them, so their order must
 * match the order in which the program asks. The connection tests add a local HTTP server whose
 * address reaches the program through an SQL file.
 */
#include "HauptfensterTestUmgebung.h"

#include "frame/Frm_Optionen.h"
#include "frame/core/Passwort.h"
#include "platform/ini/IniFile.h"
#include "support/net/HttpServer.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QTabBar>
#include <QUrl>

using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

// The start file is deliberately incomplete and holds things the screen does not own, the leading
// remark and lastcheck, so the tests can see that a save keeps them and adds only what is missing.
// Tests compare against these numbers, for example 10 for the seals and 3 for the green stickers.
const QByteArray anfang = "; von Hand gepflegt\r\n"
                          "[Datensicherung]\r\nTage=7\r\nSicherungBeiProgrammEnde=0\r\n"
                          "[Wiedervorlage]\r\nWarnungSiegelbestand=10\r\nWarnungFeinstaubplakettenGruen=3\r\n"
                          "[OnlineUpdate]\r\ncheckdays=14\r\nlastcheck=01.03.2026\r\n";

// The options screen opened from the main window, its values loaded.
class OptionenTest : public HauptfensterTest
{
protected:
    void vorbereiten() override { programm.writeFile(QStringLiteral("tarvex.Ini"), anfang); }

    // Gives null when no screen is open or another one is current, because qobject_cast yields
    // null in both cases. The closing test relies on this to see that the screen has gone.
    TFo_Optionen* maske() const { return qobject_cast<TFo_Optionen*>(fenster->AktuelleMaske.data()); }

    // The deferred load has filled the controls.
    bool geladen() const
    {
        // The load counts as finished once ApplicationEvents1 is inactive. The condition is polled
        // for up to 30 seconds and calls maske() anew on each poll, so the options screen must be
        // open throughout.
        return QTest::qWaitFor([this] { return !maske()->ApplicationEvents1->isActive(); }, 30000);
    }

    void oeffnen()
    {
        klicken("But_Optionen");
        // Checked before geladen(), which dereferences the screen.
        ASSERT_NE(maske(), nullptr);
        ASSERT_TRUE(geladen());
    }

    void oeffnenUndAendern()
    {
        oeffnen();
        klicken("But_Aendern");
        // Input helpers only make sense on enabled controls, so edit mode is confirmed before a
        // test starts typing.
        ASSERT_TRUE(maske()->Bearbeitbar());
    }

    void seite(QWidget* seite)
    {
        // Clicks the middle of the tab instead of setting the page, so the field with the focus is
        // left the way a user leaves it. The range test needs this: leaving by the tab must
        // trigger the check of the number.
        QTabBar* reiter = maske()->cxPageControl1->tabBar();
        const int index = maske()->cxPageControl1->indexOf(seite);
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(index).center());
    }

    // Types the text over what the editor holds, as the user does.
    static void eingeben(QWidget* editor, const QString& text)
    {
        // Select all and Delete come first so that an empty text really leaves the editor empty;
        // keyClicks alone would then send nothing. The keys go straight to the given widget, so
        // its page need not be in front.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }

    // Clicks 8 pixels from the left edge, on the indicator. A check box or radio button reacts
    // only on its indicator and label, so the centre of a wide one could miss.
    static void anklicken(QAbstractButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2)); }

    QByteArray ini() const
    {
        // Reads the file afresh at each call and without text mode, so CRLF line ends take part in
        // comparisons. A file that cannot be opened gives an empty array.
        QFile f(programm.filePath(QStringLiteral("tarvex.Ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Goes through one whole edit: read-only state, edit state, changes on both pages, save by Ctrl+S,
// then the effects on the toolbar, the loaded settings, the main window and the file.
TEST_F(OptionenTest, OpensReadOnlyAndSavesBothPagesInTheIniFile)
{
    oeffnen();
    TFo_Optionen* m = maske();
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Optionen"));
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Programmeinstellungen"));
    // The doubled ampersand is Qt's escape for a visible one; tabText returns the raw text.
    EXPECT_EQ(m->cxPageControl1->tabText(0), QStringLiteral("Siegel && Plaketten"));
    EXPECT_EQ(knopf("But_EMailExport")->text(), QStringLiteral("Support"));
    EXPECT_FALSE(m->Panel4->isEnabled());
    EXPECT_FALSE(m->CB_Otto->isEnabled());
    EXPECT_TRUE(knopf("But_Aendern")->isEnabled());
    EXPECT_FALSE(knopf("But_Speichern")->isEnabled());
    EXPECT_EQ(m->dxSpinEdit1->value(), 10);
    EXPECT_EQ(m->SE_Gruen->value(), 3);
    EXPECT_FALSE(m->SE_Gruen->isHidden());
    // With 14 days in the file the box shows "niemals". Choosing "jede Woche" further down writes
    // checkdays=7.
    EXPECT_EQ(m->CB_Onlineupdate->currentText(), QStringLiteral("niemals")) << "checkdays 14";
    EXPECT_TRUE(m->RB_Wiedervorlage->isChecked());
    // isHidden is asked instead of isVisible because a control on a page that is not in front is
    // never visible, whether or not it was hidden itself.
    EXPECT_TRUE(m->cxGroupBox4->isHidden());
    EXPECT_TRUE(m->cxButton1->isHidden());
    EXPECT_TRUE(knopf("But_Feinstaub")->isVisible());

    klicken("But_Aendern");
    EXPECT_TRUE(m->CB_Otto->isEnabled());
    EXPECT_FALSE(knopf("But_Aendern")->isEnabled());
    EXPECT_TRUE(knopf("But_Speichern")->isEnabled());
    for (const char* gesperrt : {"But_Sichern", "But_Ruecksicherung", "But_Update", "But_Info"})
        EXPECT_FALSE(knopf(gesperrt)->isEnabled()) << gesperrt;
    EXPECT_FALSE(m->cxButton1->isHidden());

    eingeben(m->dxSpinEdit1, QStringLiteral("25"));
    anklicken(m->CB_Kraftraeder);
    anklicken(m->CB_FeinstabplakkettenVerwalten);
    // Toggling the stickers is followed by a wait, so the threshold fields are looked at only
    // after a pending load has finished.
    ASSERT_TRUE(geladen());
    EXPECT_TRUE(m->SE_Gruen->isHidden()) << "the thresholds go with the stickers";
    anklicken(m->CB_Siegelnummern);
    EXPECT_TRUE(m->CK_KleinsteNummer->isEnabled());
    // The two number orders exclude each other: ticking the largest number clears the smallest,
    // which is saved as NummernReihenfolge=maxzumin.
    anklicken(m->CK_GroessteNummer);
    EXPECT_FALSE(m->CK_KleinsteNummer->isChecked());

    seite(m->Tab_DatensicherungInternet);
    // /dev/shm is a file system of its own on Linux, so a folder there is not on the program's
    // disk and the save raises no recommendation. Where it cannot be used, the folder lies beside
    // the program and the question has to be answered below.
    QTemporaryDir andere(QStringLiteral("/dev/shm/tarvex-XXXXXX"));
    const QString pfad = andere.isValid() ? andere.path() : QDir(programm.path()).filePath(QStringLiteral("Sicherung"));
    eingeben(m->dxButtonEdit1, pfad);
    eingeben(m->dxCurrencyEdit1, QStringLiteral("14"));
    anklicken(m->dxCheckEdit2);
    anklicken(m->RB_Verlassen);
    anklicken(m->cxRadioButton2);
    EXPECT_TRUE(m->cxGroupBox4->isVisible());
    eingeben(m->ED_Adresse, QStringLiteral("proxy.werkstatt.lan"));
    eingeben(m->SE_Port, QStringLiteral("3128"));
    eingeben(m->ED_User, QStringLiteral("au"));
    eingeben(m->ED_Passwort, QStringLiteral("Geheim42"));
    m->cxComboBox1->setCurrentText(QStringLiteral("Ntlm"));
    m->CB_Onlineupdate->setCurrentText(QStringLiteral("jede Woche"));
    // Set beforehand so that the check after the save proves the save cleared it.
    dm->Programm.UpdatePruefungGestartet = true;

    if (!andere.isValid())
        presenter.answer(ui::Button::Nein); // "Wir empfehlen die Datensicherung nicht auf ..." - keep the folder
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m->Bearbeitbar());
    EXPECT_TRUE(knopf("But_Aendern")->isEnabled());
    for (const char* frei : {"But_Sichern", "But_Ruecksicherung", "But_Update", "But_Info"})
        EXPECT_TRUE(knopf(frei)->isEnabled()) << frei;
    EXPECT_FALSE(dm->Programm.UpdatePruefungGestartet) << "the next pass asks for the update check again";
    EXPECT_TRUE(dm->Programm.SicherungBeiProgrammEnde);
    // The start value was 10, so 25 can only come from the values just saved.
    EXPECT_EQ(Einstellungen().WarnungSiegelbestand, 25) << "settings loaded again";
    EXPECT_FALSE(Einstellungen().FahrzeugtypKrad);
    EXPECT_FALSE(knopf("But_Feinstaub")->isVisible()) << "the main window applies the saved settings";

    const ini::IniFile gespeichert(programm.filePath(QStringLiteral("tarvex.Ini")));
    // The expected text is computed with the key taken from the saved file itself. This comparison
    // holds only while the same password and key give the same encrypted text.
    const QByteArray passwort = PasswortVerschluesseln(QStringLiteral("Geheim42"), Passwortschluessel(gespeichert)).toLatin1();
    const QByteArray datei = ini();
    // Existing keys keep their place and get new values, missing keys follow at the end of their
    // section, and new sections come last. Yes and no are written as J/N, Y/N or 1/0 depending on
    // the key, and the file is compared byte for byte. The section name is written in Latin-1, and
    // its literal is split after \xFC because the following f is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(datei, "; von Hand gepflegt\r\n"
                     "[Datensicherung]\r\nTage=14\r\nSicherungBeiProgrammEnde=1\r\nPfad=" + QFile::encodeName(pfad)
                         + "\r\nSicherungsdateiMitDatum=N\r\nDokumente=J\r\n"
                           "[Wiedervorlage]\r\nWarnungSiegelbestand=25\r\nWarnungFeinstaubplakettenGruen=3\r\n"
                           "WarnungPlakettenbestand=0\r\nWarnungLandessiegelbestand=0\r\nWarnungFeinstaubplakettenGelb=0\r\n"
                           "WarnungFeinstaubplakettenRot=0\r\n"
                           "[OnlineUpdate]\r\ncheckdays=7\r\nlastcheck=01.03.2026\r\n"
                           "[AbgabeMaengelstatistik]\r\n2025=Y\r\n2026=N\r\n"
                           "[Fahrzeugtypen]\r\nKrad=N\r\nOtto=J\r\nDieselBis35=J\r\nDieselUeber35=J\r\n"
                           "[KFZSiegel]\r\nVerwalten=J\r\nNummernVerwalten=J\r\nNummernReihenfolge=maxzumin\r\n"
                           "NummernLaengeZahlen=6\r\nVerwaltenFuerAU=N\r\n"
                           "[Feinstaubplaketten]\r\nVerwalten=N\r\n[Pr\xFC" "fplaketten]\r\nVerwalten=J\r\n"
                           "[Proxy]\r\nuseproxy=1\r\nproxy=proxy.werkstatt.lan\r\nproxy_port=3128\r\nusername=au\r\n"
                           "passwordCrypt=" + passwort + "\r\nAuthScheme=Ntlm\r\n");
    EXPECT_FALSE(datei.contains("Geheim42"));
    // In Qt's permission bits 0x0070 is the group and 0x0007 is everyone else, so the mask must
    // leave nothing.
    EXPECT_EQ(QFile::permissions(programm.filePath(QStringLiteral("tarvex.Ini"))) & 0x0077, 0) << "for the user alone";
}

// The first save may add missing keys, so its result, not the start file, is the baseline. Closing
// and reopening makes the second save work on values read back from the file.
TEST_F(OptionenTest, ASaveWithoutChangesLeavesTheFileAsItWas)
{
    oeffnenUndAendern();
    klicken("But_Speichern");
    const QByteArray einmal = ini();
    EXPECT_TRUE(einmal.startsWith("; von Hand gepflegt\r\n[Datensicherung]\r\nTage=7\r\nSicherungBeiProgrammEnde=0\r\nPfad=\r\n"))
        << "the keys there keep their place, the missing ones follow";
    klicken("But_Schliessen");
    oeffnenUndAendern();
    klicken("But_Speichern");
    EXPECT_EQ(ini(), einmal) << "load, save, load and save again changes nothing";
}

TEST_F(OptionenTest, BadInputIsRefusedWithItsMessage)
{
    // One emission check for a motorcycle is enough to make this vehicle type count as in use, so
    // it can no longer be switched off.
    db::Query(dm->AUDaten, QStringLiteral("INSERT INTO AUPruefung (FahrzeugArt) VALUES ('Kraftrad mit G-Kat')")).ExecSQL();
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    const QByteArray vorher = ini();

    // The message appears while the click is being handled, so the answer has to be waiting
    // already.
    presenter.answer(ui::Button::Ok);
    anklicken(m->CB_Kraftraeder);
    EXPECT_TRUE(m->CB_Kraftraeder->isChecked());
    EXPECT_EQ(presenter.messages().last().text,
              "Dieser Fahrzeugtyp kann nicht deaktiviert werden, \r\nda Prüfnachweise zu diesem Typ existieren.");

    // The rule runs both ways: the seals cannot be switched off while the stickers are managed,
    // and switching the stickers on again brings the seals back.
    ASSERT_TRUE(m->CB_FeinstabplakkettenVerwalten->isChecked());
    presenter.answer(ui::Button::Ok);
    anklicken(m->CB_Dokumentensiegel);
    EXPECT_TRUE(m->CB_Dokumentensiegel->isChecked());
    EXPECT_EQ(presenter.messages().last().text,
              "Bei Verwaltung der Feinstaubplaketten müssen\r\nauch die Kfz-Klebesiegel verwaltet werden.");
    anklicken(m->CB_FeinstabplakkettenVerwalten);
    anklicken(m->CB_Dokumentensiegel);
    EXPECT_FALSE(m->CB_Dokumentensiegel->isChecked()) << "without particulate stickers";
    EXPECT_TRUE(m->SE_Dokumentklebesiegelbestand->isHidden());
    anklicken(m->CB_FeinstabplakkettenVerwalten);
    EXPECT_TRUE(m->CB_Dokumentensiegel->isChecked()) << "particulate stickers need the adhesive seals";
    ASSERT_TRUE(geladen());
    EXPECT_TRUE(m->SE_Gruen->isVisible());

    eingeben(m->SE_Gruen, QStringLiteral("-2"));
    presenter.answer(ui::Button::Ok);
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().last().text, "Werte kleiner -1 sind nicht erlaubt.");
    EXPECT_TRUE(m->Bearbeitbar());
    // After a refusal the field has the focus and its text is selected, so the next key replaces
    // the wrong value.
    EXPECT_EQ(QApplication::focusWidget(), m->SE_Gruen);
    EXPECT_EQ(m->SE_Gruen->findChild<QLineEdit*>()->selectedText(), QStringLiteral("-2"));
    // -1 is the lowest value allowed. The field must be valid again, or the next save would stop
    // here and never reach the folder check.
    eingeben(m->SE_Gruen, QStringLiteral("-1"));

    seite(m->Tab_DatensicherungInternet);
    eingeben(m->dxButtonEdit1, QStringLiteral("/"));
    presenter.answer(ui::Button::Ok);
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().last().text,
              "Das Wurzelverzeichnis / ist kein geeigneter Ort für ein Backup.\r\nBitte wählen Sie in dem Reiter "
              "'Datensicherung & Internet'\r\nbei 'Datensicherung nach Pfad' ein anderes Verzeichnis aus.");

    // Starts from the other page to show that the refused folder brings its own page to the front
    // and takes the focus.
    seite(m->cxTabSheet1);
    eingeben(m->dxButtonEdit1, programm.filePath(QStringLiteral("Sicherung")));
    // "Ja" means the user wants to change the folder, so the save is abandoned. "Nein" keeps the
    // folder and lets the save go on, as other tests do.
    presenter.answer(ui::Button::Ja);
    klicken("But_Speichern");
    EXPECT_EQ(presenter.messages().last().text,
              "Wir empfehlen die Datensicherung nicht auf\r\ndem selben lokalen Datenträger vorzunehmen\r\nauf dem "
              "Tarvex installiert ist.\r\n\r\nMöchten Sie den Datensicherungspfad ändern?");
    EXPECT_EQ(m->cxPageControl1->currentWidget(), m->Tab_DatensicherungInternet);
    EXPECT_EQ(QApplication::focusWidget(), m->dxButtonEdit1);
    EXPECT_TRUE(m->Bearbeitbar());
    EXPECT_EQ(ini(), vorher) << "nothing written";

    // Closing asks; "Ja" with a refused folder and "Abbrechen" stay, "Nein" drops the input.
    eingeben(m->dxButtonEdit1, QStringLiteral("/"));
    // Two answers for one click, used in this order: "Ja" to saving the input, then "Ok" to the
    // refusal of the root folder. Since the save fails, the screen stays open.
    presenter.answer(ui::Button::Ja);
    presenter.answer(ui::Button::Ok);
    klicken("But_Schliessen");
    ASSERT_EQ(maske(), m) << "the input is not lost";
    EXPECT_TRUE(presenter.messages().last().text.startsWith(QStringLiteral("Das Wurzelverzeichnis / ")));
    presenter.answer(ui::Button::Abbrechen);
    klicken("But_Schliessen");
    ASSERT_EQ(maske(), m);
    EXPECT_EQ(presenter.messages().last().text, "Möchten Sie Ihre Eingaben speichern?");
    EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Warning);
    presenter.answer(ui::Button::Nein);
    klicken("But_Schliessen");
    QCoreApplication::processEvents();
    EXPECT_EQ(maske(), nullptr);
    EXPECT_EQ(ini(), vorher);
}

// A number the field cannot take stays as typed and is refused when the field is left, and again by "Speichern":
// nothing is cut, turned round or written.
TEST_F(OptionenTest, NumbersOutsideTheirRangeStayAsTypedAndAreRefused)
{
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    const QByteArray vorher = ini();
    const QString kleiner = QStringLiteral("Werte kleiner -1 sind nicht erlaubt.");
    // Each case names the field, the page it is on, the text typed and the message expected. The
    // seal stock allows 0 to 99999, so 123456 is too large; the sticker thresholds have their own
    // wording below -1; text such as 1x is refused as not being a whole number.
    const struct
    {
        QSpinBox* feld;
        QWidget* seite;
        const char* text;
        QString meldung;
    } faelle[] = {
        {m->dxSpinEdit1, m->cxTabSheet1, "-5", "Der Wert -5 liegt außerhalb des erlaubten Bereichs von 0 bis 99999."},
        {m->dxSpinEdit1, m->cxTabSheet1, "123456", "Der Wert 123456 liegt außerhalb des erlaubten Bereichs von 0 bis 99999."},
        {m->SE_Gruen, m->cxTabSheet1, "-2", kleiner},
        {m->SE_Gelb, m->cxTabSheet1, "-5", kleiner},
        {m->SE_Rot, m->cxTabSheet1, "1x", "'1x' ist keine gültige ganze Zahl."},
        {m->dxCurrencyEdit1, m->Tab_DatensicherungInternet, "-5",
         "Der Wert -5 liegt außerhalb des erlaubten Bereichs von 0 bis 100."},
        {m->dxCurrencyEdit1, m->Tab_DatensicherungInternet, "250",
         "Der Wert 250 liegt außerhalb des erlaubten Bereichs von 0 bis 100."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld->objectName().toStdString() + " " + f.text);
        seite(f.seite);
        // Taken before typing, while the field still holds a valid number, and put back at the end
        // of the pass.
        const int wert = f.feld->value();
        eingeben(f.feld, QString::fromUtf8(f.text));
        EXPECT_EQ(f.feld->text(), QString::fromUtf8(f.text)) << "every key kept";

        // Each refusal uses up one answer: this one for leaving the field with Tab, the next for
        // "Speichern".
        presenter.answer(ui::Button::Ok);
        QTest::keyClick(f.feld, Qt::Key_Tab);
        EXPECT_EQ(presenter.messages().last().text, f.meldung);
        EXPECT_EQ(QApplication::focusWidget(), f.feld) << "the focus stays";
        EXPECT_EQ(f.feld->text(), QString::fromUtf8(f.text));

        presenter.answer(ui::Button::Ok);
        klicken("But_Speichern");
        EXPECT_EQ(presenter.messages().last().text, f.meldung);
        EXPECT_TRUE(m->Bearbeitbar());
        EXPECT_EQ(f.feld->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(ini(), vorher) << "nothing written";
        // Without a valid number the next change of page would raise the message again, with no
        // answer queued for it.
        eingeben(f.feld, QString::number(wert));
    }

    // Leaving the page by its tab: the page comes back with the number as typed.
    seite(m->cxTabSheet1);
    eingeben(m->dxSpinEdit1, QStringLiteral("-5"));
    presenter.answer(ui::Button::Ok);
    seite(m->Tab_DatensicherungInternet);
    // The focus may return only after the click has been handled, so it is polled instead of being
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m->dxSpinEdit1; }, 10000));
    EXPECT_EQ(m->cxPageControl1->currentWidget(), m->cxTabSheet1);
    EXPECT_EQ(m->dxSpinEdit1->text(), QStringLiteral("-5"));
    EXPECT_EQ(presenter.messages().last().text, "Der Wert -5 liegt außerhalb des erlaubten Bereichs von 0 bis 99999.");
    eingeben(m->dxSpinEdit1, QStringLiteral("3"));

    klicken("But_Speichern");
    EXPECT_FALSE(m->Bearbeitbar());
    EXPECT_TRUE(ini().contains("WarnungSiegelbestand=3"));
}

TEST_F(OptionenTest, AProxyPasswordThatCannotBeStoredIsRefusedWithItsMessage)
{
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    const QByteArray vorher = ini();
    seite(m->Tab_DatensicherungInternet);
    anklicken(m->cxRadioButton2);
    eingeben(m->ED_Adresse, QStringLiteral("proxy.werkstatt.de"));

    // One password per rule: 53 characters are one more than the 52 allowed, and the check mark is
    // outside the Western European character set although the text is short enough.
    for (const QString& passwort : {QString(53, u'x'), QStringLiteral("Schlüssel\u2713")}) {
        SCOPED_TRACE(passwort.toStdString());
        // Pasted: characters beyond ASCII cannot be typed by key.
        m->ED_Passwort->setText(passwort);
        presenter.answer(ui::Button::Ok);
        klicken("But_Speichern");
        // The message list must hold an entry before last() may be called on it.
        ASSERT_FALSE(presenter.messages().isEmpty()) << "saved without a word";
        EXPECT_EQ(presenter.messages().last().text,
                  "Das Passwort für den Proxyserver kann so nicht gespeichert werden.\r\nEs darf höchstens 52 "
                  "Zeichen lang sein und nur Zeichen des westeuropäischen Zeichensatzes enthalten.");
        EXPECT_TRUE(m->Bearbeitbar());
        EXPECT_EQ(m->cxPageControl1->currentWidget(), m->Tab_DatensicherungInternet);
        EXPECT_EQ(QApplication::focusWidget(), m->ED_Passwort);
        EXPECT_EQ(ini(), vorher) << "nothing written";
    }

    // The accepted counterpart on the limit: 51 letters and a euro sign make exactly 52
    // characters. The euro is missing in plain Latin-1, so this also shows that the allowed set
    // goes beyond it.
    const QString passwort = QString(51, u'x') + QStringLiteral("\u20ac");
    m->ED_Passwort->setText(passwort);
    klicken("But_Speichern");
    EXPECT_FALSE(m->Bearbeitbar());
    // The file is read anew and the password decrypted, which proves that nothing was cut or
    // replaced on the way.
    const ini::IniFile gespeichert(programm.filePath(QStringLiteral("tarvex.Ini")));
    EXPECT_EQ(PasswortEntschluesseln(gespeichert.readString(u"Proxy", u"passwordCrypt"), Passwortschluessel(gespeichert)),
              passwort);
}

// The folder button chooses the backup folder; the restore tool starts (and the program ends) only while the
// options are not edited, by Ctrl+F3 or the toolbar's Ctrl+R.
TEST_F(OptionenTest, FolderButtonAndRestoreTool)
{
    const QString sicherung = programm.filePath(QStringLiteral("Sicherung"));
    QDir().mkpath(sicherung);
    // A script that ends at once stands in for the restore tool. It needs the execute permission
    // set below to be startable.
    programm.writeFile(QStringLiteral("Ruecksicherung"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(programm.filePath(QStringLiteral("Ruecksicherung")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    // The handler has to be registered before the button is triggered, since it operates the
    // dialog while that is open. accept() is called through QDialog because QFileDialog declares
    // its own as protected.
    presenter.onDialog([&sicherung](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verzeichnis auswählen"));
        dialog.selectFile(sicherung);
        static_cast<QDialog&>(dialog).accept();
    });
    m->findChild<QAction*>(QStringLiteral("dxButtonEdit1Button"))->trigger();
    EXPECT_EQ(m->dxButtonEdit1->text(), sicherung);
    fenster->activateWindow(); // the offscreen platform leaves the closed dialog's window active
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));

    taste(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_FALSE(dm->Programm.ProgrammEndet) << "not while editing";
    presenter.answer(ui::Button::Nein); // "Wir empfehlen die Datensicherung nicht auf ..."
    klicken("But_Speichern");
    ASSERT_FALSE(m->Bearbeitbar());
    EXPECT_EQ(QApplication::focusWidget(), m->cxPageControl1->tabBar()) << "the focus back on the screen";
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_R}) {
        // Reset in each pass, otherwise the second shortcut would pass on the flag left by the
        // first.
        dm->Programm.ProgrammEndet = false;
        taste(key, Qt::ControlModifier);
        EXPECT_TRUE(dm->Programm.ProgrammEndet) << key;
    }
}

// The update server of Codes on a local server; the connection goes to it directly or through a proxy.
class VerbindungstestTest : public OptionenTest
{
protected:
    // Answers every request with the same line. As a member it exists before vorbereiten() runs,
    // which needs its address.
    HttpServer server{[](const HttpRequest&) { return HttpReply::ok("0111\t3.2.0.10\t1\n"); }};

    void vorbereiten() override
    {
        // The base version writes the start file, so it has to run as well.
        OptionenTest::vorbereiten();
        // The row puts the local server's address into Codes, so the connection test asks this
        // server and no real one.
        programm.writeFile(QStringLiteral("install/zz_update.sql"),
                           "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL1-VERSION', '"
                               + server.url(QStringLiteral("/version.txt")).toUtf8() + "');\n");
    }

    // The test runs on after the click that starts it, so the label is polled for up to 30 seconds
    // until it shows the wanted result.
    bool getestet(const char* status) const
    {
        return QTest::qWaitFor([&] { return maske()->La_Status->text() == QLatin1String(status); }, 30000);
    }
};

TEST_F(VerbindungstestTest, SucceedsAgainstTheServerAndFailsAgainstAClosedPort)
{
    // A server is started only to learn a free port number. It is destroyed at the end of the
    // block, while the number is kept for use as a proxy port that does not answer.
    int geschlossen = 0;
    {
        HttpServer weg([](const HttpRequest&) { return HttpReply::ok("x"); });
        geschlossen = QUrl(weg.url(QStringLiteral("/"))).port();
    }
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    seite(m->Tab_DatensicherungInternet);

    anklicken(m->cxButton1);
    // Read straight after the click: the interim text and the disabled screen are there before any
    // result has arrived.
    EXPECT_EQ(m->La_Status->text(), QStringLiteral("Teste Verbindung "));
    EXPECT_FALSE(m->isEnabled()) << "the screen waits for the test";
    ASSERT_TRUE(getestet("Verbindung erfolgreich getestet"));
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(m->La_Status->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_EQ(server.requests().size(), 1);

    anklicken(m->cxRadioButton2);
    // Blanks count as no address. The refusal is there at once, so nothing has to be awaited.
    eingeben(m->ED_Adresse, QStringLiteral("  "));
    anklicken(m->cxButton1);
    EXPECT_EQ(m->La_Status->text(), QStringLiteral("Bitte geben Sie die Adresse des Proxyservers an"));
    EXPECT_TRUE(m->La_Status->styleSheet().contains(QStringLiteral("red")));

    eingeben(m->ED_Adresse, QStringLiteral("127.0.0.1"));
    eingeben(m->SE_Port, QString::number(geschlossen));
    anklicken(m->cxButton1);
    ASSERT_TRUE(getestet("Verbindung fehlgeschlagen"));
    EXPECT_TRUE(m->isEnabled());
    // The count is still 1 from the direct test, so a failed proxy does not lead to a direct
    // attempt.
    EXPECT_EQ(server.requests().size(), 1) << "through the proxy only";
}

// The connection test's message belongs to the edit it was made in: the next "Ändern" starts without it.
TEST_F(OptionenTest, TheConnectionTestsMessageEndsWithItsEdit)
{
    oeffnenUndAendern();
    TFo_Optionen* m = maske();
    seite(m->Tab_DatensicherungInternet);
    anklicken(m->cxRadioButton2);
    eingeben(m->ED_Adresse, QString());
    anklicken(m->cxButton1);
    ASSERT_EQ(m->La_Status->text(), QStringLiteral("Bitte geben Sie die Adresse des Proxyservers an"));
    // The address must be filled in before saving; the empty one served only to raise the message.
    eingeben(m->ED_Adresse, QStringLiteral("proxy.example"));
    klicken("But_Speichern");
    ASSERT_FALSE(m->Bearbeitbar());
    ASSERT_TRUE(geladen());
    klicken("But_Aendern");
    // The label itself stays shown; the old message is removed by emptying its text.
    EXPECT_FALSE(m->La_Status->isHidden());
    EXPECT_EQ(m->La_Status->text(), QString());
}

// "Sichern" on the options toolbar makes the backup; the screen shows the new backup date.
TEST_F(OptionenTest, SichernMakesTheBackupAndTheScreenShowsIt)
{
    QDir(programm.path()).mkdir(QStringLiteral("Sicherung"));
    // The start file has no backup folder, so one is entered before the screen opens and loads its
    // values.
    ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini")))
        .writeString(u"Datensicherung", u"Pfad", programm.filePath(QStringLiteral("Sicherung")));
    oeffnen();
    EXPECT_EQ(maske()->Label9->text(), QStringLiteral("Es wurde bisher noch keine Datensicherung erstellt."));
    // The folder lies on the program's disk, so a dialog appears after the backup and is closed by
    // this handler. The list of dialogs below shows that it was the only one.
    presenter.onDialog([](QDialog& d) { d.accept(); }); // "Datensicherung erfolgreich." on the program's disk
    klicken("But_Sichern");
    EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("QorREMessageBox")});
    // The date line is read only after the load has finished, otherwise it could still show the
    // text from before the backup.
    ASSERT_TRUE(geladen());
    EXPECT_EQ(maske()->Label9->text(), QStringLiteral("Die letzte Sicherung wurde heute erstellt."));
    EXPECT_FALSE(QDir(programm.filePath(QStringLiteral("Sicherung"))).isEmpty());
}

} // namespace
