/*
 * Checks the backup that writes the data archive and the documents archive, first through the
 * fixture's sichern and then through DatensicherungAusfuehren, which adds the closing message and
 * the recorded date. A test prepares the program folder and tarvex.Ini, queues an answer for each
 * box it expects, runs the backup and then compares archive entries, unpacked databases, messages
 * and settings. Settings must be written before the run they are meant for. An archive left by an
 * earlier run brings up the overwrite question, so several tests delete it between runs.
 */
#include "SicherungTestUmgebung.h"

#include "frame/DatensicherungAusfuehren.h"
#include "frame/TQorREMessageBox.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QTextBrowser>

#include <sqlite3.h>

namespace {

// Compared as a whole, so the line ends and the blanks before them count too.
const QString Fehlgeschlagen =
    QStringLiteral("Datensicherung fehlgeschlagen.\r\nStellen Sie bitte sicher, daß kein weiterer\r\n"
                   "Benutzer das Programm oder das Importmodul geöffnet hat, \r\nder Datenträger nicht defekt ist "
                   "und über genügend \r\nfreien Speicherplatz verfügt.");

// Runs SQL on a database file of the test (with the layer's collation) and answers the first column of the first row.
QString abfrage(const QString& datei, const char* sql)
{
    sqlite3* db = db::openConnection(datei, false);
    sqlite3_stmt* s = nullptr;
    QString wert;
    // A statement that cannot be prepared or has no row leaves the result empty. As a number that
    // is 0, so a count on a table that does not exist yet reads as no rows. The text is copied
    // here because SQLite frees it with the statement.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        wert = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The statement goes first, since sqlite3_close refuses a connection with open statements;
    // finalizing a null statement does nothing.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return wert;
}

// The archive's database, unpacked for a look inside.
QString auspacken(const QString& zip, const QString& eintrag, const QTemporaryDir& ordner)
{
    archive::Reader r(zip);
    // The copy lies in the caller's temporary folder, so that folder has to live as long as the
    // returned path is used. Each failure gives an empty path.
    const QString datei = ordner.filePath(eintrag);
    if (!r.open())
        return {};
    const std::optional<QByteArray> daten = r.read(eintrag);
    QFile f(datei);
    if (!daten || !f.open(QIODevice::WriteOnly))
        return {};
    // The file object is closed on return, so the caller finds the data complete on disk.
    f.write(*daten);
    return datei;
}

using archive::Method;

TEST_F(SicherungTest, DataArchiveHoldsSnapshotsVersionAndTheProgramFoldersIniFiles)
{
    // Of these four files only Extra.INI belongs in the archive: it lies directly in the program
    // folder and its extension counts in either case. The two in Daten and the text file must stay
    // out.
    programm.writeFile(QStringLiteral("Daten/fremd.dat"), "keine Tabelle");
    programm.writeFile(QStringLiteral("Daten/notiz.ini"), "[x]\r\n");
    programm.writeFile(QStringLiteral("Extra.INI"), "[x]\r\n");
    programm.writeFile(QStringLiteral("liesmich.txt"), "nein");
    const QString tabellen = programm.filePath(QStringLiteral("Daten/tarvex.db"));
    // The tables file is read-only for the backup, and afterwards its owner must be able to write
    // to it again.
    QFile::setPermissions(tabellen, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // A data set the program itself holds open must not stop the backup and has to be open again
    // after it.
    dm->Firma.Open();

    ASSERT_TRUE(sichern());
    EXPECT_EQ(m_zipname, QLatin1String(Zipname));
    EXPECT_EQ(m_pfad, ziel.path() + QLatin1Char('/'));
    // Comparing whole maps ignores the order of the entries but fails on a missing one, an extra
    // one or another method.
    EXPECT_EQ(eintraege(archiv()), (QMap<QString, Method>{{QStringLiteral("codes.db"), Method::Deflated},
                                                          {QStringLiteral("tarvex.db"), Method::Deflated},
                                                          {QStringLiteral("version.dat"), Method::Deflated},
                                                          {QStringLiteral("Extra.INI"), Method::Deflated},
                                                          {QStringLiteral("tarvex.Ini"), Method::Deflated},
                                                          {QStringLiteral("tarvexim.Ini"), Method::Deflated}}));
    EXPECT_TRUE(dm->Firma.Active()) << "open data sets are open again";
    EXPECT_TRUE(QFileInfo(tabellen).permissions() & QFileDevice::WriteOwner);
    // Hidden files are listed too, so a leftover temporary file would show up beside the archive.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(Zipname)});

    QTemporaryDir aus;
    const QString kopie = auspacken(archiv(), QStringLiteral("tarvex.db"), aus);
    EXPECT_EQ(abfrage(kopie, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(abfrage(kopie, "SELECT AUNummerBetrieb FROM Firma"), QStringLiteral("4567"));
    EXPECT_EQ(abfrage(auspacken(archiv(), QStringLiteral("codes.db"), aus), "PRAGMA integrity_check"),
              QStringLiteral("ok"));
}

TEST_F(SicherungTest, DatedNameAndTheQuestionBeforeOverwriting)
{
    // With this setting the name carries the day of the backup, year first: 2026-03-05 is the day
    // the settings record as 05.03.2026.
    iniSchreiben("SicherungsdateiMitDatum=J\r\n");
    const QString name = QStringLiteral("Tarvex_08-1-23-4567-01_2026-03-05_.zip");
    ASSERT_TRUE(sichern());
    EXPECT_EQ(m_zipname, name);

    const QString frage = QStringLiteral("Es existiert schon eine Datei mit dem Namen\r\n") + ziel.path()
                          + QStringLiteral("/") + name + QStringLiteral("\r\nSoll diese Datei überschrieben werden?");
    // Cutting the archive to 10 bytes makes both answers visible: after Nein the size is still 10,
    // and after Ja there must be a readable archive with its entries again.
    QFile::resize(archiv(name), 10);
    presenter.answer(ui::Button::Nein);
    EXPECT_FALSE(sichern());
    EXPECT_EQ(QFileInfo(archiv(name)).size(), 10) << "kept as it was";

    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(sichern());
    EXPECT_TRUE(eintraege(archiv(name)).contains(QStringLiteral("tarvex.db")));
    // Three runs give two messages, because the first one found no file and had nothing to ask.
    ASSERT_EQ(presenter.messages().size(), 2);
    for (const ui::Message& m : presenter.messages()) {
        EXPECT_EQ(m.text, frage);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_EQ(m.buttons, (QList<ui::Button>{ui::Button::Ja, ui::Button::Nein}));
    }
}

TEST_F(SicherungTest, FailuresShowTheirMessageAndWriteNothing)
{
    const QString fehlt = ziel.filePath(QStringLiteral("fehlt"));
    const QString keinZugriff = QStringLiteral(
        "Der Export konnte nicht ordnungsgemäß durchgeführt werden, \r\nda der Zugriff verweigert wurde.\r\n\r\n"
        "Falls Sie versucht haben, auf einen CD-Brenner zu\r\nexportieren/sichern, sollten Sie dies zunächst auf die "
        "Festplatte\r\nversuchen und diese Dateien mit der Software Ihres Brenners\r\nauf eine CD-ROM oder ggf. DVD "
        "kopieren.\r\n\r\nFalls Sie versucht haben, auf einen Server zu\r\nexportieren/sichern, stellen Sie bitte "
        "sicher,\r\nob Sie dazu die nötigen Schreibrechte besitzen.\r\n\r\nFalls Sie versucht haben auf eine Diskette "
        "oder USB-Stick zu\r\nsichern, stellen Sie bitte sicher, daß der \r\nSchreibschutz deaktiviert ist.");
    // The text holds only the beginning of the expected message. At program end it starts with an
    // extra line saying that the backup failed. The folder /proc exists, but no file can be
    // created in it, so that case gets past the check for a missing folder and fails at writing.
    const struct
    {
        const char* fall;
        QString pfad;
        bool beimBeenden;
        QString text;
        ui::Icon icon;
    } faelle[] = {
        {"missing folder", fehlt, false,
         QStringLiteral("Auf den Pfad \r\n\r\n") + fehlt + QStringLiteral("/\r\n\r\nkonnte nicht zugegriffen werden."),
         ui::Icon::Warning},
        {"missing folder at program end", fehlt, true,
         QStringLiteral("Datensicherung fehlgeschlagen\r\n\r\nAuf den Pfad \r\n\r\n") + fehlt, ui::Icon::Warning},
        {"unwritable folder", QStringLiteral("/proc"), false, keinZugriff, ui::Icon::Warning},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        iniSchreiben("", f.pfad);
        // Set in every round, so the value of the case before does not carry over.
        dm->Programm.SicherungBeimBeenden = f.beimBeenden;
        presenter.answer(ui::Button::Ok);
        EXPECT_FALSE(sichern());
        // Stops before last() is called on an empty list.
        ASSERT_FALSE(presenter.messages().isEmpty());
        EXPECT_TRUE(presenter.messages().last().text.startsWith(f.text)) << presenter.messages().last().text.toStdString();
        EXPECT_EQ(presenter.messages().last().icon, f.icon);
        // The path is set even though the backup failed, with a slash added at its end.
        EXPECT_EQ(m_pfad, f.pfad + QLatin1Char('/'));
    }
    EXPECT_EQ(presenter.messages().size(), 3) << "one message each";
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QLatin1String(Zipname)));
    EXPECT_TRUE(QDir(ziel.path()).isEmpty());
}

TEST_F(SicherungTest, AnotherProgramUsingTheDataFailsOnlyWithTheTestSwitchedOn)
{
    // Another program with a table open (a second connection: the table locks treat both alike).
    db::Database anderes;
    anderes.Open(programm.filePath(QStringLiteral("Daten")));
    db::Table firma(anderes, QStringLiteral("Firma"));
    // Stays open until the end of the test, so all three runs below meet the same second user of
    // the data.
    firma.Open();

    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(sichern());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().constFirst().text, Fehlgeschlagen);
    EXPECT_EQ(presenter.messages().constFirst().icon, ui::Icon::Information);
    EXPECT_TRUE(QDir(ziel.path()).isEmpty());

    EXPECT_TRUE(sichern(false, false)) << "without the test, as the system information backs up";
    // With the archive gone, the next run has nothing to ask about, and the last check shows that
    // this run wrote it.
    QFile::remove(archiv());
    iniSchreiben("TestFileOpen=N\r\n");
    EXPECT_TRUE(sichern());
    EXPECT_TRUE(QFileInfo::exists(archiv()));
}

TEST_F(SicherungTest, DocumentsArchiveAddsToAnExistingOneAndStoresPackedFormats)
{
    QDir(programm.path()).mkdir(QStringLiteral("Dokumente"));
    const QString dokumente = QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip");
    // The first argument asks for the documents archive as well; the data archive is written in
    // the same run.
    EXPECT_TRUE(sichern(true));
    EXPECT_FALSE(QFileInfo::exists(archiv(dokumente))) << "an empty folder gives no archive";

    // Both files hold 4000 equal bytes, which pack very well, so the PNG is stored unpacked
    // because of its extension and not its content. Desktop.ini must not appear in the archive.
    programm.writeFile(QStringLiteral("Dokumente/Pruefbericht.txt"), QByteArray(4000, 'a'));
    programm.writeFile(QStringLiteral("Dokumente/Geraet.PNG"), QByteArray(4000, 'b'));
    programm.writeFile(QStringLiteral("Dokumente/Desktop.ini"), "[x]\r\n");
    {
        // An earlier documents archive with one entry that is not in the folder: finding alt.pdf
        // afterwards shows that the backup added to the archive and did not replace it. The block
        // ends the writer before the backup opens the file.
        archive::Writer alt(archiv(dokumente));
        alt.addData(QStringLiteral("alt.pdf"), "aus einer frueheren Sicherung");
        ASSERT_TRUE(alt.write(archive::Writer::Mode::Create));
    }
    presenter.answer(ui::Button::Ja); // the data archive of the first run is there
    EXPECT_TRUE(sichern(true));
    EXPECT_EQ(eintraege(archiv(dokumente)), (QMap<QString, Method>{{QStringLiteral("alt.pdf"), Method::Deflated},
                                                                   {QStringLiteral("Geraet.PNG"), Method::Stored},
                                                                   {QStringLiteral("Pruefbericht.txt"), Method::Deflated}}));
    EXPECT_EQ(m_zipname, QLatin1String(Zipname)) << "the name of the data archive";
}

// A backup never writes an archive that the restore refuses: two files whose names differ only in letter case (ini
// files of the program folder, documents) or more ini files than a backup carries fail it with a message that
// names them, and no archive of that name appears.
TEST_F(SicherungTest, WhatARestoreWouldRefuseFailsTheBackupAndWritesNoArchive)
{
    const QString dokumente = QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip");
    const QString zweiSchreibweisen = QStringLiteral("unterscheiden sich nur in der Groß- und Kleinschreibung");
    const struct
    {
        const char* fall;
        QStringList dateien; // made in the program folder for this case
        // Parts that the first new message has to contain, in no fixed order.
        QStringList text;
        // The archive that must not exist after the run.
        QString ohneArchiv;
        bool datenarchiv; // the data archive is written all the same
    } faelle[] = {
        {"ini files", {QStringLiteral("TARVEX.INI")},
         {programm.filePath(QStringLiteral("tarvex.Ini")), programm.filePath(QStringLiteral("TARVEX.INI")), zweiSchreibweisen},
         QLatin1String(Zipname), false},
        {"documents", {QStringLiteral("Dokumente/Dokument-1.pdf"), QStringLiteral("Dokumente/dokument-1.pdf")},
         {programm.filePath(QStringLiteral("Dokumente/Dokument-1.pdf")),
          programm.filePath(QStringLiteral("Dokumente/dokument-1.pdf")), zweiSchreibweisen},
         dokumente, true},
        {"too many ini files",
         [] {
             QStringList ini;
             // The 19 files join tarvex.Ini and tarvexim.Ini, which makes 21, one more than the 20
             // allowed.
             for (int i = 0; i < 19; ++i)
                 ini << QStringLiteral("werkzeug%1.ini").arg(i);
             return ini;
         }(),
         {QStringLiteral("Im Programmordner %1 liegen 21 ini-Dateien. Eine Datensicherung nimmt höchstens 20 davon auf")
              .arg(programm.path())},
         QLatin1String(Zipname), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const QString& datei : f.dateien)
            programm.writeFile(datei, datei.toUtf8());
        // A failed data archive brings two boxes, the one naming the cause and then the general
        // one; a failed documents archive brings only the first.
        presenter.answer(ui::Button::Ok);
        if (!f.datenarchiv)
            presenter.answer(ui::Button::Ok);
        // Messages add up over the cases, so the new ones start at this index: the first case goes
        // from 0 to 2, the documents case to 3 and the last one to 5.
        const qsizetype vorher = presenter.messages().size();
        EXPECT_FALSE(sichern(true));
        ASSERT_EQ(presenter.messages().size(), vorher + (f.datenarchiv ? 1 : 2));
        const ui::Message meldung = presenter.messages()[vorher];
        EXPECT_EQ(meldung.icon, ui::Icon::Error);
        for (const QString& teil : f.text)
            EXPECT_TRUE(meldung.text.contains(teil)) << teil.toStdString() << "\n" << meldung.text.toStdString();
        if (!f.datenarchiv) {
            EXPECT_EQ(presenter.messages().last().text, Fehlgeschlagen);
        }
        EXPECT_FALSE(QFileInfo::exists(archiv(f.ohneArchiv)));
        EXPECT_EQ(QFileInfo::exists(archiv()), f.datenarchiv);
        // Each case starts with the fixture's own files again; otherwise the twin names of one
        // case would make the next one fail for the wrong reason.
        for (const QString& datei : f.dateien)
            QFile::remove(programm.filePath(datei));
        // The documents case leaves a data archive, which would bring up the overwrite question in
        // the next case.
        QFile::remove(archiv());
    }
}

// Two database files whose names differ only in letter case are named as they are in the data folder: the backup
// packs copies of them, which are gone when the user reads the message.
TEST_F(SicherungTest, DatabaseFilesThatDifferOnlyInLetterCaseAreNamedAsInTheDataFolder)
{
    const QString datenbank = programm.filePath(QStringLiteral("Daten/tarvex.db"));
    const QString zwilling = programm.filePath(QStringLiteral("Daten/TARVEX.DB"));
    // QFile::copy does not overwrite, so this also stops the test on a file system that takes both
    // names for the same file.
    ASSERT_TRUE(QFile::copy(datenbank, zwilling));
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(sichern(true));
    ASSERT_EQ(presenter.messages().size(), 2);
    // The first message names the cause, with both paths in the data folder; the general one comes
    // last.
    const QString text = presenter.messages().first().text;
    for (const QString& teil : {QDir::toNativeSeparators(datenbank), QDir::toNativeSeparators(zwilling),
                                QStringLiteral("unterscheiden sich nur in der Groß- und Kleinschreibung")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(presenter.messages().last().text, Fehlgeschlagen);
    EXPECT_FALSE(QFileInfo::exists(archiv()));
}

TEST_F(SicherungTest, BackupWhileAnotherProcessWritesIsConsistent)
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(sqlite.isEmpty());
    const QString datei = programm.filePath(QStringLiteral("Daten/tarvex.db"));
    // The timeout lets the writer wait up to 10 seconds for a lock instead of giving up. The 2000
    // transactions insert 50 rows each, and their pauses of 5 ms alone add up to 10 seconds, which
    // leaves time for a backup in between.
    QByteArray skript = ".timeout 10000\nCREATE TABLE IF NOT EXISTS Last(x);\n";
    // A workstation booking one record after the other, a few milliseconds apart.
    for (int i = 0; i < 2000; ++i)
        skript += "BEGIN; INSERT INTO Last SELECT randomblob(300) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                  "SELECT i + 1 FROM n WHERE i < 50) SELECT i FROM n); COMMIT;\n.shell sleep 0.005\n";
    QProcess schreiber;
    schreiber.start(sqlite, {datei});
    ASSERT_TRUE(schreiber.waitForStarted());
    schreiber.write(skript);
    // The channel closes once the script is written out, so the writer would end by itself after
    // the last command.
    schreiber.closeWriteChannel();
    QDeadlineTimer frist(20000);
    // Waits for 500 rows, which is 10 transactions, so that the backup starts in the middle of the
    // writing. The short wait for the process is the pause between two queries and also passes
    // more of the script on to it.
    while (abfrage(datei, "SELECT count(*) FROM Last").toInt() < 500 && !frist.hasExpired())
        schreiber.waitForFinished(10);
    ASSERT_FALSE(frist.hasExpired()) << schreiber.readAllStandardError().toStdString();

