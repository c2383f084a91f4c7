/*
 * Test support for running the import engine on real files without a display. Ergebnisdatei
 * produces the XML of a result file, ablegen puts it into the import folder, and importieren hands
 * a path to the engine. The engine works on the opened database and reports to TestFenster and to
 * the protokoll list, which tests inspect afterwards together with the table contents. SetUp must
 * have run before the engine is first used, because it fixes the clock and opens the database.
 */
#pragma once

#include "ImportUmgebung.h"

#include "import/core/ImportEngine.h"
#include "import/core/ImportFenster.h"
#include "platform/db/Query.h"
#include "support/Datenbankhilfen.h"
#include "support/QtDruck.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

// One emission result file of a tester, written from a few values. The default is a passed petrol OBD test
// of 12 March 2026 with a responsible operator and repaired-defect data: a record for automatic hand-over.
struct Ergebnisdatei
{
    QString Kennzeichen = QStringLiteral("HH-IM 1");
    QString Vin = QStringLiteral("WDB2030461A000001");
    QString Emissionsschluessel = QStringLiteral("0434");
    QString Schluessel2 = QStringLiteral("0588");
    QString Schluessel3 = QStringLiteral("AAB");
    QString Methode = QStringLiteral("GAS_OBD_CATALYST");
    QString Gewicht;                                    // TOTAL_WEIGHT_MAX, none when empty
    QString Pruefende = QStringLiteral("12.03.2026 10:15"); // END_TEST
    // When empty, the whole RESPONSIBLE_OPERATOR block is left out, not just the name. Bediener
    // works the same way.
    QString Pruefer = QStringLiteral("Jürgen Müller");  // RESPONSIBLE_OPERATOR
    QString Bediener;                                   // OPERATOR
    QString Gesamtergebnis = QStringLiteral("1");       // the summary's RESULT; no verdict when empty
    QString MaengelBehoben = QStringLiteral("1");       // REPAIRED_DEFECTS_NO5; no repaired-defect data when empty
    // The lambda measurement is written even when this is empty, then with an empty RESULT
    // attribute.
    QString Lambda = QStringLiteral("1");               // RESULT of the lambda measurement
    QString Bemerkung;
    QString Erstzulassung = QStringLiteral("05.2009");  // REGISTRATION_DATE
    QString Modus = QStringLiteral("NORMAL");

    // Joins the fields into one document in a fixed element order. Values go in as they are, so
    // text containing & or < must be passed in already escaped.
    QByteArray xml() const
    {
        // Empty text yields no element at all, so an empty field means a missing tag: KEY3 with
        // AAB gives <KEY3>AAB</KEY3>, while an empty Gewicht gives nothing. Both arguments go into
        // one arg call, so a %1 inside the text is not replaced again.
        const auto element = [](const char* name, const QString& text) {
            return text.isEmpty() ? QString() : QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
        };
        // The summary names its verdict after the kind of test: methods starting with SMOKE get
        // SMOKE, others, such as the default GAS_OBD_CATALYST, get GAS.
        const QString summe = Methode.startsWith(QLatin1String("SMOKE")) ? QStringLiteral("SMOKE") : QStringLiteral("GAS");
        QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RESULTS VERSION=\"5.3\"><RESULTSHEADER>"
                                   "<VEHICLE><IDENT>")
                    + element("REGISTRATION", Kennzeichen) + element("VIN", Vin) + element("EMISSIONCODE", Emissionsschluessel)
                    + element("KEY2", Schluessel2) + element("KEY3", Schluessel3) + QStringLiteral("</IDENT><DATA>")
                    + element("TOTAL_WEIGHT_MAX", Gewicht) + element("REGISTRATION_DATE", Erstzulassung)
                    + QStringLiteral("</DATA></VEHICLE></RESULTSHEADER>")
                    + QStringLiteral("<RESULT OBJECT=\"EMISSION\" METHOD=\"%1\" MODE=\"%2\"><HEADER>").arg(Methode, Modus)
                    + element("END_TEST", Pruefende)
                    + (Pruefer.isEmpty() ? QString() : QStringLiteral("<RESPONSIBLE_OPERATOR><NAME>%1</NAME></RESPONSIBLE_OPERATOR>").arg(Pruefer))
                    + (Bediener.isEmpty() ? QString() : QStringLiteral("<OPERATOR><NAME>%1</NAME></OPERATOR>").arg(Bediener))
                    + QStringLiteral("</HEADER><SECTION OBJECT=\"FAST_IDLE\"><MEAS OBJECT=\"LAMBDA\"><VALUE RESULT=\"%1\">1.0"
                                     "</VALUE></MEAS><MEAS OBJECT=\"CO\"><VALUE RESULT=\"1\">0.1</VALUE></MEAS></SECTION>")
                          .arg(Lambda)
                    + (MaengelBehoben.isEmpty()
                           ? QString()
                           : QStringLiteral("<SECTION OBJECT=\"DEFECTS\"><MEAS OBJECT=\"REPAIRED_DEFECTS_NO5\"><VALUE "
                                            "RESULT=\"%1\"/></MEAS></SECTION>")
                                 .arg(MaengelBehoben))
                    + QStringLiteral("<SUMMARY>")
                    + (Gesamtergebnis.isEmpty()
                           ? QString()
                           : QStringLiteral("<MEAS OBJECT=\"%1\"><VALUE RESULT=\"%2\"/></MEAS>").arg(summe, Gesamtergebnis))
                    + (Bemerkung.isEmpty() ? QString()
                                           : QStringLiteral("<MEAS OBJECT=\"NOTES\"><VALUE>%1</VALUE></MEAS>").arg(Bemerkung))
                    + QStringLiteral("</SUMMARY></RESULT></RESULTS>\n");
        // Must match the encoding declared in the XML header; the ü in the default operator's name
        // takes two bytes.
        return s.toUtf8();
    }
};

