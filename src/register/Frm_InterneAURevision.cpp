/*
 * Runs the screen on which an internal audit is answered question by question. The rules object
 * m_regeln owns the answers and decides what is allowed; the form passes commands on to it and
 * then brings labels, enabled states and buttons up to date. Changes of the data arrive through DS
 * in DSDataChange, which refreshes the view and asks for new button states when the completeness
 * has changed. Commands that alter the state emit SchaltflaechenAktualisierenAngefordert after the
 * rules have done their work.
 */
#include "register/Frm_InterneAURevision.h"

#include "register/Bericht_Revision.h"
#include "register/Frm_Drucken_Revision.h"
#include "register/Revisionsformular.h"

#include "common/Programmkontext.h"
#include "frame/Ausnahmebehandlung.h"
#include "platform/core/Clock.h"
#include "platform/core/Presenter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using namespace RevisionFeld;

// Returns the label it was given, so it can wrap the creation inside the initialiser list.
QLabel* fett(QLabel* label)
{
    QFont schrift = label->font();
    schrift.setBold(true);
    label->setFont(schrift);
    return label;
}

} // namespace

TFo_InterneAURevision::TFo_InterneAURevision(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , La_Pruefpunkt(Benannt(new QLabel(Panel_Hintergrund), "La_Pruefpunkt"))
    , La_Frage(fett(Benannt(new QLabel(Panel_Hintergrund), "La_Frage")))
    , DBMemo_Frage(Benannt(new ui::DbMemo(Panel_Hintergrund), "DBMemo_Frage"))
    , GB_Erfuellt(Benannt(new QGroupBox(QStringLiteral("Prüfpunkt erfüllt:"), Panel_Hintergrund), "GB_Erfuellt"))
    , RB_Ja(Benannt(new TJyxDBRadioButton(QStringLiteral("Ja"), GB_Erfuellt), "RB_Ja"))
    , RB_Nein(Benannt(new TJyxDBRadioButton(QStringLiteral("Nein"), GB_Erfuellt), "RB_Nein"))
    , Panel_Datum(Benannt(new QWidget(Panel_Hintergrund), "Panel_Datum"))
    , DBDate_Nachpruefung(Benannt(new ui::DbDateEdit(Panel_Datum), "DBDate_Nachpruefung"))
    , DBMemo_Massnahme(Benannt(new ui::DbMemo(Panel_Hintergrund), "DBMemo_Massnahme"))
    , m_programm(Programm)
    , m_regeln(AUDaten)
{
    setObjectName(QStringLiteral("Fo_InterneAURevision"));
    Panel2->setText(QStringLiteral("Interne AU-Revision"));
    Panel1->setText(QStringLiteral("Interne AU-Revision"));
    DS.SetDataSet(&m_regeln.Antworten());

    FrageEinrichten(*DBMemo_Frage, DS);
    // Both buttons are bound to the same field with opposite values, so one answer field drives
    // the pair.
    RB_Ja->setValues(true, false);
    RB_Nein->setValues(false, true);
    for (TJyxDBRadioButton* wahl : {RB_Ja, RB_Nein}) {
        wahl->link().bind(&DS, PruefpunktErfuellt);
        // An answer reaches the field at the click, so DSDataChange can switch the dependent
        // fields at once.
        wahl->link().setImmediatePost(true);
    }
    NachpruefungEinrichten(*DBDate_Nachpruefung, DS);
    DBDate_Nachpruefung->link().setImmediatePost(true);
    DBMemo_Massnahme->link().bind(&DS, PruefpunktMassnahme);
    DBMemo_Massnahme->link().setImmediatePost(true);

    auto* antwort = new QHBoxLayout(GB_Erfuellt);
    antwort->addWidget(RB_Ja);
    antwort->addSpacing(24);
    antwort->addWidget(RB_Nein);
    antwort->addStretch(1);
    // Label and date share a panel of their own, so BearbeitbarSetzen can lock both together.
    auto* datum = new QHBoxLayout(Panel_Datum);
    datum->setContentsMargins(0, 0, 0, 0);
    datum->addWidget(new QLabel(QStringLiteral("Nachprüfung bis zum:"), Panel_Datum));
    datum->addWidget(DBDate_Nachpruefung);
    datum->addStretch(1);
    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->addWidget(La_Pruefpunkt);
    layout->addWidget(La_Frage);
    layout->addWidget(DBMemo_Frage);
    layout->addWidget(GB_Erfuellt);
    layout->addWidget(Panel_Datum);
    layout->addWidget(new QLabel(QStringLiteral("Maßnahme"), Panel_Hintergrund));
    layout->addWidget(DBMemo_Massnahme, 1);

    RevisionslisteEinrichten(*dxDBGrid1, {{QStringLiteral("Frage"), Frage},
                           {QStringLiteral("Erfüllt"), Erfuellt},
                           {QStringLiteral("Massnahme"), PruefpunktMassnahme},
                           {QStringLiteral("Datum Nachprüfung"), NachpruefungDatum}});
}

void TFo_InterneAURevision::FormCreate()
{
    TFo_BasisAU::FormCreate();
    aktualisieren();
}

bool TFo_InterneAURevision::FormCloseQuery()
{
    // An exception must not leave the close query; it is shown here and turned into a refusal to
    // close.
    try {
        return m_regeln.SchliessenErlaubt();
    } catch (...) {
        // The answers could not be written: the screen stays open with them.
        AusnahmeAnzeigen(std::current_exception());
        return false;
    }
}

void TFo_InterneAURevision::FormClose()
{
    // Set before the rules close the data, so that events fired meanwhile no longer move the focus
    // to RB_Ja.
    m_schliessend = true;
    try {
        m_regeln.Schliessen();
    } catch (...) {
        // Dropping the in-memory draft cannot lose anything stored.
    }
    // Runs even if dropping the draft failed, so the base class still finishes closing.
    TFo_BasisAU::FormClose();
}

void TFo_InterneAURevision::Zurueck()
{
    m_regeln.Zurueck();
}

void TFo_InterneAURevision::Vorwaerts()
{
    m_regeln.Vorwaerts();
}

void TFo_InterneAURevision::Neu()
{
    m_regeln.Neu(Clock::heute());
    // Refreshes position, question and answer fields for the new audit before the buttons are
    // asked to update.
    aktualisieren();
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_InterneAURevision::Aendern()
{
    m_regeln.Aendern();
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_InterneAURevision::Speichern()
{
    m_regeln.Speichern();
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_InterneAURevision::RevisionAbschliessen()
{
    m_regeln.RevisionAbschliessen(Clock::heute());
    // Has to follow the completion: BearbeitbarSetzen asks the rules for an active draft and would
    // keep the fields open if one were still running.
    BearbeitbarSetzen(false);
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

bool TFo_InterneAURevision::KannVorwaerts()
{
    return m_regeln.KannVorwaerts();
}

bool TFo_InterneAURevision::KannZurueck()
{
    return m_regeln.KannZurueck();
}

bool TFo_InterneAURevision::KannAendern()
{
    return m_regeln.KannAendern();
}

bool TFo_InterneAURevision::KannNeu()
{
    return m_regeln.KannNeu();
}

bool TFo_InterneAURevision::KannSpeichern()
{
    return m_regeln.KannSpeichern();
}

bool TFo_InterneAURevision::KannDrucken()
{
    return m_regeln.KannDrucken();
}

bool TFo_InterneAURevision::KannAbschliessen()
{
    return m_regeln.KannAbschliessen();
}

bool TFo_InterneAURevision::KannTabelle()
{
    return m_regeln.KannTabelle();
}

void TFo_InterneAURevision::Drucken()
{
    db::Database& datenbank = m_regeln.Antworten().database();
    TFo_Drucken_Revision dialog(datenbank, this);
    const int wahl = ui::Presenter::current().exec(dialog);
    // Leaves on cancel before any report is built.
    if (wahl != 1 && wahl != 2)
        return;
    TReport_Revision bericht(datenbank, report::templatePath(m_programm.Programmverzeichnis, QStringLiteral("Revision.rtm")));
    // The choice is read from the closed dialog, which still exists as a local object. It is 0 if
    // no audit was picked.
    bericht.RevisionWaehlen(dialog.GewaehlteRevision());
    if (wahl == 1)
        bericht.Drucken(this);
    else
        bericht.Vorschau(m_programm.Programmverzeichnis);
}

void TFo_InterneAURevision::BearbeitbarSetzen(bool Bearbeitbar)
{
    // While a draft is active the answers stay editable, whatever state the current one is in.
    const bool bearbeitbar = Bearbeitbar || m_regeln.EntwurfAktiv();
    DS.SetAutoEdit(bearbeitbar);
    Panel_Hintergrund->setEnabled(true);
    Panel_Datum->setEnabled(bearbeitbar);
    GB_Erfuellt->setEnabled(bearbeitbar);
    // A focused memo gets its focus-out while it is still editable, before the read-only switch.
    if (!bearbeitbar && DBMemo_Massnahme->hasFocus())
        DBMemo_Massnahme->clearFocus();
    DBMemo_Massnahme->setAlwaysReadOnly(!bearbeitbar);
}

void TFo_InterneAURevision::DSStateChange()
{
    TFo_BasisAU::DSStateChange();
    // Entering an edit state puts the focus on the answer, ready for the keyboard.
    if (Bearbeitet())
        jaFokussieren();
}

void TFo_InterneAURevision::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    // A null field stands for more than a single value, so the whole view is renewed. The result
    // of VollstaendigkeitGeaendert is not used here, and this branch requests no button update.
    if (!field) {
        aktualisieren();
        m_regeln.VollstaendigkeitGeaendert();
        jaFokussieren();
        return;
    }
    if (field->FieldName() == PruefpunktErfuellt)
        AntwortfelderSetzen();
    // The buttons are refreshed when the completeness changes and not at each edit of a field.
    if (m_regeln.VollstaendigkeitGeaendert())
        emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_InterneAURevision::showEvent(QShowEvent* event)
{
    TFo_BasisAU::showEvent(event);
    // Earlier attempts had no effect because jaFokussieren requires a visible form; Qt already
    // counts it as visible here.
    jaFokussieren();
}

void TFo_InterneAURevision::AntwortfelderSetzen()
{
    // Works together with BearbeitbarSetzen: the date is usable if both this state and Panel_Datum
    // are enabled, and the memo can be typed in if it is enabled here and not read-only there.
    const bool aktiv = m_regeln.AntwortfelderAktiv();
    DBDate_Nachpruefung->setEnabled(aktiv);
    DBMemo_Massnahme->setEnabled(aktiv);
}

void TFo_InterneAURevision::jaFokussieren()
{
    // The focus is left alone while closing, while the list is active, before the form is shown
    // and when the answer is locked.
    if (!m_schliessend && !ListeAktiv() && isVisible() && GB_Erfuellt->isEnabled())
        RB_Ja->setFocus();
}

// Reads position and question from the rules, so it must run after they have moved to another
// record or started a new audit.
void TFo_InterneAURevision::aktualisieren()
{
    La_Pruefpunkt->setText(m_regeln.PositionText());
    La_Frage->setText(m_regeln.FrageText());
    AntwortfelderSetzen();
}