    // With the test for other users switched off, the backup has to cope with the running writer
    // instead of refusing.
    iniSchreiben("TestFileOpen=N\r\n");
    const bool ok = sichern();
    // Read before the kill, which would end the process in any case. The assertion on the result
    // comes after the kill, so a failed backup leaves no writer running.
    const bool schreibtNoch = schreiber.state() == QProcess::Running;
    schreiber.kill();
    schreiber.waitForFinished();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(schreibtNoch) << "the backup ran while the other process wrote";

    QTemporaryDir aus;
    const QString kopie = auspacken(archiv(), QStringLiteral("tarvex.db"), aus);
    EXPECT_EQ(abfrage(kopie, "PRAGMA integrity_check"), QStringLiteral("ok"));
    const int zeilen = abfrage(kopie, "SELECT count(*) FROM Last").toInt();
    EXPECT_GE(zeilen, 500);
    // A count of 620 would mean 12 whole transactions and 20 rows of a thirteenth, a copy taken in
    // the middle of a write.
    EXPECT_EQ(zeilen % 50, 0) << "only whole transactions";
}

class SichernKnopfTest : public SicherungTest
{
protected:
    QWidget hauptfenster;
    // Belongs to hauptfenster, which deletes it, and must be declared after it. As a child it also
    // counts as disabled while the window is disabled.
    QWidget* But_Sichern = new QWidget(&hauptfenster);

