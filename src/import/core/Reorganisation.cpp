#include "import/core/Reorganisation.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QList>
#include <QScopeGuard>
#include <QStringList>

#include <utility>

namespace im {
namespace {

const QStringList Tabellen{QStringLiteral("tarveximp"), QStringLiteral("LOGIM")};

bool imSpeicher(const db::DataSet* ds)
{
    const auto* tabelle = dynamic_cast<const db::Table*>(ds);
    return tabelle && tabelle->storage() == db::Storage::Memory;
}

} // namespace

QDate ReorgStichtag(const QDate& heute, int monate)
{
    return heute.addMonths(-monate);
}

bool Reorganisieren(db::Database& db, bool LogLoeschen, int monate)
{
    // The data sets of the data folder, last first, each with the row it stands on; the in-memory tables
    // (a record being typed) stay open.
    QList<std::pair<db::DataSet*, QVariant>> geschlossen;
    const QList<db::DataSet*> datenmengen = db.DataSets();
    for (auto it = datenmengen.rbegin(); it != datenmengen.rend(); ++it) {
        db::DataSet* ds = *it;
        if (!ds->Active() || imSpeicher(ds))
            continue;
        const db::Field* id = ds->FindField(QStringLiteral("ID"));
        geschlossen.append({ds, id && !ds->IsEmpty() ? id->Value() : QVariant()});
    }
    for (auto& [ds, id] : geschlossen)
        ds->Close();
    const auto wiederOeffnen = qScopeGuard([&] {
        for (auto& [ds, id] : geschlossen) {
            try {
                ds->Open();
                if (!id.isNull())
                    ds->Locate(QStringLiteral("ID"), id);
            } catch (const db::Error&) {
                // A data set that cannot be reopened shows nothing; the others still come back.
            }
        }
    });

    try {
        if (!db.TableInUse(Tabellen).isEmpty())
            return false;
        if (LogLoeschen) {
            db::Query q(db, QStringLiteral("DELETE FROM LOGIM WHERE EingangDatum <= :Stichtag"));
            q.ParamByName(QStringLiteral("Stichtag")).SetAsDate(ReorgStichtag(Clock::heute(), monate));
            q.ExecSQL();
        }
        for (const QString& tabelle : Tabellen)
            db.RepairTable(tabelle, false);
        db.Optimize();
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

} // namespace im
