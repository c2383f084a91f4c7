/*
 * Tests the wizard that finds records booked with a sticker of the previous year and rebooks them
 * to the year of their test. Most tests create such records with fehlbuchung, drive an
 * Umstellungsablauf through its pages and compare the record, its journal rows and the log file.
 * The page order matters: choosing comes first, then a backup that must succeed, then the
 * rebooking. Each record is rebooked as a whole or not at all, and its log line follows its
 * commit. The last test runs the rebooking in a separate program, because it has to be killed
 * midway.
 */
#include "records/core/Umstellungsablauf.h"

#include "frame/core/Systeminfo.h"
#include "platform/ui/TestPresenter.h"

#include "Journaldaten.h"
#include "StockTestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <csignal>
#include <set>

using namespace journaldaten;

namespace {

class Umstellungstest : public StockDaten
{
protected:
    void SetUp() override
    {
        // The base opens the database first. The fixed time, 08:15:30, then turns up in the name
        // of the log file.
        StockDaten::SetUp();
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(8, 15, 30)));
    }
    // The clock is shared by the whole process, so a fixed time left behind would reach the next
    // test.
    void TearDown() override { Clock::zuruecksetzen(); }

    // A record of that day booked with a sticker of month 5 and its sticker use of the previous year.
    int fehlbuchung(QDate datum, const QString& kennzeichen, const QString& art = QStringLiteral("Otto mit G-Kat"))
    {
        // For 1 March 2010 this stores year 2009 and month 5 in the record, and a journal use of
        // -1 for 2009 that points to it.
        const int id = PruefungAnlegen(m_db, {datum, art, datum.year() - 1, 5, std::nullopt, kennzeichen});
        Buchen(m_db, {"PL", "AU", -1, datum.year() - 1, datum, id});
        return id;
    }

    QString pruefung(int id)
    {
        db::Query q(m_db, "SELECT PlaketteJahr, PlaketteGueltigMonat FROM AUPruefung WHERE ID = :id");
        q.ParamByName("id").SetValue(id);
        q.Open();
        // Gives "2009/5", or "2010/-" once the month is NULL. The dash keeps NULL apart from a
        // month stored as empty text.
        return q.Fields(0).AsString() + u'/' + (q.Fields(1).IsNull() ? QStringLiteral("-") : q.Fields(1).AsString());
    }

    QStringList buchungen(int id)
    {
        // Sorted by ID, so rows come in the order they were booked and a test can tell the first
        // use from a second.
        db::Query q(m_db, "SELECT Typ, PlakettenJahr, Art, Anzahl, Datum FROM AUPlaketten WHERE AUPruefungID = :id "
                          "ORDER BY ID");
        q.ParamByName("id").SetValue(id);
        QStringList liste;
        for (q.Open(); !q.Eof(); q.Next())
            liste << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                 q.Fields(3).AsString(), q.Fields(4).AsString()}
                         .join(u'|');
        return liste;
    }

    bool journalindex()
    {
        // The name is compared without regard to case, but the index must cover AUPruefungID and
        // nothing else.
        for (const db::IndexDef& i : m_db.Indexes("AUPlaketten"))
            if (i.name.compare("ixpruefung", Qt::CaseInsensitive) == 0 && i.fields == QStringList{"AUPruefungID"})
                return true;
        return false;
    }

    static QStringList dateizeilen(const QString& pfad)
    {
        QFile datei(pfad);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros only work in functions
        // that return void.
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
        const QByteArray inhalt = datei.readAll();
        // Demands that the last line is complete, so a log cut off in the middle of a line fails
        // here.
        EXPECT_TRUE(inhalt.endsWith("\r\n"));
        return QString::fromLatin1(inhalt).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Runs the wizard to its last page and rebooks; answers the log file.
    QString durchlaufen(Umstellungsablauf& ablauf)
    {
        // Counts how often the wizard asks for the backup. The callback always reports success,
        // and the check below wants exactly one request on the way to the last page.
        int gesichert = 0;
        // Ends only if each step moves on. With nothing ticked the wizard stays on the choice
        // page, so callers have to book a candidate first.
        while (ablauf.AktuelleSeite() < Umstellungsablauf::Umbuchung)
            ablauf.Weiter([&gesichert] { return ++gesichert > 0; });
        EXPECT_EQ(gesichert, 1);
        // On the last page Weiter only tells the caller to rebook, and a failing backup callback
        // no longer holds it up. The work is done by Umbuchen, which answers the path of the log.
        EXPECT_EQ(ablauf.Weiter([] { return false; }), Umstellungsablauf::Schritt::Umbuchen);
        return ablauf.Umbuchen([](int) {}, [](int) {});
    }

    ui::TestPresenter presenter;
};

} // namespace

