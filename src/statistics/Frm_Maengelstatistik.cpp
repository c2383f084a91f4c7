/*
 * Runs the defect statistics screen around one docked report form, m_statistik. FormCreate only
 * starts a timer; its tick creates the form, loads the template and shows the first year, and
 * until then tab changes, year steps and printing do nothing. Afterwards a tab change recomputes
 * the category for the current year, while a year step also looks up the neighbouring years that
 * decide whether back and forward are possible. Printing works on a report form of its own, so the
 * display keeps its year and category.
 */
#include "statistics/Frm_Maengelstatistik.h"

#include "statistics/Frm_BerichtMaengelstatistik.h"
#include "statistics/Frm_Drucken_Maengelstatistik.h"
#include "statistics/Frm_EMailExport.h"
#include "statistics/core/Statistikgruppen.h"
#include "statistics/core/Statistikkategorien.h"

#include "common/IniDateien.h"
#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Meldungen.h"
#include "platform/core/OpenExternally.h"
#include "platform/core/Presenter.h"
#include "platform/ini/IniFile.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/ui/MultiRowTabBar.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Index of the last entry in Reiter, the tab for all vehicles. Positions in Reiter serve directly
// as category numbers, so reordering the tabs would show the wrong figures.
constexpr int Zusammenfassung = 9;

