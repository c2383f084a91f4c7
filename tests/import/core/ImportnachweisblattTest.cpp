// The import record screen without its window: completing and handing over, keeping for later, deleting.
#include "ImportLauf.h"

#include "import/core/Importnachweisblatt.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"

namespace {

using ui::Button;

// Takes import records through the form's folder import, editing, saving, setting aside and
// deleting, and checks what arrives in the database. SetUp prepares a responsible person and the
// options file. The form's callbacks write into fixture fields, so polling, progress and the
// chosen display can be read without a window. The form is created at the first call of blatt(),
// so whatever it should find at its start has to be in place before that.
class ImportnachweisblattTest : public ImportLauf
{
protected:
    void SetUp() override
    {
        ImportLauf::SetUp();
        // The one person the form offers, in two spellings: "Müller, Jürgen" and "Jürgen Müller".
        ausfuehren(QStringLiteral("INSERT INTO Personal (Name, Vorname, FunktionAUVP, SchulungNaechsteDatum) "
                                  "VALUES ('Müller', 'Jürgen', 1, '2027-01-01')"));
        // The placeholder %1 becomes the name of the temporary program folder, so the path under
        // %ProgramFiles% leads to the Import folder inside it. Timer=10 gives the 10000 ms the
        // first test expects.
        ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"),
                             QStringLiteral("[DirImport]\r\nUseDirImport=Y\r\nDir=%ProgramFiles%/%1/Import\r\n"
                                            "[ASA]\r\nUseASA=N\r\n[Import]\r\nShowAfterDirImport=EDIT\r\nTimer=10\r\n")
                                 .arg(QFileInfo(ordner.path()).fileName())
                                 .toUtf8());
    }

    im::Importnachweisblatt& blatt()
    {
        if (!m_blatt)
            m_blatt = neuesBlatt();
        return *m_blatt;
    }

    // Kept apart from blatt() because one test needs two forms alive over the same database.
    std::unique_ptr<im::Importnachweisblatt> neuesBlatt()
    {
        im::ImportblattUmgebung u;
        u.programmverzeichnis = ordner.path();
        u.leitfaden4Aktiv = true;
        u.siegel = {.KfzSiegelVerwalten = true, .KfzSiegelFuerAU = false, .KfzSiegelNummernVerwalten = false};
        for (const Fahrzeugart& art : Fahrzeugarten())
            u.fahrzeugarten << art.text;
        u.geschultePerson = [] { return true; };
        u.gueltigkeitMonate = [](const QString&) { return 0; };
        // Reading and setting share one flag, so the form sees its own switching and can restore
        // the earlier state after a record is closed.
        u.pollingLaeuft = [this] { return polling; };
        u.pollingSetzen = [this](bool an) { polling = an; };
        // The announced number opens a new entry, each step is added to that entry, and the end
        // appends -1. An announcement of 120 followed by 120 steps therefore reads 240, -1. A step
        // without a beginning would reach into an empty list.
        u.fortschrittBeginnen = [this](int n) { fortschritt << n; };
        u.fortschrittSchritt = [this] { ++fortschritt.back(); };
        u.fortschrittEnde = [this] { fortschritt << -1; };
        u.aktuelleMaske = [] { return true; };
        u.ergebnisAnzeigen = [this](im::Ergebnisanzeige a) { anzeigen << a; };
        return std::make_unique<im::Importnachweisblatt>(datenbank, fenster, u);
    }

    QString mdText(const QString& feld) { return blatt().md().FieldByName(feld).AsString(); }

    bool polling = false;
    QList<int> fortschritt;
    QList<im::Ergebnisanzeige> anzeigen;

private:
    // Declared last and so destroyed first, while the fields its callbacks write to still exist.
    std::unique_ptr<im::Importnachweisblatt> m_blatt;
};

