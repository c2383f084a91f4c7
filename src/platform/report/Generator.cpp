/*
 * Turns a template and its pipelines into a Document in three steps. Binding checks pipeline and
 * field names and registers the sums before the records are walked. Running the body goes through
 * the records and builds a tree of blocks, items and page breaks. Placing then walks that tree,
 * cuts it into pages and adds page headers and footers. By then the pipelines have moved on, so
 * the items carry the field values that headers and footers need. Page numbers are filled in last,
 * when the page count is fixed.
 */
#include "platform/report/Generator.h"

#include "platform/report/ReportError.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <variant>

namespace report {

namespace {

// Values of the fields that page headers and footers print, as they were when an item was laid out:
// a page prints the values of its first item in its header and of its last one in its footer.
using PageValues = QVariantList;

// A piece that page placement does not split. Its commands already have their offset across,
// counted from the left margin, but start at 0 downwards until placeItem() shifts them.
struct Item
{
    double height = 0;
    CommandList commands;
    std::shared_ptr<const PageValues> pageValues;

    void moveBy(QPointF offset)
    {
        for (auto& command : commands)
            command->moveBy(offset);
    }
};

struct PageBreak
{
};

struct Node;

struct Block
{
    bool keepTogether = false;
    std::vector<Node> nodes;

    double height() const;
};

struct Node
{
    std::variant<Item, Block, PageBreak> content;
};

double Block::height() const
{
    double sum = 0;
    for (const Node& node : nodes) {
        if (const auto* item = std::get_if<Item>(&node.content))
            sum += item->height;
        else if (const auto* block = std::get_if<Block>(&node.content))
            sum += block->height();
    }
    return sum;
}

// Collects the items in print order and leaves page breaks behind, so a break within an embedded
// subreport has no effect. The items are moved out of the block and must not be used there again.
void flatten(Block& block, std::vector<Item>& out)
{
    for (Node& node : block.nodes) {
        if (auto* item = std::get_if<Item>(&node.content))
            out.push_back(std::move(*item));
        else if (auto* inner = std::get_if<Block>(&node.content))
            flatten(*inner, out);
    }
}

// Detail records placed across in rows, each row behind its row header.
bool placedAcross(const Section& section)
{
    return section.columns > 1 || section.rowHeader;
}

// A field reference after lookup. Holding the pipeline's pointer and the name given back by
// fieldName() makes references to the same field compare equal, which m_pageFields relies on.
struct Resolved
{
    Pipeline* pipeline = nullptr;
    QString field;

    bool operator==(const Resolved& other) const = default;
};

// One running sum or count. runSection() calls add() for each record of the source pipeline and
// reset() when the section or group that owns it starts.
class Accumulator
{
public:
    Accumulator(Aggregate::Kind kind, Resolved source) : m_kind(kind), m_source(std::move(source)) {}

    void reset()
    {
        m_sum = 0;
        m_count = 0;
        m_fractional = false;
    }

    void add()
    {
        // Counting reads no value, so a record with a null field counts too and the field may be
        // empty.
        if (m_kind == Aggregate::Kind::Count) {
            ++m_count;
            return;
        }
        const QVariant value = m_source.pipeline->value(m_source.field);
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (value.isNull() || !ok)
            return;
        m_sum += number;
        // One fractional addend makes the result a double until the next reset: 1.5 + 1.5 gives
        // 3.0 as a double, 2 + 3 gives the integer 5. Null and non-numeric values have been
        // skipped above.
        m_fractional = m_fractional || number != std::trunc(number);
    }

    QVariant result() const
    {
        if (m_kind == Aggregate::Kind::Count)
            return m_count;
        return m_fractional ? QVariant(m_sum) : QVariant(qlonglong(std::llround(m_sum)));
    }

private:
    Aggregate::Kind m_kind;
    Resolved m_source;
    double m_sum = 0;
    qlonglong m_count = 0;
    bool m_fractional = false;
};

class Generator;

// Page headers and footers read the values an item captured, never the pipelines' current state.
class PageContext : public EmitContext
{
public:
    PageContext(const Generator& generator, const PageValues* values, QDateTime printTime)
        : m_generator(generator), m_values(values), m_printTime(std::move(printTime))
    {
    }

