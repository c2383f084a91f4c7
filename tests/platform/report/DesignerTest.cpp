// The template designer, opened from the preview and driven with mouse, keys and its controls.
#include "ReportTesting.h"

#include "platform/report/DesignCanvas.h"
#include "platform/report/PrintJob.h"
#include "platform/report/PropertyEditor.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/Viewer.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <set>

using namespace report;

namespace {

// Designer mode for one test.
struct Designermodus
{
    // The switch is static and so shared by all previews of the process. Tying it to an object's
    // lifetime switches it off again even when an ASSERT leaves the test early.
    Designermodus() { TFo_Vorschau::setDesignerAktiv(true); }
    ~Designermodus() { TFo_Vorschau::setDesignerAktiv(false); }
};

using Designer = reporttest::BestandslisteProgramm;
using reporttest::contents;

// Band number as component(), componentArea() and the selection take it, where 0 is the page
// header. It depends on the bands of that template, so adding or removing a band there can shift
// it.
constexpr int kSummary = 5; // the list template's summary band

// Answers the next input box with `text`, after checking what it asked.
void answerInput(ui::TestPresenter& presenter, const QString& caption, const QString& prompt, const QString& value,
                 const QString& text)
{
    // Captures by value, because the box opens after answerInput() has returned. Call it before
    // the action that opens the box. The cast to a reference throws if some other dialog appears
    // instead.
    presenter.onDialog([=](QDialog& dialog) {
        auto& box = dynamic_cast<QInputDialog&>(dialog);
        EXPECT_EQ(box.windowTitle(), caption);
        EXPECT_EQ(box.labelText(), prompt);
        EXPECT_EQ(box.textValue(), value);
        box.setTextValue(text);
        box.accept();
    });
}

// The texts in menu order, so that a comparison also fails on an additional, missing or moved
// entry.
QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

// Aims at the middle of the component, away from the edges and corners where a handle could be
// hit. The context menu then belongs to component `index` of `band`.
void rightClick(DesignCanvas* canvas, int band, int index)
{
    QTest::mouseClick(canvas, Qt::RightButton, {}, canvas->componentArea(band, index).center().toPoint());
}

// The shipped record-sheet template in the program's folder: its comment heads the file.
QString pruefnachweisblatt(const QString& folder, const QByteArray& nachKopf = {})
{
    // Inserts nachKopf directly behind the opening line of the page header, so its elements come
    // before the shipped ones and take the first component indexes. The searched line must match
    // the shipped file exactly, with its height and line end. With nothing to insert, the shipped
    // text is written as it is.
    QByteArray xml = contents(QStringLiteral(TARVEX_INSTALL_DIR "/Reports/Prüfnachweisblatt.rtm"));
    const QByteArray kopf = "<pageHeader height=\"20\">\n";
    xml.insert(xml.indexOf(kopf) + kopf.size(), nachKopf);
    return reporttest::writeTemplate(folder, QStringLiteral("Prüfnachweisblatt.rtm"), QString::fromUtf8(xml));
}

// What the page header of the record sheet holds besides its shipped components: an element the program
// does not know and a picture that cannot be read.
const QByteArray kUnbekanntes = "    <barcode left=\"80\" top=\"0\" width=\"25\" height=\"8\" field=\"AUNummer\"/>\n"
                                "    <picture file=\"Bilder/Stempel.png\" left=\"90\" top=\"8\" width=\"20\" height=\"8\"/>\n";

// Puts a file at the path the picture in kUnbekanntes names, relative to the template in Reports.
// The file exists but holds plain text, so the picture fails on being decoded and not on being
// missing.
void kaputtesBild(const TempProgramDir& program)
{
    program.writeFile(QStringLiteral("Reports/Bilder/Stempel.png"), "kein Bild");
}

} // namespace

// The button depends on the switch at the time the window is made, so each round sets the switch
// first and then builds a new preview.
TEST_F(Designer, ThePreviewOffersItOnlyInDesignerMode)
{
    for (const bool an : {false, true}) {
        TFo_Vorschau::setDesignerAktiv(an);
        TFo_Vorschau vorschau(m_program.path());
        vorschau.show();
        // isVisible() is true only once the window around the button is shown, hence the show()
        // before it.
        EXPECT_EQ(vorschau.But_Designer->isVisible(), an);
        EXPECT_EQ(vorschau.But_Designer->text(), QStringLiteral("Designer"));
    }
    // The loop ends with the switch on; later tests expect it off.
    TFo_Vorschau::setDesignerAktiv(false);
}

// A report that fails while its preview is made: the error, then in designer mode the designer on it.
TEST_F(Designer, AFailingPreviewOpensTheDesignerInDesignerMode)
{
    // Both rounds fail in the same way and show one message. They differ in what follows it:
    // nothing without designer mode, the designer with it.
    for (const bool an : {false, true}) {
        SCOPED_TRACE(an ? "designer mode" : "without");
        TFo_Vorschau::setDesignerAktiv(an);
        // The pipeline "Daten" is left out on purpose. The template itself can be read, and the
        // report fails on the missing name, which the message has to mention.
        Report ohneDaten(vorlage(QStringLiteral("Bestandsliste.rtm")));
        ohneDaten.addPipeline(firma);
        ohneDaten.addPipeline(variablen);
        ui::TestPresenter presenter;
        presenter.answer([](const ui::Message& meldung) {
            EXPECT_TRUE(meldung.text.contains(QStringLiteral("Daten"))) << meldung.text.toStdString();
            return ui::Button::Ok;
        });
        // Registered in designer mode only; in the other round dialogs() must stay empty.
        if (an) {
            presenter.onDialog([](QDialog& dialog) {
                auto& d = dynamic_cast<TemplateDesigner&>(dialog);
                // Four components in the summary show that the designer got the complete template
                // although the report could not be made.
                EXPECT_EQ(d.editor().edited().body.summary->components.size(), 4u);
                d.But_Schliessen->click();
            });
        }
        // False in both rounds: no preview came about, whether or not the designer was opened.
        EXPECT_FALSE(TFo_Vorschau::anzeigen(ohneDaten, m_program.path()));
        EXPECT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.dialogs(), an ? QStringList{QStringLiteral("Designer")} : QStringList());
    }
    TFo_Vorschau::setDesignerAktiv(false);
}

