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
    explicit Document(PageSetup page) : m_page(std::move(page)) {}

    const PageSetup& pageSetup() const { return m_page; }
    int pageCount() const { return int(m_pages.size()); }
    const CommandList& page(int index) const { return m_pages.at(index); }

    CommandList& addPage() { return m_pages.emplace_back(); }
    // Fills in the page numbers once the page count is known.
    void resolvePageNumbers();

    // Paints a page on a painter whose origin is the paper's top-left corner.
    void paintPage(QPainter& painter, int index) const;

private:
    PageSetup m_page;
    std::vector<CommandList> m_pages;
};

} // namespace report
