/*
 * Turns a template's XML into a Template, either strictly for a print or tolerantly for the
 * designer. Reader walks the document from the report through sections and bands to components,
 * and reads each start tag through an Attributes object that reports what is missing, malformed or
 * unknown. Without EditNotes the first fault ends the reading with a ReportError. With them,
 * faults are collected, defaults take the place of bad attributes, and elements that cannot be
 * read are skipped but noted by their position in the text. Attributes must be read and finished
 * before an element's children, because the parser only moves forward.
 */
#include "platform/report/TemplateReader.h"

#include "platform/report/ReportError.h"
#include "platform/report/TemplateNames.h"
#include "platform/report/TemplateSource.h"

#include "platform/core/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <map>

namespace report {

namespace {

class Reader;

// The attributes of one element; every attribute must be read, so a misspelt one is reported.
class Attributes
{
public:
    // Must be built while the parser still stands on the start tag: it takes the offset, name and
    // attributes from there, and the offset later identifies the element in the edit notes.
    Attributes(Reader& reader, const QXmlStreamReader& xml);

    // Does not count as reading: an attribute that is asked for here and then not fetched is
    // reported as unknown by finish().
    bool has(const QString& name) const { return m_attributes.hasAttribute(name); }
    QString text(const QString& name, const QString& fallback = {});
    QString requiredText(const QString& name);
    double number(const QString& name, double fallback);
    double requiredNumber(const QString& name);
    int integer(const QString& name, int fallback);
    bool flag(const QString& name, bool fallback);
    QColor color(const QString& name, const QColor& fallback);
    template <typename T>
    T choice(const QString& name, const std::map<QString, T>& choices, T fallback);
    // Comes after the last attribute has been asked for, since every name not fetched by then is a
    // fault.
    void finish();

private:
    // A fault in an attribute: reading stops, or, while reading for editing, the default takes its place.
    void fault(const QString& text);

    Reader& m_reader;
    qint64 m_at; // the end of the element's start tag
    QString m_element;
    QXmlStreamAttributes m_attributes;
    // The names asked for so far, whether or not the element has them.
    QSet<QString> m_read;
};

// Limits that keep a broken or hostile template from exhausting the stack or the memory: real templates
// nest a few levels and weigh a few dozen KB, their pictures (logos) a few hundred.
constexpr int kMaxSubreportDepth = 32;
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// What reading for editing notes beside the template, where reading for a print stops at the first fault.
struct EditNotes
{
    // Several faults in one element share a single entry, as they have the same offset.
    std::map<qint64, ElementNote> elements; // by the end of their start tags
    // In the order they were found. Picture faults are listed here without an entry in `elements`,
    // since the component itself was read.
    QList<TemplateFault> faults;
};

// Thrown while reading for editing when a component cannot be read: it stays in the file unread.
struct UnreadComponent
{
    // The bare fault text, without file and line; readBand catches it and notes it for the
    // component.
    QString fault;
};

// Reads one document. `notes` decides the mode: null means reading for a print, otherwise for
// editing; the notes belong to the caller and must outlive the reader. Each read method starts on
// its element's start tag and returns once the end tag has been consumed, so the loops of its
// callers continue with the next sibling.
class Reader
{
public:
    explicit Reader(QString path, EditNotes* notes = nullptr)
        : m_path(std::move(path)), m_folder(QFileInfo(m_path).absoluteDir()), m_notes(notes)
    {
    }

