/*
 * Builds the device form with its two inspection cycles and the list of documents, and keeps its
 * inputs in step with the record. The tables belong to the rule object Regeln; DS serves the
 * device, DS_dokumente its documents and DS_codesgeraete the choice of kinds. One lambda builds
 * both cycle groups and files their editors in m_zyklen, which the refreshing methods loop over.
 * Events from the data sources and the planned date editors end in EingabenFreigeben,
 * FristFarbenSetzen and DokumentSchaltflaechenSetzen, which ask Regeln and set the widgets. The
 * first two do nothing until the device table is open.
 */
#include "register/Frm_Pruefgeraete.h"

#include "register/Bericht_Geraete.h"
#include "register/Bericht_Pruefmittelliste.h"
#include "register/Formfelder.h"
#include "register/Frm_Drucken_Pruefmittelliste.h"
#include "register/core/Dokumente.h"

#include "common/Programmkontext.h"
#include "platform/core/Presenter.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbFieldLink.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbSpinEdit.h"
#include "platform/ui/RowOrColumnLayout.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

// T_Geraete and the two extra data sources refer to tables inside Regeln, so Regeln has to be
// declared before them in the class; the order of this list does not decide it.
TFo_Pruefgeraete::TFo_Pruefgeraete(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , Regeln(AUDaten, DokumentenOrdner(Programm.Programmverzeichnis))
    , T_Geraete(Regeln.T_Geraete)
    , DS_codesgeraete(&Regeln.T_codesgeraete)
    , DS_dokumente(&Regeln.T_dokumente)
    , m_programm(Programm)
{
    setObjectName(QStringLiteral("Fo_Pruefgeraete"));
    setHilfekontext(130);
    Panel2->setText(QStringLiteral("Prüfgeräte / Ausrüstung"));
    Panel1->setText(QStringLiteral("Prüfmittelliste / Prüfplan"));
    DS_codesgeraete.setObjectName(QStringLiteral("DS_codesgeraete"));
    DS_dokumente.setObjectName(QStringLiteral("DS_dokumente"));

    // Name, count, inventory number, kind and the prescribed-device flag.
    GB_Geraet = new QGroupBox(QStringLiteral("Prüfgerät"), Panel_Hintergrund);
    GB_Geraet->setObjectName(QStringLiteral("GB_Geraet"));
    // A panel of its own inside the group, so that BearbeitbarSetzen can disable these inputs
    // together without touching the description below them.
    Panel_Geraet = new QWidget(GB_Geraet);
    Panel_Geraet->setObjectName(QStringLiteral("Panel_Geraet"));
    DBEdit1 = gebunden<ui::DbEdit>(Panel_Geraet, "DBEdit1", DS, QStringLiteral("Bezeichnung"));
    DBEdit2 = gebunden<ui::DbEdit>(Panel_Geraet, "DBEdit2", DS, QStringLiteral("Anzahl"));
    DBEdit3 = gebunden<ui::DbEdit>(Panel_Geraet, "DBEdit3", DS, QStringLiteral("InventarNr"));
    Combo_Art = gebunden<ui::DbLookupComboBox>(Panel_Geraet, "Combo_Art", DS, QStringLiteral("id_art"));
    // The record stores the ID of the kind in id_art, while the user sees the text from Art.
    Combo_Art->setListSource(&DS_codesgeraete, QStringLiteral("ID"), QStringLiteral("Art"));
    // A chosen kind sets the cycles at once.
    Combo_Art->link().setImmediatePost(true);
    CheckAUGeraet = Kontrollkaestchen(Panel_Geraet, "CheckAUGeraet",
                                      QStringLiteral("Für die AU-Durchführung vorgeschriebenes Gerät"), DS,
                                      QStringLiteral("au_geraet"));
    // A child of GB_Geraet and not of Panel_Geraet: a disabled panel would disable the memo as
    // well, whereas it is only meant to turn read-only.
    DBMemo1 = gebunden<ui::DbMemo>(GB_Geraet, "DBMemo1", DS, QStringLiteral("Beschreibung"));
    // Room for four lines of text plus 10 pixels for the frame and margins: a font height of 16
    // gives 4 * 16 + 10 = 74.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().height() * 4 + 10);
    auto* geraetLayout = new QGridLayout(Panel_Geraet);
    geraetLayout->setContentsMargins(0, 0, 0, 0);
    geraetLayout->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), Panel_Geraet), 0, 0);
    geraetLayout->addWidget(DBEdit1, 0, 1);
    geraetLayout->addWidget(new QLabel(QStringLiteral("Anzahl:"), Panel_Geraet), 0, 2);
    geraetLayout->addWidget(DBEdit2, 0, 3);
    geraetLayout->addWidget(new QLabel(QStringLiteral("Art:"), Panel_Geraet), 1, 0);
    geraetLayout->addWidget(Combo_Art, 1, 1);
    geraetLayout->addWidget(new QLabel(QStringLiteral("Inventar-Nr.:"), Panel_Geraet), 1, 2);
    geraetLayout->addWidget(DBEdit3, 1, 3);
    geraetLayout->addWidget(CheckAUGeraet, 2, 1, 1, 3);
    geraetLayout->setColumnStretch(1, 3);
    geraetLayout->setColumnStretch(3, 2);
    auto* geraetGruppe = new QVBoxLayout(GB_Geraet);
    geraetGruppe->addWidget(Panel_Geraet);
    auto* beschreibung = new QHBoxLayout;
    auto* beschreibungText = new QLabel(QStringLiteral("Beschreibung:"), GB_Geraet);
    beschreibungText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    beschreibung->addWidget(beschreibungText);
    beschreibung->addWidget(DBMemo1, 1);
    geraetGruppe->addLayout(beschreibung);

    // The two cycles, laid out alike.
    const auto zyklusGruppe = [this](const Geraetezyklus& zyklus, const QString& titel, const QString& bestaetigung,
                                     const char* gruppe, const char* aktiv, const char* spin, const char* letzte,
                                     const char* geplant, const char* frist, const char* bestaetigt) {
        // The group gets no title of its own; the bold check box in the top row, which switches
        // the cycle on and off, takes that place.
        auto* box = new QGroupBox(Panel_Hintergrund);
        box->setObjectName(QLatin1String(gruppe));
        auto* aktivBox = Kontrollkaestchen(box, aktiv, titel, DS, zyklus.art);
        // Works on a copy of the font, so only this check box turns bold.
        QFont fett = aktivBox->font();
        fett.setBold(true);
        aktivBox->setFont(fett);
        auto* intervall = gebunden<ui::DbSpinEdit>(box, spin, DS, zyklus.intervall);
        // The interval counts months, so the editor offers at most 200 months, which is 16 years
        // and 8 months.
        intervall->setRange(0, 200);
        auto* letzteEdit = gebunden<ui::DbDateEdit>(box, letzte, DS, zyklus.letzte);
        auto* geplantEdit = gebunden<ui::DbDateEdit>(box, geplant, DS, zyklus.geplant);
        auto* fristEdit = gebunden<ui::DbEdit>(box, frist, DS, zyklus.naechste);
        // The end of the period is shown and coloured, never typed: it is read-only and takes no
        // focus.
        fristEdit->setAlwaysReadOnly(true);
        fristEdit->setFocusPolicy(Qt::NoFocus);
        fristEdit->setAutoFillBackground(true);
        auto* bestaetigtBox = Kontrollkaestchen(box, bestaetigt, bestaetigung, DS, zyklus.bestaetigt);
        auto* layout = new QGridLayout(box);
        layout->addWidget(aktivBox, 0, 0, 1, 4);
        layout->addWidget(new QLabel(QStringLiteral("Intervall:"), box), 1, 0);
        layout->addWidget(intervall, 1, 1);
        layout->addWidget(new QLabel(QStringLiteral("Monate"), box), 1, 2);
        layout->addWidget(new QLabel(QStringLiteral("Durchgeführt am:"), box), 2, 0);
        layout->addWidget(letzteEdit, 2, 1, 1, 2);
        layout->addWidget(new QLabel(QStringLiteral("Nächste geplant am:"), box), 3, 0);
        layout->addWidget(geplantEdit, 3, 1, 1, 2);
        layout->addWidget(new QLabel(QStringLiteral("Ablauf der Frist:"), box), 4, 0);
        layout->addWidget(fristEdit, 4, 1, 1, 2);
        layout->addWidget(bestaetigtBox, 5, 0, 1, 4);
        layout->setColumnStretch(3, 1);
        // Each call adds one entry, and the values follow the order of the members of
        // Zyklusanzeige. The address of the cycle is kept, so the caller has to pass an object
        // that outlives the form and not a temporary one.
        m_zyklen.append({&zyklus, aktivBox, intervall, letzteEdit, geplantEdit, fristEdit, bestaetigtBox});
        return box;
    };
    // The order of the two calls matters: the maintenance cycle becomes entry 0 of m_zyklen and
    // the calibration cycle entry 1, and the assignments below rely on that.
    GB_Wartung = zyklusGruppe(Wartungszyklus, QStringLiteral("Prüfung/Wartung"),
                              QStringLiteral("Termin für geplante Prüfung/Wartung bestätigt."), "GB_Wartung",
                              "CheckWartung", "DBSpinEdit1", "DBDateEdit1", "DBDateEdit2", "DBEdit7",
                              "CheckWartungBestaetigt");
    GB_Eichung = zyklusGruppe(Eichungszyklus, QStringLiteral("Eichung/Stückprüfung"),
                              QStringLiteral("Termin für nächste Eichung/Stückprüfung bestätigt."), "GB_Eichung",
                              "CheckEichung", "DBSpinEdit2", "DBDateEdit3", "DBDateEdit4", "DBEdit11",
                              "CheckEichungBestaetigt");
    // References into the list, good only as long as nothing more is appended, since growing may
    // move the entries.
    const auto& w = m_zyklen[0];
    const auto& e = m_zyklen[1];
    CheckWartung = w.aktiv;
    // The entry keeps this editor under a more general type. The cast back is valid because the
    // lambda created exactly a DbSpinEdit; if it ever builds another class there, the casts have
    // to change with it.
    DBSpinEdit1 = static_cast<ui::DbSpinEdit*>(w.intervall);
    DBDateEdit1 = static_cast<ui::DbDateEdit*>(w.letzte);
    DBDateEdit2 = w.geplant;
    DBEdit7 = w.frist;
    CheckWartungBestaetigt = w.bestaetigt;
    CheckEichung = e.aktiv;
    DBSpinEdit2 = static_cast<ui::DbSpinEdit*>(e.intervall);
    DBDateEdit3 = static_cast<ui::DbDateEdit*>(e.letzte);
    DBDateEdit4 = e.geplant;
    DBEdit11 = e.frist;
    CheckEichungBestaetigt = e.bestaetigt;

    // The documents of the device.
    GB_Dokumente = new QGroupBox(QStringLiteral("Dokumente"), Panel_Hintergrund);
    GB_Dokumente->setObjectName(QStringLiteral("GB_Dokumente"));
    TV_dxDBGrid2 = new ui::DbGrid(GB_Dokumente);
    TV_dxDBGrid2->setObjectName(QStringLiteral("TV_dxDBGrid2"));
    TV_dxDBGrid2->setDataSource(&DS_dokumente);
    TV_dxDBGrid2->setColumns({{QStringLiteral("Dokument"), QStringLiteral("Dokument")}});
    TV_dxDBGrid2->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the keys of this grid before the grid does, which is how Return opens a
    // document.
    TV_dxDBGrid2->installEventFilter(this);
    But_Anzeigen = new QPushButton(QStringLiteral("Anzeigen"), GB_Dokumente);
    But_Anzeigen->setObjectName(QStringLiteral("But_Anzeigen"));
    But_Add = new QPushButton(QStringLiteral("Hinzufügen"), GB_Dokumente);
    But_Add->setObjectName(QStringLiteral("But_Add"));
    But_Delete = new QPushButton(QStringLiteral("Löschen"), GB_Dokumente);
    But_Delete->setObjectName(QStringLiteral("But_Delete"));
    auto* dokumenteLayout = new QHBoxLayout(GB_Dokumente);
    dokumenteLayout->addWidget(TV_dxDBGrid2, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(But_Anzeigen);
    knoepfe->addWidget(But_Add);
    knoepfe->addWidget(But_Delete);
    knoepfe->addStretch(1);
    dokumenteLayout->addLayout(knoepfe);

    // Side by side, or one below the other on a screen too narrow for that.
    auto* zyklen = new ui::RowOrColumnLayout;
    zyklen->addWidget(GB_Wartung, 1);
    zyklen->addWidget(GB_Eichung, 1);
    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->addWidget(GB_Geraet);
    layout->addLayout(zyklen);
    layout->addWidget(GB_Dokumente, 1);

    // The cycle columns take their field names from the same cycle descriptions as the editors, so
    // a renamed field has to be changed in one place only.
    dxDBGrid1->setColumns({
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), {}, true, Qt::AlignLeft | Qt::AlignVCenter, true,
         QStringLiteral("ixBezeichnung")},
        {QStringLiteral("Vorgeschriebene Wartung"), Wartungszyklus.naechste},
        {QStringLiteral("Vorgeschriebene Eichung"), Eichungszyklus.naechste},
        {QStringLiteral("Geplante Wartung"), Wartungszyklus.geplant},
        {QStringLiteral("Geplante Eichung"), Eichungszyklus.geplant},
        {QStringLiteral("Wartungs - Intervall"), Wartungszyklus.intervall, {}, true, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Eichungs - Intervall"), Eichungszyklus.intervall, {}, true, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Inventar-Nr."), QStringLiteral("InventarNr")},
    });
    dxDBGrid1->fitColumnsToCaptions();
    dxDBGrid1->setSortMark(0, Qt::AscendingOrder);

    for (const Zyklusanzeige& anzeige : m_zyklen) {
        // Runs with each change of the text. Both methods get the date through geplantImEditor, so
        // the confirmation box and the colour answer to the typed date before it is in the record.
        connect(anzeige.geplant, &QLineEdit::textChanged, this, [this] {
            EingabenFreigeben();
            FristFarbenSetzen();
        });
    }
    // The document table has its own data source, so its changes do not pass through DSDataChange;
    // without these two connections the buttons would miss documents being added or removed.
    connect(&DS_dokumente, &db::DataSource::dataChanged, this, [this] { DokumentSchaltflaechenSetzen(); });
    connect(&DS_dokumente, &db::DataSource::stateChanged, this, [this] { DokumentSchaltflaechenSetzen(); });
    connect(But_Add, &QPushButton::clicked, this, [this] { DokumentHinzufuegen(); });
    connect(But_Delete, &QPushButton::clicked, this, [this] { DokumentLoeschen(); });
    connect(But_Anzeigen, &QPushButton::clicked, this, [this] { DokumentAnzeigen(); });
    connect(TV_dxDBGrid2, &QAbstractItemView::doubleClicked, this, [this] { DokumentAnzeigen(); });
    // Last: the data source reports to the editors and handlers built above.
    DS.SetDataSet(&T_Geraete);
}

