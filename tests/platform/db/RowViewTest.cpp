/*
 * Checks that a RowView lets the fields of an open table show another row for as long as the view
 * lives. The fixture fills three rows and a calculated field, and the tests read both through the
 * same fields before, during and after a view. Cursor, edit values and listeners must come out
 * unchanged.
 */
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include <QSignalSpy>

using namespace db;

namespace {

class RowViewTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        personal.AddCalcField(QStringLiteral("GanzerName"), FieldType::String, 102);
        personal.OnCalcFields = [](DataSet& ds) {
            ds.FieldByName(QStringLiteral("GanzerName")) =
                ds.FieldByName(QStringLiteral("Name")).AsString() + QStringLiteral(", ") + ds.FieldByName(QStringLiteral("Vorname")).AsString();
        };
        personal.Open();
        for (const char* name : {"Adler", "Berger", "Cramer"}) {
            personal.Append();
            personal.FieldByName(QStringLiteral("Name")) = QString::fromLatin1(name);
            personal.FieldByName(QStringLiteral("Vorname")) = QStringLiteral("Eva");
            personal.Post();
        }
        // The appends leave the cursor on Cramer; the tests start from Adler, record 1.
        personal.First();
    }

    QString name() const { return personal.FieldByName(QStringLiteral("Name")).AsString(); }
    QString ganz() const { return personal.FieldByName(QStringLiteral("GanzerName")).AsString(); }

    Table personal{database, QStringLiteral("Personal")};
};

} // namespace

TEST_F(RowViewTest, ShowsAnotherRowWithoutMovingOrTelling)
{
    DataSource ds(&personal);
    QSignalSpy data(&ds, &DataSource::dataChanged);
    int scrolls = 0;
    personal.AfterScroll = [&](DataSet&) { ++scrolls; };
    {
        // A view counts rows from 0, unlike RecNo: 2 is the third row, Cramer.
        RowView view(personal, 2);
        EXPECT_EQ(name(), QStringLiteral("Cramer"));
        EXPECT_EQ(ganz(), QStringLiteral("Cramer, Eva"));
        EXPECT_THROW(personal.FieldByName(QStringLiteral("Name")) = QStringLiteral("x"), Error);
        // Row 0 exists, but a second view is refused while the first one lives.
        EXPECT_THROW(RowView(personal, 0), Error);
    }
    EXPECT_EQ(name(), QStringLiteral("Adler"));
    EXPECT_EQ(ganz(), QStringLiteral("Adler, Eva"));
    EXPECT_EQ(personal.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(data.count(), 0);
    EXPECT_THROW(RowView(personal, 3), Error);
}

TEST_F(RowViewTest, LeavesTheEditValuesOfTheCurrentRecord)
{
    personal.Edit();
    personal.FieldByName(QStringLiteral("Name")) = QStringLiteral("Anders");
    {
        RowView view(personal, 0);
        // The view shows the stored row, not the pending edit, even for the record being edited.
        EXPECT_EQ(name(), QStringLiteral("Adler"));
    }
    EXPECT_EQ(name(), QStringLiteral("Anders"));
    EXPECT_EQ(ganz(), QStringLiteral("Anders, Eva"));
    EXPECT_EQ(personal.State(), DataSetState::Edit);
    personal.Post();
    RowView view(personal, 0);
    EXPECT_EQ(name(), QStringLiteral("Anders"));
}