    // Reads the template from the file's bytes, or, for editing, from its text.
    Template read(const QByteArray& bytes)
    {
        // Given bytes, the XML parser works out the encoding itself.
        m_xml.addData(bytes);
        return readDocument();
    }
    Template read(const QString& text)
    {
        // Given text, the parser's offsets count characters of exactly this string, which is what
        // makes them usable as positions for the edit notes.
        m_xml.addData(text);
        return readDocument();
    }
    // Throws UnreadComponent while a component is read for editing, otherwise the ReportError that
    // ends the reading.
    [[noreturn]] void fail(const QString& fault) const;
    // The error naming the file, the line and the fault.
    ReportError error(const QString& fault) const;
    // A fault in an element's attributes (`at`, the end of its start tag): see Attributes::fault.
    void attributeFault(const QString& fault, qint64 at);
    // The fault that stopped the reading, with its line.
    const TemplateFault& lastFault() const { return m_lastFault; }
    // Reading for editing: why the file is no well-formed XML, as the error of a print (empty when it is).
    const QString& broken() const { return m_broken; }

private:
    Template readDocument();
    // Notes a fault at the element whose start tag ends at `at` (in `line`, else the current line); an unread
    // element stays in the file as it is.
    void note(qint64 at, const QString& fault, bool unread, int line = 0);
    // An element that cannot be read where it stands: reading stops, or, for editing, it is skipped and kept.
    void unreadElement(const QString& fault);
    void readReport(Template& t);
    void readSectionChild(Section& section, const QString& defaultPipeline);
    // What a band may say beside its height: a row header its width, a summary whether it is a cell.
    enum class BandAttributes { Height, RowHeader, Summary };
    std::unique_ptr<Band> readBand(const QString& pipeline, bool pageBand,
                                   BandAttributes attributes = BandAttributes::Height);
    void readGroup(Section& section, const QString& pipeline);
    std::unique_ptr<Section> readSubreport();
    std::unique_ptr<Component> readComponent(const QString& pipeline);
    // A band that may stand once where it stands.
    void readOnce(std::unique_ptr<Band>& slot, const QString& pipeline, bool pageBand,
                  BandAttributes attributes = BandAttributes::Height);

    QRectF box(Attributes& a);
    FontSpec font(Attributes& a);
    void textStyle(Attributes& a, bool wrapDefault, ComponentProperties& p);
    FieldRef fieldRef(Attributes& a, const QString& pipeline, bool fieldRequired);
    QImage picture(const QString& file);

