#include "platform/ui/MultiRowTabBar.h"

#include <QButtonGroup>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

constexpr int Abstand = 2;

} // namespace

MultiRowTabBar::MultiRowTabBar(QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &MultiRowTabBar::setCurrentIndex);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int MultiRowTabBar::addTab(const QString& objectName, const QString& text)
{
    auto* knopf = new QToolButton(this);
    knopf->setObjectName(objectName);
    knopf->setText(text);
    knopf->setCheckable(true);
    knopf->setFocusPolicy(Qt::TabFocus);
    knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const int index = int(m_tabs.size());
    m_group->addButton(knopf, index);
    m_tabs.append(knopf);
    updateGeometry();
    layoutTabs(width(), true);
    return index;
}

void MultiRowTabBar::setTabVisible(int index, bool visible)
{
    if (QToolButton* knopf = tab(index)) {
        knopf->setVisible(visible);
        updateGeometry();
        layoutTabs(width(), true);
    }
}

bool MultiRowTabBar::isTabVisible(int index) const
{
    const QToolButton* knopf = tab(index);
    return knopf && !knopf->isHidden();
}

void MultiRowTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current) {
        if (QToolButton* knopf = tab(m_current))
            knopf->setChecked(true);
        return;
    }
    m_current = index;
    m_tabs.at(index)->setChecked(true);
    emit currentChanged(index);
}

int MultiRowTabBar::layoutTabs(int width, bool place) const
{
    int x = 0;
    int y = 0;
    int zeilenhoehe = 0;
    for (QToolButton* knopf : m_tabs) {
        if (knopf->isHidden())
            continue;
        const QSize groesse = knopf->sizeHint();
        if (x > 0 && x + groesse.width() > width) {
            x = 0;
            y += zeilenhoehe + Abstand;
            zeilenhoehe = 0;
        }
        if (place)
            knopf->setGeometry(x, y, groesse.width(), groesse.height());
        x += groesse.width() + Abstand;
        zeilenhoehe = std::max(zeilenhoehe, groesse.height());
    }
    return y + zeilenhoehe;
}

int MultiRowTabBar::heightForWidth(int width) const
{
    return layoutTabs(width, false);
}

QSize MultiRowTabBar::sizeHint() const
{
    int breite = 0;
    for (QToolButton* knopf : m_tabs)
        if (!knopf->isHidden())
            breite += knopf->sizeHint().width() + Abstand;
    return {breite, heightForWidth(breite)};
}

QSize MultiRowTabBar::minimumSizeHint() const
{
    int breite = 0;
    for (QToolButton* knopf : m_tabs)
        if (!knopf->isHidden())
            breite = std::max(breite, knopf->sizeHint().width());
    return {breite, heightForWidth(width() > 0 ? width() : breite)};
}

void MultiRowTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int hoehe = layoutTabs(width(), true);
    if (hoehe != height())
        updateGeometry();
}

} // namespace ui
