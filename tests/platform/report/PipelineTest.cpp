/*
 * Checks the record sources by themselves, without a template: first(), then value() and next()
 * until eof(), with field names matched in any case.
 */
#include "platform/report/Pipeline.h"

#include <gtest/gtest.h>

using report::CallbackPipeline;
using report::ValuesPipeline;

TEST(Pipeline, CallbackPipelineWalksItsRecordsAndAnswersByDeclaredName)
{
    // The callback echoes the field it receives, so "Ziffer0" in answer to "ZIFFER" shows that the
    // declared spelling reaches it.
    CallbackPipeline p(QStringLiteral("Ziffern"), {QStringLiteral("Ziffer")}, 3,
                       [](int record, const QString& field) { return field + QString::number(record); });
    QStringList seen;
    for (p.first(); !p.eof(); p.next())
        seen << p.value(QStringLiteral("ZIFFER")).toString();
    EXPECT_EQ(seen, QStringList({"Ziffer0", "Ziffer1", "Ziffer2"}));
    EXPECT_TRUE(p.value(QStringLiteral("Ziffer")).isNull()) << "past the last record";
    // Back on a valid record, so the null below is due to the name and not to the end.
    p.first();
    EXPECT_TRUE(p.value(QStringLiteral("Unbekannt")).isNull());
    EXPECT_EQ(p.fieldName(QStringLiteral("zIFFER")), QStringLiteral("Ziffer"));
    EXPECT_TRUE(p.fieldName(QStringLiteral("Zahl")).isEmpty());
}

TEST(Pipeline, ValuesPipelineHasOneRecordAndReplacesValues)
{
    ValuesPipeline v(QStringLiteral("Variablen"));
    v.setValue(QStringLiteral("Jahr"), 2011);
    // Differs from the call above in case alone, so it replaces 2011 and keeps the first spelling.
    v.setValue(QStringLiteral("jahr"), 2012);
    v.setValue(QStringLiteral("AUNummer"), QStringLiteral("12-34"));
    EXPECT_EQ(v.fieldNames(), QStringList({"Jahr", "AUNummer"}));
    v.first();
    EXPECT_EQ(v.value(QStringLiteral("JAHR")).toInt(), 2012);
    v.next();
    EXPECT_TRUE(v.eof());
}
