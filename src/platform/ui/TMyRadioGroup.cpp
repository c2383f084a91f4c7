#include "platform/ui/TMyRadioGroup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QWidget>

TMyRadioGroup MyRadioGroup;
int RadioGroupSperrzaehler = 0;

void RadioGroupAnhalten()
{
    ++RadioGroupSperrzaehler;
}

void RadioGroupFortsetzen()
{
    --RadioGroupSperrzaehler;
}

int TagVon(const QObject* Box)
{
    return Box->property(TMyRadioGroup::TagEigenschaft).toInt();
}

void TMyRadioGroup::WertAnzeigen(QWidget* Container, const db::Field& Feld)
{
    int tag = LeererWert;
    if (!Feld.Text().isEmpty())
        tag = Feld.DataType() == db::FieldType::Boolean ? (Feld.AsBoolean() ? 1 : 0) : Feld.AsInteger();
    TagAuswaehlen(Container, tag);
}

void TMyRadioGroup::TagAuswaehlen(QWidget* Container, int Tag)
{
    if (m_aktiv || !Container)
        return;
    QScopedValueRollback guard(m_aktiv, true);
    for (QCheckBox* box : Container->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
        const QSignalBlocker still(box);
        box->setChecked(TagVon(box) == Tag);
    }
}

void TMyRadioGroup::GruppeAbgleichen(QCheckBox* Box)
{
    if (RadioGroupSperrzaehler > 0)
        return;
    TagAuswaehlen(Box->parentWidget(), TagVon(Box));
}

void TMyRadioGroup::KlickUebernehmen(QObject* Box, db::Field* Feld)
{
    auto* box = qobject_cast<QCheckBox*>(Box);
    if (!box)
        return;
    GruppeAbgleichen(box);
    if (!box->isChecked() || !Feld)
        return;
    const db::DataSetState state = Feld->dataSet().State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert)
        return;
    const int tag = TagVon(box);
    const QVariant wert = Feld->DataType() == db::FieldType::Boolean ? QVariant(tag == 1) : QVariant(tag);
    if (Feld->Value() != Feld->convert(wert))
        Feld->SetValue(wert);
}