    QString m_path;
    QDir m_folder;
    EditNotes* m_notes;
    QXmlStreamReader m_xml;
    // The report's font, the fallback for each font attribute a component leaves out. It still
    // holds the FontSpec defaults while the report's own attributes are read.
    FontSpec m_font;
    // The number of subreports the parser is inside of at the moment.
    int m_subreportDepth = 0;
    // True while readBand has a component read; makes a fault cost that one component when
    // editing.
    bool m_inComponent = false;
    // Set by error(), which is const, hence mutable.
    mutable TemplateFault m_lastFault;
    QString m_broken;
};

// Why a template file could not be read at all, as the error a print gives; empty when it was read.
QString unreadableFile(const QString& path, const tarvex::FileContent& content)
{
    // There is no default label, so a compiler can warn when a new fault kind is not handled; None
    // leaves the switch and gives the empty text.
    switch (content.fault) {
    case tarvex::FileFault::None:
        break;
    case tarvex::FileFault::Missing:
        return QStringLiteral("Die Berichtsvorlage \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(path));
    case tarvex::FileFault::TooLarge:
        return QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft (die Datei ist größer als %2 MB).")
            .arg(QDir::toNativeSeparators(path))
            .arg(kMaxTemplateBytes / (1024 * 1024));
    case tarvex::FileFault::NotAFile:
    case tarvex::FileFault::Unreadable:
        return QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht gelesen werden: %2")
            .arg(QDir::toNativeSeparators(path), content.reason);
    }
    return {};
}

// A picture below the template's folder; empty with the fault when it cannot be read there.
QImage loadPicture(const QDir& folder, const QString& file, QString& fault)
{
    // cleanPath resolves ".." before the comparison. In the folder /r/t, "../x.png" becomes
    // /r/x.png and is refused, while "img/../x.png" becomes /r/t/x.png and passes. The slash added
    // to the folder keeps a neighbour such as /r/t2 from matching as a prefix.
    const QString full = QDir::cleanPath(folder.absoluteFilePath(file));
    if (QDir::isAbsolutePath(file) || !full.startsWith(QDir::cleanPath(folder.absolutePath()) + QLatin1Char('/'))) {
        fault = QStringLiteral("das Bild \"%1\" liegt nicht im Ordner der Vorlage").arg(file);
        return {};
    }
    tarvex::FileContent content = tarvex::readRegularFile(full, kMaxPictureBytes);
    QBuffer bytes(&content.data);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    // A file that could not be read and data that is no picture both end as a null image, and so
    // share one fault text.
    const QImage image = content.ok() ? reader.read() : QImage();
    if (image.isNull())
        fault = QStringLiteral("das Bild \"%1\" kann nicht gelesen werden").arg(file);
    return image;
}

Attributes::Attributes(Reader& reader, const QXmlStreamReader& xml)
    : m_reader(reader), m_at(xml.characterOffset()), m_element(xml.name().toString()), m_attributes(xml.attributes())
{
}

void Attributes::fault(const QString& text)
{
    m_reader.attributeFault(text, m_at);
}

QString Attributes::text(const QString& name, const QString& fallback)
{
    m_read.insert(name);
    return has(name) ? m_attributes.value(name).toString() : fallback;
}

QString Attributes::requiredText(const QString& name)
{
    // When editing, fault() may return; the text is then empty, and the caller carries on with
    // that.
    if (!has(name))
        fault(QStringLiteral("Attribut \"%1\" fehlt bei \"%2\"").arg(name, m_element));
    return text(name);
}

double Attributes::number(const QString& name, double fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    bool ok = false;
    const QString value = text(name);
    const double result = value.toDouble(&ok);
    if (ok)
        return result;
    fault(QStringLiteral("\"%1\" ist keine Zahl (Attribut \"%2\")").arg(value, name));
    return fallback;
}

double Attributes::requiredNumber(const QString& name)
{
    // Called for its fault when the attribute is missing; its text is not needed. For editing,
    // number() then answers 0 without noting a second fault.
    requiredText(name);
    return number(name, 0);
}

int Attributes::integer(const QString& name, int fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    bool ok = false;
    const QString value = text(name);
    // Whole decimal numbers are accepted; "2.5" is a fault and is not rounded.
    const int result = value.toInt(&ok);
    if (ok)
        return result;
    fault(QStringLiteral("\"%1\" ist keine ganze Zahl (Attribut \"%2\")").arg(value, name));
    return fallback;
}

bool Attributes::flag(const QString& name, bool fallback)
{
    // Just the words "true" and "false" are known; "1" or "True" is a fault.
    return choice<bool>(name, {{QStringLiteral("true"), true}, {QStringLiteral("false"), false}}, fallback);
}

QColor Attributes::color(const QString& name, const QColor& fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    const QString value = text(name);
    // QColor also understands colour names such as "red", besides the # forms that colorName
    // writes.
    const QColor result(value);
    if (result.isValid())
        return result;
    fault(QStringLiteral("\"%1\" ist keine Farbe (Attribut \"%2\")").arg(value, name));
    return fallback;
}

template <typename T>
T Attributes::choice(const QString& name, const std::map<QString, T>& choices, T fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    const QString value = text(name);
    // The match is exact, including case. A word that is not in the table is a fault, unlike a
    // missing attribute, which quietly gives the fallback.
    const auto it = choices.find(value);
    if (it != choices.end())
        return it->second;
    fault(QStringLiteral("unbekannter Wert \"%1\" (Attribut \"%2\")").arg(value, name));
    return fallback;
}

void Attributes::finish()
{
    // For editing, a band with two misspelt attributes gets two notes; in a component or for a
    // print, the first one throws.
    for (const QXmlStreamAttribute& attribute : m_attributes)
        if (!m_read.contains(attribute.name().toString()))
            fault(QStringLiteral("unbekanntes Attribut \"%1\" bei \"%2\"").arg(attribute.name(), m_element));
}

ReportError Reader::error(const QString& fault) const
{
    // Kept beside the message so that readTemplateToEdit can list the fault with its line. The
    // line is where the parser stands now, so this must be called before reading on.
    m_lastFault = {int(m_xml.lineNumber()), fault};
    return ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft (Zeile %2): %3")
                           .arg(QDir::toNativeSeparators(m_path))
                           .arg(m_xml.lineNumber())
                           .arg(fault));
}

void Reader::fail(const QString& fault) const
{
    // Inside a component the lighter exception lets readBand skip this element and go on with the
    // rest of the band.
    if (m_notes && m_inComponent)
        throw UnreadComponent{fault};
    throw error(fault);
}

void Reader::attributeFault(const QString& fault, qint64 at)
{
    // A component with a fault stays unread as a whole; a band, group, subreport or the report itself is read
    // with the default in the fault's place, and its own tag is kept as long as it is not changed.
    if (!m_notes || m_inComponent)
        fail(fault);
    // Returning here lets the Attributes method that reported the fault hand out its fallback.
    note(at, fault, false);
}

void Reader::note(qint64 at, const QString& fault, bool unread, int line)
{
    const TemplateFault f{line > 0 ? line : int(m_xml.lineNumber()), fault};
    m_notes->faults << f;
    // Creates the entry at the first fault of this element; later ones add to it.
    ElementNote& n = m_notes->elements[at];
    // Once unread, an element stays so, even if a milder fault is noted for it afterwards.
    n.unread = n.unread || unread;
    n.faults << f.toString();
}

void Reader::unreadElement(const QString& fault)
{
    if (!m_notes)
        fail(fault);
    // Noted before skipping, because skipping moves the parser's offset and line on to the end
    // tag.
    note(m_xml.characterOffset(), fault, true);
    m_xml.skipCurrentElement();
}

Template Reader::readDocument()
{
    Template t;
    t.path = m_path;
    // False for an empty document as well as for one that breaks before its first element;
    // hasError() tells them apart.
    if (!m_xml.readNextStartElement())
        fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("die Datei ist leer"));
    if (m_xml.name() != QLatin1String("report"))
        fail(QStringLiteral("das oberste Element muss \"report\" sein, nicht \"%1\"").arg(m_xml.name()));
    readReport(t);
    // The reading loops simply end when the XML breaks, as readNextStartElement() then answers
    // false. Without this check a file cut off halfway would print as a shorter report.
    if (m_xml.hasError()) {
        if (!m_notes)
            fail(m_xml.errorString());
        // For editing, what came before the fault is shown.
        m_broken = error(m_xml.errorString()).message();
    }
    return t;
}

void Reader::readReport(Template& t)
{
    Attributes a(*this, m_xml);
    const QPageSize::PageSizeId sizeId = a.choice(QStringLiteral("page"), pageSizeNames(), QPageSize::A4);
    t.page.size = QPageSize(sizeId);
    // A width or height overrides the named size, and giving one requires the other: page="A5"
    // width="100" height="150" is a page of 100 x 150 mm.
    if (a.has(QStringLiteral("width")) || a.has(QStringLiteral("height")))
        t.page.size = QPageSize(QSizeF(a.requiredNumber(QStringLiteral("width")), a.requiredNumber(QStringLiteral("height"))),
                                QPageSize::Millimeter);
    t.page.orientation = a.choice(QStringLiteral("orientation"), orientationNames(), QPageLayout::Portrait);
    t.page.margins = QMarginsF(a.number(QStringLiteral("marginLeft"), 10), a.number(QStringLiteral("marginTop"), 10),
                               a.number(QStringLiteral("marginRight"), 10), a.number(QStringLiteral("marginBottom"), 10));
    // Set before any band is read, since the components below take their missing font attributes
    // from it.
    m_font = font(a);
    t.font = m_font;
    t.printDialog = a.flag(QStringLiteral("printDialog"), true);
    t.body.pipeline = a.text(QStringLiteral("pipeline"));
    // Zero or a negative number of columns is read as one, without a fault.
    t.body.columns = std::max(1, a.integer(QStringLiteral("columns"), 1));
    t.body.columnWidth = a.number(QStringLiteral("columnWidth"), 0);
    a.finish();

    while (m_xml.readNextStartElement()) {
        const auto name = m_xml.name();
        if (name == QLatin1String("pageHeader"))
            readOnce(t.pageHeader, t.body.pipeline, true);
        else if (name == QLatin1String("pageFooter"))
            readOnce(t.pageFooter, t.body.pipeline, true);
        else
            readSectionChild(t.body, t.body.pipeline);
    }
}

// Shared by the report's body and by subreports. Page bands are handled by readReport alone, so a
// "pageHeader" inside a subreport is an unknown element here.
void Reader::readSectionChild(Section& section, const QString& pipeline)
{
    const auto name = m_xml.name();
    if (name == QLatin1String("title"))
        readOnce(section.title, pipeline, false);
    else if (name == QLatin1String("rowHeader"))
        readOnce(section.rowHeader, pipeline, false, BandAttributes::RowHeader);
    else if (name == QLatin1String("detail"))
        readOnce(section.detail, pipeline, false);
    else if (name == QLatin1String("summary"))
        readOnce(section.summary, pipeline, false, BandAttributes::Summary);
    else if (name == QLatin1String("group"))
        readGroup(section, pipeline);
    else
        unreadElement(QStringLiteral("unbekanntes Element \"%1\"").arg(name));
}

void Reader::readOnce(std::unique_ptr<Band>& slot, const QString& pipeline, bool pageBand, BandAttributes attributes)
{
    // The first band wins. For editing, a second one is skipped and noted as unread.
    if (slot)
        unreadElement(QStringLiteral("Bereich doppelt"));
    else
        slot = readBand(pipeline, pageBand, attributes);
}

void Reader::readGroup(Section& section, const QString& pipeline)
{
    Group group;
    Attributes a(*this, m_xml);
    group.field = a.requiredText(QStringLiteral("field"));
    group.keepTogether = a.flag(QStringLiteral("keepTogether"), false);
    group.newPage = a.flag(QStringLiteral("newPage"), false);
    a.finish();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("header"))
            readOnce(group.header, pipeline, false);
        else if (m_xml.name() == QLatin1String("footer"))
            readOnce(group.footer, pipeline, false);
        else
            unreadElement(QStringLiteral("unbekanntes Element \"%1\"").arg(m_xml.name()));
    }
    // Groups keep the order of the file. A Group owns its bands through unique_ptr, so it is
    // moved.
    section.groups.push_back(std::move(group));
}

