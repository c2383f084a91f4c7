#include "platform/report/TemplateSource.h"

#include "platform/report/TemplateWriter.h"

#include <QCryptographicHash>
#include <QSet>
#include <QXmlStreamReader>

namespace report {

namespace {

// A written element with what identifies its content: its own tag and text, and that with everything inside.
struct Keyed
{
    const XmlElement* element = nullptr;
    QString own;
    QByteArray tree;
    std::vector<Keyed> children;
};

QString ownKey(const XmlElement& e)
{
    QString key = e.name + QChar(0x1f);
    for (const auto& [name, value] : e.attributes)
        key += name + QChar(0x1e) + value + QChar(0x1f);
    return key + QChar(0x1d) + e.text;
}

Keyed keyed(const XmlElement& e)
{
    Keyed k{&e, ownKey(e), {}, {}};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(k.own.toUtf8());
    for (const XmlElement& child : e.children) {
        k.children.push_back(keyed(child));
        hash.addData(k.children.back().tree);
    }
    k.tree = hash.result();
    return k;
}

// Elements of one category stand for each other: the bands by their place, groups, subreports, components.
QString category(const QString& name)
{
    static const QSet<QString> own{QStringLiteral("pageHeader"), QStringLiteral("pageFooter"), QStringLiteral("title"),
                                   QStringLiteral("rowHeader"),  QStringLiteral("detail"),     QStringLiteral("summary"),
                                   QStringLiteral("header"),     QStringLiteral("footer"),     QStringLiteral("group"),
                                   QStringLiteral("subreport")};
    return own.contains(name) ? name : QStringLiteral("component");
}

// The elements of a file with where their text lies; false when it is no well-formed XML.
bool parse(const QString& text, SourceElement& root)
{
    QXmlStreamReader xml(text);
    std::vector<SourceElement*> open;
    bool found = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            SourceElement e;
            e.name = xml.name().toString();
            e.startTagEnd = xml.characterOffset();
            // A tag holds no "<" of its own: attribute values cannot.
            e.start = text.lastIndexOf(QLatin1Char('<'), e.startTagEnd - 1);
            if (open.empty()) {
                root = std::move(e);
                found = true;
                open.push_back(&root);
            } else {
                open.back()->children.push_back(std::move(e));
                open.push_back(&open.back()->children.back());
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            SourceElement& e = *open.back();
            e.end = xml.characterOffset();
            e.endTagStart = e.end == e.startTagEnd ? e.end : text.lastIndexOf(QLatin1Char('<'), e.end - 1);
            open.pop_back();
            break;
        }
        default:
            break;
        }
    }
    return found && !xml.hasError();
}

void applyNotes(SourceElement& e, const std::map<qint64, ElementNote>& notes)
{
    const auto it = notes.find(e.startTagEnd);
    if (it != notes.end())
        e.note = it->second;
    for (SourceElement& child : e.children)
        applyNotes(child, notes);
}

// Gives each element that was read the keys of what the writer makes of it. The reader keeps the order of
// the file within each category, so the n-th of a category in the file is the n-th written.
bool matchKeys(SourceElement& s, const Keyed& w)
{
    s.ownKey = w.own;
    s.treeKey = w.tree;
    std::map<QString, std::vector<SourceElement*>> read;
    std::map<QString, std::vector<const Keyed*>> written;
    for (SourceElement& child : s.children)
        if (!child.note.unread)
            read[category(child.name)].push_back(&child);
    for (const Keyed& child : w.children)
        written[category(child.element->name)].push_back(&child);
    if (read.size() != written.size())
        return false;
    for (const auto& [kind, elements] : read) {
        const auto it = written.find(kind);
        if (it == written.end() || it->second.size() != elements.size())
            return false;
        for (size_t i = 0; i < elements.size(); ++i)
            if (!matchKeys(*elements[i], *it->second[i]))
                return false;
    }
    return true;
}

