/*
 * Checks how a record's fields lead to the seal's year and month, to Mangel10 and to the emission
 * class, and how a seal year turns into text and back. The record tests fill a WerteDatensatz from
 * name and value pairs, run one function on it and compare the fields it leaves behind. Their
 * cases sit in local tables, so a new case is a new row. The lookup of emission keys and the
 * question to the user are passed in as callbacks, which lets the last test decide both answers
 * itself.
 */
#include "records/core/Emissionsklasse.h"
#include "records/core/Siegeljahr.h"
#include "WerteDatensatz.h"

#include <gtest/gtest.h>

#include <map>

namespace {
const QString Otto = QStringLiteral("Otto mit G-Kat");
const QString OttoObd = QStringLiteral("Otto mit G-Kat und OBD");
const QString DieselObd = QStringLiteral("Diesel über 3,5 t. zul.ges.Gew. mit OBD");
}

TEST(SiegeljahrSetzen, JahrUndMonat)
{
    struct Fall
    {
        const char* name;
        // The two "Vorher" values are in the record before the call; jahr and monat below are what
        // it must hold afterwards.
        QVariant datum, art, zugeteilt, jahrVorher, monatVorher;
        QVariant jahr, monat;
    };
    const QVariant leer;
    // A year before 2010 is raised to 2010 while the month stays, so 1 July 2009 gives 2010 and 7.
    // Without an assigned seal, a date or a vehicle kind, the old 2015 and 3 are emptied. An old 0
    // already counts as no seal and is not replaced by an empty value.
    const std::vector<Fall> faelle{
        {"Siegel 2015", QDate(2015, 3, 9), Otto, 1, leer, leer, 2015, 3},
        {"Datum als Text", QStringLiteral("2015-03-09"), Otto, 1, leer, leer, 2015, 3},
        {"vor 2010 wird 2010", QDate(2009, 7, 1), Otto, 1, leer, leer, 2010, 7},
        {"kein Siegel", QDate(2015, 3, 9), Otto, 0, 2015, 3, leer, leer},
        {"Antwort leer", QDate(2015, 3, 9), Otto, leer, 2015, 3, leer, leer},
        {"kein Datum", leer, Otto, 1, 2015, 3, leer, leer},
        {"kein Typ", QDate(2015, 3, 9), QString(), 1, 2015, 3, leer, leer},
        {"0 bleibt 0", QDate(2015, 3, 9), Otto, 0, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        WerteDatensatz ds{{"PruefungDatum", f.datum},
                          {"FahrzeugArt", f.art},
                          {"PlaketteZugeteilt", f.zugeteilt},
                          {"PlaketteJahr", f.jahrVorher},
                          {"PlaketteGueltigMonat", f.monatVorher}};
        SiegeljahrSetzen(ds);
        // The row's name goes into the message because all rows share these two checks.
        EXPECT_EQ(ds.wert(QStringLiteral("PlaketteJahr")), f.jahr) << f.name;
        EXPECT_EQ(ds.wert(QStringLiteral("PlaketteGueltigMonat")), f.monat) << f.name;
    }
}

TEST(SiegeljahrSetzen, SchreibtNurBeiAenderung)
{
    WerteDatensatz ds{{"PruefungDatum", QDate(2015, 3, 9)},
                      {"FahrzeugArt", Otto},
                      {"PlaketteZugeteilt", 1},
                      {"PlaketteJahr", 2015},
                      {"PlaketteGueltigMonat", 3}};
    // Zeroed after the record is filled, so that only writes made by the call below are counted.
    ds.schreibvorgaenge = 0;
    SiegeljahrSetzen(ds);
    EXPECT_EQ(ds.schreibvorgaenge, 0);

    // Year and month are missing here, so clearing them for a seal that was not assigned must not
    // cause a write either.
    WerteDatensatz ohne{{"PruefungDatum", QDate(2015, 3, 9)}, {"FahrzeugArt", Otto}, {"PlaketteZugeteilt", 0}};
    ohne.schreibvorgaenge = 0;
    SiegeljahrSetzen(ohne);
    EXPECT_EQ(ohne.schreibvorgaenge, 0);
}

TEST(Siegeljahr, TexteUndAuswahl)
{
    // Just one choice comes back. Dates in 2009 and 2010 share the entry "2010/ohne"; a 2024 date
    // gives its plain year.
    EXPECT_EQ(Siegeljahre(QDate(2009, 5, 1)), QStringList{"2010/ohne"});
    EXPECT_EQ(Siegeljahre(QDate(2010, 5, 1)), QStringList{"2010/ohne"});
    EXPECT_EQ(Siegeljahre(QDate(2024, 5, 1)), QStringList{"2024"});

    EXPECT_EQ(PlaketteJahrText(2010), QStringLiteral("2010/ohne"));
    EXPECT_EQ(PlaketteJahrText(2014), QStringLiteral("2014"));
    EXPECT_EQ(PlaketteJahrText(std::nullopt), QString());
    // The way back from text to number: the suffix is dropped, and an empty text becomes nullopt,
    // not 0.
    EXPECT_EQ(PlaketteJahrAusText(QStringLiteral("2010/ohne")), 2010);
    EXPECT_EQ(PlaketteJahrAusText(QStringLiteral("2014")), 2014);
    EXPECT_EQ(PlaketteJahrAusText(QString()), std::nullopt);

    // The month is filled to two digits, 5 becoming "05", and a missing month drops the slash too.
    // Unlike the choice above, the display keeps 2009 as it is.
    EXPECT_EQ(PlaketteAnzeige(2009, 5), QStringLiteral("2009/05"));
    EXPECT_EQ(PlaketteAnzeige(2014, std::nullopt), QStringLiteral("2014"));
    EXPECT_EQ(PlaketteAnzeige(std::nullopt, std::nullopt), QString());
}

TEST(EuroStufeAuswerten, SetztErstzulassungNurBeiOBD)
{
    struct Fall
    {
        QString art;
        QVariant stufe, vorher, nachher;
    };
    const QVariant leer;
    // With OBD, Otto levels 1 and 3 set 0 and Diesel levels 5 and 6 set 1, replacing an older
    // value. Otto levels 4, 0, -2 and an empty one leave the field as it was, as does the kind
    // without OBD.
    const std::vector<Fall> faelle{
        {OttoObd, 1, leer, 0},     {OttoObd, 3, 1, 0},       {DieselObd, 5, leer, 1}, {DieselObd, 6, 0, 1},
        {OttoObd, 4, leer, leer},  {OttoObd, 0, 1, 1},       {OttoObd, -2, 0, 0},     {OttoObd, leer, leer, leer},
        {Otto, 2, leer, leer},     {Otto, 5, leer, leer},
    };
    for (const Fall& f : faelle) {
        WerteDatensatz ds{{"FahrzeugArt", f.art}, {"EuroStufe", f.stufe}, {"Mangel10", f.vorher}};
        EuroStufeAuswerten(ds);
        // An empty level prints as 0 here, so the OttoObd rows with 0 and with no level carry the
        // same message.
        EXPECT_EQ(ds.wert(QStringLiteral("Mangel10")), f.nachher) << f.art.toStdString() << " " << f.stufe.toInt();
    }
}

TEST(EmissionsklasseErmitteln, SchluesselFormenUndRueckfrage)
{
    // "ab12" is in lower case on purpose: the input "AB12" must miss it and lead to the question,
    // not to class 5.
    const std::map<QString, int> tabelle{{QStringLiteral("**45"), 1}, {QStringLiteral("0603"), 4},
                                         {QStringLiteral("ab12"), 5}};
    // Answers nullopt for an unknown key, which keeps "not found" apart from a class of 0.
    const EuroklasseSuche suche = [&](const QString& s) -> std::optional<int> {
        const auto it = tabelle.find(s);
        if (it == tabelle.end())
            return std::nullopt;
        return it->second;
    };
    struct Fall
    {
        QString eingabe;
        std::optional<bool> antwort; // the question is asked exactly when set
        Emissionsschluessel ergebnis;
        QString schluessel;
        QVariant stufe;
    };
    // No case yields 7 as a class, so a 7 found afterwards proves that EuroStufe was not written.
    const QVariant alt = 7;
    // Two digits are only rewritten, "45" to "**45", and the class waits for another call. "0145"
    // and "0245" end up as "**45" with class 1 unasked, but "0345" and the five-digit "01456"
    // raise the question. A yes keeps the key and sets class 0; a no leaves both fields alone.
    const std::vector<Fall> faelle{
        {QString(), std::nullopt, Emissionsschluessel::Ermittelt, QString(), 0},
        {QStringLiteral("45"), std::nullopt, Emissionsschluessel::Umgeschrieben, QStringLiteral("**45"), alt},
        {QStringLiteral("**45"), std::nullopt, Emissionsschluessel::Ermittelt, QStringLiteral("**45"), 1},
        {QStringLiteral("0603"), std::nullopt, Emissionsschluessel::Ermittelt, QStringLiteral("0603"), 4},
        {QStringLiteral("0145"), std::nullopt, Emissionsschluessel::Ermittelt, QStringLiteral("**45"), 1},
        {QStringLiteral("0245"), std::nullopt, Emissionsschluessel::Ermittelt, QStringLiteral("**45"), 1},
        {QStringLiteral("0345"), true, Emissionsschluessel::Ermittelt, QStringLiteral("0345"), 0},
        {QStringLiteral("0345"), false, Emissionsschluessel::Abgelehnt, QStringLiteral("0345"), alt},
        {QStringLiteral("AB12"), true, Emissionsschluessel::Ermittelt, QStringLiteral("AB12"), 0},
        {QStringLiteral("01456"), false, Emissionsschluessel::Abgelehnt, QStringLiteral("01456"), alt},
    };
    for (const Fall& f : faelle) {
        WerteDatensatz ds{{"FahrzeugArt", Otto}, {"SchluesselNrZu1", f.eingabe}, {"EuroStufe", alt}};
        QStringList fragen;
        const Emissionsschluessel ergebnis = EmissionsklasseErmitteln(ds, suche, [&](const QString& text) {
            fragen << text;
            // A question that no case expects is answered with yes and still recorded, so the
            // count below reports it.
            return f.antwort.value_or(true);
        });
        EXPECT_EQ(ergebnis, f.ergebnis) << f.eingabe.toStdString();
        EXPECT_EQ(ds.text(QStringLiteral("SchluesselNrZu1")), f.schluessel) << f.eingabe.toStdString();
        EXPECT_EQ(ds.wert(QStringLiteral("EuroStufe")), f.stufe) << f.eingabe.toStdString();
        // Has to be an ASSERT: front() below must not run on an empty list.
        ASSERT_EQ(fragen.size(), f.antwort ? 1 : 0) << f.eingabe.toStdString();
        if (f.antwort) {
            EXPECT_EQ(fragen.front(),
                      QStringLiteral("Die Emissionsschlüsselnummer ") + f.eingabe
                          + QStringLiteral(" ist nicht hinterlegt.\r\nBitte geben Sie bei einem alten Fahrzeugschein "
                                           "'**' und die\r\nletzten beiden Zahlen der Schlüsselnummer zu 1 "
                                           "ein.\r\n\r\nSind Sie sicher, dass die Schlüsselnummer richtig ist?"));
        }
    }
}
