// A folder of 2,000 result files imported end to end (read, mapped, stored with its log row in its own
// transaction, renamed), beside the raw limit (Rohimport: the same files, reads and writes by hand with plain
// SQLite) in the same temporary folder (the same disk). Both run in every iteration, taking turns at going
// first. A second benchmark hands every record over at once (a second transaction per file).
#include "platform/core/Clock.h"
#include "import/core/ImportEngine.h"
#include "import/core/XmlImport.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "records/core/Fahrzeugarten.h"

#include "../../support/Rohvergleich.h"
#include "../../support/StillesFenster.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Files per folder and iteration. The names are padded to four digits, so sorting by name equals
// sorting by index up to 10,000 files; the raw side relies on that order to pair files with model
// rows.
constexpr int Dateien = 2000;

// The reader's sample files written in "dmy", each copy with a vehicle identification number of its own.
QList<QByteArray> beispiele()
{
    const QDir ordner(QStringLiteral(TARVEX_FIXTURES_DIR "/import"));
    QList<QByteArray> inhalte;
    for (const QString& name : ordner.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(ordner.filePath(name));
        // The raw side constructs its reader with "dmy", so samples marked as the other date order
        // stay out.
        if (!name.contains(QLatin1String("_ymd")) && f.open(QIODevice::ReadOnly))
            inhalte << f.readAll();
    }
    return inhalte;
}

// A passed test of 2026 with repaired-defect data: it qualifies for the automatic hand-over.
QByteArray uebergabeFertig()
{
    // The X in VIN is only a place for ablegen() to fill; without that element all the copies
    // would have the same content and the same checksum.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RESULTS VERSION=\"5.3\"><RESULTSHEADER><VEHICLE><IDENT>"
        "<REGISTRATION>HH-IM 1</REGISTRATION><VIN>X</VIN><EMISSIONCODE>0434</EMISSIONCODE><KEY2>0588</KEY2>"
        "<KEY3>AAB</KEY3></IDENT><DATA><REGISTRATION_DATE>05.2009</REGISTRATION_DATE></DATA></VEHICLE>"
        "</RESULTSHEADER><RESULT OBJECT=\"EMISSION\" METHOD=\"GAS_OBD_CATALYST\" MODE=\"NORMAL\"><HEADER>"
        "<END_TEST>12.03.2026 10:15</END_TEST><RESPONSIBLE_OPERATOR><NAME>Petra Schulz</NAME>"
        "</RESPONSIBLE_OPERATOR></HEADER><SECTION OBJECT=\"FAST_IDLE\"><MEAS OBJECT=\"LAMBDA\"><VALUE RESULT=\"1\">"
        "1.0</VALUE></MEAS></SECTION><SECTION OBJECT=\"DEFECTS\"><MEAS OBJECT=\"REPAIRED_DEFECTS_NO5\">"
        "<VALUE RESULT=\"1\"/></MEAS></SECTION><SUMMARY><MEAS OBJECT=\"GAS\"><VALUE RESULT=\"1\"/></MEAS>"
        "</SUMMARY></RESULT></RESULTS>\n");
}

