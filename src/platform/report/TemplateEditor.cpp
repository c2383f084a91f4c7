/*
 * Holds the edited template and makes every change to it, with undo and saving. Bands are
 * addressed by their index in the flat list that bands() builds afresh from the nested sections,
 * so an index holds only until bands are added or removed. A change first checks its input, then
 * calls beginEdit(), which stores a copy of the template and the selection, and only then alters
 * the live template. Changes to an existing component run through setComponent(), which rebuilds
 * it from its properties and skips edits that change nothing. Revision numbers tell the saved
 * state from later ones.
 */
#include "platform/report/TemplateEditor.h"

#include "platform/report/Pipeline.h"
#include "platform/report/RotatedLabel.h"
#include "platform/report/SimpleGrid.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateSource.h"
#include "platform/report/TemplateWriter.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Each step holds a full copy of the template, so the number of steps is limited; the oldest goes
// first.
constexpr size_t kUndoSteps = 100;
constexpr double kNewBandHeight = 10; // mm

// A new band, of the height every new band starts with.
std::unique_ptr<Band> newBand()
{
    auto band = std::make_unique<Band>();
    band->height = kNewBandHeight;
    return band;
}

// Millimetres of `pixels` screen pixels, to a tenth.
double screenPixelsMm(int pixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Scaling by 254 instead of 25.4 gives tenths of a millimetre to round. For 100 pixels at 96
    // dpi that is 264.6, rounded to 265, so 26.5 mm.
    return std::round(pixels * 254.0 / dpi) / 10.0;
}

void listSection(std::vector<BandEntry>& out, Section& section, int depth, double left, int parent, int subreport);

// Adds one band, then the bands of its subreports right behind it. A missing band gets no entry,
// so indices count only the bands that exist.
void listBand(std::vector<BandEntry>& out, Band* band, Section& section, BandKind kind, int group, int depth,
             double left, int parent, int subreport)
{
    if (!band)
        return;
    out.push_back({band, &section, kind, group, depth, left, parent, subreport});
    // Taken before the recursion, which appends further entries. The nested bands carry this index
    // as their parent.
    const int self = int(out.size()) - 1;
    for (size_t i = 0; i < band->subreports.size(); ++i) {
        Section& sub = *band->subreports[i];
        // Offsets add up with the depth: a subreport at 20 mm holding another at 15 mm puts the
        // inner bands at 35 mm.
        listSection(out, sub, depth + 1, left + sub.offset.x(), self, int(i));
    }
}

void listSection(std::vector<BandEntry>& out, Section& section, int depth, double left, int parent, int subreport)
{
    // The first band of a subreport carries its place; the others point to the same parent.
    const auto add = [&](Band* band, BandKind kind, int group) {
        listBand(out, band, section, kind, group, depth, left, parent, subreport);
    };
    add(section.title.get(), BandKind::Title, -1);
    add(section.rowHeader.get(), BandKind::RowHeader, -1);
    // Headers run from the outer group to the inner, footers the other way round. Two groups give
    // header 0, header 1, detail, footer 1, footer 0.
    for (size_t g = 0; g < section.groups.size(); ++g)
        add(section.groups[g].header.get(), BandKind::GroupHeader, int(g));
    add(section.detail.get(), BandKind::Detail, -1);
    for (size_t g = section.groups.size(); g-- > 0;)
        add(section.groups[g].footer.get(), BandKind::GroupFooter, int(g));
    add(section.summary.get(), BandKind::Summary, -1);
}

// A caption as a name shows it: on one line, long ones cut short.
QString shortText(const QString& text)
{
    constexpr qsizetype kLength = 40;
    QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A text of 41 characters becomes its first 39 and an ellipsis, 40 in all; one of exactly 40
    // stays whole.
    if (line.size() > kLength)
        line = line.left(kLength - 1) + QChar(0x2026);
    return line;
}

