/*
 * Tests the backup made before a database upgrade, in two halves. The first walks through the ways
 * DatensicherungErstellen can end, from a cancelled folder choice to a new archive, and compares
 * messages, result and folder content. The second calls Umstellungssicherung directly, unpacks the
 * archive and queries the copied database through the SQLite interface. Both rely on the fixed
 * clock of the fixture, since the time is part of the archive's name.
 */
#include "frame/upgrade/DatenbankUpgradeFixture.h"

#include "frame/DatensicherungErstellen.h"
#include "frame/upgrade/Umstellungssicherung.h"

#include "platform/db/SqlFunctions.h"
#include "platform/zip/Reader.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Prefix, day and time down to the minute. Two backups within one minute therefore get the same
// name, which leads to the question about overwriting.
const QString Archivname = QStringLiteral("tarvex_DBUmstellung_2026-03-05_14_07.Zip");

const QString ZugriffVerweigert = QStringLiteral(
    "Die Sicherung konnte nicht durchgeführt werden,\r\nda der Zugriff auf die Daten verweigert wurde.\r\n\r\n"
    "Stellen Sie bitte sicher, daß kein weiterer\r\nBenutzer das Programm geöffnet hat und\r\n"
    "der Datenträger nicht defekt ist.");
const QString Fehlgeschlagen = QStringLiteral(
    "Datensicherung fehlgeschlagen.\r\nStellen Sie bitte sicher, daß kein weiterer\r\n"
    "Benutzer das Programm oder das Importmodul geöffnet hat und\r\nder Datenträger nicht defekt ist.");
const QString Ueberschreiben = QStringLiteral("Es existiert schon eine Datei mit dem Namen\r\n") + Archivname
    + QStringLiteral("\r\nSoll diese Datei überschrieben werden?");

using DatensicherungErstellenTest = DatenbankUpgradeTest;

// The texts in the order in which the messages were shown, so that order is compared as well.
QStringList texte(const ui::TestPresenter& presenter)
{
    QStringList liste;
    for (const ui::Message& m : presenter.messages())
        liste << m.text;
    return liste;
}

