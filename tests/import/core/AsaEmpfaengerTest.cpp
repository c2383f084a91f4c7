// The asanetwork receiver over the spool folder of the workshop network service.
#include "import/core/AsaEmpfaenger.h"
#include "import/core/AwnSpool.h"
#include "support/Sonderdateien.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Plays the surroundings of the receiver: the callbacks set up in empfaenger() write into the
// protected members, and the tests read the outcome from there. The spool folder is a real one
// inside the temporary program folder, so messages arrive as files that ablegen() puts down, and
// warten() gives the receiver time to pick them up.
class AsaEmpfaengerTest : public ::testing::Test
{
protected:
    im::AsaEmpfaenger& empfaenger()
    {
        // Built on first use, so that a test can decide beforehand whether the spool folder
        // exists. Later calls return the same object, and with it the service it has opened.
        if (!m_empfaenger) {
            im::AsaUmgebung u;
            // The parameters are recorded before the real spool is opened, so a test can compare
            // what the receiver asked for.
            u.dienstOeffnen = [this](const im::AwnDienstParameter& p) {
                parameter = p;
                return im::AwnSpool::Oeffnen(ordner.path(), p);
            };
            u.zugangsschluessel = QStringLiteral("Jk3Xa9Fh2Bn7Rt5Yc1Vm");
            u.uebergeben = [this](const QString& pfad) { uebergeben << pfad; };
            u.verbindungAnzeigen = [this](bool an) { verbunden = an; };
            u.protokollieren = [this](const QString& zeile) { log << zeile; };
            m_empfaenger = std::make_unique<im::AsaEmpfaenger>(u);
        }
        return *m_empfaenger;
    }

    QString spool() const { return im::AwnSpool::Spoolordner(ordner.path()); }