// The refreshes come after Oeffnen because the first two return at once while the device table is
// closed.
void TFo_Pruefgeraete::FormCreate()
{
    TFo_BasisAU::FormCreate();
    Regeln.Oeffnen();
    EingabenFreigeben();
    FristFarbenSetzen();
    DokumentSchaltflaechenSetzen();
}

// Regeln alone decides whether the form may close; the answer of the base class is not asked for.
bool TFo_Pruefgeraete::FormCloseQuery()
{
    return Regeln.SchliessenErlaubt();
}

// Like Loeschen, Aendern and Abbrechen, this goes to Regeln and does not call the base class, so
// whatever belongs to such a step has to happen in Regeln.
void TFo_Pruefgeraete::Neu()
{
    Regeln.Neu();
}

void TFo_Pruefgeraete::Loeschen()
{
    Regeln.Loeschen();
}

void TFo_Pruefgeraete::Aendern()
{
    Regeln.Aendern();
}

// After a refused save AutoEdit keeps its setting, and the user can continue with the same record;
// only a successful save switches it off.
void TFo_Pruefgeraete::Speichern()
{
    if (Regeln.Speichern())
        DS.SetAutoEdit(false);
}

void TFo_Pruefgeraete::Abbrechen()
{
    Regeln.Verwerfen();
}