// The window as the engine sees it, without a display: it records what it was asked to do.
class TestFenster : public im::ImportFenster
{
public:
    QString Statustext() const override { return status; }
    void StatustextSetzen(const QString& Text) override
    {
        // Status and history are updated before the callback runs, so a callback that looks at the
        // window already sees the new text.
        status = Text;
        statusverlauf << Text;
        if (beiStatus)
            beiStatus(Text);
    }
    // Lets a test step in while the engine is at work, at the point where it has the window
    // process messages.
    void NachrichtenVerarbeiten() override
    {
        if (beiNachrichten)
            beiNachrichten();
    }
    void InDenVordergrund() override { ++vordergrund; }
    bool DatensatzInBearbeitung() const override { return bearbeitung; }
    void Warnung(const QString& Text) override { warnungen << Text; }
    // Only counted; the test process keeps running, so a test can check how often the end was
    // requested.
    void ProgrammBeenden() override { ++beendet; }

    // Returned until the first StatustextSetzen and not part of statusverlauf.
    QString status = QStringLiteral("Version 3.0");
    QStringList statusverlauf;
    // Both callbacks are optional. They are checked before each call because calling an empty
    // std::function throws.
    std::function<void()> beiNachrichten;
    std::function<void(const QString&)> beiStatus;
    int vordergrund = 0;
    bool bearbeitung = false;
    QStringList warnungen;
    int beendet = 0;
};

// A data folder from the installation, an import folder, the engine and its debug log, on 12 March 2026.
class ImportLauf : public ImportUmgebung
{
protected:
    static inline const QDate Heute{2026, 3, 12};

    void SetUp() override
    {
        ImportUmgebung::SetUp();
        // The fixed time is 14:30:05 on the day of the default END_TEST of 10:15, so a default
        // result file is a little over four hours old.
        Clock::setzeFest(QDateTime(Heute, QTime(14, 30, 5)));
        QDir().mkpath(importordner());
        datenbank.Open(ordner.dir.datenPath());
        // Set directly, since this fixture reads no ini file for its options.
        optionen.Einstellungen.Datumformat = QStringLiteral("dmy");
    }

    // Creates the engine on first use and returns the same one afterwards. Tests can therefore
    // adjust optionen after SetUp, but should do so before the first call or import.
    im::ImportEngine& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<im::ImportEngine>(datenbank, fenster, optionen,
                                                          [this](const QString& text, bool neueZeile) {
                                                              // Text without a new line continues the last entry:
                                                              // "a" with true, then "b" with false, leaves the
                                                              // single entry "ab". The isEmpty check is needed
                                                              // because back() requires an existing entry.
                                                              if (neueZeile || protokoll.isEmpty())
                                                                  protokoll << text;
                                                              else
                                                                  protokoll.back() += text;
                                                              // Runs after the list is updated and gets only the
                                                              // new piece of text, not the joined entry.
                                                              if (beiProtokoll)
                                                                  beiProtokoll(text);
                                                          });
        return *m_engine;
    }

    im::ImportErgebnis importieren(const QString& pfad, bool vonAsanetwork = false)
    {
        return engine().PfadImportieren(pfad, vonAsanetwork);
    }
    im::ImportErgebnis ordnerImportieren() { return importieren(importordner()); }

    QString importordner() const { return ordner.dir.filePath(QStringLiteral("Import")); }
    QString imOrdner(const QString& name) const { return QDir(importordner()).filePath(name); }
    // An existing file of the same name is overwritten. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on, marked as failed.
    void ablegen(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(imOrdner(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QStringList dateien() const
    {
        // Includes hidden files and sorts by name, so tests can compare against a fixed list.
        return QDir(importordner()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    int ausfuehren(const QString& sql)
    {
        db::Query q(datenbank, sql);
        return q.ExecSQL();
    }
    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(datenbank, sql); }
    // First column of the first row. Without rows, the value(0) calls fall back to an invalid
    // QVariant instead of reading out of range.
    QVariant wert(const QString& sql) { return zeilen(sql).value(0).value(0); }
    int anzahl(const QString& tabelle) { return wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    // Every column of the first row with a value, as "Spalte=Wert; ...", in column order, without those left out.
    QString belegt(const QString& sql, const QStringList& ohne = {})
    {
        db::Query q(datenbank, sql);
        q.Open();
        QStringList teile;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const db::Field& f = q.Fields(i);
            // NULL columns are skipped, so a column that unexpectedly gets a value shows up in the
            // comparison. Dates are written in ISO form, 12 March 2026 as 2026-03-12.
            if (!f.IsNull() && !ohne.contains(f.FieldName()))
                teile << f.FieldName() + QLatin1Char('=')
                             + (f.Value().typeId() == QMetaType::QDate ? f.AsDate().toString(Qt::ISODate) : f.AsString());
        }
        return teile.join(QStringLiteral("; "));
    }

    // Declared before datenbank and therefore destroyed after it, so the folder object outlives
    // the database opened in it.
    ImportOrdner ordner;
    db::Database datenbank;
    TestFenster fenster;
    im::ImportOptionen optionen;
    QStringList protokoll;
    // Called with every entry of the debug log as it is written.
    std::function<void(const QString&)> beiProtokoll;

private:
    // Declared last so that it is destroyed first: its log callback writes to protokoll, and it
    // was built on datenbank, fenster and optionen.
    std::unique_ptr<im::ImportEngine> m_engine;
};