QString variableName(const ComponentProperties& p)
{
    switch (p.variable) {
    case VariableComponent::Kind::Page:
        return QStringLiteral("Seite");
    case VariableComponent::Kind::PageCount:
        return QStringLiteral("Seitenzahl");
    case VariableComponent::Kind::PageOfPages:
        return QStringLiteral("Seite n von m");
    case VariableComponent::Kind::Date:
        return QStringLiteral("Datum");
    case VariableComponent::Kind::Time:
        return QStringLiteral("Uhrzeit");
    case VariableComponent::Kind::Sum:
        return QStringLiteral("Summe %1").arg(p.ref.field);
    case VariableComponent::Kind::Count:
        return QStringLiteral("Anzahl Datensätze");
    }
    return {};
}

} // namespace

TemplateEditor::TemplateEditor(Template t, QList<const Pipeline*> pipelines)
    : m_template(std::move(t)), m_pipelines(std::move(pipelines))
{
}

std::vector<BandEntry> TemplateEditor::bands() const
{
    // The entries hold mutable pointers because the editing methods change bands through them.
    // Const callers only read.
    auto& t = const_cast<Template&>(m_template);
    std::vector<BandEntry> out;
    // Page header and footer belong to no section of their own and are listed with the body. The
    // body therefore is the target section while one of them is selected.
    listBand(out, t.pageHeader.get(), t.body, BandKind::PageHeader, -1, 0, 0, -1, -1);
    listSection(out, t.body, 0, 0, -1, -1);
    listBand(out, t.pageFooter.get(), t.body, BandKind::PageFooter, -1, 0, 0, -1, -1);
    return out;
}

QString TemplateEditor::bandName(int band) const
{
    // An index outside the list gives an empty name.
    const std::vector<BandEntry> all = bands();
    if (band < 0 || band >= int(all.size()))
        return {};
    const BandEntry& e = all[band];
    switch (e.kind) {
    case BandKind::PageHeader:
        return QStringLiteral("Seitenkopf");
    case BandKind::Title:
        return QStringLiteral("Titel");
    case BandKind::RowHeader:
        return QStringLiteral("Zeilenkopf");
    case BandKind::GroupHeader:
        return QStringLiteral("Gruppenkopf %1").arg(e.section->groups[e.group].field);
    case BandKind::Detail:
        return QStringLiteral("Detail");
    case BandKind::GroupFooter:
        return QStringLiteral("Gruppenfuß %1").arg(e.section->groups[e.group].field);
    case BandKind::Summary:
        return QStringLiteral("Zusammenfassung");
    case BandKind::PageFooter:
        return QStringLiteral("Seitenfuß");
    }
    return {};
}

QString TemplateEditor::componentName(const ComponentProperties& p)
{
    switch (p.kind) {
    case ComponentKind::Text:
        // Text and memo are the same kind of component; wrapping or stretching is what makes it
        // show as a memo.
        return (p.wordWrap || p.stretch ? QStringLiteral("Memo: ") : QStringLiteral("Text: ")) + shortText(p.text);
    case ComponentKind::Field:
        return QStringLiteral("Feld: %1.%2").arg(p.ref.pipeline, p.ref.field);
    case ComponentKind::Variable:
        return QStringLiteral("Variable: ") + variableName(p);
    case ComponentKind::Line:
        return QStringLiteral("Linie");
    case ComponentKind::Rect:
        return QStringLiteral("Rechteck");
    case ComponentKind::Picture:
        return QStringLiteral("Bild: ") + p.file;
    case ComponentKind::RotatedLabel:
        if (!p.ref.field.isEmpty())
            return QStringLiteral("RotatedLabel: %1.%2").arg(p.ref.pipeline, p.ref.field);
        return QStringLiteral("RotatedLabel: ") + shortText(p.text);
    case ComponentKind::SimpleGrid:
        return QStringLiteral("SimpleGrid %1 × %2").arg(p.colCount).arg(p.rowCount);
    }
    return {};
}

QString TemplateEditor::designText(const ComponentProperties& p)
{
    switch (p.kind) {
    case ComponentKind::Field:
        return p.ref.field;
    case ComponentKind::Variable:
        return variableName(p);
    default:
        return p.text;
    }
}

QStringList TemplateEditor::pipelineNames() const
{
    QStringList names;
    for (const Pipeline* p : m_pipelines)
        names << p->name();
    return names;
}

