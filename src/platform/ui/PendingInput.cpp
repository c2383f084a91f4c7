#include "platform/ui/PendingInput.h"

#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbSpinEdit.h"

namespace ui {

bool writePendingInput(QWidget* focused)
{
    if (auto* e = qobject_cast<DbEdit*>(focused))
        return e->link().tryUpdateRecord();
    if (auto* m = qobject_cast<DbMemo*>(focused))
        return m->link().tryUpdateRecord();
    if (auto* d = qobject_cast<DbDateEdit*>(focused))
        return d->link().tryUpdateRecord();
    if (auto* s = qobject_cast<DbSpinEdit*>(focused))
        return s->link().tryUpdateRecord();
    if (auto* c = qobject_cast<DbLookupComboBox*>(focused))
        return c->link().tryUpdateRecord();
    return true;
}

} // namespace ui
