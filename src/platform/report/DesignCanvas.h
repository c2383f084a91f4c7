#pragma once

#include "platform/report/TemplateEditor.h"

#include <QWidget>

#include <vector>

namespace report {

// The page of the template being edited: its bands one below the other, each under a bar with its
// name, their components drawn as they print (fields show their field name). The mouse selects,
// moves and sizes components (by the handles of the selected one); the arrow keys move the selected
// component by a millimetre, with Shift they size it; Delete removes what is selected.
class DesignCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit DesignCanvas(TemplateEditor& editor, QWidget* parent = nullptr);

    double pixelsPerMm() const;
    // Where a band's area and a component lie on the canvas.
    QRectF bandArea(int band) const;
    QRectF componentArea(int band, int index) const;

    // Takes up a changed template or selection.
    void refresh();
    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void edited();
    // A right click selected something that may have a context menu.
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Geometry
    {
        QRectF bar;  // the band's name
        QRectF area; // the band itself
    };

    std::vector<Geometry> geometry() const;
    QRectF paperArea() const;
    Selection hit(QPointF pos) const;
    int handleAt(QPointF pos) const;
    std::vector<QRectF> handles(const QRectF& area) const;
    QString barText(int band, const BandEntry& entry) const;
    void select(const Selection& selection);

    TemplateEditor& m_editor;

    // A drag in progress: moving (handle -1) or sizing the component by a handle.
    struct Drag
    {
        bool active = false;
        int handle = -1;
        QPointF start;
        QRectF rect; // mm, when the drag began
    };
    Drag m_drag;
    int m_drags = 0; // each drag is one undo step
};

} // namespace report