const Pipeline* TemplateEditor::pipeline(const QString& name) const
{
    // Names are compared without regard to case, and the first match wins. Callers that store a
    // name take it from the pipeline found, so the template gets its spelling.
    for (const Pipeline* p : m_pipelines)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

QStringList TemplateEditor::fieldNames(const QString& name) const
{
    const Pipeline* p = pipeline(name);
    return p ? p->fieldNames() : QStringList();
}

void TemplateEditor::select(const Selection& selection)
{
    m_selection = selection;
    // Ends a running series of merged edits: after a selection, the next edit gets an undo step of
    // its own even under the same key.
    m_mergeKey.clear();
}

Component* TemplateEditor::componentAt(int band, int index) const
{
    const std::vector<BandEntry> all = bands();
    // Checks both indices, so callers may pass on a selection that points to no component and get
    // null. The pointer is good only until the component is replaced or removed.
    if (band < 0 || band >= int(all.size()) || index < 0 || index >= int(all[band].band->components.size()))
        return nullptr;
    return all[band].band->components[index].get();
}

ComponentProperties TemplateEditor::component(int band, int index) const
{
    const Component* c = componentAt(band, index);
    return c ? c->properties() : ComponentProperties();
}

bool TemplateEditor::selectedIs(ComponentKind kind) const
{
    const Component* c = m_selection.target == Selection::Target::Component
                             ? componentAt(m_selection.band, m_selection.index)
                             : nullptr;
    // Guards the input methods, which act on the selection and cast to the component's class.
    return c && c->properties().kind == kind;
}

// The band that new parts go to: the selected one, also when a component or subreport in it is
// selected; else the detail band of the body; else the first band. It is -1 only if the template
// has no bands.
int TemplateEditor::targetBand() const
{
    const std::vector<BandEntry> all = bands();
    if (m_selection.band >= 0 && m_selection.band < int(all.size()))
        return m_selection.band;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == BandKind::Detail && all[i].depth == 0)
            return int(i);
    return all.empty() ? -1 : 0;
}

// Finds the pointer that owns a band of the given kind, so it can be both filled and reset. Group
// bands live in the section's list of groups and have no single slot, hence null for them.
std::unique_ptr<Band>* TemplateEditor::bandSlot(BandKind kind, Section& section) const
{
    auto& t = const_cast<Template&>(m_template);
    switch (kind) {
    case BandKind::PageHeader:
        return &t.pageHeader;
    case BandKind::PageFooter:
        return &t.pageFooter;
    case BandKind::Title:
        return &section.title;
    case BandKind::RowHeader:
        return &section.rowHeader;
    case BandKind::Detail:
        return &section.detail;
    case BandKind::Summary:
        return &section.summary;
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        break;
    }
    return nullptr;
}

Section& TemplateEditor::targetSection() const
{
    const std::vector<BandEntry> all = bands();
    const int band = targetBand();
    // Without any bands the body is the target, so that a first band can be added to an empty
    // template.
    return band >= 0 ? *all[band].section : const_cast<Section&>(m_template.body);
}

// Must run before the change, since it copies the template as it stands. The live template is not
// moved by this, so pointers and references into it stay valid across the call.
void TemplateEditor::beginEdit(const QString& merge)
{
    // Edits with the same non-empty key share one step. Three calls under one key store a single
    // copy, and one undo goes back to before the first of them.
    if (merge.isEmpty() || merge != m_mergeKey) {
        m_undo.push_back({copyTemplate(m_template), m_selection, m_revision});
        if (m_undo.size() > kUndoSteps)
            m_undo.erase(m_undo.begin());
    }
    m_mergeKey = merge;
    // Numbers are never used twice. After saving at 3, an undo to 2 and a new edit give 4, so the
    // new state is not mistaken for the saved one.
    m_revision = ++m_revisions;
}

bool TemplateEditor::setComponent(int band, int index, const ComponentProperties& p, const QString& merge)
{
    Component* c = componentAt(band, index);
    // An edit that changes nothing leaves no undo step and no new revision.
    if (!c || c->properties() == p)
        return false;
    beginEdit(merge);
    // The component is replaced, not altered, so any pointer to the old one is dead after this
    // line.
    bands()[band].band->components[index] = makeComponent(p);
    return true;
}

