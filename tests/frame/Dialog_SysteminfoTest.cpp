#include "HauptfensterTestUmgebung.h"

#include "frame/Dialog_Systeminfo.h"
#include "support/QtDruck.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Catches the links the dialog hands to the desktop.
class Oeffner : public QObject
{
    Q_OBJECT

public:
    Oeffner()
    {
        for (const char* schema : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "oeffnen");
    }
    ~Oeffner() override
    {
        for (const char* schema : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    }
    QList<QUrl> geoeffnet;

public slots:
    void oeffnen(const QUrl& url) { geoeffnet << url; }
};

class SysteminfoTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        programm.writeFile(QStringLiteral("tarvexim.Ini"),
                           "[ASA]\r\nUseASA=Y\r\n[DirImport]\r\nUseDirImport=Y\r\nDir=" +
                               programm.filePath(QStringLiteral("Import")).toUtf8() + "\r\n");
    }

    void TearDown() override
    {
        TDlg_Systeminfo::UmstellungsassistentSetzen({});
        HauptfensterTest::TearDown();
    }

    void ausfuehren(const QString& sql)
    {
        db::Query q(dm->AUDaten, sql);
        q.ExecSQL();
    }

    // Inspections with a sticker assigned for month 5, by date and vehicle type.
    void pruefungen()
    {
        ausfuehren(QStringLiteral(
            "INSERT INTO AUPruefung (PruefungDatum, FahrzeugArt, PlaketteZugeteilt, PlaketteGueltigMonat, "
            "PruefungGeloescht, ImportDatum) VALUES "
            "('2009-12-31', 'Otto mit G-Kat', 1, 5, NULL, NULL), "
            "('2010-01-01', 'Otto mit G-Kat', 1, 5, NULL, '2010-01-02'), "
            "('2010-01-01', 'Kraftrad mit G-Kat', 1, 5, 0, NULL), "
            "('2010-01-01', 'Diesel bis 3,5 t. zul.ges.Gew.', 1, 0, 0, NULL), "
            "('2011-07-01', 'Diesel bis 3,5 t. zul.ges.Gew.', 1, 7, 1, '2011-07-02')"));
        ausfuehren(QStringLiteral("INSERT INTO tarveximp (PruefungGeloescht) VALUES (NULL), (1)"));
        ausfuehren(QStringLiteral("UPDATE Firma SET AUNummerBundesland = '08', AUNummerHandwerkskammer = '1', "
                                  "AUNummerKfzInnung = '23', AUNummerBetrieb = '4567', AUNummerKennziffer = '01'"));
    }

    static QString wert(const TDlg_Systeminfo& d, const char* name)
    {
        return d.findChild<QLabel*>(QLatin1String(name))->text();
    }
};

TEST_F(SysteminfoTest, InfoShowsTheCountsAndTheImportSettings)
{
    pruefungen();
    presenter.onDialog([this](QDialog& dialog) {
        auto& d = static_cast<TDlg_Systeminfo&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Tarvex - Systeminfo");
        EXPECT_EQ(wert(d, "Label3"), "3.2");
        EXPECT_TRUE(wert(d, "La_verzeichnis").contains(QDir::toNativeSeparators(programm.path())));
        EXPECT_EQ(wert(d, "La_Pruefprotokolle"), "4");
        EXPECT_EQ(wert(d, "La_ProtokolleInArbeit"), "1");
        EXPECT_EQ(wert(d, "La_Uebergebene"), "1");
        EXPECT_EQ(wert(d, "Label15"), "Verzeichnisimport, ASA-Netzwerk");
        EXPECT_TRUE(wert(d, "La_Importverzeichnis").contains(programm.filePath(QStringLiteral("Import"))));
        EXPECT_EQ(wert(d, "La_Fehlbuchungen"), "1") << "2009-12-31, motorcycles, month 0 and deleted rows do not count";
        EXPECT_EQ(wert(d, "Label9"), "08-1-23-4567-01");
        EXPECT_FALSE(d.But_Umstellungsassistent->isEnabled()) << "no wizard yet";
        QTest::mouseClick(d.But_Weiter, Qt::LeftButton);
    });
    knopf("But_Info")->trigger();
    EXPECT_EQ(presenter.dialogs(), QStringList{"Dlg_Systeminfo"});
    const ini::IniFile importIni(programm.filePath(QStringLiteral("tarvexim.Ini")));
    EXPECT_EQ(importIni.readString(u"Import", u"ShowAfterDirImport"), "VIEW") << "defaults written before reading";
}

