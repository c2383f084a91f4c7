#pragma once

#include <QFont>
#include <QPaintDevice>

namespace report {

// Layout measures text on one fixed fine-grained device, so a report breaks lines and stretches
// bands the same whether it later goes to the screen, a printer or a PDF file.
const QPaintDevice& referenceDevice();
double referenceDotsPerMm();

// The report font of a template: unhinted, so its widths scale linearly with the resolution.
QFont reportFont(const QString& family, double pointSize, bool bold, bool italic, bool underline);

// Height in millimetres of text broken into lines of the given width.
double wrappedTextHeightMm(const QFont& font, const QString& text, double widthMm);

} // namespace report