// A template that cannot be read at all, in designer mode: its error once, then the designer on an empty
// template of that file; what is saved there is the file's new template, which the next preview shows. A file
// that is there is replaced only once the user has agreed to lose what it held.
TEST_F(Designer, AnUnreadableTemplateOpensTheDesignerAfterItsOneError)
{
    Designermodus an;
    struct Fall
    {
        const char* name;
        std::optional<QByteArray> inhalt;
    };
    // The first text breaks off in its second line, which is why the question below has to name
    // "Zeile 2". In the second case there is no file, so nothing can be lost and saving must not
    // ask.
    const Fall faelle[] = {{"not well-formed", QByteArray("<?xml version=\"1.0\"?>\n<report><page")},
                           {"missing", std::nullopt}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = vorlage(QStringLiteral("Kaputt.rtm"));
        // Both cases use the same file name. Without removing it, the "missing" case would find
        // the template that the first case saved.
        QFile::remove(datei);
        if (f.inhalt)
            m_program.writeFile(QStringLiteral("Reports/Kaputt.rtm"), *f.inhalt);
        Report kaputt(datei);
        kaputt.addPipeline(firma);
        ui::TestPresenter presenter;
        presenter.answer(ui::Button::Ok);
        // Runs while anzeigen() is still waiting for the designer, so capturing the locals by
        // reference is fine here. The handler also gives the presenter new answers for the
        // questions it is about to cause.
        presenter.onDialog([&](QDialog& dialog) {
            auto& d = dynamic_cast<TemplateDesigner&>(dialog);
            EXPECT_FALSE(d.editor().edited().body.detail) << "an empty template";
            // The template starts without a detail band, so the band is switched on through the
            // menu before a text is added. The entry is found by its visible text.
            for (QAction* bereich : d.findChild<QMenu*>(QStringLiteral("Bereiche"))->actions()) {
                if (bereich->text() == QStringLiteral("Detail"))
                    bereich->trigger();
            }
            d.But_Neu.at(NewElement::Text)->click();
            if (f.inhalt) {
                // Refusing comes first: the damaged file is still there afterwards, so the second
                // save has to ask again. Agreeing then replaces it.
                for (const ui::Button antwort : {ui::Button::Nein, ui::Button::Ja}) {
                    presenter.answer([antwort](const ui::Message& m) {
                        EXPECT_EQ(m.icon, ui::Icon::Question);
                        EXPECT_TRUE(m.text.contains(QStringLiteral("Kaputt.rtm"))) << m.text;
                        EXPECT_TRUE(m.text.contains(QStringLiteral("Zeile 2"))) << m.text;
                        return antwort;
                    });
                    d.But_Speichern->click();
                    if (antwort == ui::Button::Nein) {
                        EXPECT_EQ(contents(datei), *f.inhalt) << "not agreed: the file stays";
                    }
                }
            } else {
                d.But_Speichern->click();
            }
            d.But_Schliessen->click();
        });
        EXPECT_FALSE(TFo_Vorschau::anzeigen(kaputt, m_program.path()));
        // With a file there are three messages: the error, the refused question and the accepted
        // one. Without a file the error is the only one.
        ASSERT_EQ(presenter.messages().size(), f.inhalt ? 3 : 1);
        EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Error);
        EXPECT_TRUE(presenter.messages()[0].text.contains(QStringLiteral("Kaputt.rtm"))) << presenter.messages()[0].text.toStdString();
        EXPECT_EQ(presenter.dialogs(), QStringList{QStringLiteral("Designer")});
        // Reading the file again proves that what was saved is a valid template; readTemplate()
        // would throw otherwise. It holds the band and the one text added above.
        const Template gespeichert = readTemplate(datei);
        ASSERT_TRUE(gespeichert.body.detail);
        EXPECT_EQ(gespeichert.body.detail->components.size(), 1u);
    }
}

