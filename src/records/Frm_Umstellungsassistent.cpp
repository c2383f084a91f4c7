/*
 * Builds a four-page dialog and keeps it in step with m_ablauf, which holds the current page and
 * decides which buttons are enabled. A click is passed to m_ablauf first, and seiteZeigen then
 * redraws page, lists and buttons from its answers. Both list models read the same m_ablauf, so
 * ticks made on the second page and outcomes shown on the fourth come from one state. The backup
 * is handed to m_ablauf as a callback, while the rebooking calls back into the window row by row
 * and waits in a nested event loop, so events keep arriving during it.
 */
#include "records/Frm_Umstellungsassistent.h"

#include "records/Umstellungsliste.h"

#include "frame/Data.h"
#include "frame/backup/DatenbestandSichern.h"
#include "frame/backup/Sicherungsrahmen.h"
#include "frame/backup/Zippen.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/ui/Help.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// The headline and text of a page: rows of Codes, Typ "Dialog".
QString seitenschluessel(int seite)
{
    // Pages count from 0, the rows in Codes from 1: page 2 reads "PlakettenSiegelWizzard3". The
    // spelling is part of the lookup key and must match the stored rows.
    return QStringLiteral("PlakettenSiegelWizzard%1").arg(seite + 1);
}

QPlainTextEdit* textseite(const char* name, const QString& text, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    return memo;
}

QTableView* liste(const char* name, QAbstractItemModel* modell, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(modell);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    return grid;
}

// Each column as wide as its caption and its texts with some air, the last one to the right edge.
void spaltenEinpassen(QTableView& grid)
{
    // The widths must be measured before the 16 pixels are added, otherwise the padding would grow
    // with each call. With three columns, 0 and 1 stay adjustable by the user and column 2 takes
    // the remaining width.
    grid.resizeColumnsToContents();
    QHeaderView* kopf = grid.horizontalHeader();
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        grid.setColumnWidth(spalte, grid.columnWidth(spalte) + 16);
        kopf->setSectionResizeMode(spalte, spalte + 1 < kopf->count() ? QHeaderView::Interactive : QHeaderView::Stretch);
    }
}

QPushButton* knopf(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a QDialog a focused push button would otherwise become the default button. Switched off,
    // Enter in the lists stays with But_Weiter, which the constructor makes the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the pages in index order and ends with the first display. m_ablauf is declared ahead of
// the two list models because they receive it during initialisation.
TFo_Umstellungsassistent::TFo_Umstellungsassistent(TDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_ablauf(dm.AUDaten, dm.Programm.Programmverzeichnis)
    , m_auswahl(new Umstellungsliste(m_ablauf, Umstellungsliste::Art::Auswahl, this))
    , m_umbuchung(new Umstellungsliste(m_ablauf, Umstellungsliste::Art::Umbuchung, this))
{
    setObjectName(QStringLiteral("Fo_Umstellungsassistent"));
    setWindowTitle(QStringLiteral("Tarvex"));
    setProperty("HelpContext", Hilfekontext);

    La_Ueberschrift = new QLabel(
        QStringLiteral("Umstellungsassistent: Siegel- statt Plakettenabgang bei Prüfnachweisen ab 01.01.2010"), this);
    La_Ueberschrift->setObjectName(QStringLiteral("La_Ueberschrift"));
    La_Ueberschrift->setWordWrap(true);
    QFont gross = La_Ueberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.25);
    La_Ueberschrift->setFont(gross);
    La_Seite = new QLabel(this);
    La_Seite->setObjectName(QStringLiteral("La_Seite"));
    La_Seite->setWordWrap(true);
    QFont fett = La_Seite->font();
    fett.setBold(true);
    La_Seite->setFont(fett);

    dxPageControl1 = new QStackedWidget(this);
    dxPageControl1->setObjectName(QStringLiteral("dxPageControl1"));
    Memo1 = textseite("Memo1", dm.CodeMemoLesen(QStringLiteral("Dialog"), seitenschluessel(0)), dxPageControl1);
    Grid_Auswahl = liste("Grid_Auswahl", m_auswahl, dxPageControl1);
    Memo2 = textseite("Memo2", dm.CodeMemoLesen(QStringLiteral("Dialog"), seitenschluessel(2)), dxPageControl1);
    Grid_Umbuchung = liste("Grid_Umbuchung", m_umbuchung, dxPageControl1);
    // The order of adding fixes the stack indexes 0 to 3, and seiteZeigen uses the page number of
    // m_ablauf directly as such an index. A page inserted here therefore needs the same place in
    // Umstellungsablauf. The casts give the braced list one common element type.
    for (QWidget* seite : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Grid_Auswahl),
                           static_cast<QWidget*>(Memo2), static_cast<QWidget*>(Grid_Umbuchung)})
        dxPageControl1->addWidget(seite);

    But_Hilfe = knopf("But_Hilfe", QStringLiteral("Hilfe"), this);
    But_Zurueck = knopf("But_Zurueck", QStringLiteral("< Zurück"), this);
    But_Weiter = knopf("But_Weiter", QStringLiteral("Weiter >"), this);
    But_Abbrechen = knopf("But_Abbrechen", QStringLiteral("Abbrechen"), this);
    But_Weiter->setDefault(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(But_Hilfe);
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Zurueck);
    knoepfe->addWidget(But_Weiter);
    knoepfe->addSpacing(12);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(La_Ueberschrift);
    layout->addSpacing(6);
    layout->addWidget(La_Seite);
    layout->addWidget(dxPageControl1, 1);
    layout->addLayout(knoepfe);

    connect(But_Weiter, &QPushButton::clicked, this, &TFo_Umstellungsassistent::But_WeiterClick);
    connect(But_Zurueck, &QPushButton::clicked, this, &TFo_Umstellungsassistent::But_ZurueckClick);
    connect(But_Abbrechen, &QPushButton::clicked, this, &TFo_Umstellungsassistent::reject);
    connect(But_Hilfe, &QPushButton::clicked, this, [] { ui::showHelp(Hilfekontext); });
    // A tick changes the state without a page change, so the buttons have to be read again here.
    m_auswahl->setAngekreuzt([this] { knoepfeSetzen(); });

    // A main window of 1200 x 800 gives a dialog of 1200 x 400. The move comes after the resize
    // because the centring uses the new size; without a main window a fixed size applies and the
    // placement is left to Qt.
    if (QWidget* haupt = ui::mainWindow()) {
        const QRect rahmen = haupt->geometry();
        resize(rahmen.width(), rahmen.height() / 2);
        move(ui::centredIn(rahmen, size()));
    } else {
        resize(900, 450);
    }
    seiteZeigen();
}

