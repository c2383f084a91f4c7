#pragma once

#include "platform/report/DrawCommand.h"
#include "platform/report/Template.h"

#include <vector>

class QPainter;

namespace report {

// The pages of one generated report.
class Document
{
public:
    Document(PageSetup page, bool printDialog) : m_page(std::move(page)), m_printDialog(printDialog) {}

    const PageSetup& pageSetup() const { return m_page; }
    // Whether printing asks for the printer first (the template's choice).
    bool printDialog() const { return m_printDialog; }
    int pageCount() const { return int(m_pages.size()); }
    const CommandList& page(int index) const { return m_pages.at(index); }

    CommandList& addPage() { return m_pages.emplace_back(); }
    // Fills in the page numbers once the page count is known.
    void resolvePageNumbers();

    // Paints a page on a painter whose origin is the paper's top-left corner.
    void paintPage(QPainter& painter, int index) const;

private:
    PageSetup m_page;
    bool m_printDialog;
    std::vector<CommandList> m_pages;
};

} // namespace report