// Goes the whole way from the preview through the designer to the file and into a PDF. Each block
// of edits builds on the values the block before it left behind, so their order matters.
TEST_F(Designer, EditsAreSavedToTheTemplateAndThePreviewShowsThem)
{
    Designermodus an;
    ui::TestPresenter presenter;
    // Dialog handlers are used up in the order in which the dialogs open: this one answers the
    // preview, the next one the designer that the preview opens. Both must be registered before
    // anzeigen() is called.
    presenter.onDialog([](QDialog& fenster) {
        auto* vorschau = fenster.findChild<TFo_Vorschau*>();
        ASSERT_TRUE(vorschau);
        ASSERT_TRUE(vorschau->But_Designer->isVisible());
        // The click returns when the designer has been closed, so the check after it already sees
        // the preview renewed from the saved template.
        vorschau->But_Designer->click();
        EXPECT_TRUE(reporttest::findText(*vorschau->Viewer->document(), 2, QStringLiteral("Gesamtsumme")))
            << "the preview shows the saved template";
        vorschau->But_Close->click();
    });
    presenter.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ReportBuilder"));
        TemplateEditor& e = d.editor();
        DesignCanvas* canvas = d.Zeichenflaeche;
        // Mouse positions are in pixels and the template is in millimetres; distances are
        // multiplied by this factor and rounded to whole pixels.
        const double mm = canvas->pixelsPerMm();

        // A drag moves "Gesamt" 10 mm to the right, as one step.
        const QPoint from = canvas->componentArea(kSummary, 0).center().toPoint();
        // The drag stops over at 4 mm before it reaches 10 mm. The result must be measured from
        // where the button was pressed: 100 + 10 = 110, not 114 from adding up both moves. The
        // tolerance of 0.2 mm covers the rounding to pixels.
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(qRound(4 * mm), 0));
        QTest::mouseMove(canvas, from + QPoint(qRound(10 * mm), 0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(qRound(10 * mm), 0));
        EXPECT_NEAR(e.component(kSummary, 0).rect.left(), 110, 0.2);
        EXPECT_EQ(d.Baum->currentItem()->text(0), QStringLiteral("Text: Gesamt"));
        // Compared exactly: the field must show the very value the drag stored, whatever the
        // pixels made of it.
        EXPECT_EQ(d.Eigenschaften->Links->value(), e.component(kSummary, 0).rect.left());

        // Keys: down by a millimetre, with Shift a millimetre wider.
        QTest::keyClick(canvas, Qt::Key_Down);
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        // Keys work in whole millimetres and not in pixels, so no tolerance is needed: the top
        // goes from 2 to 3 and the width from 40 to 41.
        EXPECT_EQ(e.component(kSummary, 0).rect.top(), 3);
        EXPECT_EQ(e.component(kSummary, 0).rect.width(), 41);

        // The bottom-right handle sizes it.
        const QPoint corner = canvas->componentArea(kSummary, 0).bottomRight().toPoint();
        // Starts from the width of 41 that the keys left, so 5 mm more gives about 46. The
        // movement is purely horizontal, and the height of 5 must not change with it.
        QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
        QTest::mouseMove(canvas, corner + QPoint(qRound(5 * mm), 0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(qRound(5 * mm), 0));
        EXPECT_NEAR(e.component(kSummary, 0).rect.width(), 46, 0.2);
        EXPECT_EQ(e.component(kSummary, 0).rect.height(), 5);

        // Typing a text.
        d.Eigenschaften->Text->setFocus();
        // End puts the cursor behind "Gesamt", so the typed letters are appended. The template and
        // the tree entry have to follow the typing at once, without a confirming key.
        QTest::keyClick(d.Eigenschaften->Text, Qt::Key_End);
        QTest::keyClicks(d.Eigenschaften->Text, QStringLiteral("summe"));
        EXPECT_EQ(e.component(kSummary, 0).text, QStringLiteral("Gesamtsumme"));
        EXPECT_EQ(d.Baum->currentItem()->text(0), QStringLiteral("Text: Gesamtsumme"));

        // Adding and deleting an element, and undoing both.
        d.But_Neu.at(NewElement::Text)->click();
        // A new element is selected as soon as it is added, which is why the Delete key below
        // removes it and not "Gesamt".
        ASSERT_EQ(e.edited().body.summary->components.size(), 5u);
        EXPECT_EQ(d.Baum->currentItem()->text(0), QStringLiteral("Text: Text"));
        QTest::keyClick(canvas, Qt::Key_Delete);
        EXPECT_EQ(e.edited().body.summary->components.size(), 4u);
        // The first undo brings the deleted text back (5 components), the second takes back its
        // adding (4). The caption typed before must survive both.
        d.But_Rueckgaengig->click();
        EXPECT_EQ(e.edited().body.summary->components.size(), 5u);
        d.But_Rueckgaengig->click();
        EXPECT_EQ(e.edited().body.summary->components.size(), 4u);
        EXPECT_EQ(e.component(kSummary, 0).text, QStringLiteral("Gesamtsumme")) << "the typing is one step of its own";

        d.But_Speichern->click();
        // Saving resets the modified state, and closing relies on that: no answer is registered
        // for a question here.
        EXPECT_FALSE(e.isModified());
        d.But_Schliessen->click(); // nothing unsaved: no question
    });
    EXPECT_TRUE(TFo_Vorschau::anzeigen(report, m_program.path()));
    EXPECT_EQ(presenter.dialogs(), QStringList({"Vorschaufenster", "Designer"}));

    // Checks the file and not the editor: what was saved is read afresh, with the typed caption
    // and the top of 3 set by the Down key.
    const Template saved = readTemplate(vorlage(QStringLiteral("Bestandsliste.rtm")));
    const ComponentProperties gesamt = saved.body.summary->components.front()->properties();
    EXPECT_EQ(gesamt.text, QStringLiteral("Gesamtsumme"));
    EXPECT_EQ(gesamt.rect.top(), 3);
    // The report takes over the saved template here explicitly, before the PDF is made from it.
    // The summary comes after the data, so the changed caption belongs on the last of the three
    // pages.
    report.loadTemplate();
    PrintJob job;
    job.add(report.generate());
    const QString pdf = m_program.filePath(QStringLiteral("Bestandsliste.pdf"));
    job.writePdf(pdf);
    const QStringList pages = reporttest::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Gesamtsumme"))) << pages[2];
}

