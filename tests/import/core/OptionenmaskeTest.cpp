// The import options: what the screen shows and writes, and the mapping of operators to responsible persons.
#include "ImportLauf.h"

#include "import/core/Optionenmaske.h"
#include "import/core/Personenzuordnung.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"

namespace {

using ui::Button;

// Checks the import options and the assignment of operators to responsible persons, each on its
// way from storage to the screen and back. Settings go from the stored codes to display values and
// through OptionenSchreiben into the options file, where they are read again. The assignment is
// loaded into memory tables, edited there and written to audpzuvp by Speichern. Refused entries
// show a message and throw db::Abort, whereas a failed write throws db::Error and keeps the edits
// for another attempt.
class OptionenmaskeTest : public ImportLauf
{
};

TEST_F(OptionenmaskeTest, SettingsAreShownAndWrittenBack)
{
    const QList<im::Auswahleintrag> formate = im::Datumsformate(datenbank);
    ASSERT_EQ(formate.size(), 3);
    EXPECT_EQ(formate[0].code, QStringLiteral("ymd")) << "by their text";

    im::ImportEinstellungen e;
    // Below the shortest interval, so the box is shown unchecked and the seconds are raised to 10.
    e.Timer = 5;
    e.ShowAfterFileImport = QStringLiteral("TABLE");
    // A code missing from the list is shown as no choice. RenameAfterRead below differs: it keeps
    // the text passed in as the third argument.
    e.ShowAfterDirImport = QStringLiteral("***");
    e.RenameAfterRead = QStringLiteral("***");
    e.Datumformat = QStringLiteral("xyz");
    e.UseDirImport = QStringLiteral("Y");
    im::Optionswerte w = im::OptionenAnzeigen(e, formate, QStringLiteral("Datei löschen"));
    EXPECT_FALSE(w.automatisch);
    EXPECT_EQ(w.sekunden, 10);
    EXPECT_EQ(w.beiDateiimport, QStringLiteral("die Prüfungen in der Tabelle anzeigen"));
    EXPECT_TRUE(w.beiVerzeichnisimport.isEmpty());
    EXPECT_EQ(w.weiterverarbeitung, QStringLiteral("Datei löschen")) << "an unknown code leaves the list as it was";
    EXPECT_TRUE(w.datumformat.isEmpty());
    // Switched off entirely, the screen offers 600 seconds instead of the minimum of 10.
    e.Timer = 0;
    EXPECT_EQ(im::OptionenAnzeigen(e, formate, {}).sekunden, 600);

    // A folder import without folder is refused.
    ui::TestPresenter presenter;
    presenter.answer(Button::Ok);
    // The folder is empty because the settings above never name one, yet the folder import is on.
    EXPECT_FALSE(im::OptionenPruefen(w));
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Wenn Sie Prüfnachweise per Dateiübergabe importieren \r\nmüssen Sie das Verzeichnis angeben."));

    w.verzeichnis = QStringLiteral("/srv/import");
    w.asa = true;
    ASSERT_TRUE(im::OptionenPruefen(w));
    ini::IniFile ini(ordner.dir.filePath(QStringLiteral("tarvexim.Ini")));
    // Uses the settings as well as the screen values: they supply the date order when none is
    // chosen, and they are updated in place with what was written.
    im::OptionenSchreiben(ini, w, e);
    const im::ImportEinstellungen gelesen = im::ImportEinstellungenLesen(ini);
    // The unchecked box writes 0, not the 10 seconds that were displayed.
    EXPECT_EQ(gelesen.Timer, 0) << "the box was not checked";
    EXPECT_EQ(gelesen.Datumformat, QStringLiteral("xyz")) << "no date order chosen keeps the stored one";
    EXPECT_EQ(gelesen.RenameAfterRead, QStringLiteral("DELETE"));
    EXPECT_EQ(gelesen.ShowAfterFileImport, QStringLiteral("TABLE"));
    // Here the empty choice does replace the stored "***", in contrast to the date order.
    EXPECT_EQ(gelesen.ShowAfterDirImport, QString());
    EXPECT_EQ(gelesen.UseDirImport, QStringLiteral("Y"));
    EXPECT_EQ(gelesen.Dir, QStringLiteral("/srv/import"));
    EXPECT_EQ(gelesen.UseASA, QStringLiteral("Y"));
    EXPECT_EQ(e.Dir, QStringLiteral("/srv/import")) << "the current settings follow";

    EXPECT_EQ(im::QuelleText(QStringLiteral("V")), QStringLiteral("Verzeichnis"));
    // Unknown codes give an empty text and no error.
    EXPECT_EQ(im::QuelleText(QStringLiteral("X")), QString());
    EXPECT_EQ(im::AusgangArtText(QStringLiteral("L")), QStringLiteral("Gelöscht"));
    EXPECT_EQ(im::AusgangArtText(QString()), QString());
}

TEST_F(OptionenmaskeTest, MappingIsCheckedAndSavedInOneTransaction)
{
    // Berg has FunktionAUVP 0 and is not offered. Schmidt has neither title nor first name, and
    // the composed name must not carry blanks in their place.
    ausfuehren(QStringLiteral("INSERT INTO Personal (ID, Anrede, Vorname, Name, FunktionAUVP) VALUES "
                              "(1, 'Herr', 'Jürgen', 'Müller', 1), (2, NULL, NULL, 'Schmidt', 1), (3, 'Frau', 'Eva', 'Berg', 0)"));
    // The second assignment points to person 9, who does not exist.
    ausfuehren(QStringLiteral("INSERT INTO audpzuvp (id, name, personal_id) VALUES (1, 'meister', 1), (2, 'weg', 9), "
                              "(3, 'lehrling', 2)"));
    im::Personenzuordnung z(datenbank);
    // Loading already writes: the orphaned assignment is deleted from audpzuvp itself, yet
    // geaendert() stays false.
    z.Laden();
    EXPECT_EQ(zeilen(QStringLiteral("SELECT id FROM audpzuvp ORDER BY id")), (QList<QVariantList>{{1}, {3}}))
        << "a mapping whose person is gone is dropped";
    EXPECT_EQ(Abfragezeilen(datenbank, QStringLiteral("SELECT ID, VerantwPerson FROM Memory.MD_Personen ORDER BY ID")),
              (QList<QVariantList>{{1, QStringLiteral("Herr Jürgen Müller")}, {2, QStringLiteral("Schmidt")}}));
    EXPECT_FALSE(z.geaendert());

    ui::TestPresenter presenter;
    db::Table& t = z.zuordnung();
    z.Hinzufuegen();
    presenter.answer(Button::Ok);
    // Names are compared without regard to case, and the check strikes when the field is set,
    // before any Post.
    EXPECT_THROW(t.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("MEISTER")), db::Abort);
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Die durchführende Person \"MEISTER\" ist bereits vorhanden."));
    // The refusal dropped the row begun before, so a new one has to be started.
    z.Hinzufuegen();
    t.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("Geselle"));
    presenter.answer(Button::Ok);
    // A refused Post, unlike a refused name, leaves the row open. Setting the person and posting
    // again completes it.
    EXPECT_THROW(t.Post(), db::Abort);
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Bitte wählen Sie eine verantwortliche Person aus."));
    t.FieldByName(QStringLiteral("personal_id")).SetAsInteger(2);
    t.Post();
    // Loeschen removes the current row, so the cursor is first moved to "meister".
    t.First();
    z.Loeschen(); // "meister"
    EXPECT_TRUE(z.geaendert());

    // A failure while writing leaves audpzuvp as it was.
    Stoerung(datenbank, QStringLiteral("audpzuvp"), QStringLiteral("DELETE"));
    // Both assignments are still in the table afterwards, the new one is not, and the edits remain
    // in memory.
    EXPECT_THROW(z.Speichern(), db::Error);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT id, name FROM audpzuvp ORDER BY id")),
              (QList<QVariantList>{{1, QStringLiteral("meister")}, {3, QStringLiteral("lehrling")}}));
    StoerungBeheben(datenbank);

    // With the fault gone, the same object saves its pending edits: "meister" disappears and
    // "Geselle" is added.
    z.Speichern();
    EXPECT_EQ(zeilen(QStringLiteral("SELECT name, personal_id FROM audpzuvp ORDER BY id")),
              (QList<QVariantList>{{QStringLiteral("lehrling"), 2}, {QStringLiteral("Geselle"), 2}}));
    EXPECT_FALSE(z.geaendert());
}