    QVariant value(const FieldRef& ref) const override;
    QVariant aggregate(const Component&) const override { return {}; }
    QDateTime printTime() const override { return m_printTime; }

private:
    const Generator& m_generator;
    const PageValues* m_values;
    QDateTime m_printTime;
};

class Generator : public EmitContext
{
public:
    Generator(const Template& t, PipelineLookup lookup, QDateTime printTime)
        : m_template(t), m_lookup(std::move(lookup)), m_printTime(std::move(printTime))
    {
    }

    std::shared_ptr<Document> run();

    QVariant value(const FieldRef& ref) const override;
    QVariant aggregate(const Component& component) const override;
    QDateTime printTime() const override { return m_printTime; }

    QVariant valueOf(const Resolved& r) const;
    Resolved resolve(const FieldRef& ref) const;
    int pageValueIndex(const Resolved& r) const { return m_pageFields.indexOf(r); }

private:
    // Checking names and preparing sums, before any record is read.
    void bindSection(const Section& section);
    void bindBand(const Band* band, std::vector<Accumulator*>* resets, bool pageBand);
    Pipeline* pipelineNamed(const QString& name) const;
    [[noreturn]] void unknownPipeline(const QString& name) const;

    // Producing the items of the body.
    void runSection(const Section& section, Block& out, double x, double width);
    void outputBand(const Band& band, Block& out, double x, double width);
    Item bandItem(const Band& band, double x, double width);
    void addInlineSubreports(const Band& band, Item& item, double width);
    void closeGroups(const Section& section, Pipeline* pipeline, std::vector<Block>& open, size_t level,
                     Block& out, double x, double width);
    void rememberLast(Pipeline* pipeline);
    std::shared_ptr<const PageValues> capturePageValues();

    // Placing the items on pages.
    void place(Block& block);
    void placeItem(Item& item);
    void startPageIfNeeded();
    void endPage();
    void outputPageBand(const Band* band, double top, const PageValues* values);

    const Template& m_template;
    PipelineLookup m_lookup;
    QDateTime m_printTime;

    // Filled on first use, also by const lookups, so m_lookup is asked once per name.
    mutable QHash<QString, Pipeline*> m_pipelines; // by lower-case name
    QHash<Pipeline*, QStringList> m_fieldsRead;     // fields kept for footers read after the pipeline moved on
    // Values of the record each pipeline last left, limited to the fields in m_fieldsRead.
    QHash<Pipeline*, QHash<QString, QVariant>> m_last;
    // Pipelines whose fields valueOf() takes from m_last, though they may already stand on the
    // next record.
    QSet<Pipeline*> m_readingLast;
    // A field's position here is its index in each PageValues, so the list must be complete before
    // the first item is captured.
    QList<Resolved> m_pageFields;
    // Two roles in turn: while the body runs it lets equal value lists be shared; while pages are
    // placed it holds the values of the item placed last, for the footer.
    std::shared_ptr<const PageValues> m_lastPageValues;
    int m_inlineDepth = 0; // embedded subreports being run

    // Owns the accumulators; the maps below hold plain pointers, which stay valid while this
    // vector grows because each object is allocated on its own.
    std::vector<std::unique_ptr<Accumulator>> m_accumulators;
    QHash<const Component*, Accumulator*> m_accumulatorOf;
    QHash<Pipeline*, std::vector<Accumulator*>> m_accumulatorsOf;
    // By the section or group that restarts them. A node map: binding a band's subreports adds entries while
    // the band's own list is being filled.
    std::unordered_map<const void*, std::vector<Accumulator*>> m_resets;