TEST_F(DatensicherungErstellenTest, JederWegEinerSicherung)
{
    // Verschwunden stands for a folder that is chosen normally but is gone when the archive is to
    // be written.
    enum class Ordner { Abbrechen, Waehlen, Verschwunden };
    struct Fall
    {
        const char* name;
        Ordner ordner;
        bool inBenutzung;
        bool erreichbar;
        bool archivVorhanden;
        // Set where the question about overwriting is expected; value() below throws if a case
        // expects the question without giving an answer.
        std::optional<ui::Button> ueberschreiben;
        QStringList meldungen;
        bool gesichert;
    };
    const QString schreibfehler = QStringLiteral("In das Verzeichnis: %1 kann nicht gespeichert werden.");
    const QString erfolg = QStringLiteral("Datensicherung erfolgreich.");
    // An unreachable path brings no message of its own here, as telling the user is left to the
    // SicherungspfadMeldung callback, which the fixture replaces.
    const Fall faelle[] = {
        {"Ordnerwahl abgebrochen", Ordner::Abbrechen, false, true, false, {}, {}, false},
        {"Tabelle in Benutzung", Ordner::Waehlen, true, true, false, {}, {ZugriffVerweigert, Fehlgeschlagen}, false},
        {"Pfad nicht erreichbar", Ordner::Waehlen, false, false, false, {}, {}, false},
        {"Ordner nicht beschreibbar", Ordner::Verschwunden, false, true, false, {}, {schreibfehler, Fehlgeschlagen}, false},
        {"Überschreiben abgelehnt", Ordner::Waehlen, false, true, true, ui::Button::Nein, {Ueberschreiben}, false},
        {"Überschreiben bestätigt", Ordner::Waehlen, false, true, true, ui::Button::Ja, {Ueberschreiben, erfolg}, true},
        {"neues Archiv", Ordner::Waehlen, false, true, false, {}, {erfolg}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        datenordner({});
        tabelleInBenutzung = fall.inBenutzung;
        pfadErreichbar = fall.erreichbar;
        const QString ziel = QDir(sicherungsordner()).filePath(Archivname);
        // The old content is no Zip file: a refused overwriting shows in the unchanged bytes, a
        // confirmed one in an archive that opens.
        if (fall.archivVorhanden)
            dir().writeFile(QStringLiteral("Sicherung/") + Archivname, "alt");
        // A data set that is open before the backup is open again afterwards.
        db::Table codes(AUDaten, QStringLiteral("Codes"));
        codes.Open();

        ui::TestPresenter presenter;
        if (fall.ordner == Ordner::Abbrechen) {
            presenter.onDialog([](QDialog& d) { d.reject(); });
        } else {
            ordnerWaehlen(presenter, sicherungsordner());
        }
        DatenbankUpgradeUmgebung u = umgebung();
        // removeRecursively() returns true when it succeeds, so the path counts as reachable and
        // the backup fails at writing, not before.
        if (fall.ordner == Ordner::Verschwunden) {
            // The medium is taken away after the folder was chosen.
            u.SicherungspfadMeldung = [](const QString& pfad) { return QDir(pfad).removeRecursively(); };
        }
        // The answers are lined up in the order of the expected messages.
        for (const QString& text : fall.meldungen)
            presenter.answer(text == Ueberschreiben ? fall.ueberschreiben.value() : ui::Button::Ok);

        EXPECT_EQ(DatensicherungErstellen(QStringLiteral("DBUmstellung_"), u), fall.gesichert);
        QStringList erwartet = fall.meldungen;
        // The folder is known only after the case was set up, so the table holds a place marker,
        // filled here in the platform's notation.
        erwartet.replaceInStrings(QStringLiteral("%1"), QDir::toNativeSeparators(sicherungsordner()));
        EXPECT_EQ(texte(presenter), erwartet);
        EXPECT_TRUE(codes.Active());
        // A table in use has to stop the backup before the path is looked at. For Verschwunden the
        // list stays empty because the replaced callback records nothing.
        const bool geprueft = fall.ordner == Ordner::Waehlen && !fall.inBenutzung;
        EXPECT_EQ(geprueftePfade, geprueft ? QStringList({sicherungsordner()}) : QStringList());

        QFile archiv(ziel);
        if (fall.gesichert) {
            archive::Reader reader(ziel);
            EXPECT_TRUE(reader.open());
        } else if (fall.archivVorhanden) {
            ASSERT_TRUE(archiv.open(QIODevice::ReadOnly));
            EXPECT_EQ(archiv.readAll(), QByteArray("alt"));
        } else {
            EXPECT_FALSE(archiv.exists());
        }
        // Nothing but the archive is left in the folder.
        const QStringList inhalt = QDir(sicherungsordner()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(inhalt, fall.gesichert || fall.archivVorhanden ? QStringList({Archivname}) : QStringList());
    }
}

TEST_F(DatensicherungErstellenTest, ArchivHaeltSchnappschussVersionUndIniDateien)
{
    datenordner({}, QStringLiteral("INSERT INTO Firma (ID, Name) VALUES (1, 'Autohaus Süd')"));
    dir().writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=7\r\n");
    dir().writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=0\r\n");
    // Neither this file nor the foreign one in the data folder may get into the archive; the exact
    // list of names below proves it.
    dir().writeFile(QStringLiteral("notiz.txt"), "privat");
    dir().writeFile(QStringLiteral("Daten/fremd.dat"), "fremd");

    EXPECT_EQ(Umstellungssicherung::Archivname(QStringLiteral("DBUmstellung_"), Clock::jetzt()), Archivname);
    const QString ziel = QDir(sicherungsordner()).filePath(Archivname);
    QString fehler;
    ASSERT_TRUE(Umstellungssicherung::Schreiben(AUDaten, dir().path(), ziel, fehler)) << fehler.toStdString();

    archive::Reader reader(ziel);
    ASSERT_TRUE(reader.open());
    QStringList namen;
    for (const archive::Entry& e : reader.entries()) {
        namen << e.name;
        EXPECT_EQ(e.method, archive::Method::Deflated) << e.name.toStdString();
    }
    // Sorted because the order within the archive does not matter. Capitals come before small
    // letters, hence tarvex.Ini before tarvex.db.
    namen.sort();
    EXPECT_EQ(namen, QStringList({QStringLiteral("codes.db"), QStringLiteral("tarvex.Ini"), QStringLiteral("tarvex.db"),
                                  QStringLiteral("tarvexim.Ini"), QStringLiteral("version.dat")}));
    EXPECT_EQ(reader.read(QStringLiteral("version.dat")), QByteArray("3.2.0\r\n"));

    QTemporaryDir entpackt;
    ASSERT_TRUE(reader.extractAll(entpackt.path()));
    sqlite3* kopie = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(entpackt.filePath(QStringLiteral("tarvex.db"))).constData(), &kopie,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // The indexes compare texts with the layer's collation.
    db::registerSqlFunctions(kopie);
    // Returns the first column of the first row, or an empty text when the statement fails or
    // finds nothing. The text is copied before sqlite3_finalize, which ends the life of SQLite's
    // buffer.
    const auto abfrage = [kopie](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(kopie, sql, -1, &s, nullptr);
        const QString wert = sqlite3_step(s) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
            : QString();
        sqlite3_finalize(s);
        return wert;
    };
    EXPECT_EQ(abfrage("PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(abfrage("SELECT Name FROM Firma"), QStringLiteral("Autohaus Süd"));
    sqlite3_close_v2(kopie);
}

} // namespace