TEST_F(ImportnachweisblattTest, FolderImportOpensTheRecordAndSavingHandsItOver)
{
    Ergebnisdatei datei;
    // Six characters, one fewer than saving demands; the import itself accepts them.
    datei.Vin = QStringLiteral("WDB203");
    ablegen(QStringLiteral("a.xml"), datei.xml());
    ui::TestPresenter presenter;
    // Creating the form is enough to start polling, as the options file asks for the folder
    // import.
    blatt();
    EXPECT_TRUE(polling);
    EXPECT_EQ(blatt().pollingIntervallMs(), 10000);

    EXPECT_TRUE(blatt().Importieren({})) << "the folder of %ProgramFiles% inside the program folder was imported";
    EXPECT_EQ(anzeigen, QList<im::Ergebnisanzeige>{im::Ergebnisanzeige::Bearbeiten});
    ASSERT_TRUE(blatt().bearbeitet());
    EXPECT_FALSE(polling) << "no folder polling while a record is open";
    EXPECT_EQ(blatt().eingabe().personen(), QStringList{QStringLiteral("Müller, Jürgen")} << QStringLiteral("Jürgen Müller"));

    // The identification number is too short: refused with the record still open.
    presenter.answer(Button::Ok);
    EXPECT_FALSE(blatt().Speichern());
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));
    EXPECT_TRUE(blatt().bearbeitet());
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0);

    // Typed in small letters, stored in capitals, as the query after saving shows.
    blatt().eingabe().textEingegeben(Feld::FahrzeugIdentNr, QStringLiteral("wdb2030461a000001"));
    blatt().eingabe().personGewaehlt(QStringLiteral("Müller, Jürgen"));
    ASSERT_TRUE(blatt().Speichern());
    EXPECT_FALSE(blatt().bearbeitet());
    EXPECT_TRUE(polling) << "polling runs again as before";
    // Saving moves the record: the import row is gone and its data stands in AUPruefung.
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 0);
    const QVariant id = wert(QStringLiteral("SELECT ID FROM AUPruefung"));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugIdentNr, Person, PlaketteJahr, PlaketteGueltigMonat, KeinMangel, "
                                    "ImportVerbuchtDatum FROM AUPruefung")),
              (QList<QVariantList>{{QStringLiteral("WDB2030461A000001"), QStringLiteral("Müller, Jürgen"), 2026,
                                    QVariant(), 1, Heute}}));
    // The assigned seal is booked as -1 for its year and tied to the new record by its ID.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Typ, Art, Anzahl, PlakettenJahr, AUPruefungID FROM AUPlaketten")),
              (QList<QVariantList>{{QStringLiteral("NS"), QStringLiteral("AU"), -1, 2026, id}}));
    // LOGIM holds the ID as text, hence the comparison with a string.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT AusgangArt, AUPruefungID FROM LOGIM")),
              (QList<QVariantList>{{QStringLiteral("A"), id.toString()}}));

    ordner.dir.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=9\r\n");
    // Rereads the file in the running form. Polling was on just before, so this call is what
    // switches it off.
    blatt().OptionenLaden();
    EXPECT_FALSE(polling) << "9 seconds are too short to poll";
}

// A form opened again before the closed one is deleted: the late deletion leaves the new form's record alone.
TEST_F(ImportnachweisblattTest, AClosedFormDeletedLateLeavesTheNewOneItsRecord)
{
    Ergebnisdatei datei;
    datei.Vin = QStringLiteral("WDB2030461A000001");
    ablegen(QStringLiteral("a.xml"), datei.xml());
    // The old form exists before the new one and is deleted after it, the order in which its
    // cleanup could reach the new form's working row.
    auto geschlossen = neuesBlatt();
    blatt();
    geschlossen.reset();
    EXPECT_TRUE(blatt().Importieren({}));
    ASSERT_TRUE(blatt().bearbeitet());
    EXPECT_EQ(mdText(QStringLiteral("FahrzeugIdentNr")), datei.Vin);
}

