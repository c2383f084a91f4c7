#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace ini {

// The lines of an ini file under the rules of the system's ini functions: section and key names compared
// ignoring case, the first occurrence of a section or key wins, values trimmed with one pair of enclosing
// quotes removed. Every line the rules do not touch (comments, unknown lines, blank lines, order, line ends)
// is written back exactly as it was read.
class IniText
{
public:
    static IniText parse(const QString& text);
    QString toString() const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const;
    QStringList sections() const;
    QStringList keys(QStringView section) const;

    // Each answers whether the text changed. Names that cannot be written as a line of their kind, and
    // values holding a line break, throw IniError.
    bool setValue(QStringView section, QStringView key, const QString& value);
    bool removeSection(QStringView section);
    bool removeKey(QStringView section, QStringView key);

private:
    struct Line
    {
        QString text;
        QString end; // "\r\n", "\n", "\r" or empty for a last line without a line end
    };
    struct Range
    {
        std::size_t header;
        std::size_t end; // one past the last line of the section
    };

    std::optional<Range> firstSection(QStringView section) const;
    std::size_t insertLine(std::size_t at, QString text);

    std::vector<Line> m_lines;
    QString m_newline = QStringLiteral("\r\n");
};

} // namespace ini