bool TemplateEditor::setRect(int band, int index, const QRectF& rect, const QString& merge)
{
    const Component* c = componentAt(band, index);
    if (!c)
        return false;
    ComponentProperties p = c->properties();
    if (p.kind == ComponentKind::Line) {
        // The end points keep their places within the box; a box without width or height keeps the line
        // horizontal or vertical.
        const auto map = [&](QPointF point) {
            // The position within the box runs from 0 to 1. When a box from 10 to 30 is widened to
            // reach 50, an end point at 30 has the share 1 and lands on 50.
            const double fx = p.rect.width() > 0 ? (point.x() - p.rect.left()) / p.rect.width() : 0;
            const double fy = p.rect.height() > 0 ? (point.y() - p.rect.top()) / p.rect.height() : 0;
            return QPointF(rect.left() + fx * rect.width(), rect.top() + fy * rect.height());
        };
        p.line = QLineF(map(p.line.p1()), map(p.line.p2()));
        // The box is taken from the new end points, not from the rectangle asked for. A horizontal
        // line pulled 5 mm high keeps a height of 0.
        p.rect = QRectF(p.line.p1(), p.line.p2()).normalized();
    } else {
        p.rect = rect;
    }
    return setComponent(band, index, p, merge);
}

bool TemplateEditor::setPipeline(int band, int index, const QString& name)
{
    ComponentProperties p = component(band, index);
    const QStringList fields = fieldNames(name);
    // Refuses pipelines that are unknown or have no fields, and components that are not bound to
    // data: anything but a field needs to have a pipeline already.
    if (fields.isEmpty() || (p.kind != ComponentKind::Field && p.ref.pipeline.isEmpty()))
        return false;
    p.ref.pipeline = pipeline(name)->name();
    const bool count = p.kind == ComponentKind::Variable && p.variable == VariableComponent::Kind::Count;
    // The field is kept if the new pipeline has one of that name, in any case of letters. A record
    // count may do without a field; otherwise the first field is taken.
    const bool keepsField = (count && p.ref.field.isEmpty()) || fields.contains(p.ref.field, Qt::CaseInsensitive);
    if (!keepsField)
        p.ref.field = fields.constFirst();
    return setComponent(band, index, p);
}

bool TemplateEditor::setVariableKind(int band, int index, VariableComponent::Kind kind)
{
    ComponentProperties p = component(band, index);
    if (p.kind != ComponentKind::Variable || p.variable == kind)
        return false;
    p.variable = kind;
    // The old reference is dropped, since only sums and counts read from a pipeline; page numbers,
    // date and time do not.
    p.ref = {};
    if (kind == VariableComponent::Kind::Sum || kind == VariableComponent::Kind::Count) {
        // The section's pipeline, else the first one offered.
        QString name = bands()[band].section->pipeline;
        if (!pipeline(name) && !m_pipelines.isEmpty())
            name = m_pipelines.constFirst()->name();
        const QStringList fields = fieldNames(name);
        // Only the local copy has been changed up to here, so giving up leaves the template as it
        // was.
        if (fields.isEmpty())
            return false;
        p.ref.pipeline = pipeline(name)->name();
        if (kind == VariableComponent::Kind::Sum)
            p.ref.field = fields.constFirst();
    }
    return setComponent(band, index, p);
}

bool TemplateEditor::moveSelected(QPointF mm)
{
    if (m_selection.target != Selection::Target::Component)
        return false;
    const QRectF r = component(m_selection.band, m_selection.index).rect;
    // Stops at the band's left and top edge: at 3 mm, a move by -5 mm ends at 0. To the right and
    // downwards there is no limit here.
    const QPointF to(std::max(0.0, r.left() + mm.x()), std::max(0.0, r.top() + mm.y()));
    return setRect(m_selection.band, m_selection.index, QRectF(to, r.size()));
}

