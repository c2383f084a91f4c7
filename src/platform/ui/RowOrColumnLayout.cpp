#include "platform/ui/RowOrColumnLayout.h"

#include <algorithm>

namespace ui {

RowOrColumnLayout::RowOrColumnLayout(QWidget* parent) : QBoxLayout(QBoxLayout::LeftToRight, parent) {}

QSize RowOrColumnLayout::minimumSize() const
{
    // Never wider than one below the other: the layout turns so when it is given less than the row.
    QSize size = QBoxLayout::minimumSize();
    size.setWidth(columnWidth());
    return size;
}

void RowOrColumnLayout::setGeometry(const QRect& rect)
{
    setDirection(rect.width() >= rowWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QBoxLayout::setGeometry(rect);
}

bool RowOrColumnLayout::hasHeightForWidth() const
{
    return true;
}

int RowOrColumnLayout::heightForWidth(int width) const
{
    return heightAt(width, &QLayoutItem::sizeHint);
}

int RowOrColumnLayout::minimumHeightForWidth(int width) const
{
    return heightAt(width, &QLayoutItem::minimumSize);
}

int RowOrColumnLayout::heightAt(int width, QSize (QLayoutItem::*size)() const) const
{
    const bool row = width >= rowWidth();
    int height = 0;
    int shown = 0;
    for (int i = 0; i < count(); ++i) {
        if (QLayoutItem* item = itemAt(i); !item->isEmpty()) {
            const int own = (item->*size)().height();
            height = row ? std::max(height, own) : height + own;
            ++shown;
        }
    }
    if (!row)
        height += std::max(shown - 1, 0) * std::max(spacing(), 0);
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}

int RowOrColumnLayout::rowWidth() const
{
    int width = 0;
    int shown = 0;
    for (int i = 0; i < count(); ++i) {
        if (QLayoutItem* item = itemAt(i); !item->isEmpty()) {
            width += item->minimumSize().width();
            ++shown;
        }
    }
    const QMargins margins = contentsMargins();
    return width + std::max(shown - 1, 0) * std::max(spacing(), 0) + margins.left() + margins.right();
}

int RowOrColumnLayout::columnWidth() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        if (QLayoutItem* item = itemAt(i); !item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    const QMargins margins = contentsMargins();
    return width + margins.left() + margins.right();
}

} // namespace ui
