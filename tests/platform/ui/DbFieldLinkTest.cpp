#include "GeraeteFixture.h"

#include "platform/db/Error.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbSpinEdit.h"
#include "platform/ui/TestPresenter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Editor
{
    std::unique_ptr<QWidget> widget;
    ui::DbFieldLink* link;
};

template <class T>
Editor binde(db::DataSource& ds, const char* feld)
{
    auto editor = std::make_unique<T>();
    editor->link().bind(&ds, QString::fromLatin1(feld));
    ui::DbFieldLink* link = &editor->link();
    return {std::move(editor), link};
}

// One kind of editor: how it is made, what the user does with it and what that writes.
struct Fall
{
    const char* name;
    const char* feld;
    std::function<Editor(db::DataSource& ds, db::DataSource& kinds)> erzeugen;
    std::function<void(QWidget&)> eingeben;
    QVariant erwartet;
};

std::function<void(QWidget&)> tippen(const char* text)
{
    return [text](QWidget& w) { QTest::keyClicks(&w, QString::fromUtf8(text)); };
}

void klicken(QWidget& fenster, const char* text)
{
    for (QPushButton* b : fenster.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(text))
            return b->click();
    ADD_FAILURE() << "no button " << text;
}

const QList<Fall> faelle{
    {"DbEdit", "Bezeichnung", [](db::DataSource& ds, db::DataSource&) { return binde<ui::DbEdit>(ds, "Bezeichnung"); },
     tippen("-Abgas"), QStringLiteral("Tester-Abgas")},
    {"DbMemo", "Beschreibung", [](db::DataSource& ds, db::DataSource&) { return binde<ui::DbMemo>(ds, "Beschreibung"); },
     tippen("Notiz"), QStringLiteral("Notiz")},
    {"DbSpinEdit", "WartungIntervall",
     [](db::DataSource& ds, db::DataSource&) { return binde<ui::DbSpinEdit>(ds, "WartungIntervall"); }, tippen("12"), 12},
    {"DbCheckBox", "Wartung", [](db::DataSource& ds, db::DataSource&) { return binde<ui::DbCheckBox>(ds, "Wartung"); },
     [](QWidget& w) { static_cast<QAbstractButton&>(w).click(); }, true},
    {"DbDateEdit", "WartungLetzteDatum",
     [](db::DataSource& ds, db::DataSource&) { return binde<ui::DbDateEdit>(ds, "WartungLetzteDatum"); },
     [](QWidget& w) {
         auto& datum = static_cast<ui::DbDateEdit&>(w);
         datum.showPopup();
         if (datum.popup() && datum.popup()->isVisible())
             klicken(*datum.popup(), "Heute");
     },
     QDate(2024, 3, 15)},
    {"DbLookupComboBox", "id_art",
     [](db::DataSource& ds, db::DataSource& kinds) {
         Editor e = binde<ui::DbLookupComboBox>(ds, "id_art");
         static_cast<ui::DbLookupComboBox&>(*e.widget).setListSource(&kinds, QStringLiteral("ID"), QStringLiteral("Art"));
         return e;
     },
     [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Down); }, 1},
};

// How the data set stands when the user acts.
enum class Lage { Blaettern, Bearbeiten, AutomatischBearbeiten, SofortSchreiben };

class DbFieldLinkTest : public GeraeteFixture, public ::testing::WithParamInterface<std::tuple<Fall, Lage>>
{};

class DbFieldLinkLeaveTest : public GeraeteFixture, public ::testing::WithParamInterface<Fall>
{};

void fokusVerlieren(QWidget& w)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &event);
}

std::string fallName(const ::testing::TestParamInfo<std::tuple<Fall, Lage>>& info)
{
    static const char* const lagen[] = {"Blaettern", "Bearbeiten", "AutomatischBearbeiten", "SofortSchreiben"};
    return std::string(std::get<0>(info.param).name) + "_" + lagen[int(std::get<1>(info.param))];
}

} // namespace

