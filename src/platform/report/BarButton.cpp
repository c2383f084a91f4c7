/*
 * Creates a text-only tool button and appends it to the bar, which takes ownership, so the
 * returned pointer is non-owning.
 */
#include "platform/report/BarButton.h"

#include <QToolBar>
#include <QToolButton>

namespace report {

QToolButton* addBarButton(QToolBar& bar, const QString& name, const QString& caption)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar.addWidget(button);
    return button;
}

} // namespace report
