#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace ui {

// Tabs above a page that wrap into further rows when they do not fit in one, so that every caption stays
// whole and every tab in view. Each tab is a checkable button named after its tab sheet; its index stays
// the same when other tabs are hidden.
class MultiRowTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit MultiRowTabBar(QWidget* parent = nullptr);

    // Adds a tab; answers its index.
    int addTab(const QString& objectName, const QString& text);
    int count() const { return int(m_tabs.size()); }
    QToolButton* tab(int index) const { return m_tabs.value(index); }

    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;

    // -1 when no tab is selected.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the visible tabs in rows of the width (when place is set) and answers the height they take.
    int layoutTabs(int width, bool place) const;

    QList<QToolButton*> m_tabs;
    QButtonGroup* m_group;
    int m_current = -1;
};

} // namespace ui
