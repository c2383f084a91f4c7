#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <sqlite3.h>

// The rows of a query, each as its values in column order.
inline QList<QVariantList> Abfragezeilen(db::Database& datenbank, const QString& sql, const QVariantMap& parameter = {})
{
    db::Query q(datenbank, sql);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    QList<QVariantList> ergebnis;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList zeile;
        for (int i = 0; i < q.FieldCount(); ++i)
            zeile << q.Fields(i).Value();
        ergebnis << zeile;
    }
    return ergebnis;
}

// Every later statement of that kind ("INSERT", "UPDATE", "DELETE") on the table fails on this connection,
// as a full disk or a lost lock would, until StoerungBeheben.
inline void Stoerung(db::Database& datenbank, const QString& tabelle, const QString& vorgang)
{
    datenbank.ExecuteDirect(QStringLiteral("CREATE TEMP TRIGGER stoerung BEFORE %1 ON %2 BEGIN "
                                           "SELECT RAISE(ABORT, 'Störung'); END")
                                .arg(vorgang, tabelle));
}

inline void StoerungBeheben(db::Database& datenbank)
{
    datenbank.ExecuteDirect(QStringLiteral("DROP TRIGGER stoerung"));
}

// Counts the work of a connection while it lives, in thousands of engine steps: a pass over thousands of rows
// takes hundreds, a few searches along an index a handful.
class Schrittzaehler
{
public:
    explicit Schrittzaehler(db::Database& datenbank) : m_handle(datenbank.handle())
    {
        sqlite3_progress_handler(
            m_handle, 1000,
            [](void* tausende) {
                ++*static_cast<int*>(tausende);
                return 0;
            },
            &m_tausende);
    }
    ~Schrittzaehler() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    Schrittzaehler(const Schrittzaehler&) = delete;
    Schrittzaehler& operator=(const Schrittzaehler&) = delete;

    int tausende() const { return m_tausende; }

private:
    sqlite3* m_handle;
    int m_tausende = 0;
};