TEST_F(Umstellungstest, KandidatenSindDieFehlbuchungen)
{
    // A candidate is dated 2010 or later, is not deleted (0 or NULL), has a sticker and a month
    // other than 0, and is no Kraftrad in either spelling. A missing vehicle kind does not rule it
    // out. The true rows have to stay in ascending order of date, because the expected list is
    // just this order reversed.
    const struct
    {
        const char* fall;
        Pruefung pruefung;
        bool kandidat;
    } faelle[] = {
        {"2010, Löschkennzeichen leer", {QDate(2010, 3, 1), "Otto mit G-Kat", 2009, 5, std::nullopt, "A-1"}, true},
        {"2011, nicht gelöscht", {QDate(2011, 6, 1), "Diesel bis 3,5 t. zul.ges.Gew.", 2010, 7, 0, "A-2"}, true},
        {"ohne Fahrzeugart", {QDate(2011, 6, 2), "", 2010, 7, 0, "A-3"}, true},
        {"vor 2010", {QDate(2009, 12, 31), "Otto mit G-Kat", 2009, 5, std::nullopt, "B-1"}, false},
        {"Kraftrad", {QDate(2010, 5, 5), "Kraftrad mit G-Kat", 2010, 5, std::nullopt, "B-2"}, false},
        {"KRAFTRAD", {QDate(2010, 5, 5), "KRAFTRAD ohne Kat/mit U-Kat", 2010, 5, std::nullopt, "B-3"}, false},
        {"Monat 0", {QDate(2012, 1, 1), "Otto mit G-Kat", 2011, 0, std::nullopt, "B-4"}, false},
        {"ohne Monat", {QDate(2012, 1, 1), "Otto mit G-Kat", 2011, std::nullopt, std::nullopt, "B-5"}, false},
        {"gelöscht", {QDate(2012, 1, 1), "Otto mit G-Kat", 2011, 5, 1, "B-6"}, false},
        {"ohne Plakette", {QDate(2012, 1, 1), "Otto mit G-Kat", 2011, 5, std::nullopt, "B-7", "V", 0}, false},
    };
    for (const auto& f : faelle)
        PruefungAnlegen(m_db, f.pruefung);
    // A month stored as empty text is no month either.
    const int leer = PruefungAnlegen(m_db, {QDate(2012, 1, 1), "Otto mit G-Kat", 2011, 5, std::nullopt, "B-8"});
    m_db.ExecuteDirect(QStringLiteral("UPDATE AUPruefung SET PlaketteGueltigMonat = '' WHERE ID = %1").arg(leer));

    QStringList erwartet;
    for (const auto& f : faelle)
        if (f.kandidat)
            erwartet << f.pruefung.kennzeichen;
    std::reverse(erwartet.begin(), erwartet.end()); // newest first
    QStringList gefunden;
    for (const Umstellungskandidat& k : UmstellungskandidatenLesen(m_db))
        gefunden << k.fahrzeugKennzeichen;
    EXPECT_EQ(gefunden, erwartet);
    // The system information counts the same records on its own account, so a changed rule for
    // candidates has to reach both.
    EXPECT_EQ(SysteminfozahlenErmitteln(m_db).Fehlbuchungen, erwartet.size()) << "the count of the system information";

    const QList<Umstellungskandidat> kandidaten = UmstellungskandidatenLesen(m_db);
    // The last entry is A-1, the oldest: tested in 2010, its new year is "2010/ohne", and its NULL
    // deletion flag reads as empty text. The first is A-3 from 2011, whose stored 0 reads "False".
    EXPECT_EQ(kandidaten.last().neuesJahr, QStringLiteral("2010/ohne"));
    EXPECT_EQ(kandidaten.last().plakettegueltigmonat, QStringLiteral("5"));
    EXPECT_EQ(kandidaten.last().pruefungGeloescht, QString());
    EXPECT_EQ(kandidaten.first().neuesJahr, QStringLiteral("2011"));
    EXPECT_EQ(kandidaten.first().pruefungGeloescht, QStringLiteral("False"));
}

