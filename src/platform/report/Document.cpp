/*
 * Finishes and paints the pages of a report; resolvePageNumbers() has to run after the last page
 * is added and before painting, or page number texts stay unfilled.
 */
#include "platform/report/Document.h"

#include "platform/report/Units.h"

#include <QPainter>

namespace report {

void Document::resolvePageNumbers()
{
    const int count = pageCount();
    for (int i = 0; i < count; ++i)
        for (auto& command : m_pages[i])
            command->resolvePageNumbers(i + 1, count);
}

void Document::paintPage(QPainter& painter, int index) const
{
    const double dpm = dotsPerMm(*painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // at() throws for an index outside the pages.
    for (const auto& command : m_pages.at(index))
        command->draw(painter, dpm);
    painter.restore();
}

} // namespace report