    std::shared_ptr<Document> m_document;
    // Null between pages. Points into the document's page vector, so it must not be kept past the
    // next addPage().
    CommandList* m_page = nullptr;
    double m_y = 0;
    bool m_pageHasItems = false;
    bool m_headerPending = false;
    bool m_breakPending = false;
    double m_width = 0; // between the side margins
    double m_contentTop = 0;
    double m_contentBottom = 0;
};

QVariant PageContext::value(const FieldRef& ref) const
{
    const int index = m_generator.pageValueIndex(m_generator.resolve(ref));
    return (m_values && index >= 0 && index < m_values->size()) ? m_values->at(index) : QVariant();
}

Pipeline* Generator::pipelineNamed(const QString& name) const
{
    const QString key = name.toLower();
    auto it = m_pipelines.constFind(key);
    if (it != m_pipelines.constEnd())
        return *it;
    Pipeline* pipeline = m_lookup(name);
    if (!pipeline)
        unknownPipeline(name);
    m_pipelines.insert(key, pipeline);
    return pipeline;
}

void Generator::unknownPipeline(const QString& name) const
{
    throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" verwendet die unbekannte Datenquelle \"%2\".")
                          .arg(QDir::toNativeSeparators(m_template.path), name));
}

Resolved Generator::resolve(const FieldRef& ref) const
{
    Pipeline* pipeline = pipelineNamed(ref.pipeline);
    // An empty field passes, as a count needs none, and yields a Resolved without a field.
    if (ref.field.isEmpty())
        return {pipeline, {}};
    const QString field = pipeline->fieldName(ref.field);
    if (field.isEmpty())
        throw ReportError(
            QStringLiteral("Die Berichtsvorlage \"%1\" verwendet das unbekannte Feld \"%2\" der Datenquelle \"%3\".")
                .arg(QDir::toNativeSeparators(m_template.path), ref.field, pipeline->name()));
    return {pipeline, field};
}

void Generator::bindBand(const Band* band, std::vector<Accumulator*>* resets, bool pageBand)
{
    if (!band)
        return;
    for (const auto& component : band->components) {
        // Hidden components are skipped here and in bandItem(), so their field names are not
        // checked and their sums not kept.
        if (!component->visible())
            continue;
        for (const FieldRef& ref : component->fieldRefs()) {
            const Resolved r = resolve(ref);
            if (r.field.isEmpty())
                continue;
            QStringList& fields = m_fieldsRead[r.pipeline];
            if (!fields.contains(r.field))
                fields.append(r.field);
            if (pageBand && !m_pageFields.contains(r))
                m_pageFields.append(r);
        }
        if (const Aggregate* aggregate = component->aggregate()) {
            // Page bands pass no resets list; throwing here keeps the null pointer from being used
            // below.
            if (pageBand)
                throw ReportError(
                    QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft: Summen und Zähler sind im Seitenkopf "
                                   "und Seitenfuß nicht möglich.")
                        .arg(QDir::toNativeSeparators(m_template.path)));
            auto accumulator = std::make_unique<Accumulator>(aggregate->kind, resolve(aggregate->ref));
            m_accumulatorOf.insert(component.get(), accumulator.get());
            // Filed under the pipeline that is summed, not the section that prints it. A master's
            // summary can so total a subreport's records: each run of the subreport adds, and only
            // the start of the master's section resets.
            m_accumulatorsOf[resolve(aggregate->ref).pipeline].push_back(accumulator.get());
            resets->push_back(accumulator.get());
            m_accumulators.push_back(std::move(accumulator));
        }
    }
    for (const auto& sub : band->subreports)
        bindSection(*sub);
}

