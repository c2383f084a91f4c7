/*
 * Shows the open deviations as a list and as a detail form, both fed through DS from the data set
 * that Abweichungen owns. Text and date fields are bound directly, while the two answer boxes are
 * plain check boxes that MyRadioGroup connects with the field. Clicks go to the field, and changes
 * of the data come back through DSDataChange to antwortZeigen.
 */
#include "register/Frm_Abweichungen.h"

#include "register/Bericht_Revision.h"
#include "register/Revisionsformular.h"
#include "register/core/RevisionEntwurf.h"

#include "common/Programmkontext.h"
#include "platform/ui/TMyRadioGroup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace RevisionFeld;

} // namespace

TFo_Abweichungen::TFo_Abweichungen(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , DBEdit_Pruefpunkt(Benannt(new ui::DbEdit(Panel_Hintergrund), "DBEdit_Pruefpunkt"))
    , DBMemo_Frage(Benannt(new ui::DbMemo(Panel_Hintergrund), "DBMemo_Frage"))
    , GB_Erfuellt(Benannt(new QGroupBox(Panel_Hintergrund), "GB_Erfuellt"))
    , CK_Ja(Benannt(new QCheckBox(QStringLiteral("Ja"), GB_Erfuellt), "CK_Ja"))
    , CK_Nein(Benannt(new QCheckBox(QStringLiteral("Nein"), GB_Erfuellt), "CK_Nein"))
    , DBDate_Nachpruefung(Benannt(new ui::DbDateEdit(Panel_Hintergrund), "DBDate_Nachpruefung"))
    , DBMemo_Massnahme(Benannt(new ui::DbMemo(Panel_Hintergrund), "DBMemo_Massnahme"))
    , m_programm(Programm)
    , m_regeln(AUDaten)
{
    setObjectName(QStringLiteral("Fo_Abweichungen"));
    Panel2->setText(QStringLiteral("Erkannte Abweichungen"));
    Panel1->setText(QStringLiteral("Erkannte Abweichungen"));
    DS.SetDataSet(&m_regeln.Offene());

    DBEdit_Pruefpunkt->link().bind(&DS, PruefpunktNummer);
    DBEdit_Pruefpunkt->setAlwaysReadOnly(true);
    // Wide enough for ten digits in the current font, plus 12 pixels for the frame and margins.
    DBEdit_Pruefpunkt->setFixedWidth(DBEdit_Pruefpunkt->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    FrageEinrichten(*DBMemo_Frage, DS);
    NachpruefungEinrichten(*DBDate_Nachpruefung, DS);
    DBMemo_Massnahme->link().bind(&DS, PruefpunktMassnahme);
    // The tags carry the answer values, 1 for "Ja" and 0 for "Nein", since a plain check box has
    // no field value of its own.
    CK_Ja->setProperty(TMyRadioGroup::TagEigenschaft, 1);
    CK_Nein->setProperty(TMyRadioGroup::TagEigenschaft, 0);
    for (QCheckBox* box : {CK_Ja, CK_Nein})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // Without a data set a null field is passed on.
            MyRadioGroup.KlickUebernehmen(box, DS.dataSet() ? DS.dataSet()->FindField(PruefpunktErfuellt) : nullptr);
            // Qt has already toggled the clicked box by now, so both boxes are drawn again from
            // the field.
            antwortZeigen();
        });

    auto* antwort = new QHBoxLayout(GB_Erfuellt);
    antwort->addWidget(CK_Ja);
    antwort->addSpacing(24);
    antwort->addWidget(CK_Nein);
    antwort->addStretch(1);
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Prüfpunkt:"), DBEdit_Pruefpunkt);
    felder->addRow(DBMemo_Frage);
    felder->addRow(QStringLiteral("Prüfpunkt erfüllt:"), GB_Erfuellt);
    felder->addRow(QStringLiteral("Nachprüfung bis zum:"), DBDate_Nachpruefung);
    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->addLayout(felder);
    layout->addWidget(new QLabel(QStringLiteral("Maßnahme"), Panel_Hintergrund));
    layout->addWidget(DBMemo_Massnahme, 1);

    RevisionslisteEinrichten(*dxDBGrid1, {{QStringLiteral("Frage"), Frage},
                           {QStringLiteral("Massnahme"), PruefpunktMassnahme},
                           {QStringLiteral("Datum Nachprüfung"), NachpruefungDatum}});
    antwortZeigen();
}

bool TFo_Abweichungen::KannVorwaerts()
{
    return m_regeln.KannVorwaerts();
}

bool TFo_Abweichungen::KannZurueck()
{
    return m_regeln.KannZurueck();
}

void TFo_Abweichungen::Aendern()
{
    // Automatic editing is switched on before the rules start the change.
    DS.SetAutoEdit(true);
    m_regeln.Aendern();
}

void TFo_Abweichungen::Behoben()
{
    // The screen closes on success; on false it stays open.
    if (m_regeln.Behoben())
        Schliessen();
}

void TFo_Abweichungen::Drucken()
{
    // The report runs its own queries on the same database, so it does not move the record shown
    // on the screen.
    TReport_Revision bericht(m_regeln.Offene().database(),
                             report::templatePath(m_programm.Programmverzeichnis, QStringLiteral("Abweichung.rtm")));
    // Must come before Drucken, as it selects the rows and sets the year for the template.
    bericht.SetAbweichung(true);
    bericht.Drucken(this);
}

void TFo_Abweichungen::BearbeitbarSetzen(bool Bearbeitbar)
{
    // The panel stays enabled in both states; locking is done on the single controls, with the
    // memo turned read-only instead of disabled.
    Panel_Hintergrund->setEnabled(true);
    GB_Erfuellt->setEnabled(Bearbeitbar);
    DBMemo_Massnahme->setAlwaysReadOnly(!Bearbeitbar);
}

void TFo_Abweichungen::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    // A null field names no single field, so the answer is refreshed then as well as when its own
    // field changes.
    if (!field || field->FieldName() == PruefpunktErfuellt)
        antwortZeigen();
}

void TFo_Abweichungen::antwortZeigen()
{
    db::DataSet* daten = DS.dataSet();
    // The constructor also calls this method, so it must cope with a data set that is not open
    // yet.
    if (daten && daten->Active())
        MyRadioGroup.WertAnzeigen(GB_Erfuellt, daten->FieldByName(PruefpunktErfuellt));
}
