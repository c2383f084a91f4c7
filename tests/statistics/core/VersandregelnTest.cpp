/*
 * Checks the rules around sending the statistics that need no network: which reply address is
 * accepted, when a year may be marked as handed in, how the upload addresses are put together and
 * how the replies of the service are read. The functions take what they depend on as arguments,
 * such as the day, the list of misspelt providers or the settings file, so each case states its
 * whole input.
 */
#include "support/QtDruck.h"

#include "statistics/core/Abgabestatus.h"
#include "statistics/core/AUKontrollnummer.h"
#include "statistics/core/EmailAdresspruefung.h"
#include "statistics/core/Statistikupload.h"

#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using Ergebnis = EmailAdresspruefung::Ergebnis;

TEST(Versandregeln, ReplyAddressCheck)
{
    const QStringList providerFehler{QStringLiteral("gmx.dee"), QStringLiteral("T-Onlien")};
    // Ungueltig rejects the address, while Nachfragen accepts its form and puts a question to the
    // user. The dot in "in.fo@werkstatt" stands before the @ and does not make up for the missing
    // one in the domain.
    const struct
    {
        const char* eingabe;
        Ergebnis ergebnis;
        const char* meldung;
    } faelle[] = {
        {"  info@werkstatt.de ", Ergebnis::Gut, ""},
        {"   ", Ergebnis::Leer, "Bitte geben Sie Ihre E-Mail-Adresse ein."},
        {"info @werkstatt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"info@werk@statt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"info@-werkstatt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"info@.werkstatt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"info@_werkstatt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"in.fo@werkstatt", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"info.werkstatt.de", Ergebnis::Ungueltig, "Bitte geben Sie eine gültige E-Mail-Adresse ein."},
        {"Info@GMX.DEE", Ergebnis::Nachfragen,
         "Der Provider scheint bei Ihrer E-Mail Adresse falsch geschrieben zu sein.\r\n"
         "Sind Sie sicher, daß Ihre E-Mail Adresse \"Info@GMX.DEE\" lautet? "},
        {"werkstatt@t-onlien.de", Ergebnis::Nachfragen,
         "Der Provider scheint bei Ihrer E-Mail Adresse falsch geschrieben zu sein.\r\n"
         "Sind Sie sicher, daß Ihre E-Mail Adresse \"werkstatt@t-onlien.de\" lautet? "},
        {"WWW.werkstatt@web.de", Ergebnis::Nachfragen,
         "Das Postfach scheint bei Ihrer E-Mail Adresse falsch geschrieben zu sein.\r\n"
         "Sind Sie sicher, daß Ihre E-Mail Adresse \"WWW.werkstatt@web.de\" lautet? "},
    };
    for (const auto& f : faelle) {
        const EmailAdresspruefung p = EmailAdressePruefen(QString::fromUtf8(f.eingabe), providerFehler);
        EXPECT_EQ(p.ergebnis, f.ergebnis) << f.eingabe;
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung)) << f.eingabe;
        // The trimmed address comes back whatever the verdict, so blanks around it do no harm,
        // unlike a blank inside it.
        EXPECT_EQ(p.adresse, QString::fromUtf8(f.eingabe).trimmed());
    }
}

