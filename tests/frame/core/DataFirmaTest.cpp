/*
 * Checks how AUNummerErmitteln joins the five number parts of the company record, with hyphens for
 * true and without for false. One test takes the same table from no row through a full record to
 * one with a missing part.
 */
#include "frame/core/DataFirma.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Table.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFirma, AUNummerFromTheCompanyRecord)
{
    TempProgramDir programm;
    db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
    db::Database datenbank;
    datenbank.Open(programm.datenPath());

    EXPECT_EQ(AUNummerErmitteln(datenbank, true), QStringLiteral("----")) << "no company row";
    db::Table firma(datenbank, QStringLiteral("Firma"));
    firma.Open();
    firma.Append();
    const struct
    {
        const char* feld;
        const char* wert;
    } teile[] = {{"AUNummerBundesland", "08"}, {"AUNummerHandwerkskammer", "1"}, {"AUNummerKfzInnung", "23"},
                 {"AUNummerBetrieb", "4567"}, {"AUNummerKennziffer", "01"}};
    // The parts are written as text, so the leading zeros of 08 and 01 survive into 08123456701.
    for (const auto& t : teile)
        firma.FieldByName(QLatin1String(t.feld)).SetAsString(QLatin1String(t.wert));
    firma.Post();
    EXPECT_EQ(AUNummerErmitteln(datenbank, true), QStringLiteral("08-1-23-4567-01"));
    EXPECT_EQ(AUNummerErmitteln(datenbank, false), QStringLiteral("081234567" "01"));

    // A NULL part becomes empty text but keeps its hyphen, hence the trailing one.
    firma.Edit();
    firma.FieldByName(QStringLiteral("AUNummerKennziffer")).Clear();
    firma.Post();
    EXPECT_EQ(AUNummerErmitteln(datenbank, true), QStringLiteral("08-1-23-4567-"));
}

} // namespace
