#pragma once

#include "platform/report/TextComponents.h"

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <map>

namespace report {

// The words a template file uses for page sizes, orientations, alignments and variable kinds; the
// reader and the writer share them.
const std::map<QString, QPageSize::PageSizeId>& pageSizeNames();
const std::map<QString, QPageLayout::Orientation>& orientationNames();
const std::map<QString, Qt::Alignment>& horizontalAlignmentNames();
const std::map<QString, Qt::Alignment>& verticalAlignmentNames();
const std::map<QString, VariableComponent::Kind>& variableKindNames();

// A colour as a template writes it: #rrggbb, or #aarrggbb when it is not opaque.
QString colorName(const QColor& color);

// The word for a value; empty when the table has none.
template <typename T>
QString nameOf(const std::map<QString, T>& names, T value)
{
    for (const auto& [name, v] : names)
        if (v == value)
            return name;
    return {};
}

} // namespace report