TFo_Umstellungsassistent::~TFo_Umstellungsassistent() = default;

// Forwards the click and acts on the step that comes back. The button is disabled first because
// the backup callback opens dialogs and the rebooking runs an event loop, during which a second
// click could enter here again. seiteZeigen restores the button to its proper state, except after
// accept, when the dialog is finished.
void TFo_Umstellungsassistent::But_WeiterClick()
{
    But_Weiter->setEnabled(false);
    switch (m_ablauf.Weiter([this] { return UmstellungSichern(); })) {
    case Umstellungsablauf::Schritt::Schliessen:
        accept();
        return;
    case Umstellungsablauf::Schritt::Umbuchen:
        umbuchen();
        break;
    case Umstellungsablauf::Schritt::Geblaettert:
    case Umstellungsablauf::Schritt::Geblieben:
        break;
    }
    seiteZeigen();
}

void TFo_Umstellungsassistent::But_ZurueckClick()
{
    m_ablauf.Zurueck();
    seiteZeigen();
}

// Escape and the window's close button also end up here in a QDialog, so disabling But_Abbrechen
// alone would not keep the window open. Once Umgebucht reports true the dialog may be closed this
// way even if cancelling is no longer offered.
void TFo_Umstellungsassistent::reject()
{
    if (m_ablauf.AbbrechenAktiv() || m_ablauf.Umgebucht())
        QDialog::reject();
}

void TFo_Umstellungsassistent::seiteZeigen()
{
    const int seite = m_ablauf.AktuelleSeite();
    // The comparison has to precede setCurrentIndex, which makes both sides equal. On a page
    // change the models are reloaded; on an unchanged page other than the selection they are left
    // alone, so the rebooking list is not reloaded after umbuchen.
    if (dxPageControl1->currentIndex() != seite || seite == Umstellungsablauf::Auswahl) {
        m_auswahl->neu();
        m_umbuchung->neu();
    }
    dxPageControl1->setCurrentIndex(seite);
    La_Seite->setText(m_dm.CodeTextLesen(QStringLiteral("Dialog"), seitenschluessel(seite)));
    // Fitted after the reload, since the widths depend on the texts now in the models.
    for (QTableView* grid : {Grid_Auswahl, Grid_Umbuchung})
        spaltenEinpassen(*grid);
    if (seite == Umstellungsablauf::Auswahl) {
        Grid_Auswahl->setFocus();
        if (m_auswahl->rowCount() > 0)
            Grid_Auswahl->selectRow(0);
    }
    knoepfeSetzen();
}