TEST(Versandregeln, HandInStateOnlyForAFinishedYear)
{
    // A year counts as finished from 1 December of that same year: for 2025, 30 November is still
    // too early and 1 December is enough. Later years are refused, earlier ones accepted however
    // long ago they were.
    const struct
    {
        int jahr;
        QDate heute;
        bool geschrieben;
    } faelle[] = {
        {2024, QDate(2025, 1, 15), true},   // the previous year in January
        {2025, QDate(2025, 11, 30), false}, // the current year before December
        {2025, QDate(2025, 12, 1), true},
        {2026, QDate(2025, 12, 31), false},
        {2019, QDate(2025, 6, 1), true},
    };
    for (const auto& f : faelle) {
        // A new folder for each case, since 2025 occurs twice and must not find the state that
        // another case wrote.
        QTemporaryDir ordner;
        ini::IniFile tarvexIni(ordner.filePath(QStringLiteral("tarvex.Ini")));
        // Starts from "N" so that a refused write shows as an unchanged value and not just as a
        // missing one.
        tarvexIni.writeString(u"AbgabeMaengelstatistik", QString::number(f.jahr), QStringLiteral("N"));
        EXPECT_EQ(AbgabestatusSchreiben(tarvexIni, f.jahr, f.heute), f.geschrieben) << f.jahr;
        EXPECT_EQ(tarvexIni.readString(u"AbgabeMaengelstatistik", QString::number(f.jahr)),
                  f.geschrieben ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

TEST(Versandregeln, PostAddressCarriesEveryValuePercentEncoded)
{
    const AUKontrollnummer nummer{QStringLiteral("08"), QStringLiteral("1"), QStringLiteral("23"),
                                  QStringLiteral("4567"), QStringLiteral("01")};
    Uploaddaten daten;
    daten.jahr = QStringLiteral("2024");
    // Gives 08_1-23-4567-01, with an underscore after the first part and hyphens between the
    // others.
    daten.auNummer = UploadAUNummer(nummer);
    // Chosen to break a careless encoding: a plus would be read back as a blank, and
    // "&aktion=support" would pass for a parameter of its own.
    daten.email = QStringLiteral("max+müller@werk statt.de&aktion=support");
    daten.aktion = QStringLiteral("statistik");
    const QString url =
        UploadPostUrl(QStringLiteral("https://statistik.example/upload.php"), daten, QStringLiteral("3.2.0 Beta#1"), 4711);

    EXPECT_EQ(UploadTestUrl(QStringLiteral("https://statistik.example/upload.php")),
              QStringLiteral("https://statistik.example/upload.php?do=test"));
    // The comparison stops before the @, so its encoding is left open here. The plus has to become
    // %2B, and the ü its two UTF-8 bytes %C3%BC.
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://statistik.example/upload.php?do=post&version=3.2.0%20Beta%231"
                                              "&size=4711&year=2024&aunr=08_1-23-4567-01&email=max%2Bm%C3%BCller")));
    // Takes the query still encoded, so that it is split at the real separators before the values
    // are decoded. Decoded first, the address would fall apart at its own "&" and add an eighth
    // parameter.
    const QUrlQuery query(QUrl(url).query(QUrl::FullyEncoded));
    const QList<std::pair<QString, QString>> erwartet{
        {QStringLiteral("do"), QStringLiteral("post")},       {QStringLiteral("version"), QStringLiteral("3.2.0 Beta#1")},
        {QStringLiteral("size"), QStringLiteral("4711")},     {QStringLiteral("year"), QStringLiteral("2024")},
        {QStringLiteral("aunr"), QStringLiteral("08_1-23-4567-01")}, {QStringLiteral("email"), daten.email},
        {QStringLiteral("aktion"), QStringLiteral("statistik")}};
    QList<std::pair<QString, QString>> gelesen;
    for (const auto& [name, wert] : query.queryItems(QUrl::FullyDecoded))
        gelesen.append({name, wert});
    // Compares lists, so the order of the seven parameters counts too.
    EXPECT_EQ(gelesen, erwartet);

    // Without a year the parameter is left out altogether, not sent with an empty value.
    daten.jahr.reset();
    daten.aktion = QStringLiteral("support");
    EXPECT_FALSE(UploadPostUrl(QStringLiteral("https://s.example/u"), daten, QStringLiteral("3"), 1).contains(u"year="));
}

TEST(Versandregeln, RepliesOfTheUploadService)
{
    // Two steps are told apart. Reached needs "ok" and a blank at the very start, in either case
    // of letters; ready needs the colon after it as well, while the blank behind the colon may be
    // missing.
    EXPECT_TRUE(UploadEndpunktErreicht(QStringLiteral("OK : bereit")));
    EXPECT_TRUE(UploadEndpunktBereit(QStringLiteral("Ok :bereit")));
    EXPECT_TRUE(UploadEndpunktErreicht(QStringLiteral("ok ")));
    EXPECT_FALSE(UploadEndpunktBereit(QStringLiteral("ok ")));
    EXPECT_FALSE(UploadEndpunktErreicht(QStringLiteral("ok")));
    EXPECT_FALSE(UploadEndpunktErreicht(QStringLiteral("ok:bereit")));
    EXPECT_FALSE(UploadEndpunktBereit(QStringLiteral("Fehler: ok ")));

    // The reply to the post follows other rules than the test reply: "ERROR" counts in capitals
    // alone, and the text after it is the reason shown to the user.
    EXPECT_EQ(UploadantwortDeuten(QStringLiteral("ERROR Kontrollnummer unbekannt")), Uploadantwort::Abgelehnt);
    EXPECT_EQ(UploadAblehnungsgrund(QStringLiteral("ERROR Kontrollnummer unbekannt")),
              QStringLiteral("Kontrollnummer unbekannt"));
    EXPECT_EQ(UploadantwortDeuten(QStringLiteral("error falsch")), Uploadantwort::Unbestaetigt);
    EXPECT_EQ(UploadantwortDeuten(QStringLiteral("OK")), Uploadantwort::Angenommen);
    // The start "ok" is enough here, with no blank after it.
    EXPECT_EQ(UploadantwortDeuten(QStringLiteral("okay, danke")), Uploadantwort::Angenommen);
    // A reply that neither accepts nor refuses, such as a maintenance page or an empty text, is
    // unconfirmed and not a refusal.
    EXPECT_EQ(UploadantwortDeuten(QStringLiteral("<html>Wartung</html>")), Uploadantwort::Unbestaetigt);
    EXPECT_EQ(UploadantwortDeuten({}), Uploadantwort::Unbestaetigt);
}

} // namespace
