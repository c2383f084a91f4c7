#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QList>

// A program folder with a new data folder made from install/sql, and the database opened on it.
class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::createDataFolder(dir.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.datenPath());
    }

    // The values of one field over the whole data set, in its order.
    static QList<QVariant> column(db::DataSet& ds, const QString& field)
    {
        QList<QVariant> values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(field).Value();
        return values;
    }

    static QList<int> ids(db::DataSet& ds, const QString& field = QStringLiteral("ID"))
    {
        QList<int> values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(field).AsInteger();
        return values;
    }

    TempProgramDir dir;
    db::Database database;
};