// The three entries treat bad input differently: a column count below 1 is raised to 1, a row
// count that is no number is dropped silently, and such an angle brings an error message. In the
// last two cases the old value stays.
TEST_F(Designer, ContextMenuEntriesAskForWholeNumbers)
{
    // Works on a copy in the program's folder, so the fixture itself is out of reach of the
    // designer. Its bytes are kept for the comparison at the end.
    QFile::copy(reporttest::fixture(QStringLiteral("Gitter.rtm")), vorlage(QStringLiteral("Gitter.rtm")));
    const QByteArray before = contents(vorlage(QStringLiteral("Gitter.rtm")));
    report::Report gitter(vorlage(QStringLiteral("Gitter.rtm")));
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        TemplateEditor& e = d.editor();

        // In this template component 1 of band 0 is the grid and component 0 the rotated text;
        // each has a menu of its own.
        rightClick(d.Zeichenflaeche, 0, 1);
        EXPECT_TRUE(d.Kontextmenue->isVisible());
        EXPECT_EQ(entries(*d.Kontextmenue), QStringList({"ColCount...", "RowCount..."}));
        // Finds the entry by its object name, which is the text without the dots. Triggering an
        // action from code does not close an open menu, so it is hidden here before the next right
        // click.
        const auto trigger = [&](const char* entry) {
            d.Kontextmenue->findChild<QAction*>(QString::fromUtf8(entry))->trigger();
            d.Kontextmenue->hide();
        };
        // The box has to offer the current value, here 4 columns. The handler is registered first,
        // because trigger() opens the box and comes back only after it was answered.
        answerInput(presenter, QStringLiteral("ColCount"), QStringLiteral("Number of cols:"), QStringLiteral("4"),
                    QStringLiteral("0"));
        trigger("ColCount");
        EXPECT_EQ(e.component(0, 1).colCount, 1) << "below 1 stores 1";
        rightClick(d.Zeichenflaeche, 0, 1);
        answerInput(presenter, QStringLiteral("RowCount"), QStringLiteral("Number of rows:"), QStringLiteral("3"),
                    QStringLiteral("drei"));
        trigger("RowCount");
        EXPECT_EQ(e.component(0, 1).rowCount, 3) << "no number: ignored";

        rightClick(d.Zeichenflaeche, 0, 0);
        EXPECT_EQ(entries(*d.Kontextmenue), QStringList({"Angle..."})) << "no WordWrap";
        // Two handlers are needed for this one entry: the input box takes "neunzig", and the
        // message about it is then answered with Ok.
        answerInput(presenter, QStringLiteral("Angle"), QStringLiteral("Rotate at:"), QStringLiteral("90"),
                    QStringLiteral("neunzig"));
        presenter.answer(ui::Button::Ok);
        trigger("Angle");
        EXPECT_EQ(presenter.messages().constLast().text, QStringLiteral("\"neunzig\" ist keine gültige ganze Zahl."));
        EXPECT_EQ(e.component(0, 0).angle, 90);
        rightClick(d.Zeichenflaeche, 0, 0);
        // The box offers 90 again, which shows that the failed input left nothing behind. 0 is a
        // valid angle and is stored, unlike the 0 for the columns.
        answerInput(presenter, QStringLiteral("Angle"), QStringLiteral("Rotate at:"), QStringLiteral("90"),
                    QStringLiteral("0"));
        trigger("Angle");
        EXPECT_EQ(e.component(0, 0).angle, 0);

        // Columns and angle were changed, so closing asks. Refusing to save must leave the file
        // byte for byte and make bearbeiten() return false.
        presenter.answer(ui::Button::Nein);
        d.But_Schliessen->click();
    });
    EXPECT_FALSE(TemplateDesigner::bearbeiten(gitter, m_program.path()));
    EXPECT_EQ(contents(vorlage(QStringLiteral("Gitter.rtm"))), before) << "not saved";
}

// Each round makes the same change and gives another answer. The return value of bearbeiten()
// tells whether something was saved, not whether the designer was closed.
TEST_F(Designer, ClosingWithUnsavedChangesAsksFirst)
{
    // What each answer leads to: whether the designer closes on it, and whether the file is
    // written.
    struct Case
    {
        ui::Button answer;
        bool closes;
        bool saved;
    };
    for (const Case& c : {Case{ui::Button::Abbrechen, false, false}, Case{ui::Button::Nein, true, false},
                          Case{ui::Button::Ja, true, true}}) {
        SCOPED_TRACE(int(c.answer));
        // Read anew in each round, so every comparison starts from the file as that round finds
        // it.
        const QByteArray before = contents(report.templateFile());
        ui::TestPresenter presenter;
        presenter.onDialog([&](QDialog& dialog) {
            auto& d = dynamic_cast<TemplateDesigner&>(dialog);
            // The click selects the component and the key moves it by a millimetre, which is
            // enough to count as an unsaved change.
            QTest::mouseClick(d.Zeichenflaeche, Qt::LeftButton, {},
                              d.Zeichenflaeche->componentArea(kSummary, 0).center().toPoint());
            QTest::keyClick(d.Zeichenflaeche, Qt::Key_Down);
            presenter.answer([&](const ui::Message& m) {
                EXPECT_EQ(m.text, QStringLiteral("Die Berichtsvorlage wurde geändert.\r\nSollen die Änderungen "
                                                 "gespeichert werden?"));
                EXPECT_EQ(m.buttons, QList<ui::Button>({ui::Button::Ja, ui::Button::Nein, ui::Button::Abbrechen}));
                return c.answer;
            });
            d.But_Schliessen->click();
            EXPECT_EQ(d.isVisible(), !c.closes);
            // After Abbrechen the designer is still open and bearbeiten() would not return. It is
            // closed by reject(), which asks again and is answered with Nein, so nothing is saved
            // in this round either.
            if (d.isVisible()) {
                presenter.answer(ui::Button::Nein);
                d.reject();
            }
        });
        EXPECT_EQ(TemplateDesigner::bearbeiten(report, m_program.path()), c.saved);
        EXPECT_EQ(contents(report.templateFile()) != before, c.saved);
    }
}

