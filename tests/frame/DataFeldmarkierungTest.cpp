#include "frame/DataFeldmarkierung.h"

#include "common/Programmkontext.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class FeldmarkierungTest : public ::testing::Test
{
protected:
    QWidget fenster; // the main window
    QWidget* maske = new QWidget(&fenster);
    QTabWidget* seiten = new QTabWidget(maske);
    QWidget* seite = new QWidget;
    QLineEdit* name = new QLineEdit(seite);
    QLineEdit* ort = new QLineEdit(seite);
    QCheckBox* kat = new QCheckBox(seite);
    QPlainTextEdit* bemerkung = new QPlainTextEdit(seite);
    QPlainTextEdit* notiz = new QPlainTextEdit(seite);
    QDateEdit* datum = new QDateEdit(seite);
    QComboBox* art = new QComboBox(seite);
    Programmkontext programm;
    Feldmarkierung markierung{programm};

    void SetUp() override
    {
        AlsArbeitsmaskeKennzeichnen(*maske);
        seiten->addTab(seite, QStringLiteral("Bearbeiten"));
        auto* layout = new QVBoxLayout(seite);
        for (QWidget* w : std::initializer_list<QWidget*>{name, ort, kat, bemerkung, notiz, datum, art})
            layout->addWidget(w);
        bemerkung->setReadOnly(true);
        QPalette eigene = ort->palette();
        eigene.setColor(QPalette::Base, Qt::cyan);
        ort->setPalette(eigene);
    }

    static QColor farbe(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); }
    static bool markiert(const QWidget* w) { return farbe(w) == Feldmarkierung::Markierungsfarbe; }
};

TEST_F(FeldmarkierungTest, OnlyTheFocusedEditorIsHighlightedAndGetsItsColourBack)
{
    const QColor weiss = farbe(name);
    markierung.AktivesFeldMarkieren(name);
    EXPECT_TRUE(markiert(name));
    EXPECT_EQ(markierung.MarkiertesFeld, name);

    markierung.AktivesFeldMarkieren(kat);
    EXPECT_FALSE(markiert(name));
    EXPECT_EQ(farbe(name), weiss);
    EXPECT_FALSE(name->testAttribute(Qt::WA_SetPalette)) << "follows its parents' palette again";
    EXPECT_FALSE(markiert(kat));
    EXPECT_EQ(markierung.MarkiertesFeld, nullptr);

    markierung.AktivesFeldMarkieren(ort);
    EXPECT_TRUE(markiert(ort));
    markierung.AktivesFeldMarkieren(datum);
    EXPECT_EQ(farbe(ort), QColor(Qt::cyan)) << "its own colour";
    EXPECT_TRUE(markiert(datum));

    const struct
    {
        QWidget* fokus;
        QWidget* markiert;
    } faelle[] = {
        {bemerkung, nullptr}, // read-only memo
        {notiz, notiz},
        {art, art},
        {datum->findChild<QLineEdit*>(), datum}, // inner edit stands for its editor
        {seiten->tabBar(), nullptr},
        {maske, nullptr},
        {nullptr, nullptr},
    };
    for (const auto& f : faelle) {
        markierung.AktivesFeldMarkieren(f.fokus);
        EXPECT_EQ(markierung.MarkiertesFeld, f.markiert) << (f.fokus ? f.fokus->metaObject()->className() : "none");
        int markierte = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{name, ort, kat, bemerkung, notiz, datum, art})
            markierte += markiert(w) ? 1 : 0;
        EXPECT_EQ(markierte, f.markiert ? 1 : 0);
    }
}

TEST_F(FeldmarkierungTest, NothingOutsideWorkScreensIsHighlighted)
{
    QDialog dialog(maske);
    auto* imDialog = new QLineEdit(&dialog);
    auto* ohneMaske = new QLineEdit(&fenster);
    for (QLineEdit* feld : {imDialog, ohneMaske}) {
        markierung.AktivesFeldMarkieren(feld);
        EXPECT_FALSE(markiert(feld));
        EXPECT_EQ(markierung.MarkiertesFeld, nullptr);
    }
}

TEST_F(FeldmarkierungTest, DestroyedEditorIsForgotten)
{
    auto* weg = new QLineEdit(seite);
    markierung.AktivesFeldMarkieren(weg);
    ASSERT_EQ(markierung.MarkiertesFeld, weg);
    delete weg;
    EXPECT_EQ(markierung.MarkiertesFeld, nullptr);
    markierung.AktivesFeldMarkieren(name);
    EXPECT_TRUE(markiert(name));
    EXPECT_EQ(markierung.MarkierteFelder.size(), 1);
}

TEST_F(FeldmarkierungTest, FollowsTheApplicationsFocus)
{
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    name->setFocus();
    EXPECT_TRUE(markiert(name));
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ort);
    EXPECT_FALSE(markiert(name));
    EXPECT_TRUE(markiert(ort));

    markierung.Abmelden();
    name->setFocus();
    EXPECT_FALSE(markiert(name));
}

} // namespace