bool TemplateEditor::resizeSelected(QSizeF mm)
{
    if (m_selection.target != Selection::Target::Component)
        return false;
    const QRectF r = component(m_selection.band, m_selection.index).rect;
    // Shrinking stops at 0, so the size never turns negative and the top left corner stays put.
    const QSizeF size(std::max(0.0, r.width() + mm.width()), std::max(0.0, r.height() + mm.height()));
    return setRect(m_selection.band, m_selection.index, QRectF(r.topLeft(), size));
}

bool TemplateEditor::canAdd(NewElement element) const
{
    if (targetBand() < 0)
        return false;
    if (element != NewElement::Field)
        return true;
    // One pipeline with fields is enough. addComponent() relies on this check when it looks up a
    // field's pipeline without testing the result.
    for (const Pipeline* p : m_pipelines)
        if (!p->fieldNames().isEmpty())
            return true;
    return false;
}

// Builds the properties of a new component with default sizes in millimetres at the band's top
// left corner, then hands them to add(). Answers its index in the band, or -1 if nothing was
// added.
int TemplateEditor::addComponent(int band, NewElement element)
{
    const std::vector<BandEntry> all = bands();
    if (band < 0 || band >= int(all.size()) || !canAdd(element) || element == NewElement::Picture)
        return -1;
    ComponentProperties p;
    p.font = m_template.font;
    p.rect = QRectF(0, 0, 30, 5);
    switch (element) {
    case NewElement::Text:
        p.text = QStringLiteral("Text");
        break;
    case NewElement::Memo:
        p.text = QStringLiteral("Text");
        p.wordWrap = true;
        p.rect.setSize(QSizeF(60, 10));
        break;
    case NewElement::Field: {
        p.kind = ComponentKind::Field;
        // The section's own pipeline first, else the first one that has fields.
        QString name = all[band].section->pipeline;
        // The section may have no pipeline, or one without fields. canAdd() has made sure that the
        // search finds another.
        if (fieldNames(name).isEmpty())
            for (const Pipeline* offered : m_pipelines)
                if (!offered->fieldNames().isEmpty()) {
                    name = offered->name();
                    break;
                }
        p.ref = {pipeline(name)->name(), fieldNames(name).constFirst()};
        break;
    }
    case NewElement::Variable:
        p.kind = ComponentKind::Variable;
        break;
    case NewElement::Line:
        p.kind = ComponentKind::Line;
        // Line and box have to agree, because setRect() places the end points by their share of
        // the box.
        p.line = QLineF(0, 0, 50, 0);
        p.rect = QRectF(0, 0, 50, 0);
        break;
    case NewElement::Rect:
        p.kind = ComponentKind::Rect;
        p.rect.setSize(QSizeF(30, 10));
        break;
    // Turned away at the top; pictures come in through addPicture().
    case NewElement::Picture:
        break;
    case NewElement::RotatedLabel:
        p.kind = ComponentKind::RotatedLabel;
        p.text = QStringLiteral("Text");
        p.alignment = Qt::AlignLeft;
        break;
    case NewElement::SimpleGrid: {
        p.kind = ComponentKind::SimpleGrid;
        const double side = screenPixelsMm(100);
        p.rect.setSize(QSizeF(side, side));
        p.fill = QColor(Qt::white);
        break;
    }
    }
    return add(band, p);
}

int TemplateEditor::addPicture(int band, const QString& file)
{
    if (band < 0 || band >= int(bands().size()))
        return -1;
    ComponentProperties p;
    p.kind = ComponentKind::Picture;
    p.file = file;
    // Read before add() is called: if reading throws, there is neither an undo step nor a
    // component.
    p.image = readTemplatePicture(m_template.path, file);
    // As wide as 40 mm, as high as the picture's proportions make it.
    const QSize size = p.image.size();
    // Rounded to tenths: a picture of 640 x 427 pixels gets 400 * 427 / 640 = 266.9, so 267 and a
    // height of 26.7 mm. An image without width gets 20 mm instead of a division by zero.
    p.rect = QRectF(0, 0, 40, size.width() > 0 ? std::round(400.0 * size.height() / size.width()) / 10 : 20);
    return add(band, p);
}