// One presenter serves all three parts, so its messages and dialogs add up over the whole test.
TEST_F(Designer, ItsPreviewShowsTheEditedTemplateWithTheReportsData)
{
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        // The embedded preview lies on a tab that is not in front, where isVisible() would be
        // false for any button. isVisibleTo() asks whether the button itself was hidden.
        EXPECT_FALSE(d.Vorschau->But_Close->isVisibleTo(&d));
        EXPECT_FALSE(d.Vorschau->But_Designer->isVisibleTo(&d));
        // p is a copy; the template changes with setComponent(). The change is not saved, so the
        // preview has to take its template from the editor and not from the file.
        ComponentProperties p = d.editor().component(kSummary, 0);
        p.text = QStringLiteral("Alles zusammen");
        d.editor().setComponent(kSummary, 0, p);
        // Switching to the tab makes the report. The edited caption must turn up on page index 2,
        // the last of three.
        d.Register->setCurrentWidget(d.Vorschau);
        EXPECT_EQ(d.Vorschau->Viewer->pageCount(), 3);
        EXPECT_TRUE(reporttest::findText(*d.Vorschau->Viewer->document(), 2, QStringLiteral("Alles zusammen")));
        presenter.answer(ui::Button::Nein);
        d.reject();
    });
    EXPECT_FALSE(TemplateDesigner::bearbeiten(report, m_program.path()));

    // A name the report does not offer: the error, and back to the page.
    report::Report ohneFirma(report.templateFile());
    ohneFirma.addPipeline(daten);
    ohneFirma.addPipeline(variablen);
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        presenter.answer(ui::Button::Ok);
        // The answer is registered before the switch, because the error appears during
        // setCurrentIndex(). Afterwards tab 0 must be in front again. Nothing was edited, so
        // reject() closes without a question.
        d.Register->setCurrentIndex(1);
        EXPECT_TRUE(presenter.messages().constLast().text.contains(QStringLiteral("unbekannte Datenquelle \"Firma\"")));
        EXPECT_EQ(d.Register->currentIndex(), 0);
        d.reject();
    });
    EXPECT_FALSE(TemplateDesigner::bearbeiten(ohneFirma, m_program.path()));

    // A missing file called through bearbeiten() brings the error and no designer, unlike the way
    // through the preview in designer mode. The count therefore stays at the 2 dialogs opened
    // before.
    presenter.answer(ui::Button::Ok);
    report::Report fehlt(vorlage(QStringLiteral("Fehlt.rtm")));
    EXPECT_FALSE(TemplateDesigner::bearbeiten(fehlt, m_program.path())) << "no designer without a template";
    EXPECT_EQ(presenter.dialogs().size(), 2);
}

// Uses the property editor without the designer around it: the test selects through the template
// editor, calls refresh() and then works the controls as a user would.
TEST_F(Designer, PropertiesOfferTheReportsNamesAndIgnoreWhatIsNoColour)
{
    // The pipelines are passed along because the boxes offer their names and fields. The property
    // editor is declared after the template editor it works on and so is destroyed before it.
    TemplateEditor e(readTemplate(report.templateFile()), {&firma, &variablen, &daten});
    PropertyEditor eigenschaften(e);
    e.select({Selection::Target::Component, 0, 1}); // the company's name in the page header
    eigenschaften.refresh();
    EXPECT_EQ(eigenschaften.Datenquelle->currentText(), QStringLiteral("Firma"));
    EXPECT_EQ(eigenschaften.Feld->currentText(), QStringLiteral("Name"));
    // The component shows a field, so there is no caption to type. isVisibleTo() is needed because
    // the property editor itself is not shown in this test.
    EXPECT_FALSE(eigenschaften.Text->isVisibleTo(&eigenschaften));

    // Setting the index from code does not emit activated(), which Qt sends for a user's choice,
    // so it is emitted by hand.
    const auto choose = [](QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    };
    choose(eigenschaften.Datenquelle, QStringLiteral("Daten"));
    // Changing the pipeline must also replace the field: "Name" gives way to "Art", a field of
    // "Daten". Otherwise the component would refer to a field of the pipeline it has just left.
    EXPECT_EQ(e.component(0, 1).ref, (FieldRef{QStringLiteral("Daten"), QStringLiteral("Art")}));
    EXPECT_EQ(eigenschaften.Feld->count(), 4) << "the fields of the chosen pipeline";
    choose(eigenschaften.Feld, QStringLiteral("Datum"));
    choose(eigenschaften.Ausrichtung, QStringLiteral("Zentriert"));
    eigenschaften.Fett->setChecked(true);
    eigenschaften.Schriftgroesse->setValue(12);
    eigenschaften.Breite->setValue(50);
    // Read back once after all the edits, so a control that overwrites what another one set would
    // show up here. Centring changes the horizontal part of the alignment and keeps the vertical
    // one at the top.
    const ComponentProperties p = e.component(0, 1);
    EXPECT_EQ(p.ref.field, QStringLiteral("Datum"));
    EXPECT_EQ(p.alignment, Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(p.font.bold);
    EXPECT_EQ(p.font.size, 12);
    EXPECT_EQ(p.rect, QRectF(110, 1, 50, 6));

    e.select({Selection::Target::Component, 0, 2}); // the line under the header
    eigenschaften.refresh();
    EXPECT_TRUE(eigenschaften.Rahmenfarbe->isVisibleTo(&eigenschaften));
    // An unknown name, a # with five digits and an empty text. After each of them the template
    // keeps black, and the field goes back to the stored colour instead of leaving the bad text
    // standing.
    for (const char* text : {"rosa", "#12345", ""}) {
        eigenschaften.Rahmenfarbe->setText(QString::fromUtf8(text));
        // setText() does not emit editingFinished(), and this signal is what takes the colour
        // over.
        emit eigenschaften.Rahmenfarbe->editingFinished();
        EXPECT_EQ(e.component(0, 2).penColor, QColor(Qt::black)) << text;
        EXPECT_EQ(eigenschaften.Rahmenfarbe->text(), QStringLiteral("#000000"));
    }
    eigenschaften.Rahmenfarbe->setText(QStringLiteral("blue"));
    emit eigenschaften.Rahmenfarbe->editingFinished();
    EXPECT_EQ(e.component(0, 2).penColor, QColor(Qt::blue));

    // The index -1 selects the band itself and none of its components.
    e.select({Selection::Target::Band, 0, -1});
    eigenschaften.refresh();
    eigenschaften.Bandhoehe->setValue(20);
    EXPECT_EQ(e.edited().pageHeader->height, 20);
}

// A template with an element the program does not know and a picture that cannot be read: the preview's
// error, then the designer on everything it could read, with a note of the rest. Saving without a change
// leaves the file as it was; a change rewrites its own line only, and the rest stays as it stood.
TEST_F(Designer, AFaultyTemplateOpensAsFarAsItCanBeReadAndSavingKeepsTheRest)
{
    Designermodus an;
    kaputtesBild(m_program);
    // Counts the components of the untouched template from a copy outside Reports, so the expected
    // number follows the shipped file. The next line writes the one under test, with the two
    // additional elements.
    const size_t geliefert = readTemplate(pruefnachweisblatt(m_program.path())).pageHeader->components.size();
    const QString datei = pruefnachweisblatt(m_program.filePath(QStringLiteral("Reports")), kUnbekanntes);
    const QByteArray vorher = contents(datei);
    Report blatt(datei);
    blatt.addPipeline(firma);
    ui::TestPresenter presenter;
    // The single answer for the whole test. It belongs to the error of the preview, which names
    // the unknown element.
    presenter.answer([](const ui::Message& m) {
        EXPECT_TRUE(m.text.contains(QStringLiteral("unbekanntes Element \"barcode\""))) << m.text;
        return ui::Button::Ok;
    });
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        const auto* hinweis = d.findChild<QLabel*>(QStringLiteral("Hinweis"));
        ASSERT_TRUE(hinweis);
        EXPECT_TRUE(hinweis->isVisible());
        for (const char* teil : {"Zeile 7: unbekanntes Element \"barcode\"", "Zeile 8: das Bild \"Bilder/Stempel.png\""})
            EXPECT_TRUE(hinweis->text().contains(QString::fromUtf8(teil))) << hinweis->text();
        const Template& t = d.editor().edited();
        ASSERT_TRUE(t.pageHeader);
        // Of the two inserted elements the picture is kept and the barcode is not, hence one more
        // than shipped.
        ASSERT_EQ(t.pageHeader->components.size(), geliefert + 1) << "everything but the unknown element";
        // The picture comes first because the barcode before it was not taken in. It keeps its
        // file name although its image could not be read, so saving can write the name back.
        const ComponentProperties bild = t.pageHeader->components.front()->properties();
        EXPECT_EQ(bild.kind, ComponentKind::Picture);
        EXPECT_EQ(bild.file, QStringLiteral("Bilder/Stempel.png"));
        EXPECT_TRUE(t.body.detail && t.body.detail->subreports.size() == 4) << "the sheets of the vehicle types";

        d.But_Speichern->click();
        EXPECT_EQ(contents(datei), vorher) << "nothing changed: the file stays as it was";

        // The heading one millimetre lower.
        QTest::mouseClick(d.Zeichenflaeche, Qt::LeftButton, {}, d.Zeichenflaeche->componentArea(0, 1).center().toPoint());
        // The unreadable picture has index 0 here and the heading index 1. The key moves the
        // heading's top from 0 to 1.
        QTest::keyClick(d.Zeichenflaeche, Qt::Key_Down);
        EXPECT_EQ(d.editor().component(0, 1).rect.top(), 1);
        d.But_Speichern->click();
        EXPECT_FALSE(d.editor().isModified());
        d.But_Schliessen->click();
    });
    EXPECT_FALSE(TFo_Vorschau::anzeigen(blatt, m_program.path()));
    EXPECT_EQ(presenter.messages().size(), 1) << "no question: saving drops nothing";
    // The lines that went and the lines that came, compared as complete lists: one line each,
    // differing in top alone. Any other rewritten line, the barcode included, would appear here.
    const auto [weg, neu] = reporttest::changedLines(vorher, contents(datei));
    EXPECT_EQ(weg, QStringList{QStringLiteral(
                       R"(    <text left="0" top="0" width="110" height="7" size="14" bold="true">Prüfnachweisblatt</text>)")});
    EXPECT_EQ(neu, QStringList{QStringLiteral(
                       R"(    <text left="0" top="1" width="110" height="7" size="14" bold="true">Prüfnachweisblatt</text>)")});
}

