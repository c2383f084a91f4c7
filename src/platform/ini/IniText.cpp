/*
 * Keeps an ini text as a list of lines and finds sections and keys by classifying the lines anew
 * on each call, so there is no index to keep in step with edits. Lookups go through firstSection,
 * which gives the line range of a section, and then walk that range. Edits change, insert or erase
 * single lines, and joining all lines with their own line ends gives the text back. What setValue
 * writes is checked and quoted so that the same rules read it back unchanged.
 */
#include "platform/ini/IniText.h"

#include "platform/ini/IniError.h"

namespace ini {
namespace {

enum class Kind { Other, Section, Entry };

// The views point into the classified line and are valid only while its text is unchanged.
struct Parsed
{
    Kind kind = Kind::Other;
    QStringView name;
    QStringView value;
};

// Text after the closing bracket is ignored: "[ Main ] x" is the section "Main". An entry is split
// at its first "=", so "a=b=c" is the key "a" with the value "b=c". A line starting with "=" has
// no key and counts as Other.
Parsed classify(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close < 0)
            return {};
        return {Kind::Section, t.sliced(1, close - 1).trimmed(), {}};
    }
    if (t.startsWith(u';'))
        return {};
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QStringView key = t.first(eq).trimmed();
    if (key.isEmpty())
        return {};
    return {Kind::Entry, key, t.sliced(eq + 1).trimmed()};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool enclosedInQuotes(QStringView v)
{
    // The size test keeps a single quote character from counting as a pair with itself.
    return v.size() >= 2 && isQuote(v.front()) && v.front() == v.back();
}

QString unquoted(QStringView v)
{
    return (enclosedInQuotes(v) ? v.sliced(1, v.size() - 2) : v).toString();
}

// Reading trims and removes one pair of quotes; a value that would lose something that way is quoted.
QString stored(const QString& value)
{
    // The value 'a' with its own quotes is written as "'a'"; reading removes the outer pair and
    // leaves the inner one.
    const bool needsQuotes = !value.isEmpty()
        && (value.front().isSpace() || value.back().isSpace() || enclosedInQuotes(value));
    return needsQuotes ? u'"' + value + u'"' : value;
}

bool hasLineBreak(QStringView s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

void checkSectionName(QStringView name)
{
    // A "]" would end the name early on reading, and outer blanks would be trimmed away, so the
    // section would not be found again under its name.
    if (name.isEmpty() || name != name.trimmed() || hasLineBreak(name) || name.contains(u']'))
        throw IniError(QStringLiteral("Ungültiger Abschnittsname \"%1\" für die Einstellungsdatei.")
                           .arg(name.toString().simplified()));
}

void checkKeyName(QStringView key)
{
    // A leading ";" would turn the entry into a comment and a leading "[" into a header, while a
    // "=" would cut the key short.
    if (key.isEmpty() || key != key.trimmed() || hasLineBreak(key) || key.contains(u'=')
        || key.startsWith(u';') || key.startsWith(u'['))
        throw IniError(QStringLiteral("Ungültiger Schlüssel \"%1\" für die Einstellungsdatei.")
                           .arg(key.toString().simplified()));
}

} // namespace

IniText IniText::parse(const QString& text)
{
    IniText result;
    bool newlineSeen = false;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype pos = start;
        while (pos < n && text[pos] != u'\r' && text[pos] != u'\n')
            ++pos;
        qsizetype endLength = 0;
        // CR LF counts as one line end. In "a\r\nb" the first line stops at 1 with an end of
        // length 2, so the next starts at 3 and has an empty end.
        if (pos < n)
            endLength = (text[pos] == u'\r' && pos + 1 < n && text[pos + 1] == u'\n') ? 2 : 1;
        Line line{text.sliced(start, pos - start), text.sliced(pos, endLength)};
        // The first line end found is the one that inserted lines get; a text without any keeps
        // the default.
        if (!newlineSeen && endLength > 0) {
            result.m_newline = line.end;
            newlineSeen = true;
        }
        result.m_lines.push_back(std::move(line));
        start = pos + endLength;
    }
    return result;
}

