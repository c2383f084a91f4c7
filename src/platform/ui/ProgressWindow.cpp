#include "platform/ui/ProgressWindow.h"

#include "platform/ui/Window.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace ui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ProgressBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Fortschritt"));
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setFixedSize(433, 39);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar);
    adjustSize();
    centreOnMainWindow(*this);
}

void ProgressWindow::setPercent(int percent)
{
    ProgressBar->setValue(percent);
    ProgressBar->repaint();
}

} // namespace ui
