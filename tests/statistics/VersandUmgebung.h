/*
 * Sets up a database, a program folder and two sets of callbacks, so that a derived test can send
 * real export files without a real backup or printer. The path runs from dienste.Exportieren
 * through the real export into exportDienste, and the callbacks note on the way what was asked of
 * them. A test first names its servers with versandcodes, then sends, and compares what arrived,
 * unpacked by entpacken or decoded by abfrage, with exportdateien. The callbacks hold this
 * object's address and read its members when called, so a test may change them after construction.
 */
#pragma once

#include "statistics/core/StatistikFixture.h"

#include "statistics/StatistikExport.h"
#include "statistics/Statistikdienste.h"
#include "statistics/core/Statistikversand.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "platform/zip/Reader.h"
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sqlite3.h>

// A program folder for the sending of the statistics: the fixture's inspections, a company with its AU
// control number and address, an import log, tarvex.Ini with the year 2024 not handed in, and the real
// export behind the dialogs' services. The tests add the Codes rows that name their servers.
class VersandUmgebung : public StatistikFixture
{
protected:
    VersandUmgebung()
    {
        ausfuehren(QStringLiteral("INSERT INTO Firma (Name, Strasse, PLZ, Ort, Email, AUNummerBundesland, "
                                  "AUNummerHandwerkskammer, AUNummerKfzInnung, AUNummerBetrieb, AUNummerKennziffer) "
                                  "VALUES ('Autohaus Grün', 'Hauptstraße 1', '70173', 'Stuttgart', "
                                  "'info@werkstatt.de', '08', '1', '23', '4567', '01')"));
        // One entry carries XML and the other NULL, so the export meets both kinds of log row.
        ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangQuelle, XML, FahrzeugIdentNr) VALUES "
                                  "('2024-01-10', 'A', :a, 'WVW1'), ('2024-01-11', 'D', NULL, 'WVW2')"),
                   {{QStringLiteral("a"), QByteArray("<AU>1</AU>")}});
        tarvexIni().writeString(u"AbgabeMaengelstatistik", u"2024", QStringLiteral("N"));

        exportDienste.TabellenExklusivPruefen = [](bool) { return false; };
        exportDienste.SicherungspfadMeldung = [](const QString&) { return true; };
        // Writes a small but real archive, so the backup step leaves a readable zip in the folder
        // it was given. Its name contains the company's five number parts from above, joined with
        // hyphens.
        exportDienste.DatenbestandSichern = [](const QString& pfad) {
            archive::Writer zip(QDir(pfad).filePath(QStringLiteral("Tarvex_08-1-23-4567-01_.zip")));
            zip.addData(QStringLiteral("Daten/tarvex.db"), "Sicherung");
            return zip.write(archive::Writer::Mode::Create);
        };
        exportDienste.CodeMemoLesen = [](const QString&, const QString&) { return QString(); };
        // Keeps the year only; the sums passed for the printout are dropped.
        exportDienste.BegleitausdruckDrucken = [this](int jahr, const QList<QList<int>>&) { ausdrucke << jahr; };

        // Notes each request and answers with belegt as it stands at that moment. The check in
        // exportDienste is a separate one that answers false whatever belegt says.
        dienste.TabellenExklusivPruefen = [this](bool pruefen) {
            pruefungen << pruefen;
            return belegt;
        };
        // The request is noted before the export runs, so it is in exporte even if the export then
        // fails.
        dienste.Exportieren = [this](const Versandexport& v) {
            exporte << v;
            return StatistikExportieren(datenbank, ordner.path(), ExportauftragFuer(v, nullptr), exportDienste);
        };
        // Does nothing until stoppenWenn puts its watcher here.
        dienste.Anzeigen = [] {};
    }

    // Each call makes a new object, so abgabestatus does not depend on one created before the
    // sending changed the file.
    ini::IniFile tarvexIni() const { return ini::IniFile(ordner.filePath(QStringLiteral("tarvex.Ini"))); }
    QString abgabestatus() const { return tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024"); }
    QString arbeitsordner() const { return ordner.filePath(QStringLiteral("EmailExport")); }

    // Rows of the installation's Codes (which the program opens read-only), in place of those it brings.
    void codes(const QList<std::pair<QString, QVariant>>& zeilen, const QString& typ = QStringLiteral("SENDMESSAGE"))
    {
        // A writable connection of its own, closed again at the end of this method. The ASSERT
        // below leaves the method on failure, which works only in a function that returns void.
        sqlite3* codes = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(ordner.datenPath()).filePath(QStringLiteral("codes.db")).toUtf8().constData(), &codes),
                  SQLITE_OK);
        const QByteArray t = typ.toUtf8();
        for (const auto& [textKurz, wert] : zeilen) {
            const QByteArray k = textKurz.toUtf8();
            const QByteArray w = wert.toString().toUtf8();
            sqlite3_stmt* s = nullptr;
            // Deleting first keeps one row per Typ and TextKurz, so a second call with the same
            // key replaces the value. Deleting nothing also ends in SQLITE_DONE, so new keys pass
            // the check too.
            sqlite3_prepare_v2(codes, "DELETE FROM Codes WHERE Typ = ? AND TextKurz = ?", -1, &s, nullptr);
            sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, k.constData(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
            sqlite3_prepare_v2(codes, "INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertZahlInt) VALUES (?, ?, ?, ?)",
                               -1, &s, nullptr);
            sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, k.constData(), -1, SQLITE_TRANSIENT);
            // The type of the variant picks the column: the time limit 5 is an int and goes to
            // WertZahlInt, while an address goes to WertTextLang. The parameter left unbound is
            // stored as NULL. A value that must be read as a number therefore has to be passed as
            // an int, not as a string.
            if (wert.typeId() == QMetaType::Int)
                sqlite3_bind_int(s, 4, wert.toInt());
            else
                sqlite3_bind_text(s, 3, w.constData(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
        }
        // Every statement has been finalized by now; with one still open, sqlite3_close would
        // refuse and the file would stay open.
        sqlite3_close(codes);
    }

    // The mailboxes, the mail server and the archive password; the endpoints as given.
    void versandcodes(const QString& url1, const QString& url2, quint16 mailport, int zeitlimit = 5)
    {
        // These three go under the default type SENDMESSAGE; the calls below name their own type,
        // because each call of codes writes a single one.
        codes({{QStringLiteral("URL1"), url1}, {QStringLiteral("URL2"), url2},
               {QStringLiteral("TEST-TIMEOUT"), zeitlimit}});
        codes({{QStringLiteral("zielemailadresse"), QStringLiteral("statistik@innung.example")},
               {QStringLiteral("zielsmptserver"), QStringLiteral("127.0.0.1:%1").arg(mailport)}},
              QStringLiteral("AUStatistikEMail"));
        codes({{QStringLiteral("zielemailadresse"), QStringLiteral("support@tarvex.example")}},
              QStringLiteral("AUSupportEMail"));
        codes({{QStringLiteral("gmx.dee"), QString()}}, QStringLiteral("ProviderFehler"));
        codes({{QStringLiteral("ArchivKennwort"), QStringLiteral("Qd4Tv8Wk2P")}}, QStringLiteral("Export"));
    }

    // The files the export writes for 2024, by name: what must arrive wherever the statistics go.
    QMap<QString, QByteArray> exportdateien()
    {
        // The folder disappears when the method returns, so the contents are read into memory. The
        // export runs directly, past dienste, and so adds nothing to exporte or pruefungen; a
        // printout it requests does land in ausdrucke, since exportDienste is shared.
        QTemporaryDir ziel;
        StatistikExportAuftrag a;
        a.Zielordner = ziel.path();
        a.Jahr = 2024;
        EXPECT_TRUE(StatistikExportieren(datenbank, ordner.path(), a, exportDienste));
        QMap<QString, QByteArray> dateien;
        for (const QString& name : QDir(ziel.path()).entryList(QDir::Files)) {
            QFile f(QDir(ziel.path()).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            dateien.insert(name, f.readAll());
        }
        return dateien;
    }

    // The entries of an archive held in memory.
    static QMap<QString, QByteArray> entpacken(const QByteArray& zip)
    {
        // The reader takes a path, so the bytes go through a temporary file.
        QTemporaryDir ablage;
        const QString pfad = ablage.filePath(QStringLiteral("a.zip"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip);
        // Closing writes out what is still buffered; otherwise the reader could find a truncated
        // archive.
        f.close();
        archive::Reader reader(pfad);
        EXPECT_TRUE(reader.open()) << reader.errorText().toStdString();
        // An entry that cannot be read is kept with empty contents, so it shows up as a difference
        // when compared with the exported files.
        QMap<QString, QByteArray> eintraege;
        for (const archive::Entry& e : reader.entries())
            eintraege.insert(e.name, reader.read(e.name).value_or(QByteArray()));
        return eintraege;
    }

    // The query of a request's target, decoded.
    static QMap<QString, QString> abfrage(const QByteArray& target)
    {
        QMap<QString, QString> werte;
        // For "/u.php?a=1" the question mark is at 6 and the query starts at 7. Without one,
        // indexOf gives -1 and the whole target is parsed as the query.
        const QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
        for (const auto& [name, wert] : query.queryItems(QUrl::FullyDecoded))
            werte.insert(name, wert);
        return werte;
    }

    QStringList meldungen() const { return presenter.messageTexts(); }

    // The display of a sending, as a dialog's: stops the sending once it transfers and `wann` holds, and
    // notes when.
    template<class Versand>
    void stoppenWenn(const std::unique_ptr<Versand>& v, std::function<bool(const Versandstatus&)> wann,
                     std::optional<std::chrono::steady_clock::time_point>& gestoppt)
    {
        // v is held by reference because the sending may be created after this call; until then it
        // is null and the watcher does nothing. Both v and gestoppt must outlive the sending. The
        // time is taken before Abbrechen, so whatever that call costs counts as waiting, and once
        // gestoppt is set no second stop follows.
        dienste.Anzeigen = [&v, wann = std::move(wann), &gestoppt] {
            if (v && v->Uebertraegt() && !gestoppt && wann(v->Status())) {
                gestoppt = std::chrono::steady_clock::now();
                v->Abbrechen();
            }
        };
    }

    // A fifth of the archive or the mail is with the office.
    static bool einFuenftel(const Versandstatus& s)
    {
        // Multiplying avoids the rounding of a division: of 1000, 200 is enough (1000 >= 1000) and
        // 199 is not (995). The test for more than 0 keeps out a progress of 0 with a maximum of
        // 0, which would otherwise pass.
        return s.fortschrittSichtbar && s.fortschritt > 0 && s.fortschritt * 5 >= s.fortschrittMaximum;
    }

    ui::TestPresenter presenter;
    StatistikExportDienste exportDienste;
    Versanddienste dienste;
    bool belegt = false;
    // This list and the two below grow in the order of the calls, one element for each call.
    QList<bool> pruefungen;
    QList<Versandexport> exporte;
    QList<int> ausdrucke;
};