bool TFo_Pruefgeraete::KannLoeschen()
{
    return Regeln.KannLoeschen();
}

// A result of 0 is a cancelled dialog; other values pass to Ausgeben as the chosen kind of output.
// The two reports need different settings: one takes the year, the other the kind and the sort
// order. These last two are passed as the texts shown in the combo boxes, so changing an entry's
// wording there changes what TReport_Geraete receives.
void TFo_Pruefgeraete::Drucken()
{
    TFo_Drucken_Pruefmittelliste dialog(T_Geraete.database(), this);
    const int ergebnis = ui::Presenter::current().exec(dialog);
    if (ergebnis == 0)
        return;
    if (dialog.RB_Pruefmittel->isChecked()) {
        TReport_Pruefmittelliste bericht(T_Geraete.database(), m_programm.Programmverzeichnis, dialog.Jahr());
        bericht.Ausgeben(ergebnis);
    } else {
        TReport_Geraete bericht(T_Geraete.database(), m_programm.Programmverzeichnis, dialog.CB_Art->currentText(),
                                dialog.CB_Sortierung->currentText());
        bericht.Ausgeben(ergebnis);
    }
}

void TFo_Pruefgeraete::BearbeitbarSetzen(bool Bearbeitbar)
{
    // The documents stay at hand while browsing: only the device's own inputs follow the state.
    Panel_Hintergrund->setEnabled(true);
    // Qt keeps the children of a disabled widget disabled whatever their own setting. The states
    // set by EingabenFreigeben therefore take effect only while these groups are enabled, and both
    // conditions must hold before a date can be typed.
    Panel_Geraet->setEnabled(Bearbeitbar);
    GB_Wartung->setEnabled(Bearbeitbar);
    GB_Eichung->setEnabled(Bearbeitbar);
    // Read-only instead of disabled, so a long description can still be scrolled and copied while
    // browsing.
    DBMemo1->setAlwaysReadOnly(!Bearbeitbar);
}