int TemplateEditor::add(int band, const ComponentProperties& p)
{
    // Comes before the selection changes, so that undo returns to what was selected earlier.
    beginEdit({});
    auto& components = bands()[band].band->components;
    components.push_back(makeComponent(p));
    m_selection = {Selection::Target::Component, band, int(components.size()) - 1};
    return m_selection.index;
}

bool TemplateEditor::removeSelected()
{
    std::vector<BandEntry> all = bands();
    // A copy, because the selection is overwritten below while the old indices are still needed.
    const Selection s = m_selection;
    if (s.band < 0 || s.band >= int(all.size()))
        return false;
    BandEntry& e = all[s.band];
    // A component or subreport goes from its band, which stays selected.
    const auto erase = [&](auto& items) {
        if (s.index < 0 || s.index >= int(items.size()))
            return false;
        beginEdit({});
        // The band owns its items, so removing a subreport also destroys all the bands nested in
        // it.
        items.erase(items.begin() + s.index);
        m_selection = {Selection::Target::Band, s.band, -1};
        return true;
    };
    switch (s.target) {
    case Selection::Target::None:
        return false;
    case Selection::Target::Component:
        return erase(e.band->components);
    case Selection::Target::Subreport:
        return erase(e.band->subreports);
    case Selection::Target::Band:
        break;
    }
    beginEdit({});
    m_selection = {};
    // Bands outside a group sit in a slot of their own, which is emptied. The entries listed above
    // must not be used after this.
    if (e.group < 0) {
        bandSlot(e.kind, *e.section)->reset();
        return true;
    }
    Group& group = e.section->groups[e.group];
    (e.kind == BandKind::GroupHeader ? group.header : group.footer).reset();
    // A group lives as long as one of its bands does. Removing the header of a group with a footer
    // keeps the break; removing the footer as well takes the group away and moves later groups up
    // by one.
    if (!group.header && !group.footer)
        e.section->groups.erase(e.section->groups.begin() + e.group);
    return true;
}

bool TemplateEditor::canAddBand(BandKind kind) const
{
    Section& section = targetSection();
    // A row header comes with its width and the section's columns from the template file.
    if (kind == BandKind::RowHeader)
        return false;
    // A group is added whole, by way of its header, and needs a pipeline with fields to break on.
    // A footer is never offered alone.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        return kind == BandKind::GroupHeader && !fieldNames(section.pipeline).isEmpty();
    // Group kinds have returned by now, so the slot is not null. Each other kind can be there once
    // per section, page header and footer once per template.
    return !*bandSlot(kind, section);
}

int TemplateEditor::addBand(BandKind kind)
{
    if (!canAddBand(kind))
        return -1;
    Section& section = targetSection();
    beginEdit({});
    Band* added = nullptr;
    if (kind == BandKind::GroupHeader) {
        Group group;
        group.field = fieldNames(section.pipeline).constFirst();
        group.header = newBand();
        group.footer = newBand();
        // Moving the group into the list moves only the owning pointer, not the band itself, so
        // this address stays good for the search below.
        added = group.header.get();
        // Appended at the end, the new group becomes the innermost one.
        section.groups.push_back(std::move(group));
    } else {
        std::unique_ptr<Band>& slot = *bandSlot(kind, section);
        slot = newBand();
        added = slot.get();
    }
    const std::vector<BandEntry> all = bands();
    // The new band's index depends on its kind and shifts the bands behind it, so it is looked up
    // by address in a fresh list.
    const auto it = std::find_if(all.begin(), all.end(), [&](const BandEntry& e) { return e.band == added; });
    m_selection = {Selection::Target::Band, int(it - all.begin()), -1};
    return m_selection.band;
}

bool TemplateEditor::setBandHeight(int band, double mm, const QString& merge)
{
    const std::vector<BandEntry> all = bands();
    // Clamped before the comparison, so a negative height on a band of height 0 counts as no
    // change.
    mm = std::max(0.0, mm);
    if (band < 0 || band >= int(all.size()) || all[band].band->height == mm)
        return false;
    beginEdit(merge);
    all[band].band->height = mm;
    return true;
}

