#pragma once

#include "platform/core/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Table.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

// A data folder made from the installation with two kinds of device and one device, the device
// table open on the data source DS (automatic edit off) and the kinds on DS_codesgeraete. Message
// boxes go to the test presenter, which fails the test for one it was not told to answer. Today is
// 15.03.2024.
class GeraeteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setzeFest(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        db::createDataFolder(dir.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(dir.datenPath());
        database.ExecuteDirect(QStringLiteral("DELETE FROM codesgeraete"));
        database.ExecuteDirect(QStringLiteral("INSERT INTO codesgeraete (ID, Art) VALUES (1, 'Abgastester'), (2, 'Drehzahlmesser')"));
        database.ExecuteDirect(QStringLiteral("INSERT INTO Geraete (Bezeichnung) VALUES ('Tester')"));
        codesgeraete.Open();
        geraete.Open();
    }

    void TearDown() override { Clock::zuruecksetzen(); }

    db::Field& feld(const char* name) const { return geraete.FieldByName(QString::fromLatin1(name)); }

    ui::TestPresenter presenter;
    TempProgramDir dir;
    db::Database database;
    db::Table geraete{database, QStringLiteral("Geraete")};
    db::Table codesgeraete{database, QStringLiteral("codesgeraete")};
    db::DataSource DS{&geraete};
    db::DataSource DS_codesgeraete{&codesgeraete};
};