QString IniText::toString() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    return text;
}

// The section runs up to the next header or the end of the text. For the lines "[a]", "x=1", "[b]"
// the section "a" has header 0 and end 2. A later section of the same name is not looked at.
std::optional<IniText::Range> IniText::firstSection(QStringView section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed p = classify(m_lines[i].text);
        if (p.kind != Kind::Section || !sameName(p.name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && classify(m_lines[end].text).kind != Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<QString> IniText::value(QStringView section, QStringView key) const
{
    const auto range = firstSection(section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Parsed p = classify(m_lines[i].text);
        if (p.kind == Kind::Entry && sameName(p.name, key))
            return unquoted(p.value);
    }
    return std::nullopt;
}

bool IniText::hasSection(QStringView section) const
{
    return firstSection(section).has_value();
}

QStringList IniText::sections() const
{
    QStringList names;
    for (const Line& line : m_lines) {
        const Parsed p = classify(line.text);
        // A repeated section is listed once, in the spelling of its first header.
        if (p.kind == Kind::Section && !names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name.toString());
    }
    return names;
}

QStringList IniText::keys(QStringView section) const
{
    QStringList names;
    const auto range = firstSection(section);
    if (!range)
        return names;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Parsed p = classify(m_lines[i].text);
        if (p.kind == Kind::Entry && !names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name.toString());
    }
    return names;
}

// A last line without a line end gets one first, or the new line would run on from it. The result
// is the index for a following insertion.
std::size_t IniText::insertLine(std::size_t at, QString text)
{
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = m_newline;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), m_newline});
    return at + 1;
}

// All checks come before the first edit, so a throw leaves the text as it was.
bool IniText::setValue(QStringView section, QStringView key, const QString& value)
{
    checkSectionName(section);
    checkKeyName(key);
    if (hasLineBreak(value))
        throw IniError(QStringLiteral("Der Wert für \"%1\" enthält einen Zeilenumbruch und kann nicht "
                                      "gespeichert werden.").arg(key.toString()));

    const auto range = firstSection(section);
    if (!range) {
        const std::size_t next = insertLine(m_lines.size(), u'[' + section.toString() + u']');
        insertLine(next, key.toString() + u'=' + stored(value));
        return true;
    }
    // A new key goes below the last entry, so blank lines and comments before the next header stay
    // under it. With "[a]", "x=1", a blank line and "[b]", it is inserted at index 2.
    std::size_t insertAt = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Parsed p = classify(m_lines[i].text);
        if (p.kind != Kind::Entry)
            continue;
        if (sameName(p.name, key)) {
            // The comparison is made on the value as read, so setting 5 where the line says x =
            // "5" changes nothing and keeps the line's quotes and spacing.
            if (unquoted(p.value) == value)
                return false;
            // The key keeps the spelling it has in the file.
            m_lines[i].text = p.name.toString() + u'=' + stored(value);
            return true;
        }
        insertAt = i + 1;
    }
    insertLine(insertAt, key.toString() + u'=' + stored(value));
    return true;
}

bool IniText::removeSection(QStringView section)
{
    bool changed = false;
    // Repeated sections go too; otherwise the next one of that name would become the first and its
    // values would show up. Comments and blank lines up to the next header are erased along with
    // each.
    while (const auto range = firstSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        changed = true;
    }
    return changed;
}

bool IniText::removeKey(QStringView section, QStringView key)
{
    const auto range = firstSection(section);
    if (!range)
        return false;
    bool changed = false;
    std::size_t end = range->end;
    // Repeats of the key within this section are erased as well, since the next one would
    // otherwise take effect. After an erase the following line has moved to i, so i stays and end
    // shrinks by one.
    for (std::size_t i = range->header + 1; i < end;) {
        const Parsed p = classify(m_lines[i].text);
        if (p.kind == Kind::Entry && sameName(p.name, key)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            changed = true;
        } else {
            ++i;
        }
    }
    return changed;
}

} // namespace ini