void Generator::bindSection(const Section& section)
{
    if (!section.pipeline.isEmpty())
        pipelineNamed(section.pipeline);
    std::vector<Accumulator*>& sectionResets = m_resets[&section];
    bindBand(section.title.get(), &sectionResets, false);
    bindBand(section.rowHeader.get(), &sectionResets, false);
    bindBand(section.summary.get(), &sectionResets, false);
    bindBand(section.detail.get(), &sectionResets, false);
    for (const Group& group : section.groups) {
        if (section.pipeline.isEmpty())
            throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft: eine Gruppe braucht eine "
                                             "Datenquelle.")
                                  .arg(QDir::toNativeSeparators(m_template.path)));
        const Resolved r = resolve({section.pipeline, group.field});
        QStringList& fields = m_fieldsRead[r.pipeline];
        if (!fields.contains(r.field))
            fields.append(r.field);
        std::vector<Accumulator*>& groupResets = m_resets[&group];
        bindBand(group.header.get(), &groupResets, false);
        bindBand(group.footer.get(), &groupResets, false);
    }
    if (!placedAcross(section))
        return;
    // Across, a row is a single item into which the cells are merged. A subreport that is not
    // embedded yields separate items and page breaks, which cannot become part of a row.
    const bool summaryCell = section.summary && section.summary->inColumn;
    for (const Band* band : {section.rowHeader.get(), section.detail.get(), summaryCell ? section.summary.get() : nullptr})
        if (band)
            for (const auto& sub : band->subreports)
                if (!sub->inlineLayout)
                    throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft: in mehrspaltigen "
                                                     "Detailbereichen sind nur eingebettete Unterberichte möglich.")
                                          .arg(QDir::toNativeSeparators(m_template.path)));
}

QVariant Generator::value(const FieldRef& ref) const
{
    return valueOf(resolve(ref));
}

QVariant Generator::valueOf(const Resolved& r) const
{
    // A group footer is printed when the pipeline already stands on the next group's first record,
    // or at its end; its values then come from the remembered record. A field that was not bound
    // in advance would yield an invalid QVariant there.
    if (m_readingLast.contains(r.pipeline) || r.pipeline->eof())
        return m_last.value(r.pipeline).value(r.field);
    return r.pipeline->value(r.field);
}

QVariant Generator::aggregate(const Component& component) const
{
    const Accumulator* accumulator = m_accumulatorOf.value(&component);
    return accumulator ? accumulator->result() : QVariant();
}

// Must run before next(), while the record can still be read.
void Generator::rememberLast(Pipeline* pipeline)
{
    QHash<QString, QVariant>& last = m_last[pipeline];
    for (const QString& field : m_fieldsRead.value(pipeline))
        last.insert(field, pipeline->value(field));
}

std::shared_ptr<const PageValues> Generator::capturePageValues()
{
    PageValues values;
    values.reserve(m_pageFields.size());
    for (const Resolved& r : m_pageFields)
        values.append(valueOf(r));
    if (!m_lastPageValues || *m_lastPageValues != values)
        m_lastPageValues = std::make_shared<const PageValues>(std::move(values));
    return m_lastPageValues;
}

Item Generator::bandItem(const Band& band, double x, double width)
{
    Item item;
    item.height = band.height;
    for (const auto& component : band.components) {
        if (!component->visible())
            continue;
        item.height = std::max(item.height, component->requiredBottom(*this));
        component->output(*this, item.commands);
    }
    addInlineSubreports(band, item, width);
    // Comes after the embedded subreports, so their commands, laid out from 0, get the shift as
    // well.
    item.moveBy(QPointF(x, 0));
    // Rows of an embedded subreport become part of their band's item: only that item is placed on a page.
    if (m_inlineDepth == 0)
        item.pageValues = capturePageValues();
    return item;
}

void Generator::addInlineSubreports(const Band& band, Item& item, double width)
{
    for (const auto& sub : band.subreports) {
        if (!sub->inlineLayout)
            continue;
        Block block;
        ++m_inlineDepth;
        runSection(*sub, block, 0, width - sub->offset.x());
        --m_inlineDepth;
        std::vector<Item> rows;
        flatten(block, rows);
        // Rows are stacked from the offset and the band grows with them: offset 10 and three rows
        // of 5 end at 25, so a band of 12 becomes 25 high. Without rows the height is still at
        // least the offset.
        double y = sub->offset.y();
        for (Item& row : rows) {
            row.moveBy(QPointF(sub->offset.x(), y));
            y += row.height;
            std::move(row.commands.begin(), row.commands.end(), std::back_inserter(item.commands));
        }
        item.height = std::max(item.height, y);
    }
}