// Deleting the band that holds what the designer could not read: saving says what would go and asks first.
TEST_F(Designer, ASaveThatWouldDropWhatWasNotReadAsksFirst)
{
    // The picture file must exist but be unreadable, so that the page header holds both an element
    // that was not read and a picture that was.
    kaputtesBild(m_program);
    const QString datei = pruefnachweisblatt(m_program.filePath(QStringLiteral("Reports")), kUnbekanntes);
    const QByteArray vorher = contents(datei);
    Report blatt(datei);
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        // Searches the whole tree, since the band's entry need not be at the top level. value(0)
        // gives a null pointer if nothing is found, where an index would be out of range.
        d.Baum->setCurrentItem(d.Baum->findItems(QStringLiteral("Seitenkopf"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        d.But_Loeschen->click();
        ASSERT_FALSE(d.editor().edited().pageHeader);
        // The question must list what would be lost without the user having seen it. It has two
        // buttons, while the one on closing also offers Abbrechen.
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.icon, ui::Icon::Question);
            EXPECT_EQ(m.buttons, QList<ui::Button>({ui::Button::Ja, ui::Button::Nein}));
            EXPECT_TRUE(m.text.contains(QStringLiteral("Zeile 7: unbekanntes Element \"barcode\""))) << m.text;
            EXPECT_FALSE(m.text.contains(QStringLiteral("Stempel.png"))) << "the picture was read: nothing of it is lost unseen";
            return ui::Button::Nein;
        });
        d.But_Speichern->click();
        EXPECT_EQ(contents(datei), vorher) << "not agreed: the file stays";
        // A refused save leaves the deletion pending, so the change still counts as unsaved and
        // the next save asks again.
        EXPECT_TRUE(d.editor().isModified());
        presenter.answer(ui::Button::Ja);
        d.But_Speichern->click();
        EXPECT_FALSE(d.editor().isModified());
        d.But_Schliessen->click();
    });
    EXPECT_TRUE(TemplateDesigner::bearbeiten(blatt, m_program.path()));
    // After agreeing, the whole page header is gone, the unknown element with it. Everything
    // before the report element has to be the same bytes as before.
    const QByteArray nachher = contents(datei);
    EXPECT_FALSE(nachher.contains("barcode"));
    EXPECT_FALSE(nachher.contains("<pageHeader"));
    EXPECT_TRUE(nachher.startsWith(vorher.left(vorher.indexOf("<report"))))
        << "the declaration and the comment before the report stay";
    EXPECT_NO_THROW(readTemplate(datei));
}

