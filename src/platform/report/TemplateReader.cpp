#include "platform/report/TemplateReader.h"

#include "platform/report/ReportError.h"
#include "platform/report/TemplateNames.h"

#include "platform/core/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QXmlStreamReader>

#include <map>

namespace report {

namespace {

class Reader;

// The attributes of one element; every attribute must be read, so a misspelt one is reported.
class Attributes
{
public:
    Attributes(const Reader& reader, const QXmlStreamReader& xml);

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
    void finish() const;

private:
    const Reader& m_reader;
    QString m_element;
    QXmlStreamAttributes m_attributes;
    QSet<QString> m_read;
};

// Limits that keep a broken or hostile template from exhausting the stack or the memory: real templates
// nest a few levels and weigh a few dozen KB, their pictures (logos) a few hundred.
constexpr int kMaxSubreportDepth = 32;
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

class Reader
{
public:
    explicit Reader(QString path) : m_path(std::move(path)), m_folder(QFileInfo(m_path).absoluteDir()) {}

    Template read();
    [[noreturn]] void fail(const QString& fault) const;

private:
    void readReport(Template& t);
    void readSectionChild(Section& section, const QString& defaultPipeline);
    // What a band may say beside its height: a row header its width, a summary whether it is a cell.
    enum class BandAttributes { Height, RowHeader, Summary };
    std::unique_ptr<Band> readBand(const QString& pipeline, bool pageBand,
                                   BandAttributes attributes = BandAttributes::Height);
    void readGroup(Section& section, const QString& pipeline);
    std::unique_ptr<Section> readSubreport();
    std::unique_ptr<Component> readComponent(const QString& pipeline);
    void setOnce(std::unique_ptr<Band>& slot, std::unique_ptr<Band> band);

    QRectF box(Attributes& a);
    FontSpec font(Attributes& a);
    void textStyle(Attributes& a, bool wrapDefault, ComponentProperties& p);
    FieldRef fieldRef(Attributes& a, const QString& pipeline, bool fieldRequired);
    QImage picture(const QString& file);

    QString m_path;
    QDir m_folder;
    QXmlStreamReader m_xml;
    FontSpec m_font;
    int m_subreportDepth = 0;
};

Attributes::Attributes(const Reader& reader, const QXmlStreamReader& xml)
    : m_reader(reader), m_element(xml.name().toString()), m_attributes(xml.attributes())
{
}

QString Attributes::text(const QString& name, const QString& fallback)
{
    m_read.insert(name);
    return has(name) ? m_attributes.value(name).toString() : fallback;
}

QString Attributes::requiredText(const QString& name)
{
    if (!has(name))
        m_reader.fail(QStringLiteral("Attribut \"%1\" fehlt bei \"%2\"").arg(name, m_element));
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
    if (!ok)
        m_reader.fail(QStringLiteral("\"%1\" ist keine Zahl (Attribut \"%2\")").arg(value, name));
    return result;
}

double Attributes::requiredNumber(const QString& name)
{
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
    const int result = value.toInt(&ok);
    if (!ok)
        m_reader.fail(QStringLiteral("\"%1\" ist keine ganze Zahl (Attribut \"%2\")").arg(value, name));
    return result;
}

bool Attributes::flag(const QString& name, bool fallback)
{
    return choice<bool>(name, {{QStringLiteral("true"), true}, {QStringLiteral("false"), false}}, fallback);
}

QColor Attributes::color(const QString& name, const QColor& fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    const QString value = text(name);
    const QColor result(value);
    if (!result.isValid())
        m_reader.fail(QStringLiteral("\"%1\" ist keine Farbe (Attribut \"%2\")").arg(value, name));
    return result;
}

template <typename T>
T Attributes::choice(const QString& name, const std::map<QString, T>& choices, T fallback)
{
    if (!has(name)) {
        m_read.insert(name);
        return fallback;
    }
    const QString value = text(name);
    const auto it = choices.find(value);
    if (it == choices.end())
        m_reader.fail(QStringLiteral("unbekannter Wert \"%1\" (Attribut \"%2\")").arg(value, name));
    return it->second;
}

void Attributes::finish() const
{
    for (const QXmlStreamAttribute& attribute : m_attributes)
        if (!m_read.contains(attribute.name().toString()))
            m_reader.fail(QStringLiteral("unbekanntes Attribut \"%1\" bei \"%2\"").arg(attribute.name(), m_element));
}

void Reader::fail(const QString& fault) const
{
    throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft (Zeile %2): %3")
                          .arg(QDir::toNativeSeparators(m_path))
                          .arg(m_xml.lineNumber())
                          .arg(fault));
}

Template Reader::read()
{
    tarvex::FileContent content = tarvex::readRegularFile(m_path, kMaxTemplateBytes);
    switch (content.fault) {
    case tarvex::FileFault::None:
        break;
    case tarvex::FileFault::Missing:
        throw ReportError(
            QStringLiteral("Die Berichtsvorlage \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(m_path)));
    case tarvex::FileFault::TooLarge:
        throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft (die Datei ist größer als %2 MB).")
                              .arg(QDir::toNativeSeparators(m_path))
                              .arg(kMaxTemplateBytes / (1024 * 1024)));
    case tarvex::FileFault::NotAFile:
    case tarvex::FileFault::Unreadable:
        throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht gelesen werden: %2")
                              .arg(QDir::toNativeSeparators(m_path), content.reason));
    }
    QBuffer file(&content.data);
    file.open(QIODevice::ReadOnly);
    m_xml.setDevice(&file);

    Template t;
    t.path = m_path;
    if (!m_xml.readNextStartElement())
        fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("die Datei ist leer"));
    if (m_xml.name() != QLatin1String("report"))
        fail(QStringLiteral("das oberste Element muss \"report\" sein, nicht \"%1\"").arg(m_xml.name()));
    readReport(t);
    if (m_xml.hasError())
        fail(m_xml.errorString());
    return t;
}