    // What a peer does: the result file, then its descriptor under a temporary name, renamed when complete.
    void ablegen(const QString& name, const QString& datentyp, const QString& datei, QChar status = QLatin1Char('3'))
    {
        // A name with a slash goes into the descriptor as it is, and no result file is written for
        // it.
        if (!datei.contains(QLatin1Char('/')))
            ordner.writeFile(QStringLiteral("asanetwork/inbox/") + datei, "<RESULTS/>");
        const QString pfad = QDir(spool()).filePath(name + QStringLiteral(".nachricht"));
        QFile f(pfad + QStringLiteral(".tmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The status is filled in first; type and file then go in together in one pass, so a
        // percent sign in one of them cannot be taken for a placeholder.
        f.write(QStringLiteral("Art=F\nStatus=%1\nDatentyp=%2\nBezeichnung=Prüfstand 1\nAuftrag=4711\n"
                               "Datum=12.03.2026\nDatei=%3\n")
                    .arg(status)
                    .arg(datentyp, datei)
                    .toUtf8());
        // Closing writes out the buffered text, so the rename publishes a complete descriptor. The
        // rename fails while a descriptor of the same name still exists, hence the different
        // numbers in the tests.
        f.close();
        ASSERT_TRUE(QFile::rename(pfad + QStringLiteral(".tmp"), pfad));
    }

    // Processes events while it polls, so timers and notifications in this thread keep running.
    // After 5000 ms it gives up and returns false.
    bool warten(const std::function<bool()>& bedingung) { return QTest::qWaitFor(bedingung, 5000); }

    TempProgramDir ordner;
    im::AwnDienstParameter parameter;
    QStringList uebergeben;
    QStringList log;
    bool verbunden = false;

private:
    // Declared last and therefore destroyed first: its callbacks write into the members above,
    // which must outlive it.
    std::unique_ptr<im::AsaEmpfaenger> m_empfaenger;
};

TEST_F(AsaEmpfaengerTest, WithoutTheSpoolFolderNoServiceIsCreated)
{
    empfaenger().btnStopImportClick();
    EXPECT_TRUE(log.isEmpty()) << "stop before any start only sets the buttons";
    EXPECT_TRUE(empfaenger().startAktiviert());

    empfaenger().btnStartImportClick();
    // Comparing the whole log also proves that the stop click before it added no line.
    EXPECT_EQ(log, QStringList{QStringLiteral("Service konnte nicht erzeugt werden")});
    EXPECT_TRUE(empfaenger().startAktiviert());
    EXPECT_FALSE(empfaenger().stopAktiviert());
    EXPECT_FALSE(empfaenger().dienstOffen());
}

TEST_F(AsaEmpfaengerTest, EmissionResultsAreHandedOverAndOtherFilesDeleted)
{
    QDir().mkpath(spool());
    ordner.writeFile(QStringLiteral("geheim.txt"), "bleibt");
    // alleSeit and seit must be set before the start click, because they end up in the parameters
    // the service is opened with: mode 2, and the day as a timestamp at its first minute,
    // 15.03.2008 00:00.
    empfaenger().alleSeit = true;
    empfaenger().seit = QDate(2008, 3, 15);
    empfaenger().btnStartImportClick();
    EXPECT_EQ(parameter.modus, QLatin1Char('2'));
    EXPECT_EQ(parameter.seit, QDateTime(QDate(2008, 3, 15), QTime(0, 0)));
    EXPECT_EQ(parameter.zugangsschluessel, QStringLiteral("Jk3Xa9Fh2Bn7Rt5Yc1Vm"));
    EXPECT_FALSE(empfaenger().startAktiviert());
    // The start button is locked as soon as the click returns, whereas the connection is only
    // reported after some waiting.
    ASSERT_TRUE(warten([&] { return verbunden; }));
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("Service erzeugt"), QStringLiteral("Service verbunden")}));

    ablegen(QStringLiteral("1"), QStringLiteral("AWNTXEB-5.3"), QStringLiteral("au.xml"));
    ASSERT_TRUE(warten([&] { return !uebergeben.isEmpty(); }));
    const QString au = QDir(spool()).filePath(QStringLiteral("au.xml"));
    EXPECT_EQ(uebergeben, QStringList{au});
    EXPECT_TRUE(QFileInfo::exists(au)) << "the import takes it from here";
    EXPECT_TRUE(log.contains(QStringLiteral("Ergebnisdaten empfangen für Prüfstand 1, Auftrag 4711, vom 12.03.2026")));
    EXPECT_TRUE(log.contains(QStringLiteral("Emissionstest (AWNTXEB-5.3)")));

    // Three messages that must not reach the import: another data type, a path that leaves the
    // folder, and an emission result with status 1 instead of 3.
    ablegen(QStringLiteral("2"), QStringLiteral("AWNTXAB"), QStringLiteral("bremse.xml"));
    ablegen(QStringLiteral("3"), QStringLiteral("AWNTXEM"), QStringLiteral("../geheim.txt"));
    ablegen(QStringLiteral("4"), QStringLiteral("AWNTXEM"), QStringLiteral("offen.xml"), QLatin1Char('1'));
    // Every message fetched; of the files only the handed-over one is left.
    ASSERT_TRUE(warten([&] { return QDir(spool()).entryList(QDir::Files) == QStringList{QStringLiteral("au.xml")}; }))
        << QDir(spool()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Andere Ergebnisse, wurden ignoriert (AWNTXAB)")));
    EXPECT_EQ(uebergeben.size(), 1) << "a path outside the spool folder is never handed over";
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("geheim.txt")))) << "nor deleted";
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Jk3Xa9Fh2Bn7Rt5Yc1Vm")));

    // Losing the folder counts as losing the connection: the start button is free again, but the
    // service still has to be closed by the stop click below.
    QDir(spool()).removeRecursively();
    ASSERT_TRUE(warten([&] { return !verbunden; }));
    EXPECT_TRUE(log.contains(QStringLiteral("Service getrennt")));
    EXPECT_TRUE(empfaenger().startAktiviert());

    empfaenger().btnStopImportClick();
    // Closing adds two entries, the text and an empty line after it.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("service closed"), QString()}));
    EXPECT_FALSE(empfaenger().dienstOffen());
}

// A descriptor that is a link to an endless device or far larger than a descriptor is fetched as an empty
// message at once, and removed; a pipe is no descriptor at all.
TEST(AwnSpool, SpecialDescriptorIsAnEmptyMessageAtOnce)
{
    for (const sonderdatei::Art art : sonderdatei::alle) {
        SCOPED_TRACE(sonderdatei::name(art));
        TempProgramDir ordner;
        QDir().mkpath(im::AwnSpool::Spoolordner(ordner.path()));
        const QString beschreibung = QDir(im::AwnSpool::Spoolordner(ordner.path())).filePath(QStringLiteral("1.nachricht"));
        sonderdatei::anlegen(beschreibung, art);
        EXPECT_BEGRENZT([&] {
            const std::unique_ptr<im::AwnDienst> dienst = im::AwnSpool::Oeffnen(ordner.path(), {});
            const std::optional<im::AwnNachricht> nachricht = dienst ? dienst->NachrichtHolen() : std::nullopt;
            if (art == sonderdatei::Art::Pipe)
                return !nachricht;
            // exists() follows a link and is false for a dangling one, so isSymLink() is needed as
            // well to prove that the link itself is gone.
            return nachricht && nachricht->datentyp.isEmpty() && nachricht->datei.isEmpty()
                   && !QFileInfo(beschreibung).isSymLink() && !QFileInfo::exists(beschreibung);
        }());
    }
}

} // namespace
