#pragma once

#include <QString>

class QToolBar;
class QToolButton;

namespace report {

// A button showing its caption as text, added at the end of a bar; its object name is `name`.
QToolButton* addBarButton(QToolBar& bar, const QString& name, const QString& caption);

} // namespace report
