/*
 * Shows the progress of a long loop that doesn't return to the event loop: Beginnen resets and
 * shows the bar, then Schritt is called once per item.
 */
#include "import/Frm_Fortschritt.h"

#include "platform/ui/Window.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace im {

TFo_Fortschritt::TFo_Fortschritt(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ProgressBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Fo_Fortschritt"));
    setWindowTitle(QStringLiteral("Fortschritt"));
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar);
    resize(433, 39);
}

void TFo_Fortschritt::Beginnen(int Maximum)
{
    // With a Maximum of 0 Qt shows a busy bar without a percentage.
    ProgressBar->setRange(0, Maximum);
    ProgressBar->setValue(0);
    ui::centreOnMainWindow(*this);
    ui::showAndPaint(*this);
}

void TFo_Fortschritt::Schritt()
{
    ProgressBar->setValue(ProgressBar->value() + 1);
    // update() would wait for the event loop, which the working loop doesn't reach; repaint()
    // draws before it returns.
    ProgressBar->repaint();
}

} // namespace im
