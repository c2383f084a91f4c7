// The data-aware editors of the platform on a form bound to the device table, with its list: in edit
// state, with the date editor dropped down, and browsing. Not a window of a program: the pictures are
// "platform-DbEditoren-...".
#include "screens/Gallery.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbSpinEdit.h"
#include "platform/ui/TJyxDBRadioButton.h"
#include "platform/ui/TMyRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

namespace {

// Creates an editor owned by parent and binds it to one field of the data source. T needs a
// constructor that takes the parent and a link() with bind(). The object name identifies the
// editor within the form.
template <class T>
T* gebunden(db::DataSource& ds, const char* feld, const char* name, QWidget* parent)
{
    auto* editor = new T(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->link().bind(&ds, QString::fromLatin1(feld));
    return editor;
}

// A constant at namespace scope, constructed before main runs; the lambda holds the work and needs
// a studio passed in. Inside it the database, tables and data sources are declared before the
// form. Locals are destroyed in reverse order, so the form and its editors go first, while what
// they are bound to still exists.
const gallery::Shot editoren("platform", "DbEditoren", [](gallery::Studio& studio) {
    db::Database database;
    database.Open(studio.programFolder() + QStringLiteral("Daten"));
    // Empties the table of device kinds so that the IDs 1 to 3 inserted next are free and the
    // lookup offers just these three.
    database.ExecuteDirect(QStringLiteral("DELETE FROM codesgeraete"));
    database.ExecuteDirect(QStringLiteral(
        "INSERT INTO codesgeraete (ID, Art, au_geraet, intervall_wartung, intervall_eichung) VALUES "
        "(1, 'Abgasmessgerät Otto', 1, 12, 12), (2, 'Abgasmessgerät Diesel', 1, 12, 12), (3, 'Drehzahlmesser', 0, 24, -1)"));
    // The rows are chosen to show different states: id_art points to the three kinds above,
    // Opazimeter D2 has no maintenance date, Drehzahl Multi has no description and is the only one
    // with au_geraet 0.
    database.ExecuteDirect(QStringLiteral(
        "INSERT INTO Geraete (Bezeichnung, Beschreibung, Anzahl, InventarNr, Wartung, WartungIntervall, "
        "WartungLetzteDatum, Eichung, EichungIntervall, id_art, au_geraet) VALUES "
        "('AMG 4000', 'Vierkanal-Abgastester mit Drucker', '1', 'INV-0815', 1, 12, '2024-03-15', 1, 12, 1, 1), "
        "('Opazimeter D2', 'Trübungsmessung Diesel', '1', 'INV-0816', 1, 12, NULL, 0, NULL, 2, 1), "
        "('Drehzahl Multi', NULL, '2', 'INV-0901', 1, 24, '2023-11-02', 0, NULL, 3, 0)"));

    // The tables are opened after the inserts, so the new rows are there from the start.
    db::Table T_Geraete(database, QStringLiteral("Geraete"));
    T_Geraete.SetIndexName(QStringLiteral("ixBezeichnung"));
    T_Geraete.Open();
    db::Table T_codesgeraete(database, QStringLiteral("codesgeraete"));
    T_codesgeraete.Open();
    db::DataSource DS(&T_Geraete);
    db::DataSource DS_codesgeraete(&T_codesgeraete);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Tarvex"));
    auto* layout = new QHBoxLayout(&form);
    auto* gruppe = new QGroupBox(QStringLiteral("Prüfgerät"), &form);
    auto* felder = new QFormLayout(gruppe);
    felder->addRow(QStringLiteral("Bezeichnung:"), gebunden<ui::DbEdit>(DS, "Bezeichnung", "DBEdit1", gruppe));
    felder->addRow(QStringLiteral("Beschreibung:"), gebunden<ui::DbMemo>(DS, "Beschreibung", "DBMemo1", gruppe));
    auto* inventar = gebunden<ui::DbEdit>(DS, "InventarNr", "DBEdit4", gruppe);
    inventar->setUpperCase(true);
    felder->addRow(QStringLiteral("Inventar-Nr.:"), inventar);
    auto* art = gebunden<ui::DbLookupComboBox>(DS, "id_art", "Combo_Art", gruppe);
    // The field stores the key from ID while the list shows the text from Art: a device with
    // id_art 1 appears as "Abgasmessgerät Otto".
    art->setListSource(&DS_codesgeraete, QStringLiteral("ID"), QStringLiteral("Art"));
    felder->addRow(QStringLiteral("Art:"), art);
    auto* intervall = gebunden<ui::DbSpinEdit>(DS, "WartungIntervall", "SE_WartungIntervall", gruppe);
    intervall->setRange(0, 200);
    felder->addRow(QStringLiteral("Intervall (Monate):"), intervall);
    auto* letzte = gebunden<ui::DbDateEdit>(DS, "WartungLetzteDatum", "cxDBDateEdit1", gruppe);
    felder->addRow(QStringLiteral("Durchgeführt am:"), letzte);
    felder->addRow(QStringLiteral("Nächste geplant am:"), gebunden<ui::DbDateEdit>(DS, "WartungGeplantDatum", "cxDBDateEdit2", gruppe));
    auto* wartung = gebunden<ui::DbCheckBox>(DS, "Wartung", "CheckWartung", gruppe);
    wartung->setText(QStringLiteral("Prüfung/Wartung"));
    felder->addRow(QString(), wartung);

    // Both radio buttons sit in a frame of their own, so they fill a single row of the form. The
    // margins are zero to line them up with the other editors.
    auto* antwort = new QFrame(gruppe);
    auto* antwortLayout = new QHBoxLayout(antwort);
    antwortLayout->setContentsMargins(0, 0, 0, 0);
    auto* ja = gebunden<TJyxDBRadioButton>(DS, "au_geraet", "RB_Ja", antwort);
    ja->setText(QStringLiteral("Ja"));
    auto* nein = gebunden<TJyxDBRadioButton>(DS, "au_geraet", "RB_Nein", antwort);
    nein->setText(QStringLiteral("Nein"));
    // Both buttons are bound to au_geraet. Nein gets its own pair of values, false first, while Ja
    // keeps the defaults.
    nein->setValues(false, true);
    antwortLayout->addWidget(ja);
    antwortLayout->addWidget(nein);
    antwortLayout->addStretch();
    felder->addRow(QStringLiteral("AU-Gerät:"), antwort);

    auto* eichung = new QFrame(gruppe);
    eichung->setObjectName(QStringLiteral("PanelEichung"));
    auto* eichungLayout = new QHBoxLayout(eichung);
    eichungLayout->setContentsMargins(0, 0, 0, 0);
    // These are plain check boxes without a link to the data source. The tag is what ties them to
    // the field: Eichung 1 checks "geeicht", 0 checks "nicht geeicht".
    for (const auto& [tag, text] : {std::pair{1, "geeicht"}, std::pair{0, "nicht geeicht"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), eichung);
        box->setProperty(TMyRadioGroup::TagEigenschaft, tag);
        eichungLayout->addWidget(box);
    }
    eichungLayout->addStretch();
    felder->addRow(QStringLiteral("Eichung:"), eichung);
    // Since the boxes are not bound, they have to be refreshed whenever the table moves to another
    // record. The handler is set before First() and Next() below, so those moves can run it.
    T_Geraete.AfterScroll = [eichung](db::DataSet& ds) { MyRadioGroup.WertAnzeigen(eichung, ds.FieldByName(QStringLiteral("Eichung"))); };
    layout->addWidget(gruppe, 1);

    auto* liste = new ui::DbGrid(&form);
    liste->setObjectName(QStringLiteral("dxDBGrid1"));
    liste->setColumns({
        {.caption = QStringLiteral("Bezeichnung"), .fieldName = QStringLiteral("Bezeichnung"), .sortable = true},
        {.caption = QStringLiteral("Inventar-Nr."), .fieldName = QStringLiteral("InventarNr"), .sortable = true},
        {.caption = QStringLiteral("Wartung"), .fieldName = QStringLiteral("WartungLetzteDatum")},
        {.caption = QStringLiteral("AU-Gerät"),
         .fieldName = QStringLiteral("au_geraet"),
         .text = [](const db::Field& f) { return f.AsBoolean() ? QStringLiteral("ja") : QString(); }},
    });
    // Rows whose au_geraet is false get a light red, here Drehzahl Multi. The default QColor is
    // invalid and stands for no colour of its own.
    liste->gridModel().setRowColor([](const db::DataSet& ds) {
        return ds.FieldByName(QStringLiteral("au_geraet")).AsBoolean() ? QColor() : QColor(0xFF, 0x80, 0x80);
    });
    liste->setDataSource(&DS);
    // Column 0 is Bezeichnung, the column that the name of the table's index refers to as well.
    liste->setSortMark(0, Qt::AscendingOrder);
    liste->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(liste, 1);

    // A fixed size keeps the pictures comparable from run to run.
    form.resize(1000, 480);
    T_Geraete.First();
    // The first picture shows the editors in edit state, so Edit() has to come after the move to
    // the first record and before save().
    T_Geraete.Edit();
    studio.save(form, QStringLiteral("Bearbeiten"));

    letzte->setFocus();
    letzte->showPopup();
    // Lets the pending show and layout events run; without them the calendar could be saved before
    // it is laid out.
    QApplication::processEvents();
    // The calendar is a widget of its own and would not appear in a picture of the form, so it is
    // saved separately.
    studio.save(*letzte->popup(), QStringLiteral("Kalender"));
    letzte->popup()->hide();

    // Leaves edit state without keeping changes before moving on. Next() then starts from
    // browsing, which is the state the last picture is meant to show.
    T_Geraete.Cancel();
    T_Geraete.Next();
    studio.save(form, QStringLiteral("Blaettern"));
});

} // namespace