// The spaces that begin the last line of a gap between elements, when that line holds nothing else.
QString indentOf(const QString& gap, const QString& fallback)
{
    const qsizetype line = gap.lastIndexOf(QLatin1Char('\n'));
    if (line < 0)
        return fallback;
    const QString rest = gap.mid(line + 1);
    return rest.trimmed().isEmpty() ? rest : fallback;
}

// What stays of the gap before an element that goes: its comments, without the line the element began.
QString commentsOf(const QString& gap)
{
    if (gap.trimmed().isEmpty())
        return {};
    const qsizetype line = gap.lastIndexOf(QLatin1Char('\n'));
    return line >= 0 && gap.mid(line + 1).trimmed().isEmpty() ? gap.left(line) : gap;
}

// For each written child, the child of the file it stands for (-1: new). Within a category, the longest run
// of unchanged elements in order stands for itself; between them, changed ones pair up in order, those with
// the same tag first, then those of the same element, then any.
std::vector<int> align(const std::vector<SourceElement>& read, const std::vector<Keyed>& written)
{
    std::vector<int> sourceOf(written.size(), -1);
    std::map<QString, std::pair<std::vector<int>, std::vector<int>>> byCategory;
    for (size_t i = 0; i < read.size(); ++i)
        if (!read[i].note.unread)
            byCategory[category(read[i].name)].first.push_back(int(i));
    for (size_t j = 0; j < written.size(); ++j)
        byCategory[category(written[j].element->name)].second.push_back(int(j));

    for (const auto& [kind, lists] : byCategory) {
        const auto& [r, w] = lists;
        const size_t n = r.size(), m = w.size();
        std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
        for (size_t a = n; a-- > 0;)
            for (size_t b = m; b-- > 0;)
                common[a][b] = read[r[a]].treeKey == written[w[b]].tree ? common[a + 1][b + 1] + 1
                                                                        : std::max(common[a + 1][b], common[a][b + 1]);
        std::vector<std::pair<size_t, size_t>> same;
        for (size_t a = 0, b = 0; a < n && b < m;) {
            if (read[r[a]].treeKey == written[w[b]].tree) {
                same.emplace_back(a++, b++);
            } else if (common[a + 1][b] >= common[a][b + 1]) {
                ++a;
            } else {
                ++b;
            }
        }
        same.emplace_back(n, m);
        size_t a0 = 0, b0 = 0;
        for (const auto& [a1, b1] : same) {
            std::vector<bool> taken(a1 - a0, false);
            const auto pairUp = [&](const auto& fits) {
                for (size_t b = b0; b < b1; ++b) {
                    if (sourceOf[w[b]] >= 0)
                        continue;
                    for (size_t a = a0; a < a1; ++a)
                        if (!taken[a - a0] && fits(read[r[a]], written[w[b]])) {
                            taken[a - a0] = true;
                            sourceOf[w[b]] = r[a];
                            break;
                        }
                }
            };
            pairUp([](const SourceElement& s, const Keyed& k) { return s.ownKey == k.own; });
            pairUp([](const SourceElement& s, const Keyed& k) { return s.name == k.element->name; });
            pairUp([](const SourceElement&, const Keyed&) { return true; });
            if (a1 < n)
                sourceOf[w[b1]] = r[a1];
            a0 = a1 + 1;
            b0 = b1 + 1;
        }
    }
    return sourceOf;
}

// Writes an edited template into the text of its file, element by element.
class Merger
{
public:
    Merger(const QString& text, const QString& newline) : m_text(text), m_newline(newline) {}

    QString element(const SourceElement& s, const Keyed& w, const QString& indent);

    QStringList dropped;

private:
    QString between(qsizetype from, qsizetype to) const { return m_text.mid(from, to - from); }
    QString raw(const SourceElement& s) const { return between(s.start, s.end); }
    void drop(const SourceElement& s);

    const QString& m_text;
    QString m_newline;
};

void Merger::drop(const SourceElement& s)
{
    dropped += s.note.faults;
    if (!s.note.unread)
        for (const SourceElement& child : s.children)
            drop(child);
}