bool TemplateEditor::setGroupField(int band, const QString& field)
{
    const std::vector<BandEntry> all = bands();
    // Only group headers and footers carry a group index. Both lead to the same group, so either
    // can be used to change the field.
    if (band < 0 || band >= int(all.size()) || all[band].group < 0 || field.isEmpty())
        return false;
    Group& group = all[band].section->groups[all[band].group];
    if (group.field == field)
        return false;
    beginEdit({});
    group.field = field;
    return true;
}

bool TemplateEditor::angleInput(const QString& text)
{
    // Answers true although nothing is done, as false is kept for text that was refused and makes
    // the designer show an error.
    if (!selectedIs(ComponentKind::RotatedLabel))
        return true;
    // The input is tried on a copy. Refused text leaves the template untouched, and an angle equal
    // to the old one adds no undo step, because setComponent() compares first.
    const std::unique_ptr<Component> copy = makeComponent(component(m_selection.band, m_selection.index));
    auto& label = static_cast<TRotatedLabel&>(*copy);
    if (!label.AngleEingeben(text))
        return false;
    setComponent(m_selection.band, m_selection.index, label.properties());
    return true;
}

void TemplateEditor::colCountInput(const QString& text)
{
    gridInput(&TSimpleGrid::ColCountEingeben, text);
}

void TemplateEditor::rowCountInput(const QString& text)
{
    gridInput(&TSimpleGrid::RowCountEingeben, text);
}

// Shared by the column and row inputs, which differ only in the method called on the grid. As with
// the angle, a copy takes the input and setComponent() stores the outcome.
void TemplateEditor::gridInput(void (TSimpleGrid::*input)(const QString&), const QString& text)
{
    if (!selectedIs(ComponentKind::SimpleGrid))
        return;
    const std::unique_ptr<Component> copy = makeComponent(component(m_selection.band, m_selection.index));
    auto& grid = static_cast<TSimpleGrid&>(*copy);
    (grid.*input)(text);
    setComponent(m_selection.band, m_selection.index, grid.properties());
}

void TemplateEditor::toggleWordWrap()
{
    if (!selectedIs(ComponentKind::Text) && !selectedIs(ComponentKind::Field) && !selectedIs(ComponentKind::Variable))
        return;
    ComponentProperties p = component(m_selection.band, m_selection.index);
    p.wordWrap = !p.wordWrap;
    setComponent(m_selection.band, m_selection.index, p);
}

void TemplateEditor::undo()
{
    // With no steps left, nothing happens. A step is used up by undoing it, and the state left
    // behind is not kept, so there is no redo.
    if (m_undo.empty())
        return;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_template = std::move(step.before);
    m_selection = step.selection;
    // Going back to the state that was saved also brings back its revision. Clearing the key keeps
    // the next edit from joining a step that is gone.
    m_revision = step.revision;
    m_mergeKey.clear();
}

// What a save would lose, found by merging the edited template with its source, less what an
// earlier save has already dropped. The user is thus asked once about each loss. Without a source
// the list is empty.
QStringList TemplateEditor::dropsOnSave() const
{
    QStringList drops = m_template.source ? m_template.source->merged(m_template).dropped : QStringList();
    drops.removeIf([this](const QString& drop) { return m_dropped.contains(drop); });
    return drops;
}

QStringList TemplateEditor::keptUnread() const
{
    QStringList kept;
    if (!m_template.source)
        return kept;
    for (const TemplateFault& fault : m_template.source->faults) {
        const QString text = fault.toString();
        // A fault counts as gone once its text appears within an entry dropped by a save.
        if (std::none_of(m_dropped.begin(), m_dropped.end(), [&](const QString& drop) { return drop.contains(text); }))
            kept << text;
    }
    return kept;
}

void TemplateEditor::save()
{
    // Worked out before the write, but recorded only after it. If writing throws, the saved
    // revision and the dropped entries stay as they were, and the next attempt asks again.
    const QStringList drops = dropsOnSave();
    writeTemplate(m_template, m_template.path);
    m_savedRevision = m_revision;
    m_dropped += drops;
}

} // namespace report