void Generator::outputBand(const Band& band, Block& out, double x, double width)
{
    out.nodes.push_back(Node{bandItem(band, x, width)});
    for (const auto& sub : band.subreports) {
        if (sub->inlineLayout)
            continue;
        Block block;
        runSection(*sub, block, x + sub->offset.x(), width - sub->offset.x());
        // No break is added for a subreport that produced nothing, so the page is not left early.
        if (sub->newPage && !block.nodes.empty())
            out.nodes.push_back(Node{PageBreak{}});
        out.nodes.push_back(Node{std::move(block)});
    }
}

// Closes open groups from the innermost outwards until level of them remain. With two groups open,
// level 1 closes the second alone, level 0 both. The footer goes into the group's own block, so
// keepTogether covers it, and the finished block then moves into the enclosing group or into out.
void Generator::closeGroups(const Section& section, Pipeline* pipeline, std::vector<Block>& open, size_t level,
                            Block& out, double x, double width)
{
    m_readingLast.insert(pipeline);
    while (open.size() > level) {
        const Group& group = section.groups[open.size() - 1];
        if (group.footer)
            outputBand(*group.footer, open.back(), x, width);
        Block closed = std::move(open.back());
        open.pop_back();
        (open.empty() ? out : open.back()).nodes.emplace_back().content.emplace<Block>(std::move(closed));
    }
    m_readingLast.remove(pipeline);
}

