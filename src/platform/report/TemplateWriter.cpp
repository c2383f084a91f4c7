/*
 * Turns a Template into the XML of a template file and puts that on disk. Writer walks the
 * template from the page down through bands, groups, components and nested subreports and builds a
 * tree of XmlElement, leaving out optional values that equal their default. elementXml then turns
 * the tree into text, with tagXml doing the escaping and elementXml itself the line breaks and
 * indents. writeTemplate picks between that fresh text and the merge into the source file, and
 * replaces the file only when the bytes differ or the target is not the source file. Tree and text
 * are separate steps, so an element can be compared or rendered alone.
 */
#include "platform/report/TemplateWriter.h"

#include "platform/report/ReportError.h"
#include "platform/report/TemplateNames.h"

#include "platform/report/TemplateSource.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace report {

namespace {

// What the file format assumes where a template says nothing.
const ComponentProperties kDefaults;
const PageSetup kPageDefaults;

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Builds the element tree for one template. Calls to begin and end must pair up, and attributes go
// to whichever element is open at that moment. An instance serves one write only, because write
// moves the finished tree out of it.
class Writer
{
public:
    XmlElement write(const Template& t);

private:
    // The element being written: the innermost one begun and not yet ended.
    XmlElement& current() { return *m_open.back(); }
    // The first element begun becomes the root; each later one is added to the innermost open
    // element. m_open holds raw pointers into the children vectors. They stay valid because a
    // vector grows only while its owner is the innermost open element, so the children that move
    // are already ended and no longer on the stack.
    void begin(const QString& name)
    {
        if (m_open.empty()) {
            m_root.name = name;
            m_open.push_back(&m_root);
            return;
        }
        current().children.push_back({name, {}, {}, {}});
        m_open.push_back(&current().children.back());
    }
    void end() { m_open.pop_back(); }
    // Attributes keep the order of the calls, which becomes their order in the file. Nothing
    // checks for repeats, so a caller must give each name at most once per element; XML does not
    // allow a second one.
    void attribute(const QString& name, const QString& value) { current().attributes.emplace_back(name, value); }
    // The comparison is exact, without tolerance: a margin that differs from its default only in
    // the last digit is still written.
    void numberIfNot(const QString& name, double value, double fallback)
    {
        if (value != fallback)
            attribute(name, number(value));
    }
    void flagIfNot(const QString& name, bool value, bool fallback)
    {
        if (value != fallback)
            attribute(name, flag(value));
    }
    void colorIfNot(const QString& name, const QColor& value, const QColor& fallback)
    {
        if (value != fallback)
            attribute(name, colorName(value));
    }

    // Writes only where f departs from fallback. The fallback is the built-in FontSpec for the
    // report element and the report's own font for components, so a component in the report's font
    // carries no font attributes.
    void font(const FontSpec& f, const FontSpec& fallback);
    void section(const Section& s);
    void band(const QString& element, const Band* b, const QString& pipeline);
    void component(const ComponentProperties& p, const QString& pipeline);
    void box(const QRectF& r);
    void text(const ComponentProperties& p, bool wrapDefault);
    void pipelineIfNot(const FieldRef& ref, const QString& pipeline);
    void format(const ComponentProperties& p);