// Writes the files into a new subfolder, taking the templates in turn, and returns its path, or an
// empty string when a file cannot be opened. The same templates give the same bytes on every call,
// so the rows of a model fit the files of a later run. The list must not be empty, since its size
// is the divisor. With three templates, index 7 takes template 1 and becomes 0007.xml.
QString ablegen(const QTemporaryDir& ordner, const QString& name, const QList<QByteArray>& vorlagen)
{
    static const QRegularExpression vin(QStringLiteral("<VIN>[^<]*</VIN>"));
    const QString pfad = ordner.filePath(name);
    QDir().mkpath(pfad);
    for (int i = 0; i < Dateien; ++i) {
        QString inhalt = QString::fromUtf8(vorlagen[i % vorlagen.size()]);
        // Index 7 gives WDB20304610000007. A number of its own makes each file's checksum differ,
        // so the lookup by checksum does not take it for one already stored, and the lookup by
        // vehicle does not find another file's record.
        inhalt.replace(vin, QStringLiteral("<VIN>WDB20304610%1</VIN>").arg(i, 6, 10, QLatin1Char('0')));
        QFile f(QDir(pfad).filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(inhalt.toUtf8());
    }
    return pfad;
}

// A table's rows as an import left them, without their key: what the raw limit writes again.
class Zeilen
{
public:
    // Reads the whole table into memory, so the connection can be closed and the data folder
    // removed while the rows stay usable.
    Zeilen(sqlite3* db, const QString& tabelle)
    {
        sqlite3_stmt* s = nullptr;
        // The added rowid is the last result column, which is why the column loop stops one short
        // of the count. It also orders the rows, so that a row's index can stand for a file's
        // index.
        sqlite3_prepare_v2(db, QStringLiteral("SELECT *, rowid FROM %1 ORDER BY rowid").arg(tabelle).toUtf8().constData(), -1, &s, nullptr);
        QStringList namen;
        QStringList marken;
        for (int c = 0; c < sqlite3_column_count(s) - 1; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(s, c));
            if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                continue;
            // Parameter numbers and result columns drift apart once ID is skipped: for columns ID,
            // A, B the source columns are 1 and 2, while the parameters are 1 and 2 for A and B,
            // held at positions 0 and 1 of each stored row.
            m_quellspalten << c;
            m_spalten << name;
            namen << db::quoteIdentifier(name);
            marken << QStringLiteral("?");
        }
        m_einfuegen = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabelle, namen.join(QStringLiteral(", ")), marken.join(QStringLiteral(", ")))
                          .toUtf8();
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<sqlite3_value*> zeile;
            // A value from sqlite3_column_value() lasts only until the statement steps on or is
            // finalized, so each one is duplicated. The duplicates belong to this object, and the
            // destructor frees them.
            for (const int c : m_quellspalten)
                zeile.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
            m_werte.push_back(std::move(zeile));
            m_rowids.push_back(sqlite3_column_int64(s, sqlite3_column_count(s) - 1));
        }
        sqlite3_finalize(s);
    }
    ~Zeilen()
    {
        for (const auto& zeile : m_werte)
            for (sqlite3_value* v : zeile)
                sqlite3_value_free(v);
    }
    // A copy would hold the same value pointers and free them a second time.
    Zeilen(const Zeilen&) = delete;
    Zeilen& operator=(const Zeilen&) = delete;

    const QByteArray& einfuegen() const { return m_einfuegen; }
    int anzahl() const { return int(m_werte.size()); }
    // The parameter number of a column in einfuegen().
    int parameter(const QString& spalte) const { return int(m_spalten.indexOf(spalte)) + 1; }
    // Parameters count from 1 as in SQLite, the stored values from 0. A column name that is not in
    // the table, or is written in another case, yields parameter 0, which must not get here.
    sqlite3_value* wert(int zeile, int parameter) const { return m_werte[size_t(zeile)][size_t(parameter - 1)]; }
    sqlite3_value* wert(int zeile, const char* spalte) const { return wert(zeile, parameter(QLatin1String(spalte))); }
    // Whether a column of the row is empty (NULL or '').
    bool leer(int zeile, const char* spalte) const
    {
        sqlite3_value* v = wert(zeile, spalte);
        return sqlite3_value_type(v) == SQLITE_NULL || sqlite3_value_bytes(v) == 0;
    }
    sqlite3_int64 rowid(int zeile) const { return m_rowids[size_t(zeile)]; }
    // Binds every parameter from the model row. Callers then bind the reference columns again with
    // the keys of their own database, and the later binding replaces the model's.
    void binden(sqlite3_stmt* s, int zeile) const
    {
        for (int p = 1; p <= int(m_spalten.size()); ++p)
            sqlite3_bind_value(s, p, wert(zeile, p));
    }

private:
    QList<int> m_quellspalten;
    QStringList m_spalten;
    QByteArray m_einfuegen;
    std::vector<std::vector<sqlite3_value*>> m_werte;
    std::vector<sqlite3_int64> m_rowids;
};