std::unique_ptr<Band> Reader::readBand(const QString& pipeline, bool pageBand, BandAttributes attributes)
{
    auto band = std::make_unique<Band>();
    Attributes a(*this, m_xml);
    // Attributes asked for under a condition are faults elsewhere: "inColumn" on a detail band is
    // not fetched and so is reported by finish().
    band->height = a.requiredNumber(QStringLiteral("height"));
    if (attributes == BandAttributes::RowHeader)
        band->width = a.requiredNumber(QStringLiteral("width"));
    if (attributes == BandAttributes::Summary)
        band->inColumn = a.flag(QStringLiteral("inColumn"), false);
    a.finish();
    while (m_xml.readNextStartElement()) {
        // Position and line are taken while the parser is on the start tag; by the time a fault is
        // noted below, it may already stand at the element's end.
        const qint64 at = m_xml.characterOffset();
        const int line = int(m_xml.lineNumber());
        if (m_xml.name() == QLatin1String("subreport")) {
            // Inside 32 nested subreports a further one is not entered, which bounds the recursion
            // between readBand, readSectionChild and readSubreport.
            if (m_subreportDepth == kMaxSubreportDepth) {
                unreadElement(QStringLiteral("Unterberichte sind tiefer als %1 Ebenen verschachtelt").arg(kMaxSubreportDepth));
                continue;
            }
            std::unique_ptr<Section> sub = readSubreport();
            // Whether the subreport is inline is known only after it has been read, and by then it
            // is consumed. So it is dropped as a whole and noted with the saved position instead
            // of being skipped by unreadElement.
            if (pageBand && !sub->inlineLayout) {
                const QString fault =
                    QStringLiteral("im Seitenkopf und Seitenfuß sind nur eingebettete Unterberichte möglich");
                if (!m_notes)
                    fail(fault);
                note(at, fault, true, line);
            } else {
                band->subreports.push_back(std::move(sub));
            }
        } else {
            // For editing, a component that cannot be read is skipped and stays in the file.
            m_inComponent = true;
            // Resets the flag on every way out, including a ReportError during a print.
            const auto left = qScopeGuard([this] { m_inComponent = false; });
            try {
                band->components.push_back(readComponent(pipeline));
            } catch (const UnreadComponent& unread) {
                note(at, unread.fault, true);
                // Works because readComponent reports its faults before it consumes the element's
                // content: the parser is still inside the component, and this moves it to the
                // matching end tag.
                m_xml.skipCurrentElement();
            }
        }
    }
    return band;
}

