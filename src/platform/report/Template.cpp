#include "platform/report/Template.h"

namespace report {

Band::Band() = default;
Band::~Band() = default;
Band::Band(Band&&) noexcept = default;
Band& Band::operator=(Band&&) noexcept = default;

QSizeF PageSetup::paperMm() const
{
    const QSizeF portrait = size.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout PageSetup::layout() const
{
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

bool sameBand(const std::unique_ptr<Band>& a, const std::unique_ptr<Band>& b)
{
    return a && b ? *a == *b : !a && !b;
}

std::unique_ptr<Band> copyOf(const std::unique_ptr<Band>& band)
{
    return band ? copyBand(*band) : nullptr;
}

} // namespace

bool operator==(const Band& a, const Band& b)
{
    if (a.height != b.height || a.width != b.width || a.inColumn != b.inColumn || a.components.size() != b.components.size() ||
        a.subreports.size() != b.subreports.size())
        return false;
    for (size_t i = 0; i < a.components.size(); ++i)
        if (!(a.components[i]->properties() == b.components[i]->properties()))
            return false;
    for (size_t i = 0; i < a.subreports.size(); ++i)
        if (!(*a.subreports[i] == *b.subreports[i]))
            return false;
    return true;
}

bool operator==(const Group& a, const Group& b)
{
    return a.field == b.field && a.keepTogether == b.keepTogether && a.newPage == b.newPage &&
           sameBand(a.header, b.header) && sameBand(a.footer, b.footer);
}

bool operator==(const Section& a, const Section& b)
{
    return a.pipeline == b.pipeline && a.offset == b.offset && a.inlineLayout == b.inlineLayout &&
           a.newPage == b.newPage && a.columns == b.columns && a.columnWidth == b.columnWidth &&
           sameBand(a.title, b.title) && sameBand(a.rowHeader, b.rowHeader) &&
           a.groups == b.groups && sameBand(a.detail, b.detail) && sameBand(a.summary, b.summary);
}

bool operator==(const Template& a, const Template& b)
{
    return a.page == b.page && a.printDialog == b.printDialog && a.font == b.font &&
           sameBand(a.pageHeader, b.pageHeader) && sameBand(a.pageFooter, b.pageFooter) && a.body == b.body;
}

std::unique_ptr<Band> copyBand(const Band& band)
{
    auto copy = std::make_unique<Band>();
    copy->height = band.height;
    copy->width = band.width;
    copy->inColumn = band.inColumn;
    for (const auto& component : band.components)
        copy->components.push_back(makeComponent(component->properties()));
    for (const auto& sub : band.subreports)
        copy->subreports.push_back(std::make_unique<Section>(copySection(*sub)));
    return copy;
}

Section copySection(const Section& section)
{
    Section copy;
    copy.pipeline = section.pipeline;
    copy.offset = section.offset;
    copy.inlineLayout = section.inlineLayout;
    copy.newPage = section.newPage;
    copy.columns = section.columns;
    copy.columnWidth = section.columnWidth;
    copy.title = copyOf(section.title);
    copy.rowHeader = copyOf(section.rowHeader);
    for (const Group& group : section.groups)
        copy.groups.push_back({group.field, group.keepTogether, group.newPage, copyOf(group.header), copyOf(group.footer)});
    copy.detail = copyOf(section.detail);
    copy.summary = copyOf(section.summary);
    return copy;
}

Template copyTemplate(const Template& t)
{
    Template copy;
    copy.path = t.path;
    copy.source = t.source;
    copy.page = t.page;
    copy.printDialog = t.printDialog;
    copy.font = t.font;
    copy.pageHeader = copyOf(t.pageHeader);
    copy.pageFooter = copyOf(t.pageFooter);
    copy.body = copySection(t.body);
    return copy;
}

} // namespace report