    // Reads the file anew on each call, so it shows what is on disk and not what the program has
    // loaded.
    QString datum() const
    {
        return ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).readString(u"Datensicherung", u"Datum");
    }
};

TEST_F(SichernKnopfTest, SuccessOnTheProgramsDiskRecommendsAnotherOne)
{
    // Runs while the box is open, the one moment when the button can be seen still disabled;
    // accept ends the modal call.
    presenter.onDialog([this](QDialog& d) {
        EXPECT_NE(dynamic_cast<TQorREMessageBox*>(&d), nullptr);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarvex"));
        EXPECT_FALSE(But_Sichern->isEnabled()) << "enabled only after the message";
        // The plain text of the document separates lines with \n alone, unlike the \r\n of the
        // ordinary messages.
        const QString text = d.findChild<QTextBrowser*>()->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Datensicherung erfolgreich.\n\nWir empfehlen die Datensicherung "
                                                   "nicht auf dem selben lokalen \nDatenträger vorzunehmen")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Register 'Datensicherung & Internet'  einstellen.")));
        d.accept();
    });
    EXPECT_TRUE(DatensicherungAusfuehren(*dm, hauptfenster, *But_Sichern));
    EXPECT_EQ(datum(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(Einstellungen().SicherungDatum, QStringLiteral("05.03.2026")) << "settings reloaded";
    EXPECT_TRUE(hauptfenster.isEnabled());
    EXPECT_TRUE(But_Sichern->isEnabled());
}

// The archive's settings name the date of the backup they belong to, so that a restore brings that date back; the
// program folder's file gets it after the archive. The backups that record no date (statistics export, system
// information) carry the file as it is.
TEST_F(SichernKnopfTest, TheArchivesSettingsCarryTheDateOfTheirBackup)
{
    iniSchreiben("Tage=7\r\nDatum=01.01.2026\r\n; von Hand\r\n");
    QTemporaryDir aus;
    // Unpacks again on each call and overwrites the copy from the call before, so it shows the
    // archive as it is now.
    const auto archivIni = [&] { return auspacken(archiv(), QStringLiteral("tarvex.Ini"), aus); };
    const auto inhalt = [](const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // A direct run records no date, so the archived file must equal the one in the program folder
    // byte for byte.
    ASSERT_TRUE(sichern(false, false, ziel.path()));
    EXPECT_EQ(inhalt(archivIni()), inhalt(programm.filePath(QStringLiteral("tarvex.Ini")))) << "no date recorded";
    QFile::remove(archiv());

    presenter.onDialog([](QDialog& d) { d.accept(); });
    ASSERT_TRUE(DatensicherungAusfuehren(*dm, hauptfenster, *But_Sichern));
    EXPECT_EQ(datum(), QStringLiteral("05.03.2026"));
    const ini::IniFile gesichert(archivIni());
    EXPECT_EQ(gesichert.readString(u"Datensicherung", u"Datum"), QStringLiteral("05.03.2026"));
    EXPECT_EQ(gesichert.readString(u"Datensicherung", u"Tage"), QStringLiteral("7"));
    EXPECT_EQ(gesichert.readString(u"Datensicherung", u"Pfad"), ziel.path());
    // The handwritten comment line survives, so the new date was put into the existing text and
    // the file was not rebuilt from its values.
    EXPECT_TRUE(inhalt(gesichert.fileName()).contains("; von Hand\r\n")) << "the rest as it was";
}

// A tarvex.Ini that cannot be written: one box says that the backup was made and that its date could not be
// recorded, on the program's disk with the recommendation; the file stays as it was and the window and the
// button are enabled again.
TEST_F(SichernKnopfTest, OneBoxSaysTheBackupWasMadeAndItsDateNotRecorded)
{
    // On Linux /dev/shm is a file system in memory and so counts as another disk than the program
    // folder.
    QTemporaryDir andere(QStringLiteral("/dev/shm/tarvex-XXXXXX"));
    const QString ini = programm.filePath(QStringLiteral("tarvex.Ini"));
    const auto inhalt = [&] {
        QFile f(ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // The same four lines serve both kinds of box, joined with \n for the rich text and with \r\n
    // for the plain message.
    const QStringList vermerk{QStringLiteral("Das Datum dieser Sicherung konnte nicht vermerkt werden, da die"),
                              QStringLiteral("Einstellungsdatei \"%1\"").arg(QDir::toNativeSeparators(ini)),
                              QStringLiteral("nicht geschrieben werden kann. Die Erinnerung an die Datensicherung"),
                              QStringLiteral("geht weiter vom zuletzt vermerkten Datum aus.")};
    for (const bool programmdatentraeger : {true, false}) {
        SCOPED_TRACE(programmdatentraeger ? "the program's disk" : "another disk");
        // The check stands inside the loop, so the case on the program's disk has run before the
        // test is skipped.
        if (!programmdatentraeger && !andere.isValid())
            GTEST_SKIP() << "no second file system to back up to";
        // The round before left the file read-only, and iniSchreiben needs to write it. It is
        // locked again only after its new content is in place.
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        iniSchreiben("Datum=01.01.2026\r\n", programmdatentraeger ? ziel.path() : andere.path());
        QFile::remove(archiv());
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QByteArray vorher = inhalt();
        if (programmdatentraeger) {
            presenter.onDialog([&](QDialog& d) {
                EXPECT_NE(dynamic_cast<TQorREMessageBox*>(&d), nullptr);
                const QString text = d.findChild<QTextBrowser*>()->toPlainText();
                EXPECT_TRUE(text.startsWith(QStringLiteral("Datensicherung erfolgreich.\n\nWir empfehlen"))) << text.toStdString();
                EXPECT_TRUE(text.endsWith(QStringLiteral("einstellen. \n\n") + vermerk.join(QLatin1Char('\n'))))
                    << text.toStdString();
                d.accept();
            });
        } else {
            // On another disk there is no recommendation, so a plain message appears, with a
            // warning icon because of the date that was not recorded.
            presenter.answer([&](const ui::Message& m) {
                EXPECT_EQ(m.text, QStringLiteral("Datensicherung erfolgreich.\r\n\r\n") + vermerk.join(QStringLiteral("\r\n")));
                EXPECT_EQ(m.icon, ui::Icon::Warning);
                return ui::Button::Ok;
            });
        }
        EXPECT_TRUE(DatensicherungAusfuehren(*dm, hauptfenster, *But_Sichern));
        // Both lists keep growing over the rounds: one dialog after the first, one dialog and one
        // message after the second.
        EXPECT_EQ(presenter.dialogs().size() + presenter.messages().size(), programmdatentraeger ? 1 : 2) << "one box each";
        EXPECT_EQ(inhalt(), vorher);
        QTemporaryDir aus;
        const QString gesichert = QDir(programmdatentraeger ? ziel.path() : andere.path()).filePath(QLatin1String(Zipname));
        // The archive's copy has the new date although the program folder's file still says
        // 01.01.2026, so the date does not reach the archive by way of that file.
        EXPECT_EQ(ini::IniFile(auspacken(gesichert, QStringLiteral("tarvex.Ini"), aus)).readString(u"Datensicherung", u"Datum"),
                  QStringLiteral("05.03.2026"))
            << "the archive's settings belong to the backup";
        EXPECT_EQ(Einstellungen().SicherungDatum, QStringLiteral("01.01.2026")) << "settings reloaded";
        EXPECT_TRUE(hauptfenster.isEnabled());
        EXPECT_TRUE(But_Sichern->isEnabled());
    }
}

TEST_F(SichernKnopfTest, SuccessOnAnotherDiskAndFailure)
{
    QTemporaryDir andere(QStringLiteral("/dev/shm/tarvex-XXXXXX"));
    if (!andere.isValid())
        GTEST_SKIP() << "no second file system to back up to";
    iniSchreiben("Dokumente=J\r\n", andere.path());
    // Set in the loaded settings as well as in the file, so the documents are backed up whichever
    // of the two the run reads.
    Einstellungen().SicherungDokumente = true;
    programm.writeFile(QStringLiteral("Dokumente/Handbuch.txt"), "x");
    presenter.answer([this](const ui::Message& m) {
        EXPECT_FALSE(But_Sichern->isEnabled()) << "enabled only after the message";
        EXPECT_EQ(m.text, QStringLiteral("Datensicherung erfolgreich."));
        EXPECT_EQ(m.icon, ui::Icon::Information);
        return ui::Button::Ok;
    });
    EXPECT_TRUE(DatensicherungAusfuehren(*dm, hauptfenster, *But_Sichern));
    EXPECT_TRUE(QFileInfo::exists(QDir(andere.path()).filePath(QStringLiteral("TarvexDokumente_08-1-23-4567-01_.zip"))));
    EXPECT_EQ(datum(), QStringLiteral("05.03.2026"));

    // The first run recorded 05.03.2026. An older date is put back so that a date written by the
    // failed run below would be noticed.
    ini::IniFile(programm.filePath(QStringLiteral("tarvex.Ini"))).writeString(u"Datensicherung", u"Datum", QStringLiteral("01.01.2026"));
    presenter.answer(ui::Button::Nein); // no overwrite
    EXPECT_FALSE(DatensicherungAusfuehren(*dm, hauptfenster, *But_Sichern));
    EXPECT_EQ(datum(), QStringLiteral("01.01.2026")) << "nothing written after a failed backup";
    EXPECT_TRUE(hauptfenster.isEnabled());
    EXPECT_TRUE(But_Sichern->isEnabled());
}

} // namespace