TEST_P(DbFieldLinkTest, WritesOnlyInEditOrInsertState)
{
    const auto& [fall, lage] = GetParam();
    db::Field& f = feld(fall.feld);
    const QVariant vorher = f.Value();
    Editor e = fall.erzeugen(DS, DS_codesgeraete);
    DS.SetAutoEdit(lage == Lage::AutomatischBearbeiten);
    e.link->setImmediatePost(lage == Lage::SofortSchreiben);
    if (lage == Lage::Bearbeiten || lage == Lage::SofortSchreiben)
        geraete.Edit();

    fall.eingeben(*e.widget);

    if (lage == Lage::Blaettern) {
        EXPECT_EQ(geraete.State(), db::DataSetState::Browse);
        EXPECT_FALSE(e.link->isModified());
        EXPECT_EQ(f.Value(), vorher);
        return;
    }
    EXPECT_EQ(geraete.State(), db::DataSetState::Edit);
    EXPECT_EQ(f.Value(), lage == Lage::SofortSchreiben ? fall.erwartet : vorher) << "pending until it is written";
    geraete.Post();
    geraete.Refresh();
    EXPECT_EQ(f.Value(), fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Editoren, DbFieldLinkTest,
                         ::testing::Combine(::testing::ValuesIn(faelle),
                                            ::testing::Values(Lage::Blaettern, Lage::Bearbeiten,
                                                              Lage::AutomatischBearbeiten, Lage::SofortSchreiben)),
                         fallName);

TEST_P(DbFieldLinkLeaveTest, LeavingTheEditorWritesWhatIsPending)
{
    const Fall& fall = GetParam();
    Editor e = fall.erzeugen(DS, DS_codesgeraete);
    geraete.Edit();
    fall.eingeben(*e.widget);
    fokusVerlieren(*e.widget);
    EXPECT_FALSE(e.link->isModified());
    EXPECT_EQ(feld(fall.feld).Value(), fall.erwartet);
    geraete.Cancel();
    EXPECT_NE(feld(fall.feld).Value(), fall.erwartet);
}

TEST_P(DbFieldLinkLeaveTest, LeavingACancelledRecordWritesNothing)
{
    const Fall& fall = GetParam();
    Editor e = fall.erzeugen(DS, DS_codesgeraete);
    // The window hears of the state first and disables the form, so the editor is left before it hears of it.
    const QMetaObject::Connection fensterReagiert = QObject::connect(&DS, &db::DataSource::stateChanged, [&] {
        if (geraete.State() == db::DataSetState::Browse)
            fokusVerlieren(*e.widget);
    });
    geraete.Edit();
    fall.eingeben(*e.widget);
    geraete.Cancel();
    QObject::disconnect(fensterReagiert);
    EXPECT_FALSE(e.link->isModified());
    EXPECT_NE(feld(fall.feld).Value(), fall.erwartet);
    EXPECT_TRUE(presenter.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editoren, DbFieldLinkLeaveTest, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// What a field refuses stays typed in the editor, which keeps the focus (Tab does not move on); Enter in a date
// or number editor does not go past it either, nor does a post. A choice that is refused shows the stored value again.
TEST_F(GeraeteFixture, ARefusedEntryKeepsItsTextAndTheFocus)
{
    QWidget fenster;
    auto* edit = new ui::DbEdit(&fenster);
    auto* datum = new ui::DbDateEdit(&fenster);
    auto* zahl = new ui::DbSpinEdit(&fenster);
    auto* danach = new QPushButton(QStringLiteral("weiter"), &fenster);
    auto* layout = new QVBoxLayout(&fenster);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(datum), static_cast<QWidget*>(zahl),
                       static_cast<QWidget*>(danach)})
        layout->addWidget(w);
    edit->link().bind(&DS, QStringLiteral("Bezeichnung"));
    datum->link().bind(&DS, QStringLiteral("WartungLetzteDatum"));
    zahl->setRange(1, 200);
    zahl->link().bind(&DS, QStringLiteral("WartungIntervall"));
    feld("Bezeichnung").OnValidate = [](db::Field& f) {
        if (f.AsString().contains(QLatin1Char('*')))
            throw db::Error(QStringLiteral("Kein Stern"));
    };
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    geraete.Edit();

    const struct
    {
        QWidget* editor;
        const char* text;
        const char* feld;
        QString meldung;
    } faelle[] = {
        {edit, "Tester*", "Bezeichnung", QStringLiteral("Kein Stern")},
        {datum, "31.04.2024", "WartungLetzteDatum", QStringLiteral("ungültiges Datum")},
        {zahl, "250", "WartungIntervall", QStringLiteral("Der Wert 250 liegt außerhalb des erlaubten Bereichs von 1 bis 200.")},
        {zahl, "-3x", "WartungIntervall", QStringLiteral("'-3x' ist keine gültige ganze Zahl.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const QVariant vorher = feld(f.feld).Value();
        f.editor->setFocus();
        QTest::keyClick(f.editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.editor, QString::fromUtf8(f.text));
        EXPECT_EQ(f.editor->property("text").toString(), QString::fromUtf8(f.text)) << "every key kept";

        presenter.answer(ui::Button::Ok);
        QTest::keyClick(f.editor, Qt::Key_Tab);
        EXPECT_EQ(presenter.messages().last().text, f.meldung);
        EXPECT_EQ(QApplication::focusWidget(), f.editor) << "the focus stays";
        EXPECT_EQ(f.editor->property("text").toString(), QString::fromUtf8(f.text));
        EXPECT_EQ(feld(f.feld).Value(), vorher);

        if (f.editor != edit) { // a date or a number is taken by Enter
            presenter.answer(ui::Button::Ok);
            QTest::keyClick(f.editor, Qt::Key_Return);
            EXPECT_EQ(presenter.messages().last().text, f.meldung);
            EXPECT_EQ(QApplication::focusWidget(), f.editor);
        }

        EXPECT_THROW(geraete.Post(), db::Error) << "a post does not go past a refused value";
        EXPECT_EQ(geraete.State(), db::DataSetState::Edit);
        EXPECT_EQ(f.editor->property("text").toString(), QString::fromUtf8(f.text)) << "what was typed stays";
        f.editor->setFocus();
        QTest::keyClick(f.editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.editor, Qt::Key_Delete);
        QTest::keyClick(f.editor, Qt::Key_Tab);
    }
    EXPECT_EQ(presenter.messages().size(), 2 * int(std::size(faelle)) - 1);

    // A refused choice is not kept: the box shows what is stored.
    ui::DbCheckBox box;
    box.link().bind(&DS, QStringLiteral("Wartung"));
    feld("Wartung").OnValidate = [](db::Field&) { throw db::Abort(); };
    const bool gespeichert = feld("Wartung").AsBoolean();
    box.click();
    EXPECT_FALSE(box.link().tryUpdateRecord());
    EXPECT_EQ(box.isChecked(), gespeichert);
}