// Runs one section from its first record to its end and appends to out. A subreport comes through
// here again for each item of the band it hangs on, so its own sums restart and its pipeline is
// rewound each time.
void Generator::runSection(const Section& section, Block& out, double x, double width)
{
    for (Accumulator* accumulator : m_resets[&section])
        accumulator->reset();
    Pipeline* pipeline = section.pipeline.isEmpty() ? nullptr : pipelineNamed(section.pipeline);
    if (pipeline) {
        pipeline->first();
        if (pipeline->eof())
            return; // a section without records prints nothing, not even its title
    }
    if (section.title)
        outputBand(*section.title, out, x, width);
    if (!pipeline) {
        if (section.detail)
            outputBand(*section.detail, out, x, width);
        if (section.summary)
            outputBand(*section.summary, out, x, width);
        return;
    }

    // Records placed across: a row begins with its row header (reading the row's first record) and
    // takes `columns` cells; a summary in a column is the cell after the last record.
    const bool across = placedAcross(section);
    const double headerWidth = section.rowHeader ? section.rowHeader->width : 0;
    // With 180 mm, a row header of 30 and 3 columns, a cell is (180 - 30) / 3 = 50 mm wide.
    const double cellWidth =
        section.columnWidth > 0 ? section.columnWidth : (width - headerWidth) / section.columns;
    std::optional<Item> row;
    int cells = 0;
    auto flushRow = [&](Block& into) {
        if (row) {
            into.nodes.push_back(Node{std::move(*row)});
            row.reset();
            cells = 0;
        }
    };
    // The first item of a row, its header or its first cell, becomes the row and gives it its page
    // values; later cells add only height and commands. Five cells in three columns make a row of
    // three, which is flushed here, and one of two, which waits for a flushRow() by the caller.
    auto addCell = [&](const Band& band, Block& into) {
        if (!row && section.rowHeader)
            row = bandItem(*section.rowHeader, x, headerWidth);
        Item cell = bandItem(band, x + headerWidth + cells * cellWidth, cellWidth);
        if (!row) {
            row = std::move(cell);
        } else {
            row->height = std::max(row->height, cell.height);
            std::move(cell.commands.begin(), cell.commands.end(), std::back_inserter(row->commands));
        }
        if (++cells == section.columns)
            flushRow(into);
    };
    const bool summaryCell = across && section.summary && section.summary->inColumn;

    std::vector<Block> open;
    std::vector<QVariant> groupValues(section.groups.size());
    bool firstRecord = true;
    while (!pipeline->eof()) {
        // Finds the outermost group whose value changed; the groups inside it restart too, even
        // with equal values. From (1, 5) to (2, 5) the level is 0 and both groups close and
        // reopen. Without a change it stays at the number of groups.
        size_t level = section.groups.size();
        for (size_t k = 0; k < section.groups.size(); ++k) {
            if (firstRecord || pipeline->value(pipeline->fieldName(section.groups[k].field)) != groupValues[k]) {
                level = k;
                break;
            }
        }
        if (!firstRecord && level < section.groups.size()) {
            // An unfinished row belongs to the old group and must precede its footer.
            flushRow(open.empty() ? out : open.back());
            closeGroups(section, pipeline, open, level, out, x, width);
        }
        for (size_t k = level; k < section.groups.size(); ++k) {
            const Group& group = section.groups[k];
            groupValues[k] = pipeline->value(pipeline->fieldName(group.field));
            if (group.newPage && !firstRecord)
                (open.empty() ? out : open.back()).nodes.push_back(Node{PageBreak{}});
            for (Accumulator* accumulator : m_resets[&group])
                accumulator->reset();
            Block block;
            block.keepTogether = group.keepTogether;
            open.push_back(std::move(block));
            if (group.header)
                outputBand(*group.header, open.back(), x, width);
        }

        // Comes after the group headers and before the detail: a sum in a header does not yet hold
        // this record, a running sum in the detail does.
        for (Accumulator* accumulator : m_accumulatorsOf.value(pipeline))
            accumulator->add();
        Block& current = open.empty() ? out : open.back();
        if (section.detail && across) {
            addCell(*section.detail, current);
        } else if (section.detail) {
            outputBand(*section.detail, current, x, width);
        }
        rememberLast(pipeline);
        pipeline->next();
        firstRecord = false;
    }
    // Without groups the summary cell shares the last row; after group footers it begins a row.
    const bool summaryInLastRow = summaryCell && section.groups.empty();
    // Six records in three columns leave no open row, so the summary cell starts a third one, row
    // header included.
    if (summaryInLastRow) {
        m_readingLast.insert(pipeline);
        addCell(*section.summary, out);
        m_readingLast.remove(pipeline);
    }
    flushRow(open.empty() ? out : open.back());
    closeGroups(section, pipeline, open, 0, out, x, width);
    if (section.summary && !summaryInLastRow) {
        m_readingLast.insert(pipeline);
        if (summaryCell) {
            addCell(*section.summary, out);
            flushRow(out);
        } else {
            outputBand(*section.summary, out, x, width);
        }
        m_readingLast.remove(pipeline);
    }
}

// Embedded subreports of a page band run here, during placing. The item's height is not used: a
// page band that grows does not shift the body, whose limits run() fixed from the band heights.
void Generator::outputPageBand(const Band* band, double top, const PageValues* values)
{
    if (!band)
        return;
    const PageContext context(*this, values, m_printTime);
    Item item;
    for (const auto& component : band->components)
        if (component->visible())
            component->output(context, item.commands);
    addInlineSubreports(*band, item, m_width);
    item.moveBy(QPointF(m_template.page.margins.left(), top));
    std::move(item.commands.begin(), item.commands.end(), std::back_inserter(*m_page));
}

// A page starts only when an item needs it, so a break after the last item leaves no blank page.
void Generator::startPageIfNeeded()
{
    if (m_page && !m_breakPending)
        return;
    if (m_page)
        endPage();
    m_breakPending = false;
    m_page = &m_document->addPage();
    m_y = m_contentTop;
    m_pageHasItems = false;
    m_headerPending = true;
}