// The shipped record sheet in the designer: saving what did not change, or what was changed and undone,
// leaves the file byte for byte; a changed text and a new text change and add their own lines only.
TEST_F(Designer, SavingWritesOnlyWhatChangedIntoTheFile)
{
    // Called without additional elements, so the file has the content of the shipped one and the
    // heading is component 0 of the page header.
    const QString datei = pruefnachweisblatt(m_program.filePath(QStringLiteral("Reports")));
    const QByteArray vorher = contents(datei);
    Report blatt(datei);
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        d.But_Speichern->click();
        EXPECT_EQ(contents(datei), vorher);
        QTest::mouseClick(d.Zeichenflaeche, Qt::LeftButton, {}, d.Zeichenflaeche->componentArea(0, 0).center().toPoint());
        QTest::keyClick(d.Zeichenflaeche, Qt::Key_Down);
        // The undo brings the template back to what the file holds. Saving must go by the content,
        // not by the fact that something was edited in between.
        d.But_Rueckgaengig->click();
        d.But_Speichern->click();
        EXPECT_EQ(contents(datei), vorher) << "changed and undone";

        // The heading is still selected after the undo, so its caption is in the field.
        // Control+End goes to the end of the whole text, where End alone stops at the end of a
        // line.
        d.Eigenschaften->Text->setFocus();
        QTest::keyClick(d.Eigenschaften->Text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d.Eigenschaften->Text, QStringLiteral(" (AU)"));
        d.But_Neu.at(NewElement::Text)->click();
        d.But_Speichern->click();
        // Compares the complete template, so the lines written into the old file must also mean
        // what the editor holds.
        EXPECT_TRUE(readTemplate(datei) == d.editor().edited()) << "the file reads back as the designer shows it";
        d.But_Schliessen->click();
    });
    EXPECT_TRUE(TemplateDesigner::bearbeiten(blatt, m_program.path()));
    // The changed heading accounts for one removed and one added line. The second added line is
    // the new text with its starting values: at 0, 0, 30 mm wide, 5 mm high.
    const auto [weg, neu] = reporttest::changedLines(vorher, contents(datei));
    EXPECT_EQ(weg, QStringList{QStringLiteral(
                       R"(    <text left="0" top="0" width="110" height="7" size="14" bold="true">Prüfnachweisblatt</text>)")});
    EXPECT_EQ(neu, QStringList({QStringLiteral(R"(    <text left="0" top="0" width="110" height="7" size="14" bold="true">Prüfnachweisblatt (AU)</text>)"),
                                QStringLiteral(R"(    <text left="0" top="0" width="30" height="5">Text</text>)")}));
}

// Every kind of component a template can hold has its tool; a picture comes from the template's folder.
TEST_F(Designer, ItsToolsAddEveryKindOfComponentATemplateHolds)
{
    // The same picture is saved twice: below Reports, where the template lies, and beside it,
    // outside the template's folder. Its size of 16 by 8 is checked again after saving.
    QImage logo(16, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QDir().mkpath(m_program.filePath(QStringLiteral("Reports/Bilder")));
    ASSERT_TRUE(logo.save(m_program.filePath(QStringLiteral("Reports/Bilder/logo.png"))));
    ASSERT_TRUE(logo.save(m_program.filePath(QStringLiteral("logo.png"))));
    // Prepares the answer to the next file dialog and so has to be called before the click on the
    // picture tool. The path is captured by value, because the dialog opens after this function
    // has returned.
    const auto bildWaehlen = [&](ui::TestPresenter& presenter, const QString& datei) {
        presenter.onDialog([this, datei](QDialog& dialog) {
            auto& auswahl = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(auswahl.windowTitle(), QStringLiteral("Bild einfügen"));
            EXPECT_EQ(auswahl.directory().canonicalPath(), QDir(m_program.filePath(QStringLiteral("Reports"))).canonicalPath())
                << "it starts in the template's folder";
            auswahl.selectFile(datei);
            dialog.done(QDialog::Accepted);
        });
    };
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        TemplateEditor& e = d.editor();
        auto* bild = d.findChild<QToolButton*>(QStringLiteral("But_Bild"));
        ASSERT_TRUE(bild) << "a tool for pictures";
        EXPECT_EQ(bild->text(), QStringLiteral("Bild"));

        // A picture from elsewhere is refused: templates take pictures from their own folder.
        bildWaehlen(presenter, m_program.filePath(QStringLiteral("logo.png")));
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.icon, ui::Icon::Error);
            EXPECT_TRUE(m.text.contains(QStringLiteral("nicht im Ordner der Vorlage"))) << m.text;
            return ui::Button::Ok;
        });
        // The refused picture must leave no trace, so the number of components in the detail band
        // is compared around the click.
        const size_t vorher = e.edited().body.detail->components.size();
        bild->click();
        EXPECT_EQ(e.edited().body.detail->components.size(), vorher);

        // Gathers the tools from the designer's own table, so a tool added there is tested without
        // a change here. The picture button is appended unless it is already among them, which
        // avoids clicking it twice.
        QList<QToolButton*> werkzeuge;
        for (const auto& [element, knopf] : d.But_Neu)
            werkzeuge << knopf;
        if (!werkzeuge.contains(bild))
            werkzeuge << bild;
        std::set<ComponentKind> arten;
        for (QToolButton* knopf : werkzeuge) {
            if (knopf == bild)
                bildWaehlen(presenter, m_program.filePath(QStringLiteral("Reports/Bilder/logo.png")));
            // Without clearing the selection, a tool that adds nothing would pass, as the
            // component of the round before would still be selected.
            e.select({});
            knopf->click();
            ASSERT_EQ(e.selection().target, Selection::Target::Component) << knopf->text().toStdString();
            // Each tool selects what it has added, so the selection leads to the new component and
            // its kind.
            arten.insert(e.component(e.selection().band, e.selection().index).kind);
        }
        // Counts up to SimpleGrid and relies on it being the last kind. A kind declared behind it
        // is not covered until this bound is moved.
        for (int art = 0; art <= int(ComponentKind::SimpleGrid); ++art)
            EXPECT_TRUE(arten.count(ComponentKind(art))) << "no tool adds kind " << art;

        d.But_Speichern->click();
        d.But_Schliessen->click();
    });
    EXPECT_TRUE(TemplateDesigner::bearbeiten(report, m_program.path()));
    const Template gespeichert = readTemplate(report.templateFile());
    const auto& detail = gespeichert.body.detail->components;
    // Several components were added to the band, so the picture is searched by its kind. Its file
    // must be stored relative to the template's folder, and reading the template must load the
    // image again.
    const auto it = std::find_if(detail.begin(), detail.end(),
                                 [](const auto& c) { return c->properties().kind == ComponentKind::Picture; });
    ASSERT_NE(it, detail.end());
    EXPECT_EQ((*it)->properties().file, QStringLiteral("Bilder/logo.png"));
    EXPECT_EQ((*it)->properties().image.size(), QSize(16, 8));
}