// The tab sheets in category order, with their captions.
const std::pair<const char*, const char*> Reiter[] = {
    {"Tab_OttoOhneGKat", "Otto ohne Kat/mit U-Kat"},
    {"Tab_OttoMitGKat", "Otto mit G-Kat"},
    {"Tab_OttomitG_KatundOBD", "Otto mit G-Kat und OBD"},
    {"Diesel_Bis35", "Diesel bis 3,5 t. zul.ges.Gew."},
    {"Tab_DieselUeber35", "Diesel über 3,5 t. zul.ges.Gew."},
    {"Tab_DieselBis35OBD", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD"},
    {"Tab_DieselUeber35MitOBD", "Diesel über 3,5 t. zul.ges.Gew. mit OBD"},
    {"Tab_Kraftrad", "Kraftrad ohne Kat/mit U-Kat"},
    {"Tab_KraftradMitOBD", "Kraftrad mit G-Kat"},
    {"TabSheet6", "Anzahl Fahrzeuge Gesamt"},
};

void fehlerZeigen(const tarvex::Error& fehler)
{
    MeldungAnzeigen(fehler.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
}

} // namespace

TFo_Maengelstatistik::TFo_Maengelstatistik(TDM& dm, QWidget* parent)
    : TFo_BasisAU(parent),
      PageControl1(new ui::MultiRowTabBar(Panel_Hintergrund)),
      Panel_Report(new QWidget(Panel_Hintergrund)),
      But_Designer(new QPushButton(QStringLiteral("Designer"), Panel_Hintergrund)),
      m_dm(dm)
{
    setObjectName(QStringLiteral("Fo_Maengelstatistik"));
    setWindowTitle(QStringLiteral("Tarvex"));
    setHilfekontext(170);
    // The screen edits nothing: its tabs and its viewer always take input.
    Panel_Hintergrund->setEnabled(true);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const auto& [name, text] : Reiter)
        PageControl1->addTab(QLatin1String(name), QString::fromUtf8(text));
    Panel_Report->setObjectName(QStringLiteral("Panel_Report"));
    auto* bericht = new QVBoxLayout(Panel_Report);
    bericht->setContentsMargins(0, 0, 0, 0);
    But_Designer->setObjectName(QStringLiteral("But_Designer"));

    auto* oben = new QHBoxLayout;
    oben->addWidget(PageControl1, 1);
    oben->addWidget(But_Designer, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(oben);
    layout->addWidget(Panel_Report, 1);

    connect(PageControl1, &ui::MultiRowTabBar::currentChanged, this, &TFo_Maengelstatistik::PageControl1Change);
    connect(But_Designer, &QPushButton::clicked, this, &TFo_Maengelstatistik::But_DesignerClick);
    connect(&Timer1, &QTimer::timeout, this, &TFo_Maengelstatistik::Timer1Timer);
}

TFo_Maengelstatistik::~TFo_Maengelstatistik() = default;

// Prepares the first display without computing anything: the single tick 200 ms later does the
// work, and m_erstanzeige tells it that a year still has to be shown.
void TFo_Maengelstatistik::FormCreate()
{
    const ui::WaitCursor sanduhr;
    TFo_BasisAU::FormCreate();
    m_erstanzeige = true;
    Timer1.setInterval(200);
    Timer1.setSingleShot(true);
    Timer1.start();
}

void TFo_Maengelstatistik::showEvent(QShowEvent* event)
{
    TFo_BasisAU::showEvent(event);
    FormShow();
}

// Runs each time the screen is shown, so changes to the ini file or the designer setting take
// effect at the next show. On the first show m_statistik is still null, and a tab change caused
// here computes nothing.
void TFo_Maengelstatistik::FormShow()
{
    PageControl1->setCurrentIndex(Zusammenfassung);
    const ini::IniFile tarvexIni(QDir(m_dm.Programm.Programmverzeichnis).filePath(TarvexIniName.toString()));
    // A tab is visible only if the group of its category is enabled, by the same test that the
    // print dialog applies to its boxes.
    for (int kategorie = 0; kategorie < StatistikkategorieAnzahl; ++kategorie)
        PageControl1->setTabVisible(kategorie, GruppeSichtbar(tarvexIni, GruppeDerKategorie(kategorie)));
    const bool designer = Einstellungen().DesignerAktiv;
    But_Designer->setVisible(designer);
    But_Designer->setEnabled(designer);
    But_Designer->setFixedWidth(designer ? 110 : 0);
}

// Creates the report form on the first tick and then shows the first year. While it runs m_bereit
// is false, which makes FormCloseQuery refuse to close; the scope guard sets it back on every way
// out, the early return and exceptions included.
void TFo_Maengelstatistik::Timer1Timer()
{
    m_bereit = false;
    const auto bereit = qScopeGuard([this] { m_bereit = true; });
    Timer1.stop();
    if (!m_statistik) {
        m_statistik = new TFo_BerichtMaengelstatistik(m_dm.AUDaten, Panel_Report);
        // A template that cannot be read is reported, but the form is docked all the same, so the
        // rest of the screen can rely on m_statistik.
        try {
            m_statistik->VorlageLaden(m_dm.Programm.Programmverzeichnis, QStringLiteral("Maengelstatistik.rtm"));
        } catch (const report::ReportError& fehler) {
            fehlerZeigen(fehler);
        }
        Panel_Report->layout()->addWidget(m_statistik);
    }
    Panel2->setText(QStringLiteral("Mängelstatistik für Prüfungsjahr ") + QString::number(m_statistik->Daten.Statistikjahr));
    m_statistik->Daten.AbfragenSchliessen();
    if (!m_erstanzeige)
        return;
    // Cleared before the attempt, so a first display that fails is not repeated by a later tick.
    m_erstanzeige = false;
    const ui::WaitCursor sanduhr;
    // The user may have picked another tab before the tick; the first display goes back to the
    // summary. Since m_statistik now exists, such a change also reaches PageControl1Change.
    PageControl1->setCurrentIndex(Zusammenfassung);
    try {
        jahrAnzeigen(m_statistik->Daten.Statistikjahr);
    } catch (...) {
        // Exceptions must not leave a slot called by Qt's event loop, so whatever is thrown gets
        // shown here.
        AusnahmeAnzeigen(std::current_exception());
    }
    // Only now are the neighbouring years known, so KannZurueck and KannVorwaerts can give new
    // answers.
    emit SchaltflaechenAktualisierenAngefordert(nullptr);
}

// The tab index is the category number. Before the first tick there is no report form, and the
// change is dropped; the tick shows a category itself.
void TFo_Maengelstatistik::PageControl1Change(int index)
{
    if (!m_statistik)
        return;
    const ui::WaitCursor sanduhr;
    try {
        m_statistik->KategorieAusgeben(index);
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

// Sets the year first, because KategorieAusgeben is given only the category. The neighbours are
// found before the display, so they already fit the new year if the display throws. Errors go to
// the caller.
void TFo_Maengelstatistik::jahrAnzeigen(int jahr)
{
    m_statistik->Daten.Statistikjahr = jahr;
    Panel2->setText(QStringLiteral("Mängelstatistik für Prüfungsjahr ") + QString::number(jahr));
    m_nachbarjahre = NachbarjahreErmitteln(m_dm.AUDaten, jahr);
    m_statistik->KategorieAusgeben(PageControl1->currentIndex());
}

// An empty jahr means there is no year in that direction, and nothing happens. The target is a
// found year and not simply one more or less: with 2021 shown and 2019 as vorher, going back leads
// straight to 2019.
void TFo_Maengelstatistik::jahrWechseln(const std::optional<int>& jahr)
{
    if (!m_statistik || !jahr)
        return;
    const ui::WaitCursor sanduhr;
    jahrAnzeigen(*jahr);
    emit SchaltflaechenAktualisierenAngefordert(nullptr);
}

void TFo_Maengelstatistik::Zurueck()
{
    jahrWechseln(m_nachbarjahre.vorher);
}

void TFo_Maengelstatistik::Vorwaerts()
{
    jahrWechseln(m_nachbarjahre.nachher);
}

bool TFo_Maengelstatistik::KannZurueck()
{
    return m_statistik && m_nachbarjahre.vorher.has_value();
}

bool TFo_Maengelstatistik::KannVorwaerts()
{
    return m_statistik && m_nachbarjahre.nachher.has_value();
}

bool TFo_Maengelstatistik::KannDrucken()
{
    return true;
}

// Asks for year, groups and target, lays out the categories one after the other and hands them
// over as one job. The report form made here has no parent; the unique_ptr deletes it on every
// return.
void TFo_Maengelstatistik::Drucken()
{
    TFo_BasisAU::Drucken();
    if (!m_statistik)
        return;
    const QString programmverzeichnis = m_dm.Programm.Programmverzeichnis;
    QList<int> kategorien;
    int ergebnis = TFo_Drucken_Maengelstatistik::Abbruch;
    auto druck = std::make_unique<TFo_BerichtMaengelstatistik>(m_dm.AUDaten);
    {
        // The block ends the dialog's life before the layout starts, so groups and year have to be
        // taken out of it here.
        TFo_Drucken_Maengelstatistik dialog(programmverzeichnis, this);
        ergebnis = ui::Presenter::current().exec(dialog);
        if (ergebnis == TFo_Drucken_Maengelstatistik::Abbruch)
            return;
        kategorien = Druckkategorien(dialog.Gruppen());
        druck->Daten.Statistikjahr = dialog.Jahr();
    }
    // Reached with an empty list when PDF-Export was chosen without a ticked group; no file is
    // written then.
    if (kategorien.isEmpty())
        return;
    try {
        druck->VorlageLaden(programmverzeichnis, QStringLiteral("MaengelstatistikD.rtm"));
        if (ergebnis == TFo_Drucken_Maengelstatistik::Drucken) {
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setDocName(QStringLiteral("Mängelstatistik"));
            QPrintDialog PrintDialog1(&drucker, this);
            PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
            if (ui::Presenter::current().exec(PrintDialog1) != QDialog::Accepted)
                return;
            // Each category as many times in a row as copies are asked for, in one print job.
            const int kopien = std::max(1, drucker.copyCount());
            // The repeats are already in the job, so the printer must print it once. With 3 copies
            // of categories A and B the job holds A A A B B B; leaving the count at 3 would give
            // nine of each.
            drucker.setCopyCount(1);
            const ui::WaitCursor sanduhr;
            report::PrintJob auftrag;
            for (const int kategorie : kategorien)
                auftrag.add(druck->KategorieErzeugen(kategorie, TFo_BerichtMaengelstatistik::Ziel::Drucker), kopien);
            // Printing starts only after every category has been laid out, so an error in one of
            // them leaves nothing half printed.
            auftrag.print(drucker);
        } else {
            const ui::WaitCursor sanduhr;
            report::PrintJob auftrag;
            for (const int kategorie : kategorien)
                auftrag.add(druck->KategorieErzeugen(kategorie, TFo_BerichtMaengelstatistik::Ziel::Datei));
            // The name is fixed, so each export goes to the same path in the program folder.
            const QString datei = QDir(programmverzeichnis).filePath(QStringLiteral("Mängelstatistik.pdf"));
            auftrag.writePdf(datei);
            ui::openWrittenFile(datei);
        }
    } catch (const tarvex::Error& fehler) {
        fehlerZeigen(fehler);
    }
}

// Stops the timer first, so that no tick starts building the report on a closing screen. Closing
// is refused while Timer1Timer is at work or a computation has not finished; otherwise the base
// class decides.
bool TFo_Maengelstatistik::FormCloseQuery()
{
    Timer1.stop();
    if (!m_bereit)
        return false;
    if (m_statistik && !m_statistik->Daten.Berechnungsfertig())
        return false;
    return TFo_BasisAU::FormCloseQuery();
}

// Opens the report of the screen itself, not a copy, with the template and pipelines it has at
// that moment.
void TFo_Maengelstatistik::But_DesignerClick()
{
    if (m_statistik)
        TFo_Vorschau::anzeigen(m_statistik->ppReport1, m_dm.Programm.Programmverzeichnis);
}

void TFo_Maengelstatistik::SupportMailen(TDM& dm, QWidget* besitzer)
{
    // The true selects the support variant. The dialog can live on the stack because exec returns
    // only after it has ended.
    TFo_EMailExport dialog(dm, true, besitzer);
    ui::Presenter::current().exec(dialog);
}