// The document buttons are not part of the toolbar, so they are renewed along with it here.
void TFo_Pruefgeraete::NachSchaltflaechenAktualisieren()
{
    TFo_BasisAU::NachSchaltflaechenAktualisieren();
    DokumentSchaltflaechenSetzen();
}

void TFo_Pruefgeraete::DSStateChange()
{
    TFo_BasisAU::DSStateChange();
    // Editing starts at the kind, as choosing it sets the cycles. The focus is moved only while
    // the form is visible.
    if (Bearbeitet() && isVisible())
        Combo_Art->setFocus();
    DokumentSchaltflaechenSetzen();
}

// Renews both cycles whichever field changed, because a single change, such as another kind, can
// affect several inputs.
void TFo_Pruefgeraete::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    EingabenFreigeben();
    FristFarbenSetzen();
}

// Catches up the colours, which FristFarbenSetzen leaves alone while the list is showing.
void TFo_Pruefgeraete::dxPageControl1Change()
{
    TFo_BasisAU::dxPageControl1Change();
    FristFarbenSetzen();
}

// Handles keys of the document grid only. Return without a modifier opens the document, and the
// true result keeps the key from the grid; Shift+Return, for example, goes on to the base class
// like other events.
bool TFo_Pruefgeraete::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TV_dxDBGrid2 && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && taste->modifiers() == Qt::NoModifier) {
            DokumentAnzeigen();
            return true;
        }
    }
    return TFo_BasisAU::eventFilter(watched, event);
}