std::unique_ptr<Section> Reader::readSubreport()
{
    ++m_subreportDepth;
    // Balances the count also when a fault throws out of the subreport.
    const auto leave = qScopeGuard([this] { --m_subreportDepth; });
    auto section = std::make_unique<Section>();
    Attributes a(*this, m_xml);
    section->pipeline = a.text(QStringLiteral("pipeline"));
    section->offset = QPointF(a.number(QStringLiteral("left"), 0), a.number(QStringLiteral("top"), 0));
    section->inlineLayout = a.flag(QStringLiteral("inline"), false);
    section->newPage = a.flag(QStringLiteral("newPage"), false);
    section->columns = std::max(1, a.integer(QStringLiteral("columns"), 1));
    section->columnWidth = a.number(QStringLiteral("columnWidth"), 0);
    a.finish();
    // The children get the subreport's own pipeline, not that of the surrounding section. If it
    // has none, a field in it must name its pipeline itself or fieldRef fails.
    while (m_xml.readNextStartElement())
        readSectionChild(*section, section->pipeline);
    return section;
}

QRectF Reader::box(Attributes& a)
{
    return {a.number(QStringLiteral("left"), 0), a.number(QStringLiteral("top"), 0), a.number(QStringLiteral("width"), 0),
            a.number(QStringLiteral("height"), 0)};
}