    XmlElement m_root;
    std::vector<XmlElement*> m_open;
    FontSpec m_font; // the report's own, from which components differ
};

// Fills the root element and then its bands. m_font must be set before any band is written,
// because text compares each component's font with it.
XmlElement Writer::write(const Template& t)
{
    m_font = t.font;
    begin(QStringLiteral("report"));
    const QString pageName = nameOf(pageSizeNames(), t.page.size.id());
    // A size without a name in the table is written as width and height in millimetres. A named
    // size is written by name, and only if it is not the default page.
    if (pageName.isEmpty()) {
        const QSizeF mm = t.page.size.size(QPageSize::Millimeter);
        attribute(QStringLiteral("width"), number(mm.width()));
        attribute(QStringLiteral("height"), number(mm.height()));
    } else if (!(t.page.size == kPageDefaults.size)) {
        attribute(QStringLiteral("page"), pageName);
    }
    if (t.page.orientation != kPageDefaults.orientation)
        attribute(QStringLiteral("orientation"), nameOf(orientationNames(), t.page.orientation));
    numberIfNot(QStringLiteral("marginLeft"), t.page.margins.left(), kPageDefaults.margins.left());
    numberIfNot(QStringLiteral("marginTop"), t.page.margins.top(), kPageDefaults.margins.top());
    numberIfNot(QStringLiteral("marginRight"), t.page.margins.right(), kPageDefaults.margins.right());
    numberIfNot(QStringLiteral("marginBottom"), t.page.margins.bottom(), kPageDefaults.margins.bottom());
    font(t.font, FontSpec());
    if (!t.body.pipeline.isEmpty())
        attribute(QStringLiteral("pipeline"), t.body.pipeline);
    numberIfNot(QStringLiteral("columns"), t.body.columns, 1);
    numberIfNot(QStringLiteral("columnWidth"), t.body.columnWidth, 0);
    flagIfNot(QStringLiteral("printDialog"), t.printDialog, true);

    // The page header and footer lie outside the body section but take its pipeline as their
    // default, so their fields name a pipeline only when it is another one.
    band(QStringLiteral("pageHeader"), t.pageHeader.get(), t.body.pipeline);
    section(t.body);
    band(QStringLiteral("pageFooter"), t.pageFooter.get(), t.body.pipeline);
    end();
    return std::move(m_root);
}

void Writer::font(const FontSpec& f, const FontSpec& fallback)
{
    if (f.family != fallback.family)
        attribute(QStringLiteral("font"), f.family);
    numberIfNot(QStringLiteral("size"), f.size, fallback.size);
    flagIfNot(QStringLiteral("bold"), f.bold, fallback.bold);
    flagIfNot(QStringLiteral("italic"), f.italic, fallback.italic);
    flagIfNot(QStringLiteral("underline"), f.underline, fallback.underline);
    colorIfNot(QStringLiteral("fontColor"), f.color, fallback.color);
}

// Shared by the report body and by subreports, which is how subreports nest to any depth. The
// section's pipeline is handed to each band as the one its fields may leave unnamed.
void Writer::section(const Section& s)
{
    band(QStringLiteral("title"), s.title.get(), s.pipeline);
    band(QStringLiteral("rowHeader"), s.rowHeader.get(), s.pipeline);
    for (const Group& group : s.groups) {
        begin(QStringLiteral("group"));
        attribute(QStringLiteral("field"), group.field);
        flagIfNot(QStringLiteral("keepTogether"), group.keepTogether, false);
        flagIfNot(QStringLiteral("newPage"), group.newPage, false);
        band(QStringLiteral("header"), group.header.get(), s.pipeline);
        band(QStringLiteral("footer"), group.footer.get(), s.pipeline);
        end();
    }
    band(QStringLiteral("detail"), s.detail.get(), s.pipeline);
    band(QStringLiteral("summary"), s.summary.get(), s.pipeline);
}

// A missing band (null) writes no element, while an existing but empty one does, so the two remain
// distinct in the file. Components come before subreports, each in their stored order.
void Writer::band(const QString& element, const Band* b, const QString& pipeline)
{
    if (!b)
        return;
    begin(element);
    attribute(QStringLiteral("height"), number(b->height));
    // The height is written for every band, but the width for a row header alone, since no other
    // band's width reaches the file.
    if (element == QLatin1String("rowHeader"))
        attribute(QStringLiteral("width"), number(b->width));
    flagIfNot(QStringLiteral("inColumn"), b->inColumn, false);
    for (const auto& c : b->components)
        component(c->properties(), pipeline);
    for (const auto& sub : b->subreports) {
        begin(QStringLiteral("subreport"));
        if (!sub->pipeline.isEmpty())
            attribute(QStringLiteral("pipeline"), sub->pipeline);
        numberIfNot(QStringLiteral("left"), sub->offset.x(), 0);
        numberIfNot(QStringLiteral("top"), sub->offset.y(), 0);
        flagIfNot(QStringLiteral("inline"), sub->inlineLayout, false);
        flagIfNot(QStringLiteral("newPage"), sub->newPage, false);
        numberIfNot(QStringLiteral("columns"), sub->columns, 1);
        numberIfNot(QStringLiteral("columnWidth"), sub->columnWidth, 0);
        // From here on the subreport's own pipeline is the default, not that of the band around
        // it. A field of the outer pipeline inside the subreport therefore gets an explicit
        // pipeline attribute.
        section(*sub);
        end();
    }
    end();
}

// The box has no defaults: all four values are written, zeros included.
void Writer::box(const QRectF& r)
{
    attribute(QStringLiteral("left"), number(r.left()));
    attribute(QStringLiteral("top"), number(r.top()));
    attribute(QStringLiteral("width"), number(r.width()));
    attribute(QStringLiteral("height"), number(r.height()));
}

// Writes font, alignment and wrapping. wrapDefault depends on the element: true for a memo, false
// elsewhere. A memo that stretches without wrapping thus gets wordWrap false, and a wrapping one
// gets no attribute.
void Writer::text(const ComponentProperties& p, bool wrapDefault)
{
    font(p.font, m_font);
    // The alignment flags hold both directions in one value, so each is masked out alone. A
    // direction with no flag set counts as the default, left or top, and is not written.
    const Qt::Alignment h = p.alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = p.alignment & Qt::AlignVertical_Mask;
    if (h != Qt::AlignLeft && h)
        attribute(QStringLiteral("align"), nameOf(horizontalAlignmentNames(), h));
    if (v != Qt::AlignTop && v)
        attribute(QStringLiteral("valign"), nameOf(verticalAlignmentNames(), v));
    flagIfNot(QStringLiteral("wordWrap"), p.wordWrap, wrapDefault);
}

// The names are compared case-sensitively, so a reference that differs from the surrounding
// pipeline only in case is still written out.
void Writer::pipelineIfNot(const FieldRef& ref, const QString& pipeline)
{
    if (ref.pipeline.compare(pipeline, Qt::CaseSensitive) != 0)
        attribute(QStringLiteral("pipeline"), ref.pipeline);
}

void Writer::format(const ComponentProperties& p)
{
    if (!p.format.isEmpty())
        attribute(QStringLiteral("format"), p.format);
    numberIfNot(QStringLiteral("decimals"), p.decimals, kDefaults.decimals);
}

// Every case must begin exactly one element and leave it open: the lines after the switch add the
// visibility and the caption to it and then end it.
void Writer::component(const ComponentProperties& p, const QString& pipeline)
{
    QString caption; // the element's text
    bool hasCaption = false;
    switch (p.kind) {
    case ComponentKind::Text: {
        // A wrapped or stretching text is a memo.
        const bool memo = p.wordWrap || p.stretch;
        begin(memo ? QStringLiteral("memo") : QStringLiteral("text"));
        box(p.rect);
        text(p, memo);
        flagIfNot(QStringLiteral("stretch"), p.stretch, false);
        caption = p.text;
        hasCaption = true;
        break;
    }
    case ComponentKind::Field: {
        // A memo field has neither a format nor decimals.
        const bool memo = (p.wordWrap || p.stretch) && p.format.isEmpty() && p.decimals == kDefaults.decimals;
        // A wrapping field with a format or its own decimals stays a field element, and text then
        // writes wordWrap true, because the default there is false.
        begin(memo ? QStringLiteral("memo") : QStringLiteral("field"));
        pipelineIfNot(p.ref, pipeline);
        attribute(QStringLiteral("field"), p.ref.field);
        box(p.rect);
        text(p, memo);
        if (memo)
            flagIfNot(QStringLiteral("stretch"), p.stretch, false);
        // Adds nothing for a memo, since the test above lets a field be a memo only with an empty
        // format and default decimals.
        format(p);
        break;
    }
    case ComponentKind::Variable:
        begin(QStringLiteral("variable"));
        attribute(QStringLiteral("kind"), nameOf(variableKindNames(), p.variable));
        // VariableComponent::properties fills in the reference for every kind, so this test keeps
        // one that a date or page number ignores out of the file. A count may have a pipeline and
        // no field.
        if (p.variable == VariableComponent::Kind::Sum || p.variable == VariableComponent::Kind::Count) {
            pipelineIfNot(p.ref, pipeline);
            if (!p.ref.field.isEmpty())
                attribute(QStringLiteral("field"), p.ref.field);
        }
        box(p.rect);
        text(p, false);
        format(p);
        break;
    case ComponentKind::Line:
        begin(QStringLiteral("line"));
        attribute(QStringLiteral("x1"), number(p.line.x1()));
        attribute(QStringLiteral("y1"), number(p.line.y1()));
        attribute(QStringLiteral("x2"), number(p.line.x2()));
        attribute(QStringLiteral("y2"), number(p.line.y2()));
        numberIfNot(QStringLiteral("penWidth"), p.penWidth, kDefaults.penWidth);
        colorIfNot(QStringLiteral("color"), p.penColor, kDefaults.penColor);
        break;
    case ComponentKind::Rect:
        begin(QStringLiteral("rect"));
        box(p.rect);
        numberIfNot(QStringLiteral("penWidth"), p.penWidth, kDefaults.penWidth);
        colorIfNot(QStringLiteral("penColor"), p.penColor, kDefaults.penColor);
        // A rectangle without a fill gets no attribute. A white fill is written, because here
        // white and no fill are different things.
        if (p.fill)
            attribute(QStringLiteral("fill"), colorName(*p.fill));
        break;
    case ComponentKind::Picture:
        begin(QStringLiteral("picture"));
        attribute(QStringLiteral("file"), p.file);
        box(p.rect);
        flagIfNot(QStringLiteral("keepAspect"), p.keepAspect, kDefaults.keepAspect);
        break;
    case ComponentKind::RotatedLabel:
        begin(QStringLiteral("rotatedLabel"));
        numberIfNot(QStringLiteral("angle"), p.angle, kDefaults.angle);
        if (!p.ref.field.isEmpty()) {
            pipelineIfNot(p.ref, pipeline);
            attribute(QStringLiteral("field"), p.ref.field);
            if (!p.format.isEmpty())
                attribute(QStringLiteral("format"), p.format);
        }
        // With autoSize only the position is written; otherwise the full box is.
        if (p.autoSize) { // the size follows the caption
            attribute(QStringLiteral("left"), number(p.rect.left()));
            attribute(QStringLiteral("top"), number(p.rect.top()));
        } else {
            box(p.rect);
        }
        text(p, false);
        // A field's label keeps its box unless it says otherwise.
        flagIfNot(QStringLiteral("autoSize"), p.autoSize, p.ref.field.isEmpty());
        colorIfNot(QStringLiteral("color"), p.color, kDefaults.color);
        flagIfNot(QStringLiteral("transparent"), p.transparent, kDefaults.transparent);
        caption = p.text;
        // A label bound to a field has no caption in the file, even if p.text is set.
        hasCaption = p.ref.field.isEmpty();
        break;
    case ComponentKind::SimpleGrid:
        begin(QStringLiteral("simpleGrid"));
        box(p.rect);
        numberIfNot(QStringLiteral("colCount"), p.colCount, kDefaults.colCount);
        numberIfNot(QStringLiteral("rowCount"), p.rowCount, kDefaults.rowCount);
        numberIfNot(QStringLiteral("penWidth"), p.penWidth, kDefaults.penWidth);
        colorIfNot(QStringLiteral("penColor"), p.penColor, kDefaults.penColor);
        // Unlike for a rectangle, a grid's missing fill counts as white, so no fill and white both
        // write nothing.
        colorIfNot(QStringLiteral("fill"), p.fill.value_or(Qt::white), Qt::white);
        flagIfNot(QStringLiteral("transparent"), p.transparent, kDefaults.transparent);
        break;
    }
    flagIfNot(QStringLiteral("visible"), p.visible, true);
    // The text is set on the element still open, so this must come before end.
    if (hasCaption)
        current().text = caption;
    end();
}

// An element without elements inside, or the start tag of one with elements inside (`open`), escaped as XML
// escapes text and attribute values.
QString tagXml(const XmlElement& e, bool open)
{
    // Auto-formatting stays off, so the writer adds no spaces or line breaks of its own; layout
    // belongs to elementXml.
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(e.name);
    for (const auto& [name, value] : e.attributes)
        xml.writeAttribute(name, value);
    if (open)
        xml.writeCharacters(QString()); // closes the start tag
    else if (!e.text.isEmpty())
        xml.writeCharacters(e.text);
    // Ending an element that got no text closes it in the short form without an end tag. For an
    // open tag this is skipped, and elementXml adds the end tag after the children.
    if (!open)
        xml.writeEndElement();
    return out;
}

} // namespace