// Imports the files with the engine into a data folder of their own (not timed) and keeps the rows it wrote.
struct Vorbild
{
    Vorbild(const QList<QByteArray>& vorlagen, bool automatisch)
    {
        const QTemporaryDir ordner;
        const QString daten = ordner.filePath(QStringLiteral("Daten"));
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        {
            // This block ends the engine and its database object before the tables are read over a
            // separate connection.
            db::Database datenbank;
            datenbank.Open(daten);
            // Durability is of no use here: the folder is temporary and goes at the end of this
            // constructor.
            datenbank.ExecuteDirect(QStringLiteral("PRAGMA synchronous=OFF"));
            StillesFenster fenster;
            im::ImportOptionen optionen;
            optionen.Einstellungen.CompleteToTarvex = automatisch;
            im::ImportEngine(datenbank, fenster, optionen).PfadImportieren(ablegen(ordner, QStringLiteral("Import"), vorlagen), false);
        }
        sqlite3* db = db::openConnection(QDir(daten).filePath(QStringLiteral("tarvex.db")), false);
        importdatensaetze = std::make_unique<Zeilen>(db, QStringLiteral("tarveximp"));
        logzeilen = std::make_unique<Zeilen>(db, QStringLiteral("LOGIM"));
        pruefungen = std::make_unique<Zeilen>(db, QStringLiteral("AUPruefung"));
        buchungen = std::make_unique<Zeilen>(db, QStringLiteral("AUPlaketten"));
        sqlite3_close(db);
    }

    std::unique_ptr<Zeilen> importdatensaetze;
    std::unique_ptr<Zeilen> logzeilen;
    std::unique_ptr<Zeilen> pruefungen;
    std::unique_ptr<Zeilen> buchungen;
};