FontSpec Reader::font(Attributes& a)
{
    FontSpec f;
    // Every font attribute falls back on its own: a component with just bold="true" keeps the
    // report's family, size and colour.
    f.family = a.text(QStringLiteral("font"), m_font.family);
    f.size = a.number(QStringLiteral("size"), m_font.size);
    f.bold = a.flag(QStringLiteral("bold"), m_font.bold);
    f.italic = a.flag(QStringLiteral("italic"), m_font.italic);
    f.underline = a.flag(QStringLiteral("underline"), m_font.underline);
    f.color = a.color(QStringLiteral("fontColor"), m_font.color);
    return f;
}

void Reader::textStyle(Attributes& a, bool wrapDefault, ComponentProperties& p)
{
    p.font = font(a);
    const Qt::Alignment h = a.choice(QStringLiteral("align"), horizontalAlignmentNames(), Qt::Alignment(Qt::AlignLeft));
    const Qt::Alignment v = a.choice(QStringLiteral("valign"), verticalAlignmentNames(), Qt::Alignment(Qt::AlignTop));
    // The tables hold one axis each, so both flags are joined: align="right" with valign="center"
    // gives AlignRight | AlignVCenter.
    p.alignment = h | v;
    p.wordWrap = a.flag(QStringLiteral("wordWrap"), wrapDefault);
}

FieldRef Reader::fieldRef(Attributes& a, const QString& pipeline, bool fieldRequired)
{
    FieldRef ref;
    // The element's own pipeline goes before that of the section. An empty result is a fault,
    // because the field could not be looked up anywhere.
    ref.pipeline = a.text(QStringLiteral("pipeline"), pipeline);
    ref.field = fieldRequired ? a.requiredText(QStringLiteral("field")) : a.text(QStringLiteral("field"));
    if (ref.pipeline.isEmpty())
        fail(QStringLiteral("\"%1\" braucht eine Datenquelle (Attribut \"pipeline\")").arg(m_xml.name()));
    return ref;
}

QImage Reader::picture(const QString& file)
{
    // Does not go through fail() when editing: that would throw and leave the whole component
    // unread, although just its image is missing.
    QString fault;
    const QImage image = loadPicture(m_folder, file, fault);
    if (fault.isEmpty())
        return image;
    if (!m_notes)
        fail(fault);
    // For editing, the picture is shown without its image and stays as the template has it.
    m_notes->faults << TemplateFault{int(m_xml.lineNumber()), fault};
    return {};
}

