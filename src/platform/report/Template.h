#pragma once

#include "platform/report/ComponentProperties.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

namespace report {

struct Section;
class TemplateSource;

// A horizontal strip of a page: fixed components, and subreports that print inside or below it.
struct Band
{
    Band();
    ~Band();
    Band(Band&&) noexcept;
    Band& operator=(Band&&) noexcept;

    double height = 0; // mm
    double width = 0;    // a row header's, mm
    bool inColumn = false; // a summary printed as the cell after the last record of a row
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Section>> subreports;
};

// A break on a field of the section's pipeline: header before, footer after each run of equal values.
struct Group
{
    QString field;
    bool keepTogether = false; // a group that fits on one page does not start near a page's foot
    bool newPage = false;      // every group but the first starts a page
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

// The records of one pipeline: the report's body, or a subreport read anew for each master record.
struct Section
{
    QString pipeline;   // none: the detail band prints once
    QPointF offset;     // of a subreport within its band, mm
    bool inlineLayout = false; // a subreport inside its band, which stretches to hold it (never split over pages)
    bool newPage = false;      // a subreport below its band that prints starts a page
    int columns = 1;    // detail records placed across, left to right
    double columnWidth = 0; // mm; 0 shares the width beside the row header evenly
    std::unique_ptr<Band> title;
    std::unique_ptr<Band> rowHeader; // left of every row of detail records (placed across or not)
    std::vector<Group> groups;
    std::unique_ptr<Band> detail;
    std::unique_ptr<Band> summary;
};

struct PageSetup
{
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10); // mm

    QSizeF paperMm() const;
    QPageLayout layout() const; // the paper, without margins (the template's margins are its own)

    bool operator==(const PageSetup&) const = default;
};

struct Template
{
    QString path;
    // The file as it was read for editing (none for printing): saving keeps what did not change there.
    std::shared_ptr<const TemplateSource> source;
    PageSetup page;
    bool printDialog = true; // printing asks for the printer first
    FontSpec font;           // what text components take unless they say otherwise
    std::unique_ptr<Band> pageHeader;
    std::unique_ptr<Band> pageFooter;
    Section body;
};

// Equal in everything that is printed, component by component; a template's path and source are not compared.
bool operator==(const Band& a, const Band& b);
bool operator==(const Group& a, const Group& b);
bool operator==(const Section& a, const Section& b);
bool operator==(const Template& a, const Template& b);

// A deep copy (components are rebuilt from their properties).
std::unique_ptr<Band> copyBand(const Band& band);
Section copySection(const Section& section);
Template copyTemplate(const Template& t);

} // namespace report
