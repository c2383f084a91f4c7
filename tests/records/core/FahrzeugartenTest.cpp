/*
 * Checks the vehicle types: the code behind each text, the OBD test on the text, and the list
 * offered under the switches of the ini file. The first two tests work on the built-in table
 * alone. The last one writes a real ini file into a temporary folder, reads it through
 * EinstellungenLesen and passes the result to FahrzeugartenLaden, so reading and filtering are
 * covered together.
 */
#include "records/core/Fahrzeugarten.h"
#include "support/QtDruck.h"

#include "frame/core/Einstellungen.h"
#include "platform/ini/IniFile.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

TEST(Fahrzeugarten, CodeJeText)
{
    // The codes are single bits, so groups can be tested with a mask. Both diesel weight classes
    // share a code, 8 without OBD and 16 with it, so the weight can only be told from the text.
    // Matching is exact: other case or a trailing space gives 0.
    const std::vector<std::pair<QString, int>> faelle{
        {QStringLiteral("Otto ohne Kat/mit U-Kat"), 1},
        {QStringLiteral("Otto mit G-Kat"), 2},
        {QStringLiteral("Otto mit G-Kat und OBD"), 4},
        {QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew."), 8},
        {QStringLiteral("Diesel über 3,5 t. zul.ges.Gew."), 8},
        {QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD"), 16},
        {QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD"), 16},
        {QStringLiteral("Kraftrad ohne Kat/mit U-Kat"), 32},
        {QStringLiteral("Kraftrad mit G-Kat"), 64},
        {QStringLiteral("Otto ohne Kat/U-Kat"), 0}, // the old text of earlier rows
        {QStringLiteral("otto mit g-kat"), 0},
        {QStringLiteral("Otto mit G-Kat "), 0},
        {QString(), 0},
    };
    for (const auto& [text, code] : faelle)
        EXPECT_EQ(FahrzeugartCode(text), code) << text.toStdString();
}

TEST(Fahrzeugarten, OBDTypenSindDieMitOBDImText)
{
    // Compares two independent sources, the wording and the code bit, over the whole table, so a
    // type added with only one of them right fails here.
    for (const Fahrzeugart& art : Fahrzeugarten())
        EXPECT_EQ(IstOBDFahrzeugart(art.text), (art.code & Fahrzeugtypcode::OBD) != 0) << art.text.toStdString();
}

TEST(Fahrzeugarten, ListeNachDenSchalternDerIni)
{
    // The nine texts in the order in which the list must offer them. The expected lists below keep
    // this order and only leave entries out.
    const QString ohneKat = QStringLiteral("Otto ohne Kat/mit U-Kat");
    const QString gKat = QStringLiteral("Otto mit G-Kat");
    const QString ottoObd = QStringLiteral("Otto mit G-Kat und OBD");
    const QString bis = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew.");
    const QString ueber = QStringLiteral("Diesel über 3,5 t. zul.ges.Gew.");
    const QString bisObd = QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew. mit OBD");
    const QString ueberObd = QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD");
    const QString krad1 = QStringLiteral("Kraftrad ohne Kat/mit U-Kat");
    const QString krad2 = QStringLiteral("Kraftrad mit G-Kat");
    // A type group is on when its key reads "J" in any case, or is missing; anything else switches it off.
    const std::vector<std::pair<QByteArray, QStringList>> faelle{
        {"", {ohneKat, gKat, ottoObd, bis, ueber, bisObd, ueberObd, krad1, krad2}},
        {"[Fahrzeugtypen]\r\nOtto=N\r\n", {bis, ueber, bisObd, ueberObd, krad1, krad2}},
        {"[fahrzeugtypen]\r\nOtto=j\r\nDieselUeber35=N\r\nKrad=nein\r\n", {ohneKat, gKat, ottoObd, bis, bisObd}},
        {"[Fahrzeugtypen]\r\nOtto=x\r\nDieselBis35=N\r\nKrad=N\r\n", {ueber, ueberObd}},
        {"[Fahrzeugtypen]\r\nOtto=N\r\nDieselBis35=N\r\nDieselUeber35=\r\nKrad=J\r\n", {krad1, krad2}},
    };
    // An empty ini text writes no file, so the first case covers a missing file, which switches
    // everything on. A diesel key governs both the plain and the OBD text of its weight class:
    // DieselUeber35=N removes two entries. A key that is present but empty counts as off, unlike a
    // missing one.
    for (const auto& [ini, erwartet] : faelle) {
        TempProgramDir ordner;
        if (!ini.isEmpty())
            ordner.writeFile(QStringLiteral("tarvex.Ini"), ini);
        const ini::IniFile datei(ordner.filePath(QStringLiteral("tarvex.Ini")));
        EXPECT_EQ(FahrzeugartenLaden(EinstellungenLesen(datei)), erwartet) << ini.toStdString();
    }
}
