/*
 * Shows the template under edit as a sheet of stacked bands and turns mouse and key input into
 * changes of it. Template and selection live in the TemplateEditor; the canvas keeps just the drag
 * in progress and a count of drags. geometry() works out where each band lies, anew on each call,
 * and painting, hit testing and handles all start from it, so what is drawn and what is clicked
 * agree. Changes go to the editor first; then the canvas repaints and emits edited() or
 * selectionChanged().
 */
#include "platform/report/DesignCanvas.h"

#include "platform/report/Units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kBorder = 12;     // pixels of window colour around the paper
constexpr double kHandle = 7;   // side of a sizing handle, pixels
constexpr double kMinHit = 6;   // thin components are hit within this many pixels

// Components print nothing of the data while they are designed.
class DesignContext final : public EmitContext
{
public:
    QVariant value(const FieldRef& ref) const override { return ref.field; }
    QVariant aggregate(const Component&) const override { return {}; }
    QDateTime printTime() const override { return {}; }
};

// Rounds to a tenth of a millimetre: 12.34 becomes 12.3.
double tenth(double mm)
{
    return std::round(mm * 10) / 10;
}

// The edges a handle moves: handles run clockwise from the top-left corner.
bool movesLeft(int handle) { return handle == 0 || handle == 6 || handle == 7; }
// Numbers run 0 top left, 1 top, 2 top right, 3 right, 4 bottom right, 5 bottom, 6 bottom left, 7
// left. A corner answers to two of these tests, so handle 4 moves the right and the bottom edge
// together. The order must match the points listed in handles().
bool movesRight(int handle) { return handle >= 2 && handle <= 4; }
bool movesTop(int handle) { return handle >= 0 && handle <= 2; }
bool movesBottom(int handle) { return handle >= 4 && handle <= 6; }

} // namespace

DesignCanvas::DesignCanvas(TemplateEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

double DesignCanvas::pixelsPerMm() const
{
    return dotsPerMm(*this);
}

QRectF DesignCanvas::paperArea() const
{
    const QSizeF paper = m_editor.edited().page.paperMm() * pixelsPerMm();
    return {double(kBorder), double(kBorder), paper.width(), paper.height()};
}

// Stacks the bands from the paper's top: each takes a bar of fixed pixel height and then an area
// scaled from millimetres. Entry n belongs to band n of m_editor.bands(), which callers rely on
// when they index both lists. Top and bottom margins are left out, so y follows the bands alone.
std::vector<DesignCanvas::Geometry> DesignCanvas::geometry() const
{
    const Template& t = m_editor.edited();
    const double ppm = pixelsPerMm();
    const QRectF paper = paperArea();
    const double barHeight = fontMetrics().height() + 6;
    const double contentWidth = t.page.paperMm().width() - t.page.margins.left() - t.page.margins.right();
    std::vector<Geometry> out;
    double y = paper.top();
    for (const BandEntry& e : m_editor.bands()) {
        Geometry g;
        g.bar = QRectF(paper.left(), y, paper.width(), barHeight);
        y += barHeight;
        // A row header has a width of its own; other bands fill what the indent leaves of the
        // space between the margins. With 210 mm paper, margins of 10 and an indent of 20, that is
        // 190 - 20 = 170 mm.
        const double width = e.kind == BandKind::RowHeader ? e.band->width : contentWidth - e.left;
        g.area = QRectF(paper.left() + (t.page.margins.left() + e.left) * ppm, y, std::max(1.0, width * ppm),
                        std::max(2.0, e.band->height * ppm));
        y += g.area.height();
        out.push_back(g);
    }
    return out;
}

QRectF DesignCanvas::bandArea(int band) const
{
    const std::vector<Geometry> all = geometry();
    return band >= 0 && band < int(all.size()) ? all[band].area : QRectF();
}

// Component rectangles are in millimetres from their band's top-left corner, hence the shift by
// the band's area. The index goes to the editor unchecked, so callers must name an existing
// component.
QRectF DesignCanvas::componentArea(int band, int index) const
{
    const QRectF area = bandArea(band);
    const QRectF r = m_editor.component(band, index).rect;
    const double ppm = pixelsPerMm();
    return {area.left() + r.left() * ppm, area.top() + r.top() * ppm, r.width() * ppm, r.height() * ppm};
}

QSize DesignCanvas::sizeHint() const
{
    const std::vector<Geometry> all = geometry();
    const QRectF paper = paperArea();
    const double bottom = all.empty() ? paper.top() + 40 : all.back().area.bottom();
    return {qCeil(paper.right()) + kBorder, qCeil(bottom) + kBorder};
}

// Needed where bands may have changed in number or height; update() alone repaints but keeps the
// old widget size.
void DesignCanvas::refresh()
{
    resize(sizeHint());
    updateGeometry();
    update();
}

QString DesignCanvas::barText(int band, const BandEntry& entry) const
{
    const QString name = m_editor.bandName(band);
    if (entry.depth == 0)
        return name;
    // Both arguments go into one arg() call, so a %1 within a pipeline's or band's name is not
    // taken for a placeholder.
    return QStringLiteral("Unterbericht %1: %2").arg(entry.section->pipeline, name);
}

std::vector<QRectF> DesignCanvas::handles(const QRectF& area) const
{
    const double half = kHandle / 2;
    const QPointF points[] = {area.topLeft(),     QPointF(area.center().x(), area.top()),    area.topRight(),
                              QPointF(area.right(), area.center().y()), area.bottomRight(),
                              QPointF(area.center().x(), area.bottom()), area.bottomLeft(),
                              QPointF(area.left(), area.center().y())};
    std::vector<QRectF> out;
    for (const QPointF& p : points)
        out.emplace_back(p.x() - half, p.y() - half, kHandle, kHandle);
    return out;
}

// Number of the handle under the point, or -1 when there is none or no component is selected. On a
// tiny component the handles overlap and the lowest number wins.
int DesignCanvas::handleAt(QPointF pos) const
{
    const Selection& s = m_editor.selection();
    if (s.target != Selection::Target::Component)
        return -1;
    const std::vector<QRectF> all = handles(componentArea(s.band, s.index));
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].contains(pos))
            return int(i);
    return -1;
}