void Generator::endPage()
{
    const PageValues* values = m_lastPageValues.get();
    if (m_headerPending)
        outputPageBand(m_template.pageHeader.get(), m_template.page.margins.top(), values);
    outputPageBand(m_template.pageFooter.get(), m_contentBottom, values);
    m_page = nullptr;
}

void Generator::placeItem(Item& item)
{
    startPageIfNeeded();
    constexpr double kTolerance = 1e-6;
    // Sums of many heights may exceed the limit by rounding; the tolerance keeps a page that is
    // exactly full from breaking early. An item taller than a page is placed on an empty one and
    // runs past the bottom, as items are not split.
    if (m_pageHasItems && m_y + item.height > m_contentBottom + kTolerance) {
        m_breakPending = true;
        startPageIfNeeded();
    }
    if (m_headerPending) {
        outputPageBand(m_template.pageHeader.get(), m_template.page.margins.top(), item.pageValues.get());
        m_headerPending = false;
    }
    item.moveBy(QPointF(m_template.page.margins.left(), m_y));
    m_y += item.height;
    std::move(item.commands.begin(), item.commands.end(), std::back_inserter(*m_page));
    m_lastPageValues = item.pageValues;
    m_pageHasItems = true;
}

void Generator::place(Block& block)
{
    // With content from 20 to 270 and m_y at 200, a block of 100 would end at 300 and moves to a
    // new page; one of 260 exceeds a whole page and begins where it is.
    if (block.keepTogether && m_page && m_pageHasItems && !m_breakPending) {
        const double height = block.height();
        if (m_y + height > m_contentBottom && height <= m_contentBottom - m_contentTop)
            m_breakPending = true;
    }
    for (Node& node : block.nodes) {
        if (auto* item = std::get_if<Item>(&node.content)) {
            // A band without height that prints nothing takes no place and starts no page.
            if (item->height > 0 || !item->commands.empty())
                placeItem(*item);
        } else if (auto* inner = std::get_if<Block>(&node.content)) {
            place(*inner);
        } else if (m_page && m_pageHasItems) {
            // Noted rather than done at once, so several breaks in succession yield one new page.
            m_breakPending = true;
        }
    }
}

std::shared_ptr<Document> Generator::run()
{
    const Section& body = m_template.body;
    bindBand(m_template.pageHeader.get(), nullptr, true);
    bindBand(m_template.pageFooter.get(), nullptr, true);
    bindSection(body);
    // Binding is complete here. Rewinding the pipelines lets fields of one that no section runs be
    // read from its first record.
    for (Pipeline* pipeline : std::as_const(m_pipelines))
        pipeline->first();

    const PageSetup& page = m_template.page;
    m_document = std::make_shared<Document>(page, m_template.printDialog);
    // A body without records gives a document without pages, so no header or footer either.
    if (!body.pipeline.isEmpty() && pipelineNamed(body.pipeline)->eof())
        return m_document;

    const QSizeF paper = page.paperMm();
    m_width = paper.width() - page.margins.left() - page.margins.right();
    m_contentTop = page.margins.top() + (m_template.pageHeader ? m_template.pageHeader->height : 0);
    // A paper height of 297 with margins of 10, a header of 20 and a footer of 15 leaves 30 to 272
    // for the body.
    m_contentBottom =
        paper.height() - page.margins.bottom() - (m_template.pageFooter ? m_template.pageFooter->height : 0);

    Block root;
    runSection(body, root, 0, m_width);
    m_lastPageValues.reset();
    place(root);
    if (m_page)
        endPage();
    m_document->resolvePageNumbers();
    return m_document;
}

} // namespace

// Each call takes a new Generator, since its bindings and sums are not discarded after a run. It
// refers to the template, which must stay alive until this returns. Unknown pipelines or fields
// end in a ReportError.
std::shared_ptr<Document> generateDocument(const Template& t, const PipelineLookup& lookup, const QDateTime& printTime)
{
    return Generator(t, lookup, printTime).run();
}

} // namespace report
