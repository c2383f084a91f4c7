#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events a widget receives, so that a benchmark can check that what it times was drawn (a
// window not yet exposed paints nothing, however often it is asked to).
class Malzaehler : public QObject
{
public:
    explicit Malzaehler(QWidget& widget) { widget.installEventFilter(this); }
    int gemalt = 0;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        gemalt += ereignis->type() == QEvent::Paint;
        return false;
    }
};
