/*
 * Checks when AbweichungenOffen reports deviations, by filling a new database for each row of a
 * case table and asking for one fixed day. The cases pin three rules: in the newest audit, once
 * closed, an open deviation counts even before its re-check date; in an older audit it counts only
 * when due; and while the newest audit is still open the answer is false, even with a due
 * deviation in an older one.
 */
#include "frame/core/Abweichungsstand.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

const QDate Heute{2024, 6, 15};

struct Revision
{
    bool abgeschlossen;
    // Each answer: its re-check date (invalid: none) and whether it is still an open deviation.
    QList<std::pair<QDate, bool>> antworten;
};

struct Fall
{
    const char* name;
    QList<Revision> revisionen; // oldest first
    bool offen;
};

TEST(Abweichungsstand, FaelligeOderOffeneAbweichungenDerLetztenAbgeschlossenenRevision)
{
    // The due date is the queried day itself, which tests the boundary: in an older audit a
    // re-check date of 15 June 2024 counts, 16 June does not.
    const QDate faellig = Heute;
    const QDate spaeter = Heute.addDays(1);
    const Fall faelle[] = {
        {"no audit", {}, false},
        {"newest closed, one open deviation not yet due", {{true, {{spaeter, true}}}}, true},
        {"newest closed, every deviation fixed", {{true, {{faellig, false}}}}, false},
        {"older audit with a due deviation, newest closed", {{true, {{faellig, true}}}, {true, {}}}, true},
        {"older audit with a deviation not due, newest closed", {{true, {{spaeter, true}}}, {true, {}}}, false},
        {"newest still open", {{true, {{faellig, true}}}, {false, {{QDate(), true}}}}, false},
    };
    for (const Fall& fall : faelle) {
        TempProgramDir ordner;
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        db::Database datenbank;
        datenbank.Open(ordner.datenPath());
        int id = 0;
        for (const Revision& r : fall.revisionen) {
            db::Query kopf(datenbank, QStringLiteral("INSERT INTO AURevision (ID, Datum, Abgeschlossen) VALUES (:ID, :D, :A)"));
            kopf.ParamByName(QStringLiteral("ID")).SetAsInteger(++id);
            // The audits of a case share one date, a year before Heute, so only the rising ID,
            // starting at 1, tells the older from the newer.
            kopf.ParamByName(QStringLiteral("D")).SetAsDate(Heute.addYears(-1));
            kopf.ParamByName(QStringLiteral("A")).SetAsBoolean(r.abgeschlossen);
            kopf.ExecSQL();
            for (const auto& [datum, offen] : r.antworten) {
                db::Query antwort(datenbank, QStringLiteral("INSERT INTO AURevisionAntworten (RevisionID, "
                                                            "\"PruefpunktErfüllt\", MangelBehoben, NachpruefungDatum) "
                                                            "VALUES (:ID, 0, :B, :D)"));
                antwort.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
                // An open deviation is stored as NULL, not as false; a fixed one as true.
                // PruefpunktErfüllt is 0 in every row, so each answer starts out as a deviation.
                antwort.ParamByName(QStringLiteral("B")).SetValue(offen ? QVariant() : QVariant(true));
                antwort.ParamByName(QStringLiteral("D")).SetValue(datum.isValid() ? QVariant(datum) : QVariant());
                antwort.ExecSQL();
            }
        }
        EXPECT_EQ(AbweichungenOffen(datenbank, Heute), fall.offen) << fall.name;
    }
}

} // namespace