TEST_F(SysteminfoTest, TheWizardRunsOnlyForWrongBookingsAndTheCountsFollow)
{
    int aufrufe = 0;
    TDlg_Systeminfo::UmstellungsassistentSetzen([this, &aufrufe] {
        ++aufrufe;
        ausfuehren(QStringLiteral("UPDATE AUPruefung SET PlaketteZugeteilt = 0"));
    });
    {
        TDlg_Systeminfo ohne(*dm);
        EXPECT_FALSE(ohne.But_Umstellungsassistent->isEnabled()) << "no wrong bookings";
    }
    pruefungen();
    TDlg_Systeminfo d(*dm);
    d.show();
    ASSERT_TRUE(d.But_Umstellungsassistent->isEnabled());
    QTest::mouseClick(d.But_Umstellungsassistent, Qt::LeftButton);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(wert(d, "La_Fehlbuchungen"), "0");
    EXPECT_FALSE(d.But_Umstellungsassistent->isEnabled());
}

TEST_F(SysteminfoTest, LinksOpenTheFoldersAndTheServicePage)
{
    pruefungen();
    QDir(programm.path()).mkdir(QStringLiteral("Import"));
    Oeffner oeffner;
    TDlg_Systeminfo d(*dm);
    d.show();
    for (const char* link : {"La_verzeichnis", "La_Importverzeichnis", "cxHyperLinkEdit1"})
        emit d.findChild<QLabel*>(QLatin1String(link))->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(oeffner.geoeffnet.size(), 3);
    EXPECT_EQ(QDir(oeffner.geoeffnet[0].toLocalFile()).canonicalPath(), QDir(programm.path()).canonicalPath());
    EXPECT_EQ(oeffner.geoeffnet[1].toLocalFile(), programm.filePath(QStringLiteral("Import")));
    EXPECT_EQ(oeffner.geoeffnet[2].toString(QUrl::FullyEncoded), "https://www.tarvex.de/servicebereich.aspx?aunr=081234567");
}

TEST_F(SysteminfoTest, SupportBackupGoesToTheBackupFolderAndSaysWhere)
{
    const QString ziel = programm.filePath(QStringLiteral("Sicherung"));
    QDir().mkpath(ziel);
    programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nPfad=" + ziel.toUtf8() + "\r\n");
    TDlg_Systeminfo d(*dm);
    d.show();
    presenter.answer(ui::Button::Ok);
    emit d.cxHyperLinkEdit2->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(presenter.messages().size(), 1);
    const QString datei = ziel + QStringLiteral("/Tarvex_----_.zip");
    EXPECT_EQ(presenter.messages().last().text,
              "Datensicherung für Support erfolgreich gespeichert nach:\r\n" + QDir::toNativeSeparators(datei));
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_TRUE(fenster->isEnabled());
}

TEST_F(SysteminfoTest, NetworkSetUpStartsTheProgramOrSaysItIsMissingAndTheProgramEnds)
{
    {
        TDlg_Systeminfo d(*dm);
        d.show();
        presenter.answer(ui::Button::Ok);
        emit d.cxHyperLinkEdit3->linkActivated(QStringLiteral("#"));
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.messages().last().text,
                  "Die Datei „SetupClient.exe“ existiert nicht im Programmverzeichnis. Bitte laden und \r\ninstallieren "
                  "Sie das Update aus dem Servicebereich, damit „SetupClient.exe“ wieder neu \r\ninstalliert wird.");
        EXPECT_TRUE(dm->Programm.ProgrammEndet);
        EXPECT_TRUE(d.isHidden());
    }
    dm->Programm.ProgrammEndet = false;
    const QString marker = programm.filePath(QStringLiteral("eingerichtet"));
    programm.writeFile(QStringLiteral("SetupClient"), "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(programm.filePath(QStringLiteral("SetupClient")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TDlg_Systeminfo d(*dm);
    d.show();
    emit d.cxHyperLinkEdit3->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(dm->Programm.ProgrammEndet);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 30000));
}

} // namespace

#include "Dialog_SysteminfoTest.moc"
