/*
 * Builds and runs the options screen: one page of import settings, one that assigns responsible
 * persons to operators, and one with the pass-through log. FormCreate() fills the fixed lists and
 * calls FormShow(), which loads the ini file and the database tables into the widgets; werte()
 * collects the widget contents again for saving. Outside editing the settings are locked.
 * Aendern() unlocks them and stops the polling, and bearbeitenBeenden() locks them and puts the
 * polling back as it was, after saving as well as after cancelling. Both keep m_bearbeiten up to
 * date, from which the Kann methods and FormCloseQuery() take their answer.
 */
#include "import/Frm_Optionen.h"

#include "frame/Ausnahmebehandlung.h"
#include "import/core/Data.h"
#include "import/core/Importliste.h"

#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/Help.h"
#include "platform/ui/SpinBox.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace im {
namespace {

// Returns the pointer it was given, with its own type, so that a widget can be created, named and
// assigned in one expression.
template <typename T>
T* benannt(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The text is what the user sees, the code travels along as item data. Clearing drops the previous
// choice, and Qt selects the first entry added to an empty box, so callers that need another entry
// must choose it after filling.
void fuellen(QComboBox* kombi, const QList<Auswahleintrag>& eintraege)
{
    kombi->clear();
    for (const Auswahleintrag& e : eintraege)
        kombi->addItem(e.text, e.code);
}

// Shows the text; a text without entry shows nothing chosen.
void waehlen(QComboBox* kombi, const QString& text)
{
    // findText() compares exactly and with case by default and returns -1 when nothing matches;
    // index -1 empties the selection.
    kombi->setCurrentIndex(kombi->findText(text));
}

// Joins a date field and a time field for one log column. Without a date the result is empty even
// if a time is present; without a time only the date appears. The 5th of March 2024 with 14:07:09
// gives "05.03.2024 14:07:09".
QString zeitpunkt(const db::Field& datum, const db::Field& zeit)
{
    if (datum.IsNull())
        return {};
    QString text = datum.AsDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (!zeit.IsNull())
        text += QLatin1Char(' ') + zeit.AsTime().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QPixmap kbaBild()
{
    QPixmap bild(56, 40);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the rounded
    // rectangle stay transparent.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1c, 0x3f, 0x7a));
    p.setPen(Qt::NoPen);
    // Moving each edge in by one pixel leaves 54 x 38 of the 56 x 40 pixels, which gives the
    // smoothed edge room inside the picture.
    p.drawRoundedRect(bild.rect().adjusted(1, 1, -1, -1), 6, 6);
    // The rectangle was drawn without a pen; text is drawn with the pen, so it needs one again or
    // the question mark would not appear.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return bild;
}

} // namespace

// Both polling callbacks may be empty; they are tested before each call. The constructor only
// builds and connects the widgets, while values and rows arrive with FormCreate().
TFo_Optionen::TFo_Optionen(TDM& dm, std::function<bool()> pollingLaeuft, std::function<void(bool)> pollingSetzen,
                           QWidget* parent)
    : TFo_BasisAU(parent)
    , m_dm(dm)
    , m_pollingLaeuft(std::move(pollingLaeuft))
    , m_pollingSetzen(std::move(pollingSetzen))
    , m_zuordnung(dm.AUDaten)
    , m_logim(dm.AUDaten, QStringLiteral("LOGIM"))
{
    setObjectName(QStringLiteral("Fo_Optionen"));
    setWindowTitle(QStringLiteral("Optionen"));
    setHilfekontext(400);
    Panel2->setText(QStringLiteral("Optionen"));
    // Qt disables the children of a disabled widget too. The panel therefore stays enabled, and
    // the tabs and the log can be used outside editing; the settings are locked through
    // cxGroupBox1 instead.
    Panel_Hintergrund->setEnabled(true);

    cxPageControl1 = benannt(new QTabWidget(Panel_Hintergrund), "cxPageControl1");
    auto* haupt = new QVBoxLayout(Panel_Hintergrund);
    haupt->addWidget(cxPageControl1);

    // Page 1: the settings.
    auto* seite1 = new QWidget(cxPageControl1);
    auto* s1 = new QVBoxLayout(seite1);
    // Holds all settings of the page, so one setEnabled() locks or unlocks them together. A child
    // that was disabled on its own, such as the folder field, stays disabled when the box is
    // enabled again.
    cxGroupBox1 = benannt(new QGroupBox(seite1), "cxGroupBox1");
    s1->addWidget(cxGroupBox1);
    s1->addStretch(1);
    auto* g = new QVBoxLayout(cxGroupBox1);
    auto* einleitung = new QLabel(QStringLiteral("Bitte geben Sie an, wie sich das Importmodul nach dem Empfang und dem "
                                                 "Speichern einer Prüfung verhalten soll:"),
                                  cxGroupBox1);
    einleitung->setWordWrap(true);
    g->addWidget(einleitung);

    auto* quellen = benannt(new QGroupBox(QStringLiteral("Importquellen"), cxGroupBox1), "GB_Importquellen");
    auto* q = new QGridLayout(quellen);
    dxCheckEdit1 = benannt(new QCheckBox(QStringLiteral("Dateiübergabe aus Verzeichnis:"), quellen), "dxCheckEdit1");
    cxButtonEdit1 = benannt(new QLineEdit(quellen), "cxButtonEdit1");
    cxButtonEdit1Button = benannt(new QToolButton(quellen), "cxButtonEdit1Button");
    cxButtonEdit1Button->setText(QStringLiteral("..."));
    auto* ordner = new QHBoxLayout;
    ordner->setSpacing(2);
    ordner->addWidget(cxButtonEdit1, 1);
    ordner->addWidget(cxButtonEdit1Button);
    q->addWidget(dxCheckEdit1, 0, 0);
    q->addLayout(ordner, 0, 1);
    dxCheckEdit4 = benannt(new QCheckBox(QStringLiteral("Verzeichnis automatisch alle"), quellen), "dxCheckEdit4");
    cxSpinEdit1 = benannt(new ui::SpinBox(quellen), "cxSpinEdit1");
    cxSpinEdit1->setRange(SekundenMin, SekundenMax);
    auto* takt = new QHBoxLayout;
    takt->addWidget(cxSpinEdit1);
    takt->addWidget(new QLabel(QStringLiteral("Sekunden auslesen."), quellen));
    takt->addStretch(1);
    q->addWidget(dxCheckEdit4, 1, 0);
    q->addLayout(takt, 1, 1);
    dxCheckEdit2 = benannt(new QCheckBox(QStringLiteral("ASA Netzwerk"), quellen), "dxCheckEdit2");
    q->addWidget(dxCheckEdit2, 2, 0, 1, 2);
    q->setColumnStretch(1, 1);
    g->addWidget(quellen);

    auto* dateien = benannt(new QGroupBox(QStringLiteral("Übergabedateien"), cxGroupBox1), "GB_Uebergabedateien");
    auto* d = new QGridLayout(dateien);
    cxComboBox1 = benannt(new QComboBox(dateien), "cxComboBox1");
    cxComboBox2 = benannt(new QComboBox(dateien), "cxComboBox2");
    d->addWidget(new QLabel(QStringLiteral("Dateiweiterverarbeitung nach Import:"), dateien), 0, 0);
    d->addWidget(cxComboBox1, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Tester liefert Datumsangaben im Format:"), dateien), 1, 0);
    d->addWidget(cxComboBox2, 1, 1);
    dxCheckEdit3 = benannt(new QCheckBox(QStringLiteral("Vollständig empfangene Prüfnachweise direkt an das Tarvex "
                                                        "Grundmodul übergeben."),
                                         dateien),
                           "dxCheckEdit3");
    ImageKBA = benannt(new QLabel(dateien), "ImageKBA");
    ImageKBA->setPixmap(kbaBild());
    ImageKBA->setCursor(Qt::PointingHandCursor);
    ImageKBA->hide();
    // A QLabel has no clicked signal, so eventFilter() picks up the mouse release.
    ImageKBA->installEventFilter(this);
    d->addWidget(dxCheckEdit3, 2, 0, 1, 2);
    d->addWidget(ImageKBA, 0, 2, 3, 1, Qt::AlignTop);
    d->setColumnStretch(1, 1);
    g->addWidget(dateien);

    auto* verhalten = benannt(new QGroupBox(QStringLiteral("Programmverhalten"), cxGroupBox1), "GB_Programmverhalten");
    auto* v = new QGridLayout(verhalten);
    cxComboBox3 = benannt(new QComboBox(verhalten), "cxComboBox3");
    cxComboBox4 = benannt(new QComboBox(verhalten), "cxComboBox4");
    cxComboBox5 = benannt(new QComboBox(verhalten), "cxComboBox5");
    v->addWidget(new QLabel(QStringLiteral("bei Dateiimport:"), verhalten), 0, 0);
    v->addWidget(cxComboBox3, 0, 1);
    v->addWidget(new QLabel(QStringLiteral("bei Verzeichnisimport:"), verhalten), 1, 0);
    v->addWidget(cxComboBox4, 1, 1);
    v->addWidget(new QLabel(QStringLiteral("bei ASA-Import:"), verhalten), 2, 0);
    v->addWidget(cxComboBox5, 2, 1);
    v->setColumnStretch(1, 1);
    g->addWidget(verhalten);
    cxPageControl1->addTab(seite1, QStringLiteral("Optionen"));

    // Page 2: the mapping of operators to responsible persons.
    auto* seite2 = new QWidget(cxPageControl1);
    auto* s2 = new QVBoxLayout(seite2);
    LabelDPzuVP = benannt(new QLabel(seite2), "LabelDPzuVP");
    LabelDPzuVP->setWordWrap(true);
    s2->addWidget(LabelDPzuVP);
    TV_VeraPers = benannt(new ui::DbGrid(seite2), "TV_VeraPers");
    TV_VeraPers->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV_VeraPers->setSelectionMode(QAbstractItemView::SingleSelection);
    TV_VeraPers->installEventFilter(this);
    s2->addWidget(TV_VeraPers, 1);
    auto* zeile = new QHBoxLayout;
    E_Name = benannt(new ui::DbEdit(seite2), "E_Name");
    CB_VerantwPerson = benannt(new ui::DbLookupComboBox(seite2), "CB_VerantwPerson");
    CB_VerantwPerson->setMinimumWidth(220);
    But_Add = benannt(new QPushButton(QStringLiteral("Hinzufügen"), seite2), "But_Add");
    But_Delete = benannt(new QPushButton(QStringLiteral("Löschen"), seite2), "But_Delete");
    zeile->addWidget(new QLabel(QStringLiteral("durchführende Person "), seite2));
    zeile->addWidget(E_Name, 1);
    zeile->addWidget(new QLabel(QStringLiteral("verantwortliche Person"), seite2));
    zeile->addWidget(CB_VerantwPerson, 1);
    zeile->addWidget(But_Add);
    zeile->addWidget(But_Delete);
    s2->addLayout(zeile);
    cxPageControl1->addTab(seite2, QStringLiteral("durchführende Personen"));

    // Page 3: the pass-through log.
    auto* seite3 = new QWidget(cxPageControl1);
    auto* s3 = new QVBoxLayout(seite3);
    auto* kopf = new QLabel(QStringLiteral("Durchgangsprotokoll der Prüfnachweise"), seite3);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    s3->addWidget(kopf);
    TV_Logim = benannt(new ui::DbGrid(seite3), "TV_Logim");
    TV_Logim->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV_Logim->setSelectionMode(QAbstractItemView::SingleSelection);
    s3->addWidget(TV_Logim, 1);
    cxPageControl1->addTab(seite3, QStringLiteral("Durchgangsprotokoll"));

    // Data.
    DS_VeraPers.SetDataSet(&m_zuordnung.zuordnung());
    DS_Personen.SetDataSet(&m_zuordnung.personen());
    TV_VeraPers->setDataSource(&DS_VeraPers);
    // The name field and the person box share DS_VeraPers with the grid above them, so they work
    // on the grid's current row. DS_Personen only supplies the list to choose from.
    E_Name->link().bind(&DS_VeraPers, QStringLiteral("name"));
    CB_VerantwPerson->link().bind(&DS_VeraPers, QStringLiteral("personal_id"));
    CB_VerantwPerson->setListSource(&DS_Personen, QStringLiteral("ID"), QStringLiteral("VerantwPerson"));
    // The row stores the number of the person; the column shows the matching text from
    // m_zuordnung, or nothing while no person is assigned.
    TV_VeraPers->setColumns({
        {.caption = QStringLiteral("durchführende Person "), .fieldName = QStringLiteral("name")},
        {.caption = QStringLiteral("verantwortliche Person"), .fieldName = QStringLiteral("personal_id"),
         .text = [this](const db::Field& f) {
             return f.IsNull() ? QString() : m_zuordnung.personText(f.AsInteger());
         }},
    });
    TV_VeraPers->horizontalHeader()->setStretchLastSection(true);
    TV_VeraPers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    // The log is attached to DS, the source whose data set goes out with
    // SchaltflaechenAktualisierenAngefordert. dxDBGrid1 is detached, and TV_Logim shows the rows
    // in its place.
    DS.SetDataSet(&m_logim);
    dxDBGrid1->setDataSource(nullptr);
    TV_Logim->setDataSource(&DS);
    const auto feld = [](const char* name) { return QString::fromLatin1(name); };
    // The two date columns are bound to the date field alone and fetch the time from the same data
    // set, so date and time come from the same record.
    TV_Logim->setColumns({
        {.caption = QStringLiteral("Eingang"), .fieldName = feld("EingangDatum"),
         .text = [](const db::Field& f) { return zeitpunkt(f, f.dataSet().FieldByName(QStringLiteral("EingangZeit"))); }},
        {.caption = QStringLiteral("Quelle"), .fieldName = feld("EingangQuelle"),
         .text = [](const db::Field& f) { return QuelleText(f.AsString()); }},
        {.caption = QStringLiteral("Kennzeichen"), .fieldName = feld("FahrzeugKennzeichen")},
        {.caption = QStringLiteral("Ident-Nr"), .fieldName = feld("FahrzeugIdentNr")},
        {.caption = QStringLiteral("Ausgang"), .fieldName = feld("AusgangDatum"),
         .text = [](const db::Field& f) { return zeitpunkt(f, f.dataSet().FieldByName(QStringLiteral("AusgangZeit"))); }},
        {.caption = QStringLiteral("Art des Ausgangs"), .fieldName = feld("AusgangArt"),
         .text = [](const db::Field& f) { return AusgangArtText(f.AsString()); }},
    });
    TV_Logim->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TV_Logim->horizontalHeader()->setStretchLastSection(true);
    // The clicked column's field name decides the sorting. The mark in the header is set last, so
    // it stays as it was if sorting throws. The exception is caught here because Qt does not
    // support exceptions leaving a slot.
    connect(TV_Logim->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        try {
            const Listensortierung s = LogSortierung(TV_Logim->gridModel().column(spalte).fieldName);
            SortierungAnwenden(m_logim, s);
            TV_Logim->setSortMark(spalte, s.marke == Sortiermarke::Aufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
        } catch (...) {
            AusnahmeAnzeigen(std::current_exception());
        }
    });

    connect(dxCheckEdit1, &QCheckBox::toggled, this, [this](bool an) {
        cxButtonEdit1->setEnabled(an);
        cxButtonEdit1Button->setEnabled(an);
    });
    connect(cxButtonEdit1Button, &QToolButton::clicked, this, [this] {
        // The dialog starts from the path in the field and changes only the local copy; the field
        // takes it over when the dialog reports success.
        QString pfad = cxButtonEdit1->text();
        if (VerzeichnisAuswaehlen(QStringLiteral("Verzeichnis auswählen"), QString(), pfad))
            cxButtonEdit1->setText(pfad);
    });
    connect(But_Add, &QPushButton::clicked, this, [this] { But_AddClick(); });
    connect(But_Delete, &QPushButton::clicked, this, [this] { But_DeleteClick(); });
}

// The body runs before the members are destroyed, so the sources let go of m_logim and the tables
// of m_zuordnung while these still exist.
TFo_Optionen::~TFo_Optionen()
{
    // Nothing the data sets report while they close reaches the main window any more.
    blockSignals(true);
    // Blocking the screen's signals does not cover DS, which sends its own.
    DS.blockSignals(true);
    DS.SetDataSet(nullptr);
    DS_VeraPers.SetDataSet(nullptr);
    DS_Personen.SetDataSet(nullptr);
}

// The order matters. The lists must be filled before FormShow() can select entries in them, and
// the index is named before FormShow() opens the log. bearbeitenBeenden() then brings the controls
// into the locked state.
void TFo_Optionen::FormCreate()
{
    fuellen(cxComboBox1, Dateiweiterverarbeitungen());
    for (QComboBox* kombi : {cxComboBox3, cxComboBox4, cxComboBox5})
        fuellen(kombi, Anzeigemodi());
    LabelDPzuVP->setText(ZuordnungErklaerung(m_dm.AUDaten));
    m_logim.SetIndexName(QStringLiteral("Reihenfolge"));
    FormShow();
    bearbeitenBeenden();
    TFo_BasisAU::FormCreate();
}

// Loads everything from the ini file and the database again, so it also serves Abbrechen() to
// discard unsaved input. m_einstellungen keeps what was read, because speichern() passes it on
// when writing.
void TFo_Optionen::FormShow()
{
    const ini::IniFile ini(QDir(m_dm.Programm.Programmverzeichnis).filePath(ImportIniName.toString()));
    m_einstellungen = ImportEinstellungenLesen(ini);
    m_datumsformate = Datumsformate(m_dm.AUDaten);
    // The date formats come from the database and are read anew each time, so this box is refilled
    // here and not in FormCreate().
    fuellen(cxComboBox2, m_datumsformate);
    // On the first call the text of cxComboBox1 is its first entry, selected by filling it; on
    // later calls it is whatever the box shows at that moment.
    const Optionswerte w = OptionenAnzeigen(m_einstellungen, m_datumsformate, cxComboBox1->currentText());
    waehlen(cxComboBox3, w.beiDateiimport);
    waehlen(cxComboBox4, w.beiVerzeichnisimport);
    waehlen(cxComboBox5, w.beiAsaImport);
    waehlen(cxComboBox1, w.weiterverarbeitung);
    dxCheckEdit4->setChecked(w.automatisch);
    cxSpinEdit1->setValue(w.sekunden);
    dxCheckEdit1->setChecked(w.dateiuebergabe);
    cxButtonEdit1->setText(w.verzeichnis);
    // Set explicitly because toggled() fires only on a change. A new check box is unchecked, so a
    // stored "off" would send no signal and leave the folder field enabled.
    cxButtonEdit1->setEnabled(w.dateiuebergabe);
    cxButtonEdit1Button->setEnabled(w.dateiuebergabe);
    dxCheckEdit2->setChecked(w.asa);
    dxCheckEdit3->setChecked(w.direktUebergeben);
    // Selected by code, not by text as in the other boxes; an unknown code gives -1 and leaves the
    // box without a choice.
    cxComboBox2->setCurrentIndex(cxComboBox2->findData(w.datumformat));
    // The first call opens the log, later calls bring in records written since.
    if (!m_logim.Active())
        m_logim.Open();
    else
        m_logim.Refresh();
    m_zuordnung.Laden();
}

// The counterpart to the assignments in FormShow(). The processing and display modes are returned
// as their visible texts, the date format as its code, or empty if none is chosen.
Optionswerte TFo_Optionen::werte() const
{
    Optionswerte w;
    w.dateiuebergabe = dxCheckEdit1->isChecked();
    w.verzeichnis = cxButtonEdit1->text();
    w.automatisch = dxCheckEdit4->isChecked();
    w.sekunden = cxSpinEdit1->value();
    w.asa = dxCheckEdit2->isChecked();
    w.weiterverarbeitung = cxComboBox1->currentText();
    w.datumformat = cxComboBox2->currentIndex() >= 0 ? cxComboBox2->currentData().toString() : QString();
    w.direktUebergeben = dxCheckEdit3->isChecked();
    w.beiDateiimport = cxComboBox3->currentText();
    w.beiVerzeichnisimport = cxComboBox4->currentText();
    w.beiAsaImport = cxComboBox5->currentText();
    return w;
}

// Tied to the button's state: bearbeitenBeenden() disables But_Add and Aendern() enables it, so
// outside editing nothing is added.
void TFo_Optionen::Neu()
{
    if (But_Add->isEnabled())
        But_AddClick();
}

void TFo_Optionen::Aendern()
{
    // Must be read before the polling is stopped, otherwise the remembered state would be false
    // every time. If it was running, true is stored here and bearbeitenBeenden() starts it again.
    // A second call during editing would overwrite the true with false, which is why KannAendern()
    // refuses then.
    m_pollingVorher = m_pollingLaeuft && m_pollingLaeuft();
    if (m_pollingSetzen)
        m_pollingSetzen(false);
    DS_VeraPers.SetAutoEdit(true);
    m_bearbeiten = true;
    cxGroupBox1->setEnabled(true);
    ImageKBA->show();
    // Editing starts from the stored assignments, not from those loaded when the screen was last
    // shown.
    m_zuordnung.Laden();
    But_Add->setEnabled(true);
    But_Delete->setEnabled(true);
    E_Name->setEnabled(true);
    CB_VerantwPerson->setEnabled(true);
    // Sent last, so that a receiver asking KannSpeichern() or KannAbbrechen() already gets the
    // answers for editing.
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// Returns true once everything is written and editing has ended. On false, from the number inputs
// or from OptionenPruefen(), nothing has been written and the screen stays in editing. Exceptions
// pass through to the caller.
bool TFo_Optionen::speichern()
{
    if (!ui::takeNumberInputs(*this))
        return false;
    // A toolbar button can be pressed while the cursor is still in the name field, so its text is
    // handed to the record before the assignments are saved.
    E_Name->link().tryUpdateRecord();
    const Optionswerte w = werte();
    if (!OptionenPruefen(w))
        return false;
    // The assignments go first: if saving them throws, the ini file is untouched and m_bearbeiten
    // is still set, so the user can correct the input or cancel.
    m_zuordnung.Speichern();
    DS_VeraPers.SetAutoEdit(false);
    ini::IniFile ini(QDir(m_dm.Programm.Programmverzeichnis).filePath(ImportIniName.toString()));
    OptionenSchreiben(ini, w, m_einstellungen);
    bearbeitenBeenden();
    return true;
}

void TFo_Optionen::Speichern()
{
    try {
        speichern();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

void TFo_Optionen::bearbeitenBeenden()
{
    // Reads the old state and clears it in one step. Only a call that really ends editing restores
    // the polling; the call from FormCreate() or a repeated one must not apply a m_pollingVorher
    // that Aendern() has not set.
    const bool warBearbeiten = std::exchange(m_bearbeiten, false);
    cxGroupBox1->setEnabled(false);
    ImageKBA->hide();
    But_Add->setEnabled(false);
    But_Delete->setEnabled(false);
    E_Name->setEnabled(false);
    CB_VerantwPerson->setEnabled(false);
    DS_VeraPers.SetAutoEdit(false);
    if (warBearbeiten && m_pollingSetzen)
        m_pollingSetzen(m_pollingVorher);
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// An open edit or insert is cancelled before FormShow() reloads the assignments. If that throws,
// the lines after it are skipped and editing goes on.
void TFo_Optionen::Abbrechen()
{
    try {
        db::Table& t = m_zuordnung.zuordnung();
        if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert)
            t.Cancel();
        bearbeitenBeenden();
        FormShow();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

// Changing and reorganising are possible only outside editing, saving and cancelling only during
// it, so the two pairs are never available together.
bool TFo_Optionen::KannAendern()
{
    return !m_bearbeiten;
}

bool TFo_Optionen::KannSpeichern()
{
    return m_bearbeiten;
}

bool TFo_Optionen::KannAbbrechen()
{
    return m_bearbeiten;
}

bool TFo_Optionen::KannReorganisieren()
{
    return !m_bearbeiten;
}

// Intentionally without effect: Aendern() and bearbeitenBeenden() switch the controls of this
// screen themselves.
void TFo_Optionen::BearbeitbarSetzen(bool) {}

// False keeps the screen open. Outside editing it may close without a question; during editing the
// user decides whether to save, discard or stay.
bool TFo_Optionen::FormCloseQuery()
{
    if (!m_bearbeiten)
        return true;
    const ui::Button antwort = MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                                               Schaltflaeche::JaNeinAbbrechen, Meldungstitel.toString());
    if (antwort == ui::Button::Abbrechen)
        return false;
    if (antwort == ui::Button::Ja) {
        try {
            speichern();
        } catch (...) {
            AusnahmeAnzeigen(std::current_exception());
        }
    }
    // After "Nein" editing is still active, so Abbrechen() discards the input and restores the
    // polling. After a successful save m_bearbeiten is already false and this step is skipped.
    if (m_bearbeiten)
        Abbrechen();
    return true;
}

// Reached from the button, from Neu() and from Ctrl+Insert in the grid; catching here covers all
// three. The focus moves to the name field only if the row could be added.
void TFo_Optionen::But_AddClick()
{
    try {
        m_zuordnung.Hinzufuegen();
        E_Name->setFocus();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

void TFo_Optionen::But_DeleteClick()
{
    try {
        m_zuordnung.Loeschen();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

// Returning true consumes the event, so the label or grid does not process it as well; everything
// else goes on to the base class.
bool TFo_Optionen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageKBA && event->type() == QEvent::MouseButtonRelease) {
        ui::showHelp(130);
        return true;
    }
    if (watched == TV_VeraPers && event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl: Ctrl+Shift+Insert goes on to the base class, as does
        // Ctrl+Insert while But_Add is disabled.
        if (taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::ControlModifier && But_Add->isEnabled()) {
            But_AddClick();
            return true;
        }
    }
    return TFo_BasisAU::eventFilter(watched, event);
}

} // namespace im