// A font name typed into the properties is taken as typed once the typing ends, as one step.
TEST_F(Designer, AFontNameTypedIsTakenAsTypedInOneStep)
{
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        TemplateEditor& e = d.editor();
        QTest::mouseClick(d.Zeichenflaeche, Qt::LeftButton, {},
                          d.Zeichenflaeche->componentArea(kSummary, 0).center().toPoint());
        const QString vorher = e.component(kSummary, 0).font.family;
        // The editable line within the font box; typing there goes through the same events as a
        // user's keys.
        QLineEdit* zeile = d.Eigenschaften->Schriftart->lineEdit();
        for (const char* name : {"DejaVu Serif", "Liberation Serif", "Liberation Sans"}) {
            const QString schrift = QString::fromUtf8(name);
            // Fonts that are not installed are skipped, since the test machine need not have all
            // three.
            if (!QFontDatabase::families().contains(schrift))
                continue;
            SCOPED_TRACE(name);
            zeile->setFocus();
            // Selecting everything first makes the typing replace the old name. Return then ends
            // the typing, and the complete name is taken over.
            QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(zeile, schrift);
            QTest::keyClick(zeile, Qt::Key_Return);
            EXPECT_EQ(e.component(kSummary, 0).font.family, schrift);
            EXPECT_EQ(d.Eigenschaften->Schriftart->currentText(), schrift);
            // One undo has to lead back to the first font. If each letter were a step of its own,
            // an incomplete name would be left here.
            d.But_Rueckgaengig->click();
            EXPECT_EQ(e.component(kSummary, 0).font.family, vorher) << "the typing was one step";
        }
        // Chosen from the list.
        QComboBox* liste = d.Eigenschaften->Schriftart;
        // The second way to a font: a choice from the list counts at once through activated(),
        // without the end of any typing.
        liste->setCurrentIndex(liste->findText(QStringLiteral("Liberation Serif")));
        emit liste->activated(liste->currentIndex());
        EXPECT_EQ(e.component(kSummary, 0).font.family, QStringLiteral("Liberation Serif"));
        presenter.answer(ui::Button::Nein);
        d.But_Schliessen->click();
    });
    EXPECT_FALSE(TemplateDesigner::bearbeiten(report, m_program.path()));
}

// A very long caption leaves the other properties where they were beside the page.
TEST_F(Designer, AVeryLongCaptionLeavesThePropertiesInPlace)
{
    // Measures where some property fields are, enters a very long caption and measures again. The
    // caption must be stored in full without pushing the fields away.
    ui::TestPresenter presenter;
    presenter.onDialog([&](QDialog& dialog) {
        auto& d = dynamic_cast<TemplateDesigner&>(dialog);
        QTest::mouseClick(d.Zeichenflaeche, Qt::LeftButton, {},
                          d.Zeichenflaeche->componentArea(kSummary, 0).center().toPoint());
        // The widget of a scroll area is a child of its viewport, so the area itself is two
        // parents up.
        auto* rahmen = qobject_cast<QScrollArea*>(d.Eigenschaften->parentWidget()->parentWidget());
        ASSERT_TRUE(rahmen);
        PropertyEditor* p = d.Eigenschaften;
        const QList<QWidget*> felder{p->Text, p->Schriftart, p->Links, p->Hoehe};
        // Changes of the layout wait as posted events; they are delivered first, or the old
        // positions would be measured. Mapping to the viewport gives the place where the user sees
        // a field, so scrolling would show as well.
        const auto orte = [&] {
            QCoreApplication::sendPostedEvents();
            QList<QRect> r;
            for (QWidget* feld : felder)
                r << QRect(feld->mapTo(rahmen->viewport(), QPoint(0, 0)), feld->size());
            return r;
        };
        const QList<QRect> vorher = orte();
        // The phrase has 16 characters with its closing space; 625 times that makes the 10000
        // expected below.
        p->Text->setPlainText(QStringLiteral("Ein langer Text ").repeated(625));
        EXPECT_EQ(d.editor().component(kSummary, 0).text.size(), 10000);
        const QList<QRect> nachher = orte();
        for (int i = 0; i < felder.size(); ++i) {
            SCOPED_TRACE(felder[i]->objectName().toStdString());
            // A field may shift by one line height at most and may become narrower, but its right
            // edge must not move outwards.
            EXPECT_LE(std::abs(nachher[i].top() - vorher[i].top()), p->fontMetrics().height()) << "stays in its place";
            EXPECT_LE(nachher[i].right(), vorher[i].right()) << "no wider than before";
        }
        presenter.answer(ui::Button::Nein);
        d.But_Schliessen->click();
    });
    EXPECT_FALSE(TemplateDesigner::bearbeiten(report, m_program.path()));
}