// The raw limit: per file what the import reads and writes, by hand on a connection with the database layer's
// settings to a data folder made the same way: the file read and its checksum looked up, the reader, the
// emission class of the key looked up and, for a record that lacks vehicle data, the vehicle's last
// inspection; in one transaction the checksum looked up again, the import record and its log row written; the
// file renamed. With the hand-over: the vehicle's seal of the year looked for, then the inspection record, its
// stock bookings, the log row's exit and the removal of the import record in a second transaction.
class Rohimport
{
public:
    // Keeps references and pointers into the models, so both must outlive this object. Without a
    // hand-over model the inspection and booking pointers stay null, and ordner() stops after the
    // log row. With one, the log rows come from that model, because uebergeben() takes the exit
    // columns from them.
    Rohimport(const QString& daten, const Vorbild& ablage, const Vorbild* uebergabe)
        : m_db(db::openConnection(QDir(daten).filePath(QStringLiteral("tarvex.db")), false))
        , m_importdatensaetze(*ablage.importdatensaetze)
        , m_logzeilen(uebergabe ? *uebergabe->logzeilen : *ablage.logzeilen)
        , m_pruefungen(uebergabe ? uebergabe->pruefungen.get() : nullptr)
        , m_buchungen(uebergabe ? uebergabe->buchungen.get() : nullptr)
    {
        // All statements are prepared once here and reused for each file, so the timed loop pays
        // for running them and not for parsing.
        m_suche = vorbereiten("SELECT ID FROM tarveximp WHERE XMLPruefsumme = ? ORDER BY ID LIMIT 1");
        m_euroklasse = vorbereiten("SELECT Euroklasse FROM emissionsklassen WHERE SchluesselNrZu1 = ?");
        m_frueher = vorbereiten("SELECT SchluesselNrZu2, SchluesselNrZu3, SchluesselNrZu1, NichtPruefbarOBD, FahrzeugArt, "
                                "Mangel10 FROM AUPruefung WHERE FahrzeugIdentNr = ? AND PruefungGeloescht IS NOT 1 "
                                "ORDER BY PruefungDatum DESC, ID DESC LIMIT 1");
        m_beginn = vorbereiten("BEGIN IMMEDIATE");
        m_ende = vorbereiten("COMMIT");
        m_importdatensatz = vorbereiten(m_importdatensaetze.einfuegen());
        m_logzeile = vorbereiten(m_logzeilen.einfuegen());
        if (m_pruefungen) {
            m_pruefung = vorbereiten(m_pruefungen->einfuegen());
            m_buchung = vorbereiten(m_buchungen->einfuegen());
            m_siegel = vorbereiten("SELECT 1 FROM AUPruefung WHERE FahrzeugIdentNr = ? AND PlaketteJahr = ? AND "
                                   "PruefungGeloescht IS NOT 1 AND PlaketteZugeteilt = 1 LIMIT 1");
            // Groups the booking rows under the model's inspection key. If rows 8 and 9 belong to
            // inspection 5, looking up 5 yields both, and uebergeben() writes them under the new
            // key.
            for (int b = 0; b < m_buchungen->anzahl(); ++b)
                m_buchungenJe.insert(sqlite3_value_int64(m_buchungen->wert(b, "AUPruefungID")), b);
            // The subquery picks a single log row of the import record: "IS NOT NULL" is 0 for a
            // row without an exit, so such a row sorts first, and the lowest rowid decides among
            // equals. With row 3 already dated and row 4 open, row 4 is updated.
            m_ausgang = vorbereiten("UPDATE LOGIM SET AUPruefungID = ?, AusgangDatum = ?, AusgangZeit = ?, AusgangArt = ? "
                                    "WHERE rowid = (SELECT rowid FROM LOGIM WHERE TarvexImID = ? "
                                    "ORDER BY AusgangDatum IS NOT NULL, rowid LIMIT 1)");
            m_loeschen = vorbereiten("DELETE FROM tarveximp WHERE ID = ?");
        }
    }
    ~Rohimport()
    {
        // Finalized before closing, since sqlite3_close() refuses to close a connection that still
        // has statements.
        for (sqlite3_stmt* s : m_anweisungen)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Rohimport(const Rohimport&) = delete;
    Rohimport& operator=(const Rohimport&) = delete;

    void ordner(const QString& pfad)
    {
        const QDir ordner(pfad);
        int nummer = 1;
        for (const QString& name : ordner.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            // The first file in name order has number 1 and uses model row 0, so the model needs
            // at least as many rows as the folder has files, in the same order.
            const int zeile = nummer - 1;
            QFile datei(ordner.filePath(name));
            datei.open(QIODevice::ReadOnly);
            const QByteArray inhalt = datei.readAll();
            datei.close();
            const QByteArray summe = QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
            sqlite3_bind_text(m_suche, 1, summe.constData(), int(summe.size()), SQLITE_TRANSIENT);
            ausfuehren(m_suche);
            TXmlImport leser(QStringLiteral("dmy"));
            bool nachbesserung = false;
            // Run for the work it costs. Its result is not used further; the values written below
            // come from the model row.
            leser.Laden(inhalt, datei.fileName(), nummer++, nachbesserung);
            nachschlagen(zeile);

            // BEGIN IMMEDIATE takes the write lock at once, so no other connection can store the
            // same checksum between the repeated lookup and the insert.
            ausfuehren(m_beginn);
            // Stored meanwhile by another workstation?
            sqlite3_bind_text(m_suche, 1, summe.constData(), int(summe.size()), SQLITE_TRANSIENT);
            ausfuehren(m_suche);
            m_importdatensaetze.binden(m_importdatensatz, zeile);
            ausfuehren(m_importdatensatz);
            // Read before the log row is inserted, because that insert changes the last rowid of
            // the connection.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
            m_logzeilen.binden(m_logzeile, zeile);
            // Replaces the model's reference with the key just assigned, so that the exit update
            // in uebergeben() can find this log row.
            sqlite3_bind_int64(m_logzeile, m_logzeilen.parameter(QStringLiteral("TarvexImID")), id);
            ausfuehren(m_logzeile);
            ausfuehren(m_ende);
            // Turns 0007.xml into 0007.BAK, and only after the commit, so a file loses its .xml
            // name once its rows are stored. Ende() takes a leftover .xml file as a failed run.
            QFile::rename(datei.fileName(), ordner.filePath(name.left(name.size() - 3) + QStringLiteral("BAK")));

            if (m_pruefungen)
                uebergeben(zeile, id);
        }
    }

    // Answers the first column of the first row, or -1 without a row, which no count can equal.
    // The statement is finalized with the others in the destructor.
    int zeilen(const char* sql)
    {
        sqlite3_stmt* s = vorbereiten(sql);
        return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    }

private:
    sqlite3_stmt* vorbereiten(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused. A statement
        // that does not compile, for instance because a column is missing, ends the run with an
        // exception.
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_anweisungen.push_back(s);
        return s;
    }

    // Steps through all the rows and drops them, then readies the statement for its next use.
    // Bindings are cleared too, so each caller has to bind every parameter again, as ordner() does
    // for its second checksum lookup.
    static void ausfuehren(sqlite3_stmt* s)
    {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    // What the mapping of a result asks: the emission class of its key, and the vehicle's last inspection when
    // the record lacks vehicle data.
    void nachschlagen(int zeile)
    {
        const Zeilen& z = m_importdatensaetze;
        if (!z.leer(zeile, "SchluesselNrZu1")) {
            sqlite3_bind_value(m_euroklasse, 1, z.wert(zeile, "SchluesselNrZu1"));
            ausfuehren(m_euroklasse);
        }
        // NULL becomes -1, because sqlite3_value_int() would answer 0 for it and the record would
        // pass as complete below, where only 0 and 1 count as a known value.
        const int mangel10 = sqlite3_value_type(z.wert(zeile, "Mangel10")) == SQLITE_NULL ? -1 : sqlite3_value_int(z.wert(zeile, "Mangel10"));
        const bool vollstaendig = !z.leer(zeile, "SchluesselNrZu2") && !z.leer(zeile, "SchluesselNrZu3")
                                  && !z.leer(zeile, "SchluesselNrZu1") && !z.leer(zeile, "NichtPruefbarOBD")
                                  && !IstGewichtOffen(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(z.wert(zeile, "FahrzeugArt")))))
                                  && (mangel10 == 0 || mangel10 == 1);
        // One gap is enough to cause the search for an earlier inspection, but without a vehicle
        // identification number there is nothing to search by.
        if (!vollstaendig && !z.leer(zeile, "FahrzeugIdentNr")) {
            sqlite3_bind_value(m_frueher, 1, z.wert(zeile, "FahrzeugIdentNr"));
            ausfuehren(m_frueher);
        }
    }