// The planned date as the user sees it. A text that can be read as a date wins, since the field
// may lag behind the typing; otherwise, as with a half typed date, the value of the record is
// used. With the table closed the result is an invalid QDate.
QDate TFo_Pruefgeraete::geplantImEditor(const Zyklusanzeige& anzeige) const
{
    if (const auto gelesen = ui::DbDateEdit::lesen(anzeige.geplant->text(), false))
        return gelesen->date();
    return T_Geraete.Active() ? T_Geraete.FieldByName(anzeige.zyklus->geplant).AsDate() : QDate();
}

// Colours the end of each period from the rule's answer, passing in the planned date from the
// editor so that the colour does not wait for the record.
void TFo_Pruefgeraete::FristFarbenSetzen()
{
    if (ListeAktiv() || !T_Geraete.Active())
        return;
    for (const Zyklusanzeige& anzeige : std::as_const(m_zyklen)) {
        FristfarbeZeigen(*anzeige.frist, Regeln.Farbe(*anzeige.zyklus, geplantImEditor(anzeige)));
    }
}

// Interval and both dates follow the cycle's release, while the confirmation has a rule of its own
// that also weighs the planned date. The check box that switches the cycle on is left out on
// purpose: disabled here, it could not turn the cycle on again.
void TFo_Pruefgeraete::EingabenFreigeben()
{
    if (!T_Geraete.Active())
        return;
    for (const Zyklusanzeige& anzeige : std::as_const(m_zyklen)) {
        const bool aktiv = Regeln.ZyklusFreigegeben(*anzeige.zyklus);
        anzeige.intervall->setEnabled(aktiv);
        anzeige.letzte->setEnabled(aktiv);
        anzeige.geplant->setEnabled(aktiv);
        anzeige.bestaetigt->setEnabled(Regeln.BestaetigungFreigegeben(*anzeige.zyklus, geplantImEditor(anzeige)));
    }
}

