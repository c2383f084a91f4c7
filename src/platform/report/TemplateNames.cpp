/*
 * Holds the tables that link the words of a template file to Qt values and variable kinds, and
 * writes a colour as text. Each table is built on the first call and handed out by reference, so
 * callers share one copy. A word is found by map lookup, which is case-sensitive: "A4" is known,
 * "a4" is not. The way back from value to word is a search through the same table.
 */
#include "platform/report/TemplateNames.h"

namespace report {

const std::map<QString, QPageSize::PageSizeId>& pageSizeNames()
{
    static const std::map<QString, QPageSize::PageSizeId> names = {
        {QStringLiteral("A3"), QPageSize::A3},         {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5},         {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal},
    };
    return names;
}

const std::map<QString, QPageLayout::Orientation>& orientationNames()
{
    static const std::map<QString, QPageLayout::Orientation> names = {
        {QStringLiteral("portrait"), QPageLayout::Portrait},
        {QStringLiteral("landscape"), QPageLayout::Landscape},
    };
    return names;
}

const std::map<QString, Qt::Alignment>& horizontalAlignmentNames()
{
    static const std::map<QString, Qt::Alignment> names = {
        {QStringLiteral("left"), Qt::AlignLeft},
        {QStringLiteral("center"), Qt::AlignHCenter},
        {QStringLiteral("right"), Qt::AlignRight},
    };
    return names;
}

const std::map<QString, Qt::Alignment>& verticalAlignmentNames()
{
    // "center" is a word of both alignment tables but means AlignVCenter here and AlignHCenter in
    // the horizontal one, so the two cannot be merged into one map.
    static const std::map<QString, Qt::Alignment> names = {
        {QStringLiteral("top"), Qt::AlignTop},
        {QStringLiteral("center"), Qt::AlignVCenter},
        {QStringLiteral("bottom"), Qt::AlignBottom},
    };
    return names;
}

const std::map<QString, VariableComponent::Kind>& variableKindNames()
{
    static const std::map<QString, VariableComponent::Kind> names = {
        {QStringLiteral("page"), VariableComponent::Kind::Page},
        {QStringLiteral("pageCount"), VariableComponent::Kind::PageCount},
        {QStringLiteral("pageOfPages"), VariableComponent::Kind::PageOfPages},
        {QStringLiteral("date"), VariableComponent::Kind::Date},
        {QStringLiteral("time"), VariableComponent::Kind::Time},
        {QStringLiteral("sum"), VariableComponent::Kind::Sum},
        {QStringLiteral("count"), VariableComponent::Kind::Count},
    };
    return names;
}

QString colorName(const QColor& color)
{
    // Opaque red gives #ff0000; the same red with alpha 128 gives #80ff0000, alpha first. QColor
    // reads both forms back.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace report
