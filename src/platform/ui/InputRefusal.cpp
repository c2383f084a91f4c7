#include "platform/ui/InputRefusal.h"

#include "platform/core/Meldungen.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QMetaObject>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace ui {

bool focusMovedOn(const QFocusEvent& event)
{
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
    }
}

bool windowClosing(const QWidget& editor)
{
    const QWidget* window = editor.window();
    return window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
}

void bringIntoView(QWidget& widget)
{
    for (QWidget* page = &widget; page && !page->isWindow(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

namespace {

void focusAndSelect(QWidget& editor)
{
    if (!editor.isVisible() || !editor.isEnabled())
        return;
    editor.setFocus(Qt::OtherFocusReason);
    // Line, number and text editors alike.
    QMetaObject::invokeMethod(&editor, "selectAll");
}

} // namespace

void takeFocusBack(QWidget& editor)
{
    if (editor.isVisible()) {
        focusAndSelect(editor);
        return;
    }
    // Its page is being left (a tab was clicked): once that is done, the page comes back.
    QTimer::singleShot(0, &editor, [&editor] {
        bringIntoView(editor);
        focusAndSelect(editor);
    });
}

void makeCancelButton(QAbstractButton& button)
{
    button.setFocusPolicy(Qt::TabFocus);
}

void refuseInput(QWidget& editor, const QString& message)
{
    MeldungAnzeigen(message, MeldungsArt::Fehler, Schaltflaeche::Ok);
    takeFocusBack(editor);
}

} // namespace ui
