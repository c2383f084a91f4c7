/*
 * Fills a combo box with one entry per row of a list data set, the display text visible and the
 * key as item data, and ties the chosen key to a field through m_link. The link calls showField()
 * to display the field and writeField() to store the choice; a user's choice enters through the
 * activated signal. Refilling the list ends by selecting again, from the field when bound and from
 * the earlier choice otherwise.
 */
#include "platform/ui/DbLookupComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { writeField(f); },
              [this] {
                  // Only an editable combo box has a line edit.
                  if (lineEdit())
                      lineEdit()->setReadOnly(readOnly());
              },
              false})
{
    // Qt emits activated for choices by the user, not for setCurrentIndex(), so showing a field's
    // value never counts as a change.
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_link.dataSource())
            return;
        if (m_link.edit())
            m_link.modified();
        else
            m_link.reset();
    });
}

bool DbLookupComboBox::readOnly() const
{
    return m_link.dataSource() && !m_link.canEdit();
}

void DbLookupComboBox::setListSource(db::DataSource* source, const QString& keyField, const QString& listField)
{
    for (const auto& c : m_listConnections)
        disconnect(c);
    m_listConnections.clear();
    m_listSource = source;
    m_keyField = keyField;
    m_listField = listField;
    if (source) {
        m_listConnections << connect(source, &db::DataSource::dataChanged, this, [this](db::Field* field) {
            // A change to a single field does not rebuild the list; only a report for the whole
            // data set does.
            if (!field)
                fillList();
        });
        m_listConnections << connect(source, &db::DataSource::stateChanged, this, &DbLookupComboBox::fillList);
    }
    // Runs without a source too, which empties the list.
    fillList();
}

void DbLookupComboBox::fillList()
{
    // Key and text are taken before clear(), which loses both.
    const QVariant key = currentData();
    const QString text = currentText();
    // Blocks signals until the function returns, so that listeners see none of the selections that
    // pass while the list is rebuilt.
    const QSignalBlocker still(this);
    clear();
    db::DataSet* ds = m_listSource ? m_listSource->dataSet() : nullptr;
    if (ds && ds->Active()) {
        const db::Field* schluessel = ds->FindField(m_keyField);
        const db::Field* anzeige = ds->FindField(m_listField);
        if (schluessel && anzeige) {
            const int n = ds->RecordCount();
            for (int row = 0; row < n; ++row) {
                // Moves the data set to this row for one pass of the loop; the two field pointers
                // fetched above then read that row's values.
                const db::RowView view(*ds, row);
                addItem(anzeige->Text(), schluessel->Value());
            }
        }
    }
    if (m_link.dataSource()) {
        showField(m_link.field());
        return;
    }
    // The earlier choice is found by key, not by position: if its row moved from 2 to 4, entry 4
    // is selected; if it is gone, nothing is.
    setCurrentIndex(key.isValid() ? findData(key) : -1);
    if (isEditable() && currentIndex() < 0)
        setEditText(text);
}

void DbLookupComboBox::showField(const db::Field* field)
{
    const QSignalBlocker still(this);
    const int index = field && !field->IsNull() ? findData(field->Value()) : -1;
    setCurrentIndex(index);
    // A value without an entry in the list still shows as the field's own text when the box is
    // editable.
    if (isEditable() && index < 0)
        setEditText(field ? field->Text() : QString());
}

void DbLookupComboBox::writeField(db::Field& field)
{
    const QVariant key = currentData();
    // With no entry selected the key is invalid, and the field becomes null.
    if (key.isValid())
        field.SetValue(key);
    else
        field.Clear();
}

void DbLookupComboBox::showPopup()
{
    if (!readOnly())
        QComboBox::showPopup();
}

void DbLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (readOnly()) {
        // An ignored event goes on to the parent widget, so a wheel turn or key can still act
        // there.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (readOnly()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DbLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening a popup also takes the focus but does not mean leaving the field, so the record is
    // not updated then.
    if (event->reason() != Qt::PopupFocusReason)
        m_link.tryUpdateRecord();
}

} // namespace ui