// Reads all attributes into one ComponentProperties, finishes them, then loads the picture and
// consumes the content, and builds the component last. Keep new checks that can fail before the
// content is consumed, as readBand's skipping relies on the parser still being inside the element.
std::unique_ptr<Component> Reader::readComponent(const QString& pipeline)
{
    const QString element = m_xml.name().toString();
    Attributes a(*this, m_xml);
    ComponentProperties p;
    p.visible = a.flag(QStringLiteral("visible"), true);
    bool hasText = false; // the element's text is the caption

    // The kind is not set here or for a memo with a caption; both keep the default of
    // ComponentProperties.
    if (element == QLatin1String("text")) {
        p.rect = box(a);
        textStyle(a, false, p);
        hasText = true;
    } else if (element == QLatin1String("field")) {
        p.kind = ComponentKind::Field;
        p.rect = box(a);
        textStyle(a, false, p);
        p.ref = fieldRef(a, pipeline, true);
        p.format = a.text(QStringLiteral("format"));
        p.decimals = a.integer(QStringLiteral("decimals"), -1);
    } else if (element == QLatin1String("memo")) {
        p.rect = box(a);
        textStyle(a, true, p);
        p.stretch = a.flag(QStringLiteral("stretch"), false);
        // A memo with a field becomes a Field component that wraps by default; without one, its
        // content is the caption.
        if (a.has(QStringLiteral("field"))) {
            p.kind = ComponentKind::Field;
            p.ref = fieldRef(a, pipeline, true);
        } else {
            hasText = true;
        }
    } else if (element == QLatin1String("variable")) {
        p.kind = ComponentKind::Variable;
        p.rect = box(a);
        textStyle(a, false, p);
        // Checked separately because choice() would quietly take Page for a missing attribute.
        if (!a.has(QStringLiteral("kind")))
            fail(QStringLiteral("Attribut \"kind\" fehlt bei \"variable\""));
        p.variable = a.choice(QStringLiteral("kind"), variableKindNames(), VariableComponent::Kind::Page);
        // A sum needs a field to add up; a count can do without one but still needs a pipeline.
        if (p.variable == VariableComponent::Kind::Sum || p.variable == VariableComponent::Kind::Count)
            p.ref = fieldRef(a, pipeline, p.variable == VariableComponent::Kind::Sum);
        p.format = a.text(QStringLiteral("format"));
        p.decimals = a.integer(QStringLiteral("decimals"), -1);
    } else if (element == QLatin1String("line")) {
        p.kind = ComponentKind::Line;
        p.line = QLineF(a.number(QStringLiteral("x1"), 0), a.number(QStringLiteral("y1"), 0),
                        a.number(QStringLiteral("x2"), 0), a.number(QStringLiteral("y2"), 0));
        // The box is derived from the end points, whichever way the line runs: from (50, 10) to
        // (20, 10) gives left 20, top 10, width 30, height 0.
        p.rect = QRectF(p.line.p1(), p.line.p2()).normalized();
        p.penWidth = a.number(QStringLiteral("penWidth"), 0.2);
        p.penColor = a.color(QStringLiteral("color"), Qt::black);
    } else if (element == QLatin1String("rect")) {
        p.kind = ComponentKind::Rect;
        p.rect = box(a);
        p.penWidth = a.number(QStringLiteral("penWidth"), 0.2);
        p.penColor = a.color(QStringLiteral("penColor"), Qt::black);
        // Without the attribute, p.fill keeps its default, unlike the simple grid below, which
        // falls back to white.
        if (a.has(QStringLiteral("fill")))
            p.fill = a.color(QStringLiteral("fill"), Qt::white);
    } else if (element == QLatin1String("picture")) {
        p.kind = ComponentKind::Picture;
        p.rect = box(a);
        p.file = a.requiredText(QStringLiteral("file"));
        p.keepAspect = a.flag(QStringLiteral("keepAspect"), true);
    } else if (element == QLatin1String("rotatedLabel")) {
        p.kind = ComponentKind::RotatedLabel;
        p.rect = box(a);
        textStyle(a, false, p);
        // textStyle also reads "valign" and "wordWrap", so they are no faults here, but a rotated
        // label keeps just the horizontal alignment and does not wrap.
        p.alignment &= Qt::AlignHorizontal_Mask;
        p.wordWrap = false;
        // A label that prints a field keeps its box: the size cannot follow values yet to come.
        if (a.has(QStringLiteral("field"))) {
            p.ref = fieldRef(a, pipeline, true);
            p.format = a.text(QStringLiteral("format"));
        }
        // The default depends on the field read above, so this must come after it: true for a
        // caption, false for a label with a field.
        p.autoSize = a.flag(QStringLiteral("autoSize"), p.ref.field.isEmpty());
        p.color = a.color(QStringLiteral("color"), Qt::white);
        p.transparent = a.flag(QStringLiteral("transparent"), false);
        p.angle = a.integer(QStringLiteral("angle"), 0);
        // An empty field attribute counts as none, so the element's text is the caption then too.
        hasText = p.ref.field.isEmpty();
    } else if (element == QLatin1String("simpleGrid")) {
        p.kind = ComponentKind::SimpleGrid;
        p.rect = box(a);
        p.colCount = a.integer(QStringLiteral("colCount"), 1);
        p.rowCount = a.integer(QStringLiteral("rowCount"), 1);
        p.penWidth = a.number(QStringLiteral("penWidth"), 0.2);
        p.penColor = a.color(QStringLiteral("penColor"), Qt::black);
        p.fill = a.color(QStringLiteral("fill"), Qt::white);
        p.transparent = a.flag(QStringLiteral("transparent"), false);
    } else {
        fail(QStringLiteral("unbekanntes Element \"%1\"").arg(element));
    }
    // Comes before the picture is loaded, so a misspelt attribute is reported without reading the
    // image file.
    a.finish();
    if (p.kind == ComponentKind::Picture)
        p.image = picture(p.file);
    // readElementText() raises an XML error when it meets a child element; the reading then ends
    // and readDocument reports it. Both branches leave the parser on the component's end tag.
    if (hasText)
        p.text = m_xml.readElementText();
    else
        m_xml.skipCurrentElement();
    return makeComponent(p);
}

} // namespace

