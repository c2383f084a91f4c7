/*
 * Holds what a laid-out page is made of: text, lines, rectangles and pictures, each keeping its
 * own data, so that a page can be painted after the records it came from have been left. Layout
 * code builds commands, shifts them into place with moveBy() and has page numbers filled in; after
 * that they can be drawn as often as wanted, since draw() is const. A page is a CommandList.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace report {

// What a page carries: positions in millimetres from the paper's top-left corner. A command draws
// itself on any device (screen, printer, PDF) at that device's resolution.
class DrawCommand
{
public:
    // Commands are deleted through the base pointers of a CommandList, so the destructor must be
    // virtual.
    virtual ~DrawCommand();
    // Shifts add up: a command built relative to its band is moved again when that band is put on
    // a page.
    virtual void moveBy(QPointF mm) = 0;
    virtual void draw(QPainter& painter, double dotsPerMm) const = 0;
    // Page numbers are known only once every page is laid out.
    virtual void resolvePageNumbers(int /*page*/, int /*pageCount*/) {}
};

using CommandList = std::vector<std::unique_ptr<DrawCommand>>;

// Which number a DrawText prints: none, the page, the count of pages, or both.
enum class PageNumber { None, Page, PageCount, PageOfPages };

class DrawText : public DrawCommand
{
public:
    DrawText(QRectF rect, QFont font, QColor color, int flags, QString text,
             PageNumber pageNumber = PageNumber::None);

    const QRectF& rect() const { return m_rect; }
    const QString& text() const { return m_text; }
    const QFont& font() const { return m_font; }
    const QColor& color() const { return m_color; }
    int flags() const { return m_flags; }

    void moveBy(QPointF mm) override { m_rect.translate(mm); }
    void draw(QPainter& painter, double dotsPerMm) const override;
    void resolvePageNumbers(int page, int pageCount) override;

private:
    QRectF m_rect;
    QFont m_font;
    QColor m_color;
    // Qt alignment and text flags as QPainter::drawText takes them.
    int m_flags;
    QString m_text;
    // Anything but None has m_text overwritten by resolvePageNumbers().
    PageNumber m_pageNumber;
};

class DrawLine : public DrawCommand
{
public:
    DrawLine(QLineF line, double widthMm, QColor color);

    const QLineF& line() const { return m_line; }
    double widthMm() const { return m_widthMm; }
    const QColor& color() const { return m_color; }

    void moveBy(QPointF mm) override { m_line.translate(mm); }
    void draw(QPainter& painter, double dotsPerMm) const override;

private:
    QLineF m_line;
    double m_widthMm;
    QColor m_color;
};

class DrawRect : public DrawCommand
{
public:
    DrawRect(QRectF rect, double penMm, QColor penColor, std::optional<QColor> fill);

    const QRectF& rect() const { return m_rect; }
    double penMm() const { return m_penMm; }
    const QColor& penColor() const { return m_penColor; }
    const std::optional<QColor>& fill() const { return m_fill; }

    void moveBy(QPointF mm) override { m_rect.translate(mm); }
    void draw(QPainter& painter, double dotsPerMm) const override;

private:
    QRectF m_rect;
    double m_penMm;
    QColor m_penColor;
    // Empty means the inside is left unpainted.
    std::optional<QColor> m_fill;
};

class DrawPicture : public DrawCommand
{
public:
    DrawPicture(QRectF rect, QImage image, bool keepAspect);

    const QRectF& rect() const { return m_rect; }
    const QImage& image() const { return m_image; }
    bool keepAspect() const { return m_keepAspect; }

    void moveBy(QPointF mm) override { m_rect.translate(mm); }
    void draw(QPainter& painter, double dotsPerMm) const override;

private:
    QRectF m_rect;
    QImage m_image;
    // When false, the image is stretched to the rectangle.
    bool m_keepAspect;
};

// A pen width in device dots: never thinner than one dot.
double penDots(double widthMm, double dotsPerMm);

} // namespace report