// Adding and deleting need a device being edited. Showing does not, so it also works while
// browsing; it needs at least one document and stays off while a new device is being inserted.
void TFo_Pruefgeraete::DokumentSchaltflaechenSetzen()
{
    const bool bearbeitet = Regeln.Bearbeitet();
    But_Add->setEnabled(bearbeitet);
    But_Delete->setEnabled(bearbeitet);
    But_Anzeigen->setEnabled(T_Geraete.State() != db::DataSetState::Insert && Regeln.DokumenteVorhanden());
}

void TFo_Pruefgeraete::DokumentHinzufuegen()
{
    // Checked here as well as on the button, so the rule also holds if the method is called from
    // elsewhere.
    if (!Regeln.Bearbeitet())
        return;
    QFileDialog OpenDialog1(this, QStringLiteral("Dokument hinzufügen"));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    // The empty list has to be ruled out before first() below, which needs at least one entry;
    // ExistingFile limits the choice to one file.
    if (ui::Presenter::current().exec(OpenDialog1) != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    const QString datei = OpenDialog1.selectedFiles().first();
    // The lambda uses datei by reference, so it has to run before this method returns and must not
    // be stored for later.
    ui::runShowingErrors([&] { Regeln.DokumentHinzufuegen(datei); });
}

// Deletes without a question of its own; an error raised on the way is shown to the user by
// runShowingErrors instead of leaving the click handler.
void TFo_Pruefgeraete::DokumentLoeschen()
{
    if (!Regeln.Bearbeitet())
        return;
    ui::runShowingErrors([this] { Regeln.DokumentLoeschen(); });
}

// The common end of the button, the double click and the Return key. There is no check for
// editing, because documents may be viewed while browsing.
void TFo_Pruefgeraete::DokumentAnzeigen()
{
    ui::runShowingErrors([this] {
        Regeln.DokumentAnzeigen();
    });
}
