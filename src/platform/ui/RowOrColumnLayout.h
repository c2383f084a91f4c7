#pragma once

#include <QBoxLayout>

namespace ui {

// Lays its items out side by side where it is given the width they need so, one below the other where not: a
// screen on a narrow window or at a high density scrolls downwards, never sideways, for them.
class RowOrColumnLayout final : public QBoxLayout
{
public:
    explicit RowOrColumnLayout(QWidget* parent = nullptr);

    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // The height at a width, as the items stand at it: what holds it learns that at once.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

private:
    int heightAt(int width, QSize (QLayoutItem::*size)() const) const;
    // The width the items need side by side, and one below the other.
    int rowWidth() const;
    int columnWidth() const;
};

} // namespace ui