TEST_F(Umstellungstest, UmbuchungUndProtokoll)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // the log's dates stay dd.MM.yyyy
    const int a = fehlbuchung(QDate(2010, 3, 1), "S-A 1");
    const int b = fehlbuchung(QDate(2011, 6, 1), "S-B 2");
    Buchen(m_db, {"PL", "AU", -1, 2010, QDate(2011, 6, 1), b}); // a second use: only the first is rebooked
    // An intake that belongs to no record; it must not appear in the log.
    Buchen(m_db, {"NS", "ZU", 10, 2011, QDate(2011, 1, 1)});

    Umstellungsablauf ablauf(m_db, m_ordner.path());
    const QString protokoll = durchlaufen(ablauf);
    // Set before the checks, because a failing ASSERT leaves the test at once and would carry the
    // US locale into later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // The year now follows the test date, and the month is gone, which also takes the record off
    // the list of candidates.
    EXPECT_EQ(pruefung(a), QStringLiteral("2010/-"));
    EXPECT_EQ(buchungen(a), QStringList{"NS|2010|AU|-1|01.03.2010"});
    EXPECT_EQ(pruefung(b), QStringLiteral("2011/-"));
    // Both uses had the same year and date. Only the one with the lower ID changes its type and
    // year.
    EXPECT_EQ(buchungen(b), (QStringList{"NS|2011|AU|-1|01.06.2011", "PL|2010|AU|-1|01.06.2011"}));
    EXPECT_TRUE(UmstellungskandidatenLesen(m_db).isEmpty()) << "a second run finds nothing";

    EXPECT_EQ(protokoll, m_ordner.filePath("umbuchungen-2026-03-10-08-15-30.txt"));
    const QStringList zeilen = dateizeilen(protokoll);
    // The lines are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], "ID;aupruefungId;Plakettenjahr;Art;Anzahl;Datum;Typ;ID;FahrzeugKennzeichen;FahrzeugIdentNr;"
                         "Plakettegueltigmonat;PlaketteJahr;NeuesJahr;UmbuchungText;PruefungGeloescht");
    // The journal columns show the state after the rebooking (2011, NS), while PlaketteJahr and
    // the month still show the old 2010 and 5. The newer record comes first, though its journal ID
    // is 2. The line ends in a semicolon because the deletion flag is empty.
    EXPECT_EQ(zeilen[1], QStringLiteral("2;%1;2011;AU;-1;01.06.2011;NS;%1;S-B 2;WVWZZZ1JZ3W000001;5;2010;2011;erfolgt;").arg(b));
    EXPECT_EQ(zeilen[2], QStringLiteral("1;%1;2010;AU;-1;01.03.2010;NS;%1;S-A 1;WVWZZZ1JZ3W000001;5;2009;2010/ohne;erfolgt;").arg(a));
    EXPECT_TRUE(presenter.messages().isEmpty());
}