    // The row index serves the inspections and the log rows alike, so the hand-over model must
    // hold one inspection per file. The seal lookup runs before the transaction. Everything after
    // it commits together, so the import record disappears only along with the arrival of its
    // inspection.
    void uebergeben(int zeile, sqlite3_int64 id)
    {
        sqlite3_bind_value(m_siegel, 1, m_pruefungen->wert(zeile, "FahrzeugIdentNr"));
        sqlite3_bind_value(m_siegel, 2, m_pruefungen->wert(zeile, "PlaketteJahr"));
        ausfuehren(m_siegel);
        ausfuehren(m_beginn);
        m_pruefungen->binden(m_pruefung, zeile);
        ausfuehren(m_pruefung);
        // Taken right after the insert, since each booking written below changes the last rowid.
        const sqlite3_int64 pruefung = sqlite3_last_insert_rowid(m_db);
        // The lookup uses the model's key and the binding the new one: bookings found under the
        // model's inspection 5 are written with the key in "pruefung".
        for (const int b : m_buchungenJe.values(m_pruefungen->rowid(zeile))) {
            m_buchungen->binden(m_buchung, b);
            sqlite3_bind_int64(m_buchung, m_buchungen->parameter(QStringLiteral("AUPruefungID")), pruefung);
            ausfuehren(m_buchung);
        }
        sqlite3_bind_int64(m_ausgang, 1, pruefung);
        // Parameters 2 to 4 are the three exit columns in the order of the UPDATE; 1 is the new
        // inspection and 5 the import record.
        int p = 2;
        for (const char* spalte : {"AusgangDatum", "AusgangZeit", "AusgangArt"})
            sqlite3_bind_value(m_ausgang, p++, m_logzeilen.wert(zeile, m_logzeilen.parameter(QLatin1String(spalte))));
        sqlite3_bind_int64(m_ausgang, 5, id);
        ausfuehren(m_ausgang);
        sqlite3_bind_int64(m_loeschen, 1, id);
        ausfuehren(m_loeschen);
        ausfuehren(m_ende);
    }

    sqlite3* m_db;
    const Zeilen& m_importdatensaetze;
    const Zeilen& m_logzeilen;
    const Zeilen* m_pruefungen;
    const Zeilen* m_buchungen;
    QMultiHash<sqlite3_int64, int> m_buchungenJe; // the bookings of each inspection record of the model
    // Owns every prepared statement. The pointers below only refer to them, and those of the
    // hand-over stay null without it.
    std::vector<sqlite3_stmt*> m_anweisungen;
    sqlite3_stmt* m_suche = nullptr;
    sqlite3_stmt* m_beginn = nullptr;
    sqlite3_stmt* m_ende = nullptr;
    sqlite3_stmt* m_importdatensatz = nullptr;
    sqlite3_stmt* m_logzeile = nullptr;
    sqlite3_stmt* m_pruefung = nullptr;
    sqlite3_stmt* m_ausgang = nullptr;
    sqlite3_stmt* m_loeschen = nullptr;
    sqlite3_stmt* m_euroklasse = nullptr;
    sqlite3_stmt* m_frueher = nullptr;
    sqlite3_stmt* m_siegel = nullptr;
    sqlite3_stmt* m_buchung = nullptr;
};