// Searches in reverse painting order, so of overlapping components the one drawn on top is found.
// Components are tried before bands, since they lie over the bands' areas.
Selection DesignCanvas::hit(QPointF pos) const
{
    const std::vector<BandEntry> bands = m_editor.bands();
    for (int b = int(bands.size()) - 1; b >= 0; --b)
        for (int i = int(bands[b].band->components.size()) - 1; i >= 0; --i) {
            QRectF area = componentArea(b, i);
            const double growX = std::max(0.0, (kMinHit - area.width()) / 2);
            const double growY = std::max(0.0, (kMinHit - area.height()) / 2);
            if (area.adjusted(-growX, -growY, growX, growY).contains(pos))
                return {Selection::Target::Component, b, i};
        }
    const std::vector<Geometry> all = geometry();
    // A band is hit across the full paper width, so a click in the margin beside its area counts
    // as well.
    for (size_t b = 0; b < all.size(); ++b)
        if (all[b].bar.contains(pos) || (pos.y() >= all[b].area.top() && pos.y() < all[b].area.bottom() &&
                                         pos.x() >= all[b].bar.left() && pos.x() < all[b].bar.right()))
            return {Selection::Target::Band, int(b), -1};
    return {};
}

// The early return keeps a click on what is already selected from emitting selectionChanged()
// again.
void DesignCanvas::select(const Selection& selection)
{
    if (selection == m_editor.selection())
        return;
    m_editor.select(selection);
    update();
    emit selectionChanged();
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::vector<BandEntry> bands = m_editor.bands();
    const std::vector<Geometry> all = geometry();
    const Selection& s = m_editor.selection();
    const double ppm = pixelsPerMm();
    const DesignContext context;

    const QRectF paper = paperArea();
    const double bottom = all.empty() ? paper.top() + 40 : all.back().area.bottom();
    painter.fillRect(QRectF(paper.left(), paper.top(), paper.width(), bottom - paper.top()), Qt::white);

    for (size_t b = 0; b < all.size(); ++b) {
        const bool bandSelected = s.target != Selection::Target::None && s.band == int(b);
        painter.fillRect(all[b].bar, bandSelected ? palette().color(QPalette::Highlight) : QColor(226, 226, 226));
        painter.setPen(bandSelected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
        painter.setFont(font());
        painter.drawText(all[b].bar.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         barText(int(b), bands[b]));
        painter.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
        painter.drawRect(all[b].area.adjusted(0, 0, -1, -1));

        for (size_t i = 0; i < bands[b].band->components.size(); ++i) {
            const Component& component = *bands[b].band->components[i];
            const ComponentProperties p = component.properties();
            CommandList commands;
            // Text-like components are drawn from their properties with the editor's design text
            // instead of through output(). Word wrap is added to the alignment because drawText
            // takes both in one set of flags.
            if (p.kind == ComponentKind::Text || p.kind == ComponentKind::Field || p.kind == ComponentKind::Variable)
                commands.push_back(std::make_unique<DrawText>(
                    p.rect, p.font.font(), p.font.color, int(p.alignment) | (p.wordWrap ? int(Qt::TextWordWrap) : 0),
                    TemplateEditor::designText(p)));
            else
                component.output(context, commands);
            // A picture whose file could not be read shows where it stands and which file it wants.
            if (p.kind == ComponentKind::Picture && p.image.isNull())
                commands.push_back(std::make_unique<DrawText>(p.rect, QFont(FontSpec().family, 6), QColor(Qt::darkGray),
                                                              int(Qt::AlignCenter | Qt::TextWordWrap),
                                                              QStringLiteral("Bild nicht lesbar:\n") + p.file));
            painter.save();
            // Commands carry millimetres from the band's corner, so the origin moves there.
            // restore() also takes back the opacity, which would otherwise fade the frame and what
            // follows.
            painter.translate(all[b].area.topLeft());
            painter.setOpacity(p.visible ? 1.0 : 0.35);
            for (const auto& command : commands)
                command->draw(painter, ppm);
            painter.restore();
            if (p.kind != ComponentKind::Line) {
                painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(componentArea(int(b), int(i)));
            }
        }
    }

    if (s.target == Selection::Target::Component) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(palette().color(QPalette::Highlight));
        for (const QRectF& handle : handles(componentArea(s.band, s.index)))
            painter.drawRect(handle);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    if (event->button() == Qt::RightButton) {
        select(hit(pos));
        if (m_editor.selection().target == Selection::Target::Component)
            emit contextMenuWanted(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Handles are tried before hit(), because they reach beyond the component: a press on one
    // keeps the selection even if another component lies under it.
    const int handle = handleAt(pos);
    if (handle < 0)
        select(hit(pos));
    const Selection& s = m_editor.selection();
    if (s.target == Selection::Target::Component) {
        // The rectangle at the press is the base for the whole drag. The new number sets this
        // drag's undo text apart from the previous one's.
        m_drag = {true, handle, pos, m_editor.component(s.band, s.index).rect};
        ++m_drags;
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const Selection& s = m_editor.selection();
    if (!m_drag.active || !(event->buttons() & Qt::LeftButton) || s.target != Selection::Target::Component)
        return;
    // Measured from the press and not from the last event, so rounding to tenths does not add up
    // over many small moves. At 4 pixels per millimetre, 9 pixels give 2.25 and thus 2.3 mm.
    const QPointF delta = (event->position() - m_drag.start) / pixelsPerMm();
    const double dx = tenth(delta.x());
    const double dy = tenth(delta.y());
    QRectF r = m_drag.rect;
    if (m_drag.handle < 0) {
        r.moveTo(std::max(0.0, r.left() + dx), std::max(0.0, r.top() + dy));
    } else {
        // An edge can be dragged onto the opposite one but not past it, so width and height shrink
        // to 0 at the least.
        if (movesLeft(m_drag.handle))
            r.setLeft(std::clamp(r.left() + dx, 0.0, r.right()));
        if (movesRight(m_drag.handle))
            r.setRight(std::max(r.left(), r.right() + dx));
        if (movesTop(m_drag.handle))
            r.setTop(std::clamp(r.top() + dy, 0.0, r.bottom()));
        if (movesBottom(m_drag.handle))
            r.setBottom(std::max(r.top(), r.bottom() + dy));
    }
    if (m_editor.setRect(s.band, s.index, r, QStringLiteral("Ziehen %1").arg(m_drags))) {
        update();
        emit edited();
    }
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.active = false;
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    case Qt::Key_Delete:
        if (m_editor.removeSelected()) {
            refresh();
            emit edited();
        }
        return;
    default:
        // The base class ignores the event, so other keys go on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    // One step serves both uses: Right with Shift asks for 1 mm more width, Up with Shift for a
    // height change of -1 mm.
    const bool changed = (event->modifiers() & Qt::ShiftModifier)
                             ? m_editor.resizeSelected(QSizeF(step.x(), step.y()))
                             : m_editor.moveSelected(step);
    if (changed) {
        update();
        emit edited();
    }
}

} // namespace report