void Reader::readReport(Template& t)
{
    Attributes a(*this, m_xml);
    const QPageSize::PageSizeId sizeId = a.choice(QStringLiteral("page"), pageSizeNames(), QPageSize::A4);
    t.page.size = QPageSize(sizeId);
    if (a.has(QStringLiteral("width")) || a.has(QStringLiteral("height")))
        t.page.size = QPageSize(QSizeF(a.requiredNumber(QStringLiteral("width")), a.requiredNumber(QStringLiteral("height"))),
                                QPageSize::Millimeter);
    t.page.orientation = a.choice(QStringLiteral("orientation"), orientationNames(), QPageLayout::Portrait);
    t.page.margins = QMarginsF(a.number(QStringLiteral("marginLeft"), 10), a.number(QStringLiteral("marginTop"), 10),
                               a.number(QStringLiteral("marginRight"), 10), a.number(QStringLiteral("marginBottom"), 10));
    m_font = font(a);
    t.font = m_font;
    t.printDialog = a.flag(QStringLiteral("printDialog"), true);
    t.body.pipeline = a.text(QStringLiteral("pipeline"));
    t.body.columns = std::max(1, a.integer(QStringLiteral("columns"), 1));
    t.body.columnWidth = a.number(QStringLiteral("columnWidth"), 0);
    a.finish();

    while (m_xml.readNextStartElement()) {
        const auto name = m_xml.name();
        if (name == QLatin1String("pageHeader"))
            setOnce(t.pageHeader, readBand(t.body.pipeline, true));
        else if (name == QLatin1String("pageFooter"))
            setOnce(t.pageFooter, readBand(t.body.pipeline, true));
        else
            readSectionChild(t.body, t.body.pipeline);
    }
}

void Reader::readSectionChild(Section& section, const QString& pipeline)
{
    const auto name = m_xml.name();
    if (name == QLatin1String("title"))
        setOnce(section.title, readBand(pipeline, false));
    else if (name == QLatin1String("rowHeader"))
        setOnce(section.rowHeader, readBand(pipeline, false, BandAttributes::RowHeader));
    else if (name == QLatin1String("detail"))
        setOnce(section.detail, readBand(pipeline, false));
    else if (name == QLatin1String("summary"))
        setOnce(section.summary, readBand(pipeline, false, BandAttributes::Summary));
    else if (name == QLatin1String("group"))
        readGroup(section, pipeline);
    else
        fail(QStringLiteral("unbekanntes Element \"%1\"").arg(name));
}

void Reader::setOnce(std::unique_ptr<Band>& slot, std::unique_ptr<Band> band)
{
    if (slot)
        fail(QStringLiteral("Bereich doppelt"));
    slot = std::move(band);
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
            setOnce(group.header, readBand(pipeline, false));
        else if (m_xml.name() == QLatin1String("footer"))
            setOnce(group.footer, readBand(pipeline, false));
        else
            fail(QStringLiteral("unbekanntes Element \"%1\"").arg(m_xml.name()));
    }
    section.groups.push_back(std::move(group));
}

std::unique_ptr<Band> Reader::readBand(const QString& pipeline, bool pageBand, BandAttributes attributes)
{
    auto band = std::make_unique<Band>();
    Attributes a(*this, m_xml);
    band->height = a.requiredNumber(QStringLiteral("height"));
    if (attributes == BandAttributes::RowHeader)
        band->width = a.requiredNumber(QStringLiteral("width"));
    if (attributes == BandAttributes::Summary)
        band->inColumn = a.flag(QStringLiteral("inColumn"), false);
    a.finish();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("subreport")) {
            band->subreports.push_back(readSubreport());
            if (pageBand && !band->subreports.back()->inlineLayout)
                fail(QStringLiteral("im Seitenkopf und Seitenfuß sind nur eingebettete Unterberichte möglich"));
        }
        else
            band->components.push_back(readComponent(pipeline));
    }
    return band;
}

