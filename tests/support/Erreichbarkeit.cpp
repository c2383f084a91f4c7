#include "support/Erreichbarkeit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

namespace {

bool istBedienelement(const QWidget& teil)
{
    return qobject_cast<const QAbstractButton*>(&teil) || qobject_cast<const QLineEdit*>(&teil)
           || qobject_cast<const QComboBox*>(&teil) || qobject_cast<const QAbstractSpinBox*>(&teil)
           || qobject_cast<const QTextEdit*>(&teil) || qobject_cast<const QPlainTextEdit*>(&teil)
           || qobject_cast<const QAbstractItemView*>(&teil) || qobject_cast<const QTabBar*>(&teil)
           || (qobject_cast<const QAbstractSlider*>(&teil) && !qobject_cast<const QScrollBar*>(&teil));
}

// A control inside another (the header of a list, the arrows of a spin box) goes with it.
bool teilEinesBedienelements(const QWidget& teil, const QWidget& fenster)
{
    for (const QWidget* w = teil.parentWidget(); w && w != &fenster; w = w->parentWidget()) {
        if (istBedienelement(*w))
            return true;
    }
    return false;
}

const QAbstractScrollArea* bereichDerSicht(const QWidget& sicht)
{
    const auto* bereich = qobject_cast<const QAbstractScrollArea*>(sicht.parentWidget());
    return bereich && bereich->viewport() == &sicht ? bereich : nullptr;
}

QString name(const QWidget& teil)
{
    QString text = teil.objectName();
    if (const auto* knopf = qobject_cast<const QAbstractButton*>(&teil))
        text += QStringLiteral(" \"") + knopf->text() + u'"';
    return text.isEmpty() ? QString::fromLatin1(teil.metaObject()->className()) : text;
}

// Why the control cannot be reached, or nothing.
QString hindernis(const QWidget& element, const QWidget& fenster)
{
    QRect rechteck(QPoint(0, 0), element.size());
    for (const QWidget* w = &element; w != &fenster; w = w->parentWidget()) {
        const QWidget* eltern = w->parentWidget();
        if (!eltern)
            return QStringLiteral("outside the window");
        rechteck.translate(w->pos());
        const QRect innen = eltern->rect();
        const QAbstractScrollArea* bereich = bereichDerSicht(*eltern);
        if (!bereich) {
            if (!innen.contains(rechteck))
                return QStringLiteral("cut off by ") + name(*eltern);
            continue;
        }
        // A control larger than the view needs only as much of it in view as the view holds.
        const QRect teil(rechteck.topLeft(), rechteck.size().boundedTo(innen.size()));
        QRect erreichbar = innen;
        const QScrollBar* senkrecht = bereich->verticalScrollBar();
        if (senkrecht->isVisible()) {
            erreichbar.setTop(innen.top() - (senkrecht->value() - senkrecht->minimum()));
            erreichbar.setBottom(innen.bottom() + (senkrecht->maximum() - senkrecht->value()));
        }
        const QScrollBar* waagerecht = bereich->horizontalScrollBar();
        if (waagerecht->isVisible()) {
            erreichbar.setLeft(innen.left() - (waagerecht->value() - waagerecht->minimum()));
            erreichbar.setRight(innen.right() + (waagerecht->maximum() - waagerecht->value()));
        }
        if (!erreichbar.contains(teil))
            return QStringLiteral("beyond what ") + name(*bereich) + QStringLiteral(" can scroll to");
        // As the scroll bars bring it into view.
        const int dy = teil.bottom() > innen.bottom() ? teil.bottom() - innen.bottom()
                       : teil.top() < innen.top()     ? teil.top() - innen.top()
                                                      : 0;
        const int dx = teil.right() > innen.right() ? teil.right() - innen.right()
                       : teil.left() < innen.left() ? teil.left() - innen.left()
                                                    : 0;
        rechteck = teil.translated(-dx, -dy);
    }
    return {};
}

} // namespace

QStringList UnerreichbareBedienelemente(const QWidget& fenster)
{
    QStringList ergebnis;
    for (const QWidget* teil : fenster.findChildren<QWidget*>()) {
        if (!teil->isVisible() || !istBedienelement(*teil) || teilEinesBedienelements(*teil, fenster))
            continue;
        const QString grund = hindernis(*teil, fenster);
        if (!grund.isEmpty())
            ergebnis << name(*teil) + QStringLiteral(": ") + grund;
    }
    // What a shown toolbar has no room for waits behind its overflow button, which outside a main window
    // offers no widget at all.
    for (const QToolBar* leiste : fenster.findChildren<QToolBar*>()) {
        if (!leiste->isVisible())
            continue;
        for (QAction* aktion : leiste->actions()) {
            const QWidget* teil = leiste->widgetForAction(aktion);
            if (aktion->isVisible() && !aktion->isSeparator() && teil && !teil->isVisible())
                ergebnis << name(*teil) + QStringLiteral(": behind the overflow button of ") + name(*leiste);
        }
    }
    return ergebnis;
}

QString FensterRagtHeraus(const QWidget& fenster)
{
    const QRect rahmen = fenster.frameGeometry();
    // A pixel of rounding where Qt scales the program's pixels.
    const QRect frei = fenster.screen()->availableGeometry().adjusted(-1, -1, 1, 1);
    // What the window's layout demands at least: a window manager holds the window to it.
    const QSize mindestens = fenster.minimumSize() + (rahmen.size() - fenster.size());
    if (mindestens.width() > frei.width() || mindestens.height() > frei.height()) {
        return QStringLiteral("the window needs at least %1 x %2 (with its frame), the free area is %3 x %4")
            .arg(mindestens.width())
            .arg(mindestens.height())
            .arg(frei.width())
            .arg(frei.height());
    }
    if (frei.contains(rahmen))
        return {};
    return QStringLiteral("the window %1 x %2 at %3, %4 (with its frame) leaves the free area %5 x %6 at %7, %8")
        .arg(rahmen.width())
        .arg(rahmen.height())
        .arg(rahmen.x())
        .arg(rahmen.y())
        .arg(frei.width())
        .arg(frei.height())
        .arg(frei.x())
        .arg(frei.y());
}