// Builds the models first, then gives each iteration new folders, runs both sides in them and
// compares what they left. Only the two functions passed to messen() are the work compared; set-up
// and checks stay outside.
void Ende(benchmark::State& state, bool automatisch)
{
    const QList<QByteArray> vorlagen = automatisch ? QList<QByteArray>{uebergabeFertig()} : beispiele();
    // Set before the models are made and reset after the last iteration, so model and measured
    // imports run under the same setting. The date is the test day in uebergabeFertig().
    Clock::setzeFest(QDateTime(QDate(2026, 3, 12), QTime(14, 30)));
    {
        const Vorbild ablage(vorlagen, false);
        const std::unique_ptr<Vorbild> uebergabe = automatisch ? std::make_unique<Vorbild>(vorlagen, true) : nullptr;
        const QString sqlOrdner = QStringLiteral(TARVEX_INSTALL_DIR "/sql");
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            // New for each iteration, because an import renames its files and fills its database;
            // a second run over the same folder would find no .xml file. Declared first and so
            // destroyed last, after the connections into it are closed.
            const QTemporaryDir ordner;
            const QString rohordner = ablegen(ordner, QStringLiteral("Roh"), vorlagen);
            const QString importordner = ablegen(ordner, QStringLiteral("Import"), vorlagen);
            db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), sqlOrdner);
            db::createDataFolder(ordner.filePath(QStringLiteral("RohDaten")), sqlOrdner);
            db::Database datenbank;
            datenbank.Open(ordner.filePath(QStringLiteral("Daten")));
            StillesFenster fenster;
            im::ImportOptionen optionen;
            optionen.Einstellungen.CompleteToTarvex = automatisch;
            im::ImportEngine engine(datenbank, fenster, optionen);
            Rohimport roh(ordner.filePath(QStringLiteral("RohDaten")), ablage, uebergabe.get());
            // What the set-up wrote must not be flushed during either side's syncs.
            ::sync();

            vergleich.messen([&] { roh.ordner(rohordner); },
                             [&] { benchmark::DoNotOptimize(engine.PfadImportieren(importordner, false)); });

            const auto programmZeilen = [&](const char* sql) {
                db::Statement s(datenbank.handle(), QString::fromLatin1(sql));
                return s.step() ? sqlite3_column_int(s.handle(), 0) : -1;
            };
            // With the hand-over the import records are deleted again, so the 2,000 rows are
            // expected among the inspections, otherwise in the import table. The bookings have no
            // fixed number and are compared with the engine's own count.
            const bool alle = (automatisch ? roh.zeilen("SELECT count(*) FROM AUPruefung") == Dateien
                                           : roh.zeilen("SELECT count(*) FROM tarveximp") == Dateien)
                              && roh.zeilen("SELECT count(*) FROM AUPlaketten") == programmZeilen("SELECT count(*) FROM AUPlaketten");
            if (!QDir(importordner).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty()
                || !QDir(rohordner).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty() || !alle)
                state.SkipWithError("not every file imported, or not as the engine did");
        }
        // The rate divides by the time of all iterations, so the files of all iterations are
        // counted: two of them make 4,000 files, and 8 seconds in total would give 500 per second.
        // The raw rate below takes the files of one iteration instead.
        state.counters["files/s"] = benchmark::Counter(double(Dateien) * double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["roh_files/s"] = benchmark::Counter(double(Dateien) / vergleich.rohSekunden());
    }
    Clock::zuruecksetzen();
}

void BM_OrdnerImportieren(benchmark::State& state)
{
    Ende(state, false);
}

// All files come from the one template that qualifies, so each goes through the second
// transaction.
void BM_OrdnerImportierenMitUebergabe(benchmark::State& state)
{
    Ende(state, true);
}

} // namespace

// Two iterations, so that each side goes first once.
BENCHMARK(BM_OrdnerImportieren)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_OrdnerImportierenMitUebergabe)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

BENCHMARK_MAIN();