void TFo_Umstellungsassistent::knoepfeSetzen()
{
    But_Weiter->setText(m_ablauf.WeiterText());
    But_Weiter->setEnabled(m_ablauf.WeiterAktiv());
    But_Zurueck->setEnabled(m_ablauf.ZurueckAktiv());
    But_Abbrechen->setEnabled(m_ablauf.AbbrechenAktiv());
}

// Hands m_ablauf two callbacks, one that selects a row and one that redraws it and then pauses.
// The grid is disabled for the duration so that the user cannot move the selection away from the
// row being shown.
void TFo_Umstellungsassistent::umbuchen()
{
    Grid_Umbuchung->setEnabled(false);
    knoepfeSetzen();
    m_ablauf.Umbuchen([this](int zeile) { Grid_Umbuchung->selectRow(zeile); },
                      [this](int zeile) {
                          m_umbuchung->zeile(zeile);
                          knoepfeSetzen();
                          // The local loop lets the window repaint while it waits; a plain sleep
                          // would freeze it. With the default m_pause of 200, ten rows add about
                          // two seconds. Clicks are delivered too, which is why the buttons are
                          // updated just before and reject checks the state.
                          QEventLoop warten;
                          QTimer::singleShot(m_pause, &warten, &QEventLoop::quit);
                          warten.exec();
                      });
    Grid_Umbuchung->setEnabled(true);
}

// Returns true on a single path, after the archive has been written and reported. Cancelling the
// folder choice ends it without a message.
bool TFo_Umstellungsassistent::UmstellungSichern()
{
    QString ordner;
    if (!VerzeichnisAuswaehlen(QStringLiteral("Pfad für die Sicherung auswählen"), QString(), ordner))
        return false;

    // Created before the exclusive check and kept as a local, so it spans the check and the
    // zipping and ends on each return path.
    const OffeneDatenmengen offen(m_dm.AUDaten);
    // A true result means that exclusive access was not obtained, so nothing is written.
    if (m_dm.TabellenExklusivPruefen(true)) {
        MeldungAnzeigen(SicherungZugriffVerweigert, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return false;
    }
    try {
        const ui::WaitCursor sanduhr;
        // The time is written with underscores because Windows file names cannot contain colons.
        // The name is fixed once here, so the existence check and the archive use the same one.
        const QString name = QStringLiteral("tarvex_DBUmstellung_")
                             + Clock::jetzt().toString(QStringLiteral("yyyy-MM-dd_HH_mm_ss")) + QStringLiteral(".Zip");
        if (!TDM::SicherungspfadMeldung(ordner, false))
            return false;
        TFo_Zippen zippen(m_dm.Programm.Programmverzeichnis);
        if (QFileInfo::exists(QDir(ordner).filePath(name))) {
            if (MeldungAnzeigen(QStringLiteral("Es exisitiert schon eine Datei mit dem Namen\r\n") + name
                                    + QStringLiteral("\r\n") + QStringLiteral("Soll diese Datei überschrieben werden?"),
                                MeldungsArt::Warnung, Schaltflaeche::JaNein)
                != ui::Button::Ja)
                return false;
            // The old archive is replaced once the new one is complete.
            zippen.ArchivErsetzen();
        }
        // Declared outside the block so that the wait window is gone before the result is
        // reported.
        bool gesichert = false;
        {
            // Blocks input to the wizard while the archive is written. An exception skips the
            // enabling below, so the catch branch repeats it; without that the dialog would stay
            // locked.
            setEnabled(false);
            const auto warten = SicherungsWartefenster();
            gesichert = zippen.DateienZippen(m_dm.AUDaten.Directory(), ordner, Datenbankdateien(m_dm.AUDaten), true,
                                             {}, name);
            setEnabled(true);
        }
        if (gesichert) {
            MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich."), MeldungsArt::Information, Schaltflaeche::Ok);
            return true;
        }
    } catch (const std::exception& e) {
        setEnabled(true);
        MeldungAnzeigen(QString::fromUtf8(e.what()), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
    // Reached when DateienZippen returns false and also after an exception, in which case the user
    // sees the error text first and this message second.
    MeldungAnzeigen(SicherungFehlgeschlagen, MeldungsArt::Information, Schaltflaeche::Ok);
    return false;
}