// A fresh Writer for each call, as its tree is moved out at the end.
XmlElement templateElement(const Template& t)
{
    return Writer().write(t);
}

// Recursive. With an empty indent, the children of the root start two spaces in and their children
// four, while each end tag returns to the indent of its own start tag. An element with children is
// written without its text; in the trees Writer builds, only childless elements have one.
QString elementXml(const XmlElement& e, const QString& indent, const QString& newline)
{
    if (e.children.empty())
        return tagXml(e, false);
    const QString inner = indent + QStringLiteral("  ");
    QString out = startTagXml(e);
    for (const XmlElement& child : e.children)
        out += newline + inner + elementXml(child, inner, newline);
    return out + newline + indent + QStringLiteral("</") + e.name + QLatin1Char('>');
}

QString startTagXml(const XmlElement& e)
{
    return tagXml(e, true);
}

QByteArray templateXml(const Template& t)
{
    // The declaration is put in front by hand, because the elements are rendered singly and not as
    // one document. Its encoding must match the toUtf8 below.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + elementXml(templateElement(t)) +
            QLatin1Char('\n'))
        .toUtf8();
}

void writeTemplate(const Template& t, const QString& path)
{
    const QString failure =
        QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(path));
    // Into the file it was read from, the template keeps what did not change there as it stood.
    const bool inItsFile = t.source && t.source->path == path;
    // The paths are compared as plain text, so the same file under another spelling counts as a
    // different target and gets the template written anew.
    const QByteArray xml = inItsFile ? t.source->merged(t).bytes : templateXml(t);
    if (inItsFile) {
        // Comparing sizes first avoids reading a file that must differ. If the file is gone or
        // cannot be opened, the code goes on to write it. The scope closes the file before
        // QSaveFile replaces it.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() == xml.size() && file.readAll() == xml)
            return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(failure);
    // A short write skips the commit. A QSaveFile destroyed without a commit discards its
    // temporary file, so after either exception the old file is still there.
    if (file.write(xml) != xml.size() || !file.commit())
        throw ReportError(failure);
}

} // namespace report
