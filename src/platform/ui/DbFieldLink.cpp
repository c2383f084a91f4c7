/*
 * Carries values between an editor and a field of a data source through callbacks the editor
 * supplies. Signals of the source lead to show and stateChanged; a user's change goes the other
 * way, through edit, modified and then updateRecord, which calls write. m_modified marks a value
 * not yet written. tryUpdateRecord, editorLeft and enterRefused wrap that write for event
 * handlers, where its exceptions must not escape.
 */
#include "platform/ui/DbFieldLink.h"

#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/InputRefusal.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace ui {

DbFieldLink::DbFieldLink(Editor editor) : m_editor(std::move(editor))
{
}

void DbFieldLink::bind(db::DataSource* source, const QString& fieldName)
{
    // Without this the editor would go on following the source it was bound to before.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    m_fieldName = fieldName;
    if (source) {
        m_connections << connect(source, &db::DataSource::dataChanged, this, [this](db::Field* changed) {
            // A null field means that more than one field may have changed. A change of another
            // field is ignored, since reset would throw away what the user is typing here.
            if (m_quiet || (changed && changed != field()))
                return;
            reset();
        });
        for (auto signal : {&db::DataSource::stateChanged, &db::DataSource::autoEditChanged})
            m_connections << connect(source, signal, this, [this] { m_editor.stateChanged(); });
        m_connections << connect(source, &db::DataSource::updateData, this, [this] { updateRecord(); });
    }
    reset();
    m_editor.stateChanged();
}

db::Field* DbFieldLink::field() const
{
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->Active() || m_fieldName.isEmpty())
        return nullptr;
    return ds->FindField(m_fieldName);
}

bool DbFieldLink::canEdit() const
{
    db::Field* f = field();
    if (!f)
        return false;
    switch (f->dataSet().State()) {
    case db::DataSetState::Edit:
    case db::DataSetState::Insert: return true;
    case db::DataSetState::Browse: return m_source->AutoEdit() && f->dataSet().CanModify();
    default: return false;
    }
}

bool DbFieldLink::edit()
{
    db::Field* f = field();
    if (!f || !canEdit())
        return false;
    db::DataSet& ds = f->dataSet();
    if (ds.State() == db::DataSetState::Browse) {
        bool started = false;
        {
            // A dataChanged signal during Edit() would otherwise reset the editor and lose the
            // very input that started the edit.
            QScopedValueRollback quiet(m_quiet, true);
            started = runShowingErrors([&] { ds.Edit(); });
        }
        if (!started) {
            reset();
            return false;
        }
    }
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

void DbFieldLink::modified(bool valueComplete)
{
    m_modified = true;
    if (m_immediatePost && valueComplete)
        tryUpdateRecord();
}

void DbFieldLink::updateRecord()
{
    if (!m_modified)
        return;
    db::Field* f = field();
    if (!f) {
        m_modified = false;
        return;
    }
    // The record was left without a post (cancelled): what the editor still holds goes with it.
    const db::DataSetState state = f->dataSet().State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) {
        reset();
        return;
    }
    // The order matters: when write throws, m_modified stays true and the value can be written
    // again later.
    m_editor.write(*f);
    m_modified = false;
}

bool DbFieldLink::tryUpdateRecord()
{
    if (runShowingErrors([this] { updateRecord(); }))
        return true;
    if (!m_editor.keepsRefusedInput)
        reset();
    return false;
}

void DbFieldLink::editorLeft(QWidget& editor, const QFocusEvent& event)
{
    // While the window closes, the value is neither written here nor does the editor fetch the
    // focus back.
    if (windowClosing(editor))
        return;
    if (!tryUpdateRecord() && m_editor.keepsRefusedInput && m_modified && focusMovedOn(event))
        takeFocusBack(editor);
}

bool DbFieldLink::enterRefused(QKeyEvent& event)
{
    // False also stands for other keys and for a successful write, so the caller goes on with its
    // normal key handling.
    if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) || tryUpdateRecord())
        return false;
    event.accept();
    return true;
}

void DbFieldLink::reset()
{
    m_modified = false;
    m_editor.show(field());
}

bool runShowingErrors(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::Abort&) {
    } catch (const db::Error& e) {
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
    } catch (const std::exception& e) {
        MeldungAnzeigen(QString::fromLocal8Bit(e.what()), MeldungsArt::Fehler, Schaltflaeche::Ok);
    }
    return false;
}

} // namespace ui
