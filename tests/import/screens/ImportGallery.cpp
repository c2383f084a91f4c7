// The import tool's windows: the main window with its list and form, the options, the reorganisation, the
// first-start dialogs, the progress form and the receiver window.
#include "screens/Gallery.h"

#include "import/Beispieldaten.h"

#include "import/Dialog_AsaDatum.h"
#include "import/Dialog_Automatische_Uebergabe.h"
#include "import/Dialog_ErsterStart.h"
#include "import/Dialog_FehlendesVerzeichnis.h"
#include "import/Dialog_InstallationAbgeschlossen.h"
#include "import/Dialog_Reorg.h"
#include "import/Dialog_ReorgMeldung.h"
#include "import/Frm_Asa.h"
#include "import/Frm_Fortschritt.h"
#include "import/Frm_MainContainer.h"
#include "import/Frm_Optionen.h"
#include "import/Frm_Pruefnachweisblatt.h"
#include "import/Importmodul.h"
#include "import/core/Data.h"
#include "import/core/ErsterStart.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/TableLocks.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// The data module and the windows on a program folder of their own with sample records, on 10 March 2026.
struct Importtool
{
    explicit Importtool(gallery::Studio& studio, const QByteArray& ini = {})
        : ordner(studio.newProgramFolder())
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        beispiel::importIni(ordner, ini);
        dm = std::make_unique<im::TDM>(ordner);
        beispiel::importdatensaetze(dm->AUDaten);
        modul = std::make_unique<im::Importmodul>(*dm, QStringList());
        ui::setMainWindow(&modul->Hauptfenster());
    }
    ~Importtool()
    {
        ui::setMainWindow(nullptr);
        modul.reset();
        dm.reset();
        Clock::zuruecksetzen();
    }
    QString ini() const { return QDir(ordner).filePath(QStringLiteral("tarvexim.Ini")); }

    QString ordner;
    std::unique_ptr<im::TDM> dm;
    std::unique_ptr<im::Importmodul> modul;
};

const gallery::Shot hauptfenster("TarvexIm", "TFo_TarvexImport", [](gallery::Studio& studio) {
    Importtool tool(studio, "[Import]\r\nShowAfterDirImport=VIEW\r\n");
    im::TFo_TarvexImport& haupt = tool.modul->Hauptfenster();
    studio.save(haupt);
    haupt.Schaltflaeche(QStringLiteral("But_Tabelle"))->trigger();
    studio.save(haupt, QStringLiteral("Liste"));
});

// The start while a restore replaces the data: the tool says so and ends.
const gallery::Shot ruecksicherung("TarvexIm", "MessageBoxWindow", [](gallery::Studio& studio) {
    const QString ordner = studio.newProgramFolder();
    beispiel::importIni(ordner, {});
    db::DatabaseFileLock andereRuecksicherung(ordner + QStringLiteral("Daten"));
    andereRuecksicherung.tryExclusive();
    studio.saveModal([&ordner] { const im::TDM dm(ordner); }, QStringLiteral("Ruecksicherung"));
    // A folder where the lock file of the data belongs: the tool names the file and its fault, and ends.
    const QString anderer = studio.newProgramFolder();
    beispiel::importIni(anderer, {});
    QDir().mkdir(anderer + QStringLiteral("Daten/tarvex.db.lck"));
    studio.saveModal([&anderer] { const im::TDM dm(anderer); }, QStringLiteral("Sperrdatei"));
});

// The record form alone, as it stands in the main window.
const gallery::Shot formular("TarvexIm", "TFo_Pruefnachweisblatt", [](gallery::Studio& studio) {
    Importtool tool(studio);
    im::TFo_TarvexImport& haupt = tool.modul->Hauptfenster();
    haupt.show();
    if (!QTest::qWaitForWindowExposed(&haupt))
        throw std::runtime_error("the import window was not shown");
    QWidget& blatt = tool.modul->Pruefnachweisblatt();
    studio.save(blatt);
    haupt.Schaltflaeche(QStringLiteral("But_Vorwaerts"))->trigger();
    studio.save(blatt, QStringLiteral("Vorwaerts"));
    haupt.Schaltflaeche(QStringLiteral("But_Aendern"))->trigger();
    studio.save(blatt, QStringLiteral("Aendern"));
});