QString Merger::element(const SourceElement& s, const Keyed& w, const QString& indent)
{
    if (s.treeKey == w.tree)
        return raw(s);
    if (s.name != w.element->name) {
        drop(s);
        return elementXml(*w.element, indent, m_newline);
    }
    const bool sameTag = s.ownKey == w.own;
    if (!sameTag)
        dropped += s.note.faults;
    if (s.children.empty() && w.children.empty())
        return sameTag ? raw(s) : elementXml(*w.element, indent, m_newline);

    const bool empty = s.startTagEnd == s.end; // "<x/>"
    QString out;
    if (!sameTag) {
        out = startTagXml(*w.element);
    } else if (empty) {
        const QString tag = raw(s);
        out = tag.left(tag.lastIndexOf(QLatin1Char('/'))).trimmed() + QLatin1Char('>');
    } else {
        out = between(s.start, s.startTagEnd);
    }

    const std::vector<int> sourceOf = align(s.children, w.children);
    std::vector<int> writtenOf(s.children.size(), -1);
    // New elements follow the element written before them (-1: the start of the parent).
    std::map<int, std::vector<size_t>> after;
    int anchor = -1;
    for (size_t j = 0; j < sourceOf.size(); ++j) {
        if (sourceOf[j] >= 0) {
            writtenOf[sourceOf[j]] = int(j);
            anchor = sourceOf[j];
        } else {
            after[anchor].push_back(j);
        }
    }
    QString childIndent = indent + QStringLiteral("  ");
    if (!s.children.empty())
        childIndent = indentOf(between(s.startTagEnd, s.children.front().start), childIndent);
    bool insertedLast = false;
    const auto insert = [&](int at) {
        insertedLast = false;
        for (const size_t j : after[at]) {
            out += m_newline + childIndent + elementXml(*w.children[j].element, childIndent, m_newline);
            insertedLast = true;
        }
    };

    insert(-1);
    qsizetype pos = s.startTagEnd;
    for (size_t i = 0; i < s.children.size(); ++i) {
        const SourceElement& child = s.children[i];
        const QString gap = between(pos, child.start);
        if (child.note.unread) {
            out += gap + raw(child);
        } else if (writtenOf[i] >= 0) {
            out += gap + element(child, w.children[writtenOf[i]], indentOf(gap, childIndent));
        } else {
            out += commentsOf(gap);
            drop(child);
        }
        pos = child.end;
        insert(int(i));
    }
    if (empty)
        return out + m_newline + indent + QStringLiteral("</") + s.name + QLatin1Char('>');
    QString tail = between(pos, s.endTagStart);
    if (insertedLast && !tail.contains(QLatin1Char('\n')))
        tail = m_newline + indent;
    return out + tail + between(s.endTagStart, s.end);
}

} // namespace

QString TemplateFault::toString() const
{
    return line > 0 ? QStringLiteral("Zeile %1: %2").arg(line).arg(text) : text;
}

bool TemplateSource::attach(QString text, bool byteOrderMark, const std::map<qint64, ElementNote>& notes,
                            const Template& read)
{
    m_text = std::move(text);
    m_byteOrderMark = byteOrderMark;
    m_newline = m_text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_root = {};
    m_attached = false;
    if (!parse(m_text, m_root))
        return false;
    applyNotes(m_root, notes);
    const XmlElement written = templateElement(read);
    m_attached = matchKeys(m_root, keyed(written));
    return m_attached;
}

MergedTemplate TemplateSource::merged(const Template& edited) const
{
    if (!m_attached) {
        MergedTemplate m{templateXml(edited), {}};
        if (existed && !unreadable.isEmpty())
            m.dropped << QStringLiteral("alles, was die Datei bisher enthält (%1)")
                             .arg(faults.isEmpty() ? unreadable : faults.constLast().toString());
        return m;
    }
    const XmlElement written = templateElement(edited);
    Merger merger(m_text, m_newline);
    const QString before = m_text.left(m_root.start);
    const QString root = merger.element(m_root, keyed(written), indentOf(before, QString()));
    QByteArray bytes = (before + root + m_text.mid(m_root.end)).toUtf8();
    if (m_byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    return {bytes, merger.dropped};
}

} // namespace report
