/*
 * Tests the sending itself, without its dialog, against HTTP and SMTP servers on this machine that
 * record what reaches them. A test first sets the two upload addresses and the mail port with
 * versandcodes, then builds the object with versand and calls Senden, which returns when the
 * sending is over. Where no upload address answers, the data goes by mail. Stops therefore have to
 * come from callbacks that run during Senden, and the results are read from the object's status
 * and from the servers.
 */
#include "VersandUmgebung.h"

#include "statistics/core/Ansitext.h"
#include "statistics/core/EMailExportversand.h"

#include "support/net/HttpServer.h"
#include "support/net/Mime.h"
#include "support/net/SmtpServer.h"

#include <QRandomGenerator>

#include <thread>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;
using nettest::SmtpServer;

namespace {

class EMailExportversandTest : public VersandUmgebung
{
protected:
    // support chooses between the mail to the support and the yearly statistics for the guild;
    // title, recipient, message and the fields sent depend on it.
    std::unique_ptr<EMailExportversand> versand(bool support)
    {
        auto v = std::make_unique<EMailExportversand>(datenbank, ordner.path(), dienste, support);
        // Keeps a mail that hangs from holding up the run for long. A test that slows the mail
        // down on purpose has to raise it before Senden.
        v->Mailzeitlimit = 5s;
        return v;
    }
};

TEST_F(EMailExportversandTest, SupportUploadCarriesTheBackupAndTheMessage)
{
    // The answers are spelled ok and then OK, the reverse of the other tests, so the sending must
    // accept both spellings.
    HttpServer server([](const HttpRequest& r) {
        return HttpReply::ok(r.target.contains("do=test") ? "ok : bereit" : "OK");
    });
    // Only the first address leads anywhere. With the second address and the mail on port 1, a
    // success can only come from the upload.
    versandcodes(server.url(QStringLiteral("/upload.php")), QStringLiteral("http://127.0.0.1:1/"), 1);
    auto v = versand(true);
    EXPECT_EQ(v->Titel(), QStringLiteral("E-Mail an den Tarvex Support"));
    EXPECT_EQ(v->Mitteilungsbeschriftung(), QStringLiteral("Mitteilung an den Tarvex Support"));
    EXPECT_EQ(v->Hilfekontext(), 564);
    EXPECT_FALSE(v->JahrSichtbar());
    EXPECT_EQ(v->Empfaenger(), QStringLiteral("support@tarvex.example"));
    EXPECT_TRUE(v->Mitteilung.isEmpty());
    v->Mitteilung = {QStringLiteral("Bitte prüfen Sie den Bestand."), QStringLiteral("Danke")};

    EXPECT_EQ(v->Senden(), EMailExportversand::Nachbereitung::Keine);

    ASSERT_EQ(exporte.size(), 1);
    EXPECT_TRUE(exporte[0].supportmodus);
    EXPECT_TRUE(exporte[0].exklusivPruefenUndDatenZip);
    EXPECT_EQ(exporte[0].jahr, 2024);
    const QList<HttpRequest> anfragen = server.requests();
    ASSERT_EQ(anfragen.size(), 2);
    const QMap<QString, QString> felder = abfrage(anfragen[1].target);
    // The export was made for 2024, but in support mode the upload address carries no year.
    EXPECT_FALSE(felder.contains(QStringLiteral("year")));
    EXPECT_EQ(felder.value(QStringLiteral("aktion")), QStringLiteral("support"));
    EXPECT_EQ(felder.value(QStringLiteral("email")), QStringLiteral("info@werkstatt.de"));

    // The export's backup archive, with the records and the message added.
    const QMap<QString, QByteArray> archiv = entpacken(anfragen[1].body);
    // keys() of a QMap is sorted, capitals before small letters, so this order says nothing about
    // the order in the archive.
    EXPECT_EQ(archiv.keys(), (QStringList{QStringLiteral("Daten/tarvex.db"), QStringLiteral("Message.txt"),
                                          QStringLiteral("pruefung.csv")}));
    EXPECT_EQ(archiv.value(QStringLiteral("Daten/tarvex.db")), "Sicherung");
    // Each line of the message ends with CR LF, the last one too, and the text is in Windows-1252,
    // where the ü is a single byte.
    EXPECT_EQ(archiv.value(QStringLiteral("Message.txt")),
              AlsWindows1252(u"Bitte prüfen Sie den Bestand.\r\nDanke\r\n"));
    EXPECT_EQ(v->Status().text, QStringLiteral("Daten erfolgreich übertragen."));
    EXPECT_EQ(v->Status().art, Statusart::Erfolg);
    // After a success the same data cannot be sent again, whereas after a stop SendenAktiv is
    // true.
    EXPECT_FALSE(v->SendenAktiv());
    // Only the sending dialog records a hand-in.
    EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
    EXPECT_TRUE(presenter.messages().isEmpty());
}

// Both upload addresses and the mail port lead to servers that would answer. One request and no
// mail session therefore show that a stop ends everything, instead of being taken for a failed
// upload that moves on to the next way.
TEST_F(EMailExportversandTest, AStoppedUploadSendsNoMailAndCanBeStartedAgain)
{
    const HttpReply tropfen{HttpReply::ok("OK : bereit" + QByteArray(2000, ' ')).data, 0ms, 40, 300ms};
    HttpServer dienst([&](const HttpRequest&) { return tropfen; });
    SmtpServer mail;
    versandcodes(dienst.url(QStringLiteral("/upload.php")), dienst.url(QStringLiteral("/upload.php")), mail.port());
    std::unique_ptr<EMailExportversand> v;
    std::optional<std::chrono::steady_clock::time_point> gestoppt;
    // v is still empty until versand returns, hence the check for a refresh during construction.
    // gestoppt is set before Abbrechen, so that a refresh caused by the stop does not stop a
    // second time.
    dienste.Anzeigen = [&] {
        if (v && v->Uebertraegt() && !dienst.requests().isEmpty() && !gestoppt) {
            gestoppt = std::chrono::steady_clock::now();
            v->Abbrechen();
        }
    };
    v = versand(true);

    v->Senden();
    // Must hold before gestoppt is read below; an empty optional has no value to read.
    ASSERT_TRUE(gestoppt);
    EXPECT_LT(std::chrono::steady_clock::now() - *gestoppt, 1s);

    EXPECT_EQ(dienst.requests().size(), 1);
    EXPECT_TRUE(mail.sessions().isEmpty());
    // The user asked for the stop, so it shows in the status only and no error box appears.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(v->Status().text, QStringLiteral("Der Versand wurde abgebrochen."));
    EXPECT_FALSE(v->Uebertraegt());
    EXPECT_TRUE(v->SendenAktiv());
    EXPECT_TRUE(v->SchliessenSichtbar());
}

// The support sending stopped while its data backup is on the way: before the office has all of it, it never
// arrives and the dialog says it stopped; once the office has all of it, the dialog reports the answer.
TEST_F(EMailExportversandTest, AStopLetsTheBackupArriveWholeOnlyWhenTheDialogSaysSo)
{
    // Takes the place of the real data backup and puts a large archive where the export expects
    // it, so that the transfer lasts long enough to be stopped on the way.
    exportDienste.DatenbestandSichern = [](const QString& pfad) {
        archive::Writer zip(QDir(pfad).filePath(QStringLiteral("Tarvex_08-1-23-4567-01_.zip")));
        // 1 MB that no archive shrinks: more than the system buffers between program and office.
        QByteArray daten(1'000'000, Qt::Uninitialized);
        // Random bytes do not compress. The size is a multiple of four, so the 250,000 numbers
        // fill the whole uninitialized array.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(daten.data()), daten.size() / 4);
        zip.addData(QStringLiteral("Daten/tarvex.db"), daten);
        return zip.write(archive::Writer::Mode::Create);
    };
    // Two ways, upload and mail, times two moments of the stop. Stopped at a fifth, the status
    // reports the stop; stopped when all of it is there, it reports the success, because the data
    // can no longer be called back.
    const struct
    {
        const char* fall;
        bool perMail;
        bool amEnde; // stopped once all of it is there, else at a fifth
        QString status;
    } faelle[] = {
        {"upload at a fifth", false, false, QStringLiteral("Der Versand wurde abgebrochen.")},
        {"mail at a fifth", true, false, QStringLiteral("Der Versand wurde abgebrochen.")},
        {"upload at its end", false, true, QStringLiteral("Daten erfolgreich übertragen.")},
        {"mail at its end", true, true, QStringLiteral("E-Mail erfolgreich versendet")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        HttpReply spaet = HttpReply::ok("ok");
        // For a stop at the end the server holds back its answer for 1.5 seconds. That leaves a
        // gap between the arrival of the data and the answer in which the stop can fall.
        spaet.delay = f.amEnde ? 1500ms : 0ms;
        HttpServer dienst([&](const HttpRequest& r) { return r.target.contains("do=test") ? HttpReply::ok("OK : bereit") : spaet; });
        nettest::SmtpBehaviour antwort;
        antwort.endDelay = f.amEnde ? 1500ms : 0ms;
        SmtpServer mail(antwort);
        // Slow reading keeps most of the backup from being taken in before the stop at a fifth.
        if (!f.amEnde) {
            dienst.setReadRate(200'000);
            mail.setReadRate(200'000);
        }
        const QString niemand = QStringLiteral("http://127.0.0.1:1/");
        // In the mail cases neither upload address answers, which is what makes the sending turn
        // to the mail server.
        versandcodes(f.perMail ? niemand : dienst.url(QStringLiteral("/upload.php")), niemand, mail.port(), 60);
        std::unique_ptr<EMailExportversand> v;
        std::optional<std::chrono::steady_clock::time_point> gestoppt;
        // Set up while v is still empty and evaluated during Senden. At the end means that the
        // mail's data is there, or that the second request, the upload after the do=test query,
        // has come in. value(0) gives an empty session as long as there is none.
        stoppenWenn(v, [&](const Versandstatus& s) {
            if (!f.amEnde)
                return einFuenftel(s);
            return f.perMail ? !mail.sessions().value(0).data.isEmpty() : dienst.requests().size() == 2;
        }, gestoppt);
        v = versand(true);
        // The slowed mail takes longer than the 5 seconds set by versand and would otherwise end
        // by the time limit instead of by the stop.
        v->Mailzeitlimit = 60s;

        v->Senden();
        ASSERT_TRUE(gestoppt);
        EXPECT_EQ(v->Status().text, f.status);
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
        dienst.setReadRate(0);
        mail.setReadRate(0);
        const auto start = std::chrono::steady_clock::now();
        // The servers may still be busy with data on its way when Senden returns. Only when they
        // have finished with the mail, or with both requests, does incomplete mean that the rest
        // never comes; after 30 seconds the wait gives up.
        while ((f.perMail ? mail.served() : dienst.served()) < (f.perMail ? 1 : 2)
               && std::chrono::steady_clock::now() - start < 30s)
            std::this_thread::sleep_for(10ms);
        const bool ganz = f.perMail ? !mail.sessions().value(0).data.isEmpty() : dienst.requests().value(1).complete;
        // What the status says and what the office holds must agree: whole exactly when a success
        // was reported.
        EXPECT_EQ(ganz, f.amEnde);
    }
}

TEST_F(EMailExportversandTest, WithoutAnEndpointTheMailCarriesTheMessage)
{
    SmtpServer mail;
    versandcodes(QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("http://127.0.0.1:1/"), mail.port());
    auto v = versand(false);
    EXPECT_EQ(v->Titel(), QStringLiteral("Jahresstatistik an Innung mailen"));
    EXPECT_TRUE(v->JahrSichtbar());
    // For the statistics the message starts out as a letter with the workshop's address already in
    // it, here its fifth and seventh lines. The assignment below replaces the whole letter.
    EXPECT_EQ(v->Mitteilung.value(4), QStringLiteral("Autohaus Grün"));
    EXPECT_EQ(v->Mitteilung.value(6), QStringLiteral("70173 Stuttgart"));
    v->Mitteilung = {QStringLiteral("Gruß")};

    v->Senden();

    ASSERT_EQ(mail.sessions().size(), 1);
    const nettest::SmtpSession sitzung = mail.sessions().first();
    EXPECT_EQ(sitzung.recipients, QList<QByteArray>{"<statistik@innung.example>"});
    QByteArray praeambel;
    const QList<nettest::MimePart> teile = nettest::subparts(nettest::parsePart(sitzung.data), &praeambel);
    ASSERT_FALSE(teile.isEmpty());
    // The text part begins with lines of the form key=value, then a rule of 61 underscores and an
    // empty line, and the user's message comes last.
    EXPECT_EQ(QString::fromUtf8(nettest::fromQuotedPrintable(teile[0].body)),
              QStringLiteral("Kontrollnummer=08-1-23-4567-01\r\nJahr=2024\r\nAbsender=info@werkstatt.de\r\n")
                  + QString(61, u'_') + QStringLiteral("\r\n\r\nGruß"));
    EXPECT_EQ(v->Status().text, QStringLiteral("E-Mail erfolgreich versendet"));
    EXPECT_FALSE(v->SchliessenSichtbar());
    // The files made for the mail are gone from the working folder once it is sent.
    EXPECT_TRUE(QDir(arbeitsordner()).isEmpty());
}

TEST_F(EMailExportversandTest, SupportMailSaysItComesFromTheCentralOffice)
{
    SmtpServer mail;
    versandcodes(QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("http://127.0.0.1:1/"), mail.port());
    auto v = versand(true);

    v->Senden();

    ASSERT_EQ(mail.sessions().size(), 1);
    const nettest::SmtpSession sitzung = mail.sessions().first();
    EXPECT_EQ(sitzung.recipients, QList<QByteArray>{"<support@tarvex.example>"});
    QByteArray praeambel;
    const QList<nettest::MimePart> teile = nettest::subparts(nettest::parsePart(sitzung.data), &praeambel);
    // One text part and three attachments. Unlike the upload, which packs everything into one
    // archive, the mail carries the files separately.
    ASSERT_EQ(teile.size(), 4);
    // The fourth line is what sets the support mail apart; in the mail with the statistics the
    // rule of underscores follows directly after Absender.
    EXPECT_TRUE(teile[0].body.startsWith("Kontrollnummer=08-1-23-4567-01\r\nJahr=2024\r\nAbsender=info@werkstatt.de\r\n"
                                         "Zentrale Stelle=J\r\n"));
    QStringList anhaenge;
    for (const nettest::MimePart& teil : teile.mid(1))
        anhaenge << QString::fromUtf8(teil.headers["content-disposition"]);
    EXPECT_EQ(anhaenge, (QStringList{QStringLiteral("attachment; filename=\"Tarvex_08-1-23-4567-01_.zip\""),
                                     QStringLiteral("attachment; filename=\"V32_08123456701_2024.txt\""),
                                     QStringLiteral("attachment; filename=\"pruefung.csv\"")}));
    EXPECT_TRUE(presenter.messages().isEmpty());
}

} // namespace