const gallery::Shot optionen("TarvexIm", "TFo_Optionen", [](gallery::Studio& studio) {
    Importtool tool(studio, "[Import]\r\nShowAfterFileImport=EDIT\r\nShowAfterDirImport=TABLE\r\nShowAfterASAImport=VIEW\r\n"
                            "Timer=600\r\n[XML-File]\r\nRenameAfterRead=BAK\r\n[Tester]\r\nDatumformat=dmy\r\n");
    im::TFo_TarvexImport& haupt = tool.modul->Hauptfenster();
    // Shown first: its first showing puts the import record screen in front.
    haupt.show();
    if (!QTest::qWaitForWindowExposed(&haupt))
        throw std::runtime_error("the import window was not shown");
    haupt.Schaltflaeche(QStringLiteral("But_Optionen"))->trigger();
    auto* maske = haupt.findChild<im::TFo_Optionen*>();
    if (!maske)
        throw std::runtime_error("the options did not open");
    studio.save(haupt);
    maske->Aendern();
    studio.save(haupt, QStringLiteral("Aendern"));
    maske->cxPageControl1->setCurrentIndex(1);
    studio.save(haupt, QStringLiteral("Personen"));
    maske->cxPageControl1->setCurrentIndex(2);
    studio.save(haupt, QStringLiteral("Durchgangsprotokoll"));
    maske->Abbrechen();
});

// The reorganisation and its result dialog TDlg_ReorgMeldung in both its kinds.
const gallery::Shot reorg("TarvexIm", "TDlg_Reorg", [](gallery::Studio& studio) {
    Importtool tool(studio);
    im::TDlg_Reorg dialog(*tool.dm);
    studio.save(dialog);
    im::TDlg_KeinExclusiv kein;
    studio.save(kein, QStringLiteral("KeinExclusiv"));
    im::TDlg_ReorgErfolgreich erfolg;
    studio.save(erfolg, QStringLiteral("Erfolgreich"));
});

const gallery::Shot ersterStart("TarvexIm", "TDlg_ErsterStart", [](gallery::Studio& studio) {
    im::TDlg_ErsterStart erster;
    studio.save(erster);
    im::TDlg_FehlendesVerzeichnis verzeichnis;
    studio.save(verzeichnis, QStringLiteral("FehlendesVerzeichnis"));
    im::TDlg_AsaDatum datum;
    studio.save(datum, QStringLiteral("AsaDatum"));
    im::TDlg_Automatische_Uebergabe uebergabe;
    studio.save(uebergabe, QStringLiteral("Automatische_Uebergabe"));
    im::TDlg_InstallationAbgeschlossen fertig;
    studio.save(fertig, QStringLiteral("InstallationAbgeschlossen"));
});

// The notes of a first start on a settings file that cannot be written, and of a start on one that cannot be
// read.
const gallery::Shot meldung("TarvexIm", "MessageBoxWindow", [](gallery::Studio& studio) {
    const QString ini = QDir(studio.programFolder()).filePath(QStringLiteral("tarvexim.Ini"));
    studio.saveModal(
        [&ini] {
            MeldungAnzeigen(im::AntwortenNichtGespeichertText(ini), MeldungsArt::Warnung, Schaltflaeche::Ok,
                            im::Meldungstitel.toString());
        },
        QStringLiteral("AntwortenNichtGespeichert"));
    // The start on a settings file that cannot be read (a folder).
    const QString unbrauchbar = studio.newProgramFolder();
    QDir().mkdir(unbrauchbar + QStringLiteral("tarvexim.Ini"));
    studio.saveModal([&unbrauchbar] { im::TDM dm(unbrauchbar); }, QStringLiteral("EinstellungsdateiNichtLesbar"));
});

const gallery::Shot fortschritt("TarvexIm", "TFo_Fortschritt", [](gallery::Studio& studio) {
    im::TFo_Fortschritt form;
    form.ProgressBar->setRange(0, 120);
    form.ProgressBar->setValue(45);
    studio.save(form);
});

const gallery::Shot empfaenger("TarvexIm", "TFo_Asa", [](gallery::Studio& studio) {
    Importtool tool(studio);
    QDir(tool.ordner).mkpath(QStringLiteral("asanetwork/inbox"));
    im::TFo_Asa& asa = tool.modul->Empfaenger();
    asa.btnStartImportClick();
    QTest::qWait(50);
    for (const char* zeile : {"Ergebnisdaten empfangen für Prüfstand 1, Auftrag 4711, vom 12.03.2026",
                              "/opt/tarvex/asanetwork/inbox/au-4711.xml", "Emissionstest (AWNTXEM)"})
        asa.AktionProtokollieren(QString::fromUtf8(zeile));
    studio.save(asa);
    asa.btnStopImportClick();
});

} // namespace