TEST_F(Umstellungstest, FehlerHalbwegsLaesstDiesenPruefnachweisUnveraendert)
{
    // Dated from new to old, as the run takes the newest first, so the failure below hits the
    // second of three. The trigger is temporary and exists only on this connection, which the
    // wizard shares. In SQLite, ABORT undoes just the failing statement; the record's earlier
    // change is undone only if the run rolls back its transaction.
    const int erster = fehlbuchung(QDate(2012, 3, 1), "S-C 3");
    const int zweiter = fehlbuchung(QDate(2011, 3, 1), "S-B 2");
    const int dritter = fehlbuchung(QDate(2010, 3, 1), "S-A 1");
    // The sticker use of the second record cannot be changed: its record is written first and must go back.
    m_db.ExecuteDirect(QStringLiteral("CREATE TEMP TRIGGER sperre BEFORE UPDATE ON AUPlaketten WHEN OLD.AUPruefungID = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'Zeile gesperrt'); END")
                           .arg(zweiter));
    // The message has to name the record and pass on the database's own error text.
    presenter.answer([zweiter](const ui::Message& m) {
        EXPECT_EQ(m.icon, ui::Icon::Error);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Der Prüfnachweis %1 konnte nicht umgebucht werden").arg(zweiter)));
        EXPECT_TRUE(m.text.contains(QStringLiteral("Zeile gesperrt")));
        return ui::Button::Ok;
    });

    Umstellungsablauf ablauf(m_db, m_ordner.path());
    const QString protokoll = durchlaufen(ablauf);

    EXPECT_EQ(pruefung(erster), QStringLiteral("2012/-"));
    EXPECT_EQ(buchungen(erster), QStringList{"NS|2012|AU|-1|01.03.2012"});
    // Year and month are back at their old values, although the record had been written before its
    // journal row failed.
    EXPECT_EQ(pruefung(zweiter), QStringLiteral("2010/5"));
    EXPECT_EQ(buchungen(zweiter), QStringList{"PL|2010|AU|-1|01.03.2011"});
    EXPECT_EQ(pruefung(dritter), QStringLiteral("2009/5")) << "the run stops at the failure";
    // The third text is empty because that record was never tried.
    EXPECT_EQ((QStringList{ablauf.Zeile(0).umbuchungText, ablauf.Zeile(1).umbuchungText, ablauf.Zeile(2).umbuchungText}),
              (QStringList{"erfolgt", "Fehler", ""}));
    // After a failure in the middle of a run the wizard can only be closed, unlike a log that
    // could not be begun.
    EXPECT_EQ(ablauf.WeiterText(), QStringLiteral("Beenden"));

    const QStringList zeilen = dateizeilen(protokoll);
    // Head line, success, failure and the reason; the untried record gets no line.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(";erfolgt;")));
    // The journal columns still read 2010 and PL here, since nothing was changed.
    EXPECT_EQ(zeilen[2], QStringLiteral("2;%1;2010;AU;-1;01.03.2011;PL;%1;S-B 2;WVWZZZ1JZ3W000001;5;2010;2011;Fehler;")
                             .arg(zweiter));
    EXPECT_TRUE(zeilen[3].startsWith(QStringLiteral("Prüfnachweis %1 wurde nicht umgebucht, er und seine Buchungen "
                                                     "sind unverändert: ")
                                          .arg(zweiter)));
    EXPECT_TRUE(zeilen[3].endsWith(QStringLiteral("Zeile gesperrt"))) << zeilen[3].toStdString();
}

TEST_F(Umstellungstest, SeitenUndKnoepfe)
{
    fehlbuchung(QDate(2010, 3, 1), "S-A 1");
    fehlbuchung(QDate(2011, 3, 1), "S-B 2");
    // Dropped so that its return shows at which step the wizard creates it.
    m_db.ExecuteDirect(QStringLiteral("DROP INDEX AUPlaketten_ixPruefung"));
    Umstellungsablauf ablauf(m_db, m_ordner.path());
    // Sums up the page in one text: page number, caption of the forward button, "(aus)" if that
    // button is disabled, and "zurück" if going back is possible.
    const auto knoepfe = [&ablauf] {
        return QStringLiteral("%1 %2%3%4")
            .arg(ablauf.AktuelleSeite())
            .arg(ablauf.WeiterText())
            .arg(ablauf.WeiterAktiv() ? QString() : QStringLiteral(" (aus)"))
            .arg(ablauf.ZurueckAktiv() ? QStringLiteral(" zurück") : QString());
    };
    EXPECT_EQ(knoepfe(), "0 Weiter >");
    // An empty callback will do here, as no backup is due when leaving this page.
    ablauf.Weiter({});
    EXPECT_EQ(knoepfe(), "1 Weiter > zurück");
    EXPECT_EQ(ablauf.ZeilenAnzahl(), 2);
    EXPECT_EQ(ablauf.Angekreuzt(), 2);
    ablauf.Ankreuzen(0, false);
    ablauf.Ankreuzen(1, false);
    EXPECT_EQ(knoepfe(), "1 Weiter > (aus) zurück");
    EXPECT_EQ(ablauf.Weiter({}), Umstellungsablauf::Schritt::Geblieben);
    ablauf.Ankreuzen(1, true);
    // Ticking a ticked row again must not count twice: the result is 1, not 2.
    ablauf.Ankreuzen(1, true);
    EXPECT_EQ(ablauf.Angekreuzt(), 1);
    ablauf.Weiter({});
    EXPECT_EQ(knoepfe(), "2 Weiter > zurück");

    // Without the backup the wizard stays and nothing else happens.
    EXPECT_EQ(ablauf.Weiter([] { return false; }), Umstellungsablauf::Schritt::Geblieben);
    EXPECT_EQ(knoepfe(), "2 Weiter > zurück");
    // The index is still missing, so the database is not touched before the backup has succeeded.
    EXPECT_FALSE(journalindex());

    ablauf.Weiter([] { return true; });
    EXPECT_EQ(knoepfe(), "3 Umbuchen zurück");
    ASSERT_EQ(ablauf.ZeilenAnzahl(), 1) << "the ticked record only";
    // Row 1 of the choice page is row 0 here, because the last page lists only ticked records and
    // numbers them anew.
    EXPECT_EQ(ablauf.Zeile(0).fahrzeugKennzeichen, QStringLiteral("S-A 1"));
    EXPECT_TRUE(journalindex());

    // Back before the rebooking: the choice page reads its records anew, all ticked.
    ablauf.Zurueck();
    EXPECT_EQ(knoepfe(), "2 Weiter > zurück");
    ablauf.Zurueck();
    EXPECT_EQ(ablauf.Angekreuzt(), 2);
    ablauf.Zurueck();
    EXPECT_EQ(knoepfe(), "0 Weiter >");
}

