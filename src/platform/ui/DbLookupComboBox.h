#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// A choice list of the rows of a data set (the list source): each entry shows the row's display
// field and stands for its key field. Bound to a field, it shows the entry whose key the field holds
// and writes the key of the entry the user chooses; it refuses choices in a state that allows no
// change. Without a bound field it is a plain choice list of those rows.
class DbLookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    // The entries follow the list source's data set: refilled whenever it opens, closes or changes.
    void setListSource(db::DataSource* source, const QString& keyField, const QString& listField);
    // Key of the chosen entry; invalid when none is chosen.
    QVariant keyValue() const { return currentData(); }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool readOnly() const;
    void fillList();
    void showField(const db::Field* field);
    void writeField(db::Field& field);

    QPointer<db::DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    QList<QMetaObject::Connection> m_listConnections;
    DbFieldLink m_link;
};

} // namespace ui