TEST_F(ImportnachweisblattTest, KeptForLaterOrDiscarded)
{
    ablegen(QStringLiteral("a.xml"), Ergebnisdatei().xml());
    ui::TestPresenter presenter;
    blatt().Importieren({});
    ASSERT_TRUE(blatt().bearbeitet());

    blatt().eingabe().textEingegeben(Feld::FahrzeugKennzeichen, QStringLiteral("b-xy 9"));
    blatt().eingabe().textEingegeben(Feld::Erlaeuterung, QStringLiteral("später"));
    // Three answers are tried in turn: Cancel keeps the record open, Yes writes the entries to
    // tarveximp and closes it, No closes it without writing.
    presenter.answer(Button::Abbrechen);
    EXPECT_FALSE(blatt().Abbrechen());
    EXPECT_TRUE(blatt().bearbeitet());
    presenter.answer(Button::Ja);
    ASSERT_TRUE(blatt().Abbrechen());
    EXPECT_EQ(presenter.messages().back().text,
              QStringLiteral("Möchten Sie Ihre Eingaben speichern um sie später zu vervollständigen?"));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugKennzeichen, Erlaeuterung, PlaketteGueltigMonat FROM tarveximp")),
              (QList<QVariantList>{{QStringLiteral("B-XY 9"), QStringLiteral("später"), QVariant()}}));

    ASSERT_TRUE(blatt().Aendern());
    EXPECT_EQ(mdText(Feld::Erlaeuterung), QStringLiteral("später")) << "it opens again with what was kept";
    // Emptied and then answered with No, so the stored text has to survive.
    blatt().eingabe().textEingegeben(Feld::Erlaeuterung, QString());
    presenter.answer(Button::Nein);
    ASSERT_TRUE(blatt().Abbrechen());
    EXPECT_EQ(wert(QStringLiteral("SELECT Erlaeuterung FROM tarveximp")), QStringLiteral("später"));

    // A record begun without import record has nothing to keep its entries in.
    ASSERT_TRUE(blatt().Neu());
    // Two answers are queued, because the Yes to keeping the entries is followed by the message
    // that no record was found. The form then stays open, and only the No further down closes it.
    presenter.answer(Button::Ja);
    presenter.answer(Button::Ok);
    EXPECT_FALSE(blatt().Abbrechen());
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("Datensatz nicht gefunden"));
    EXPECT_TRUE(blatt().KannAbbrechen());
    presenter.answer(Button::Nein);
    EXPECT_TRUE(blatt().Abbrechen());
    // Still the one row from before; the new record left none behind.
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);
}

TEST_F(ImportnachweisblattTest, ManyMarkedRecordsAreDeletedTogetherOrNotAtAll)
{
    QList<qint64> ids;
    for (int i = 1; i <= 60; ++i)
        ids << i;
    // Counts from 1 to 60 inside SQLite and serves as the beginning of both inserts, so each
    // import row gets a LOGIM row with the same number.
    const QString zahlen = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) ");
    ausfuehren(zahlen + QStringLiteral("INSERT INTO tarveximp (ID, FahrzeugKennzeichen) SELECT i, 'K' || i FROM n"));
    ausfuehren(zahlen + QStringLiteral("INSERT INTO LOGIM (TarvexImID, AUPruefungID) SELECT i, '0' FROM n"));
    ui::TestPresenter presenter;

    // Makes deleting from tarveximp fail. The 60 rows must then remain and no LOGIM row may carry
    // an AusgangArt, which shows that both tables are changed in one transaction.
    Stoerung(datenbank, QStringLiteral("tarveximp"), QStringLiteral("DELETE"));
    presenter.answer(Button::Ja);
    EXPECT_ANY_THROW(blatt().Loeschen(ids, true));
    EXPECT_EQ(presenter.messages().back().text,
              QStringLiteral("Möchten Sie die 60 markierten Prüfnachweisblätter wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 60);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM LOGIM WHERE AusgangArt IS NOT NULL")), 0);
    StoerungBeheben(datenbank);

    // Drops whatever the failed attempt recorded, so the list below describes the second run
    // alone.
    fortschritt.clear();
    presenter.answer(Button::Ja);
    ASSERT_TRUE(blatt().Loeschen(ids, true));
    // The 120 steps are two for each of the 60 records.
    EXPECT_EQ(fortschritt, (QList<int>{120 + 120, -1})) << "120 steps announced, then 120 taken";
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM LOGIM WHERE AusgangArt = 'L' AND AusgangDatum IS NOT NULL")), 60);
}

} // namespace