// A log that cannot be begun (its folder is no folder): the error, and nothing is rebooked.
TEST_F(Umstellungstest, OhneProtokollWirdNichtsUmgebucht)
{
    const int id = fehlbuchung(QDate(2010, 3, 1), "S-A 1");
    const QString keinOrdner = m_ordner.filePath(QStringLiteral("keinOrdner"));
    // An empty file takes the folder's name, so no log can be created beneath it, whatever rights
    // the test runs with.
    QFile(keinOrdner).open(QIODevice::WriteOnly);
    presenter.answer([&](const ui::Message& m) {
        EXPECT_EQ(m.icon, ui::Icon::Error);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Protokolldatei \"%1/umbuchungen-")
                                          .arg(QDir::toNativeSeparators(keinOrdner))))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("Es wurde nichts umgebucht.")));
        return ui::Button::Ok;
    });
    Umstellungsablauf ablauf(m_db, keinOrdner);
    // An empty path tells the caller that no log was written.
    EXPECT_EQ(durchlaufen(ablauf), QString());
    EXPECT_EQ(pruefung(id), QStringLiteral("2009/5"));
    EXPECT_EQ(ablauf.WeiterText(), QStringLiteral("Umbuchen")) << "it can be tried again";
}

// The log grows as the run goes: each record's line is in the file once the record is rebooked, so a run
// killed in the middle (kill -9) has logged every record it rebooked and no other.
TEST_F(Umstellungstest, DasProtokollWaechstMitDemLauf)
{
    // Enough for all three runs: 14 go in the first, which leaves 26 for the second to be killed
    // among.
    constexpr int anzahl = 40;
    for (int i = 0; i < anzahl; ++i)
        fehlbuchung(QDate(2010, 1, 1).addDays(i), QStringLiteral("S-K %1").arg(i));
    // The records rebooked so far: they have lost their sticker month.
    const auto umgebucht = [&] {
        std::set<int> ids;
        // Each record starts with month 5, so a NULL month can only come from a rebooking.
        db::Query q(m_db, "SELECT ID FROM AUPruefung WHERE PlaketteGueltigMonat IS NULL");
        for (q.Open(); !q.Eof(); q.Next())
            ids.insert(q.Fields(0).AsInteger());
        return ids;
    };
    // The records a log names (its second column), after its head line.
    const auto protokolliert = [&](const QString& zeitpunkt, int* zeilen) {
        // The name is built from the same time that the program was given, so each run is matched
        // with its own log.
        const QString datei = m_ordner.filePath(
            Umbuchungsprotokoll::Dateiname(QDateTime::fromString(zeitpunkt, Qt::ISODate)));
        const QStringList inhalt = dateizeilen(datei);
        EXPECT_TRUE(inhalt.value(0).startsWith(QStringLiteral("ID;aupruefungId;")));
        // A set drops duplicates. The line count is handed out separately so that a record logged
        // twice can be noticed.
        std::set<int> ids;
        for (const QString& zeile : inhalt.mid(1)) {
            EXPECT_TRUE(zeile.endsWith(QStringLiteral(";erfolgt;"))) << zeile.toStdString();
            ids.insert(zeile.section(u';', 1, 1).toInt());
        }
        *zeilen = int(inhalt.size()) - 1;
        return ids;
    };
    // The time is an argument because the clock fixed in this process does not reach another one.
    // A failing ASSERT in here leaves only the lambda, not the test.
    const auto starten = [&](QProcess& lauf, const QString& zeitpunkt, const QStringList& mehr = {}) {
        lauf.start(QStringLiteral(TARVEX_UMBUCHUNGSPROGRAMM),
                   QStringList{m_ordner.datenPath(), m_ordner.path(), zeitpunkt} + mehr);
        ASSERT_TRUE(lauf.waitForStarted());
    };

    // Killed by itself right after the 14th record: 14 lines, 14 records rebooked, the rest as they were.
    {
        QProcess lauf;
        starten(lauf, QStringLiteral("2026-03-10T08:00:00"), {QStringLiteral("14")});
        ASSERT_TRUE(lauf.waitForFinished(60000));
        // Shows that the program died midway and did not simply finish.
        EXPECT_EQ(lauf.exitStatus(), QProcess::CrashExit);
        int zeilen = 0;
        const std::set<int> geloggt = protokolliert(QStringLiteral("2026-03-10T08:00:00"), &zeilen);
        EXPECT_EQ(zeilen, 14);
        // The point of the kill is known here, so log and database must agree exactly.
        EXPECT_EQ(geloggt, umgebucht());
        EXPECT_EQ(UmstellungskandidatenLesen(m_db).size(), anzahl - 14);
    }

    // Killed from outside after five more records: every record it rebooked is in its log, but for the one
    // whose line the kill may have met right after its commit.
    const std::set<int> vorher = umgebucht();
    {
        QProcess lauf;
        starten(lauf, QStringLiteral("2026-03-10T08:05:00"));
        int gesehen = 0;
        // Lines already received are read before waiting, as the wait only reports new data. It
        // gives up after 30 seconds or when the program ends, and the check below then fails.
        while (gesehen < 5 && (lauf.canReadLine() || lauf.waitForReadyRead(30000)))
            while (lauf.canReadLine())
                gesehen += QString::fromUtf8(lauf.readLine()).startsWith(QStringLiteral("umgebucht ")) ? 1 : 0;
        ASSERT_GE(gesehen, 5);
        ::kill(pid_t(lauf.processId()), SIGKILL);
        ASSERT_TRUE(lauf.waitForFinished(30000));
        int zeilen = 0;
        const std::set<int> geloggt = protokolliert(QStringLiteral("2026-03-10T08:05:00"), &zeilen);
        // The program may have gone on between its fifth message and the kill, so more than 5
        // lines are fine.
        EXPECT_GE(zeilen, 5);
        EXPECT_EQ(zeilen, int(geloggt.size()));
        std::set<int> neu;
        for (const int id : umgebucht())
            if (!vorher.count(id))
                neu.insert(id);
        for (const int id : geloggt)
            EXPECT_TRUE(neu.count(id)) << "logged but not rebooked: " << id;
        // The commit comes before the log line, so one record at most can be missing. The sizes
        // are unsigned: a log longer than the set of new records would wrap round to a huge number
        // and fail as well.
        EXPECT_LE(neu.size() - geloggt.size(), 1u) << "rebooked records missing in the log";
    }

    // A last run rebooks the rest.
    QProcess lauf;
    starten(lauf, QStringLiteral("2026-03-10T08:10:00"));
    ASSERT_TRUE(lauf.waitForFinished(60000));
    EXPECT_EQ(lauf.exitCode(), 0) << lauf.readAllStandardError().toStdString();
    EXPECT_EQ(int(umgebucht().size()), anzahl);
}
