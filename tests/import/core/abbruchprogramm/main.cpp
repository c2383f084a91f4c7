// The import run that the fault tests kill: imports one folder of result files into a data folder and
// prints every entry of its debug log and every status text at once, one per line, so that the test can
// kill it at a chosen point.
//   test_import_core_abbruchprogramm <Daten> <Importordner> [<Stelle> <Mal>]
// With Stelle and Mal it kills itself (SIGKILL) right after printing the Mal-th line that contains Stelle,
// so that the points between two writes are met exactly.
// Automatic hand-over is on, vehicle adhesive seals are managed by count. Ends with 0 when the folder is done.
#include "platform/core/Clock.h"
#include "import/core/ImportEngine.h"
#include "import/core/ImportFenster.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

QString stelle;
int mal = 0;

void sagen(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (!stelle.isEmpty() && text.contains(stelle) && --mal == 0)
        std::raise(SIGKILL);
}

class Fenster : public im::ImportFenster
{
public:
    QString Statustext() const override { return {}; }
    void StatustextSetzen(const QString& Text) override { sagen(Text); }
    void NachrichtenVerarbeiten() override {}
    void InDenVordergrund() override {}
    bool DatensatzInBearbeitung() const override { return false; }
    void Warnung(const QString& Text) override { sagen(QStringLiteral("Warnung: ") + Text); }
    void ProgrammBeenden() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 5)
        return 2;
    if (argc == 5) {
        stelle = QString::fromUtf8(argv[3]);
        mal = std::atoi(argv[4]);
    }
    Clock::setzeFest(QDateTime(QDate(2026, 3, 12), QTime(14, 30)));
    db::Database datenbank;
    datenbank.Open(QString::fromLocal8Bit(argv[1]));
    // A killed process leaves its writes to the operating system; only a power cut needs them on the disk.
    // Without waiting for the disk the test stays quick, and the journal still makes every commit whole.
    datenbank.ExecuteDirect(QStringLiteral("PRAGMA synchronous=OFF"));
    im::ImportOptionen optionen;
    optionen.Einstellungen.CompleteToTarvex = true;
    optionen.Siegel = {.KfzSiegelVerwalten = true, .KfzSiegelFuerAU = true, .KfzSiegelNummernVerwalten = false};
    Fenster fenster;
    im::ImportEngine engine(datenbank, fenster, optionen, [](const QString& text, bool) { sagen(text); });
    engine.PfadImportieren(QString::fromLocal8Bit(argv[2]), false);
    sagen(QStringLiteral("fertig"));
    return 0;
}