std::unique_ptr<Section> Reader::readSubreport()
{
    if (m_subreportDepth == kMaxSubreportDepth)
        fail(QStringLiteral("Unterberichte sind tiefer als %1 Ebenen verschachtelt").arg(kMaxSubreportDepth));
    ++m_subreportDepth;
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
    p.alignment = h | v;
    p.wordWrap = a.flag(QStringLiteral("wordWrap"), wrapDefault);
}

FieldRef Reader::fieldRef(Attributes& a, const QString& pipeline, bool fieldRequired)
{
    FieldRef ref;
    ref.pipeline = a.text(QStringLiteral("pipeline"), pipeline);
    ref.field = fieldRequired ? a.requiredText(QStringLiteral("field")) : a.text(QStringLiteral("field"));
    if (ref.pipeline.isEmpty())
        fail(QStringLiteral("\"%1\" braucht eine Datenquelle (Attribut \"pipeline\")").arg(m_xml.name()));
    return ref;
}

QImage Reader::picture(const QString& file)
{
    const QString full = QDir::cleanPath(m_folder.absoluteFilePath(file));
    if (QDir::isAbsolutePath(file) || !full.startsWith(QDir::cleanPath(m_folder.absolutePath()) + QLatin1Char('/')))
        fail(QStringLiteral("das Bild \"%1\" liegt nicht im Ordner der Vorlage").arg(file));
    tarvex::FileContent content = tarvex::readRegularFile(full, kMaxPictureBytes);
    QBuffer bytes(&content.data);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    const QImage image = content.ok() ? reader.read() : QImage();
    if (image.isNull())
        fail(QStringLiteral("das Bild \"%1\" kann nicht gelesen werden").arg(file));
    return image;
}

std::unique_ptr<Component> Reader::readComponent(const QString& pipeline)
{
    const QString element = m_xml.name().toString();
    Attributes a(*this, m_xml);
    ComponentProperties p;
    p.visible = a.flag(QStringLiteral("visible"), true);
    bool hasText = false; // the element's text is the caption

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
        if (!a.has(QStringLiteral("kind")))
            fail(QStringLiteral("Attribut \"kind\" fehlt bei \"variable\""));
        p.variable = a.choice(QStringLiteral("kind"), variableKindNames(), VariableComponent::Kind::Page);
        if (p.variable == VariableComponent::Kind::Sum || p.variable == VariableComponent::Kind::Count)
            p.ref = fieldRef(a, pipeline, p.variable == VariableComponent::Kind::Sum);
        p.format = a.text(QStringLiteral("format"));
        p.decimals = a.integer(QStringLiteral("decimals"), -1);
    } else if (element == QLatin1String("line")) {
        p.kind = ComponentKind::Line;
        p.line = QLineF(a.number(QStringLiteral("x1"), 0), a.number(QStringLiteral("y1"), 0),
                        a.number(QStringLiteral("x2"), 0), a.number(QStringLiteral("y2"), 0));
        p.rect = QRectF(p.line.p1(), p.line.p2()).normalized();
        p.penWidth = a.number(QStringLiteral("penWidth"), 0.2);
        p.penColor = a.color(QStringLiteral("color"), Qt::black);
    } else if (element == QLatin1String("rect")) {
        p.kind = ComponentKind::Rect;
        p.rect = box(a);
        p.penWidth = a.number(QStringLiteral("penWidth"), 0.2);
        p.penColor = a.color(QStringLiteral("penColor"), Qt::black);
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
        p.alignment &= Qt::AlignHorizontal_Mask;
        p.wordWrap = false;
        // A label that prints a field keeps its box: the size cannot follow values yet to come.
        if (a.has(QStringLiteral("field"))) {
            p.ref = fieldRef(a, pipeline, true);
            p.format = a.text(QStringLiteral("format"));
        }
        p.autoSize = a.flag(QStringLiteral("autoSize"), p.ref.field.isEmpty());
        p.color = a.color(QStringLiteral("color"), Qt::white);
        p.transparent = a.flag(QStringLiteral("transparent"), false);
        p.angle = a.integer(QStringLiteral("angle"), 0);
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
    a.finish();
    if (p.kind == ComponentKind::Picture)
        p.image = picture(p.file);
    if (hasText)
        p.text = m_xml.readElementText();
    else
        m_xml.skipCurrentElement();
    return makeComponent(p);
}

} // namespace

Template readTemplate(const QString& path)
{
    return Reader(path).read();
}

} // namespace report