// Strict reading for a print: answers a complete template or throws ReportError at the first
// fault.
Template readTemplate(const QString& path)
{
    const tarvex::FileContent content = tarvex::readRegularFile(path, kMaxTemplateBytes);
    if (!content.ok())
        throw ReportError(unreadableFile(path, content));
    return Reader(path).read(content.data);
}

// Tolerant reading for the designer: a missing, unreadable or broken file does not throw a
// ReportError but is described in the template's source, together with the faults found. The
// template then holds what could be read, possibly nothing.
Template readTemplateToEdit(const QString& path)
{
    auto source = std::make_shared<TemplateSource>();
    source->path = path;
    Template t;
    t.path = path;
    tarvex::FileContent content = tarvex::readRegularFile(path, kMaxTemplateBytes);
    // A missing file gets the `unreadable` text but no entry in the faults, since there is no
    // content in which something could be wrong.
    source->existed = content.fault != tarvex::FileFault::Missing;
    if (!content.ok()) {
        source->unreadable = unreadableFile(path, content);
        if (source->existed)
            source->faults << TemplateFault{0, source->unreadable};
        t.source = std::move(source);
        return t;
    }

    // The text of a UTF-8 file keeps its comments and layout through a save; any other is written anew.
    const bool byteOrderMark = content.data.startsWith("\xEF\xBB\xBF");
    // Stateless makes a character cut off at the end of the data an error, where a stateful
    // decoder would wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(content.data).sliced(byteOrderMark ? 3 : 0));
    // Asked after the conversion into `text`, as the decoder finds errors while converting.
    const bool decoded = !utf8.hasError();
    EditNotes notes;
    Reader reader(path, &notes);
    try {
        // Data that is not valid UTF-8 goes to the parser as bytes, so an encoding named in its
        // XML declaration can apply.
        t = decoded ? reader.read(text) : reader.read(content.data);
    } catch (const ReportError& error) {
        // Not well-formed, or not a template at all.
        source->unreadable = error.message();
    }
    t.path = path;
    source->faults = notes.faults;
    if (source->unreadable.isEmpty())
        source->unreadable = reader.broken();
    // Both ways to an unreadable text, the exception and broken(), went through Reader::error(),
    // so lastFault() is the fault that ended the reading.
    if (!source->unreadable.isEmpty())
        source->faults << reader.lastFault();
    else if (decoded)
        source->attach(std::move(text), byteOrderMark, notes.elements, t);
    t.source = std::move(source);
    return t;
}

// Loads a picture under the same folder rule and size limit as the reader does, but reports a
// fault by throwing.
QImage readTemplatePicture(const QString& templatePath, const QString& file)
{
    QString fault;
    const QImage image = loadPicture(QFileInfo(templatePath).absoluteDir(), file, fault);
    // Fault texts are worded to follow a colon, so one that stands alone gets a capital letter and
    // a full stop: "das Bild ..." becomes "Das Bild ...".
    if (!fault.isEmpty())
        throw ReportError(fault.front().toUpper() + fault.mid(1) + QLatin1Char('.'));
    return image;
}

} // namespace report
