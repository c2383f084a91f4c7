/*
 * Measures text against a one-pixel image that reports a resolution of 1200 dpi, turning
 * millimetres into its dots for the width and dots back into millimetres for the height.
 */
#include "platform/report/Measure.h"

#include "platform/report/Units.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {

constexpr int kReferenceDpi = 1200;

} // namespace

const QPaintDevice& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage counts dots per metre: 1200 / 0.0254 rounds to 47244, about 47.24 dots per
        // millimetre.
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double referenceDotsPerMm()
{
    return dotsPerMm(referenceDevice());
}

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

double wrappedTextHeightMm(const QFont& font, const QString& text, double widthMm)
{
    const double dpm = referenceDotsPerMm();
    const QFontMetricsF metrics(font, &referenceDevice());
    // The height of 1e9 gives the text room to grow downwards, so only the width breaks its lines.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * dpm, 1e9), Qt::TextWordWrap, text);
    return bounds.height() / dpm;
}

} // namespace report
