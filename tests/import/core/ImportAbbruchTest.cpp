// A folder import killed at random points, again and again: nothing is lost, nothing is stored twice.
#include "ImportLauf.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

using ImportAbbruchTest = ImportLauf;

constexpr int Dateien = 200;

QString vin(int i)
{
    return QStringLiteral("WDB20304610%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Every other file goes on to the inspection records at once; every 25th cannot be read.
bool fehlerhaft(int i)
{
    return i % 25 == 3;
}
bool automatisch(int i)
{
    return i % 2 == 0;
}

QByteArray inhalt(int i)
{
    if (fehlerhaft(i))
        return QStringLiteral("<RESULTS><!-- %1 --><RESULT>").arg(i).toUtf8();
    Ergebnisdatei e;
    e.Vin = vin(i);
    if (!automatisch(i))
        e.MaengelBehoben.clear();
    return e.xml();
}

QString name(int i, const char* endung)
{
    return QStringLiteral("%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(endung));
}

TEST_F(ImportAbbruchTest, KilledAtRandomPointsNothingIsLostOrStoredTwice)
{
    for (int i = 0; i < Dateien; ++i)
        ablegen(name(i, "xml"), inhalt(i));

    const auto anzahlJe = [&](const QString& sql) {
        QHash<QString, int> n;
        for (const QVariantList& z : zeilen(sql))
            n.insert(z[0].toString(), z[1].toInt());
        return n;
    };
    // After every run: each file is still there or stored exactly once with its log row and bookings.
    const auto pruefen = [&](bool fertig) {
        EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(integrity_check) FROM pragma_integrity_check")),
                  QVariant(QStringLiteral("ok")));
        const QHash<QString, int> wartend = anzahlJe(QStringLiteral("SELECT FahrzeugIdentNr, COUNT(*) FROM tarveximp GROUP BY 1"));
        const QHash<QString, int> uebergeben = anzahlJe(QStringLiteral("SELECT FahrzeugIdentNr, COUNT(*) FROM AUPruefung GROUP BY 1"));
        const QHash<QString, int> offen = anzahlJe(QStringLiteral(
            "SELECT l.FahrzeugIdentNr, COUNT(*) FROM LOGIM l JOIN tarveximp t ON t.ID = l.TarvexImID "
            "WHERE l.AusgangDatum IS NULL AND l.AUPruefungID = '0' GROUP BY 1"));
        const QHash<QString, int> abgeschlossen = anzahlJe(QStringLiteral(
            "SELECT l.FahrzeugIdentNr, COUNT(*) FROM LOGIM l JOIN AUPruefung p ON CAST(p.ID AS TEXT) = l.AUPruefungID "
            "WHERE l.AusgangArt = 'A' AND l.FahrzeugIdentNr = p.FahrzeugIdentNr GROUP BY 1"));
        const QHash<QString, int> buchungen = anzahlJe(QStringLiteral(
            "SELECT p.FahrzeugIdentNr, COUNT(*) FROM AUPlaketten b JOIN AUPruefung p ON p.ID = b.AUPruefungID "
            "WHERE b.Anzahl = -1 AND b.Art = 'AU' AND b.Typ IN ('NS', 'RS') GROUP BY 1"));
        QHash<QString, int> fehlerzeilen;
        for (const QVariantList& z : zeilen(QStringLiteral("SELECT XML FROM LOGIM WHERE FahrzeugIdentNr = 'Fehlerhaftes XML'")))
            ++fehlerzeilen[QString::fromUtf8(z[0].toByteArray())];

        int gespeichert = 0;
        for (int i = 0; i < Dateien; ++i) {
            SCOPED_TRACE(name(i, "xml").toStdString());
            const bool liegt = QFileInfo::exists(imOrdner(name(i, "xml")));
            if (fertig) {
                ASSERT_FALSE(liegt);
            }
            if (fehlerhaft(i)) {
                const int logzeilen = fehlerzeilen.value(QString::fromUtf8(inhalt(i)));
                EXPECT_EQ(logzeilen, liegt ? logzeilen : 1);
                EXPECT_LE(logzeilen, 1);
                EXPECT_EQ(QFileInfo::exists(imOrdner(name(i, "err"))), !liegt);
                continue;
            }
            const QString v = vin(i);
            const int n = wartend.value(v) + uebergeben.value(v);
            ASSERT_LE(n, 1);
            ASSERT_EQ(n, liegt ? n : 1) << "renamed, so stored";
            EXPECT_EQ(QFileInfo::exists(imOrdner(name(i, "BAK"))), !liegt);
            gespeichert += n;
            // A complete record whose run ended before its hand-over waits for the user.
            if (wartend.value(v)) {
                EXPECT_EQ(offen.value(v), 1);
            } else if (uebergeben.value(v)) {
                EXPECT_TRUE(automatisch(i));
                EXPECT_EQ(abgeschlossen.value(v), 1);
                EXPECT_EQ(buchungen.value(v), 2) << "evidence seal and vehicle adhesive seal";
            }
        }
        EXPECT_EQ(anzahl(QStringLiteral("LOGIM")) - anzahl(QStringLiteral("LOGIM WHERE FahrzeugIdentNr = 'Fehlerhaftes XML'")),
                  gespeichert);
        EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 2 * anzahl(QStringLiteral("AUPruefung")));
    };

    // The points between the writes of one file: before it is read, before its record is stored, after
    // that before it is renamed, after that before the hand-over.
    const QStringList stellen{QStringLiteral("Importiere Datei: "), QStringLiteral("Übertrage Prüfung zu Tarvex:"),
                              QStringLiteral("umbenannt"), QStringLiteral("Test auf kompletten Import: ")};
    const unsigned saat = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(saat));
    std::mt19937 zufall(saat);
    const QStringList argumente{ordner.dir.datenPath(), importordner()};
    for (int lauf = 0; lauf < 20; ++lauf) {
        const QString stelle = stellen[std::uniform_int_distribution<int>(0, int(stellen.size()) - 1)(zufall)];
        const int mal = std::uniform_int_distribution<int>(1, 12)(zufall);
        const auto warten = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(zufall));
        // Every other run kills itself exactly at such a point; the others are killed a random time after it.
        const bool selbst = lauf % 2 == 0;
        SCOPED_TRACE(QStringLiteral("run %1: %2 x \"%3\"").arg(lauf).arg(mal).arg(stelle).toStdString());

        QProcess import;
        import.start(QStringLiteral(TARVEX_IMPORT_ABBRUCHPROGRAMM),
                     selbst ? argumente + QStringList{stelle, QString::number(mal)} : argumente);
        ASSERT_TRUE(import.waitForStarted());
        int gesehen = 0;
        while (import.canReadLine() || import.waitForReadyRead(10000)) {
            if (!import.canReadLine())
                continue;
            if (QString::fromUtf8(import.readLine()).contains(stelle) && ++gesehen == mal) {
                std::this_thread::sleep_for(warten);
                ::kill(pid_t(import.processId()), SIGKILL);
                break;
            }
        }
        // A run that meets the point fewer times than chosen (few files left) has already ended by itself.
        ASSERT_TRUE(import.state() == QProcess::NotRunning || import.waitForFinished(10000));
        pruefen(false);
        if (HasFatalFailure())
            return;
    }

    QProcess import;
    import.start(QStringLiteral(TARVEX_IMPORT_ABBRUCHPROGRAMM), argumente);
    ASSERT_TRUE(import.waitForFinished(30000));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    pruefen(true);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")) + anzahl(QStringLiteral("tarveximp")), 192);
    EXPECT_GE(anzahl(QStringLiteral("AUPruefung")), 96 - 20) << "at most one hand-over lost per kill";
}

} // namespace