// A refused name drops the row's entry, so the list is as it was before and the other rows still save.
TEST_F(OptionenmaskeTest, RefusedNameLeavesTheListAsItWas)
{
    ausfuehren(QStringLiteral("INSERT INTO Personal (ID, Name, FunktionAUVP) VALUES (1, 'Müller', 1)"));
    ausfuehren(QStringLiteral("INSERT INTO audpzuvp (id, name, personal_id) VALUES (1, 'meister', 1), (2, 'lehrling', 1)"));
    const QString name = QStringLiteral("name");
    // The two ways to reach a row whose name can be refused: a new one, or the last one,
    // "lehrling", opened for editing.
    const std::vector<std::pair<const char*, std::function<void(im::Personenzuordnung&)>>> faelle{
        {"new row", [](im::Personenzuordnung& z) { z.Hinzufuegen(); }},
        {"row edited", [](im::Personenzuordnung& z) { z.zuordnung().Last(); z.zuordnung().Edit(); }},
    };
    for (const auto& [fall, beginnen] : faelle) {
        SCOPED_TRACE(fall);
        im::Personenzuordnung z(datenbank);
        z.Laden();
        db::Table& t = z.zuordnung();
        t.First();
        t.Edit();
        // This name exists only in memory so far, so the check has to compare against unsaved rows
        // too.
        t.FieldByName(name).SetAsString(QStringLiteral("Altgeselle"));
        t.Post();

        beginnen(z);
        ui::TestPresenter presenter;
        presenter.answer(Button::Ok);
        EXPECT_THROW(t.FieldByName(name).SetAsString(QStringLiteral("ALTGESELLE")), db::Abort);
        EXPECT_EQ(presenter.messages().size(), 1u);
        // Insert or edit has been cancelled. A row left open would be posted or checked again when
        // saving, and could raise a second message.
        EXPECT_EQ(t.State(), db::DataSetState::Browse);
        EXPECT_EQ(zeilen(QStringLiteral("SELECT name FROM Memory.MD_VeraPers ORDER BY Nr")),
                  (QList<QVariantList>{{QStringLiteral("Altgeselle")}, {QStringLiteral("lehrling")}}));

        z.Speichern();
        EXPECT_EQ(presenter.messages().size(), 1u) << "saving asks nothing";
        EXPECT_EQ(zeilen(QStringLiteral("SELECT name FROM audpzuvp ORDER BY id")),
                  (QList<QVariantList>{{QStringLiteral("Altgeselle")}, {QStringLiteral("lehrling")}}));
        // Restores the first name so that the second case starts from the same table as the first.
        ausfuehren(QStringLiteral("UPDATE audpzuvp SET name = 'meister' WHERE id = 1"));
    }
}

} // namespace
