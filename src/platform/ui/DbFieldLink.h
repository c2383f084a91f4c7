#pragma once

#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace db {
class Field;
}

namespace ui {

// Ties one data-aware editor to a field of a data source. The editor shows the field whenever the
// record or that field changes, is writable only while the data set is in edit or insert state (or,
// with the source's automatic edit, while it can be put into edit state), keeps what the user typed
// as pending, and writes it into the field when it loses the focus, before every post, or at once
// when the editor posts immediately. What the field refuses stays typed in the editor and pending.
class DbFieldLink : public QObject
{
    Q_OBJECT

public:
    // show: put the field's value into the editor (field is null without a usable field).
    // write: write the editor's value into the field (may throw db::Error or db::Abort).
    // stateChanged: the editor re-reads canEdit() and sets its read-only look.
    // keepsRefusedInput: a refused value stays in the editor (typed text); otherwise (a choice) the
    // field's value comes back.
    struct Editor
    {
        std::function<void(const db::Field* field)> show;
        std::function<void(db::Field& field)> write;
        std::function<void()> stateChanged;
        bool keepsRefusedInput = true;
    };

    explicit DbFieldLink(Editor editor);

    // Binds the editor to the field of that name of the source's data set (whichever it is).
    void bind(db::DataSource* source, const QString& fieldName);
    db::DataSource* dataSource() const { return m_source; }
    void setImmediatePost(bool immediate) { m_immediatePost = immediate; }

    // The bound field of the current data set; null when there is none or it is closed.
    db::Field* field() const;
    // Whether the user may change the value: edit or insert state, or a browsed data set that
    // automatic edit may put into edit state.
    bool canEdit() const;
    // Called before the user's change is applied: puts a browsed data set into edit state when
    // automatic edit allows it. False (the change must be dropped) when the data set stays out of
    // edit and insert state; errors of the data set are shown.
    bool edit();
    // The user changed the value: remember it, and for an immediate editor write it at once when
    // the value is complete (a date being typed is complete only once the editor is left).
    void modified(bool valueComplete = true);
    bool isModified() const { return m_modified; }
    // Writes a pending value (throws what the field throws). Used before a post.
    void updateRecord();
    // The same for event handlers: errors are shown; a refused value stays pending in an editor that
    // keeps it, the field's value comes back into any other.
    bool tryUpdateRecord();
    // The editor lost the focus: its pending value is written; when that is refused while the focus
    // moved on in the window, the editor takes it back.
    void editorLeft(QWidget& editor, const QFocusEvent& event);
    // Enter in the editor: writes its pending value; true (the key is used up, nothing else happens)
    // when that is refused.
    bool enterRefused(QKeyEvent& event);
    // Shows the field's value again and forgets a pending one.
    void reset();

private:

    Editor m_editor;
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    bool m_immediatePost = false;
    bool m_modified = false;
    bool m_quiet = false; // while starting edit for the user: keep what the editor holds
    QList<QMetaObject::Connection> m_connections;
};

// Runs an action of an event handler and shows its failure: db::Abort silently, db::Error and other
// exceptions in an error box. True when it ran through.
bool runShowingErrors(const std::function<void()>& action);

} // namespace ui
