#include "platform/db/PrefixSearch.h"

#include "platform/db/Schema.h"
#include "platform/db/TextMatch.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
namespace {

// At most this many ranges; a longer prefix whose spellings would need more is narrowed by its beginning.
constexpr int MaxRanges = 8;

using Spellings = QVarLengthArray<char32_t, 4>;

// The letters outside ASCII that fold to an ASCII letter, and that letter: the key writes them as that letter.
constexpr std::pair<char32_t, char32_t> AsciiFoldings[] = {{U'\u017F', U's'}, {U'\u212A', U'k'}};

// The spellings of a folded code point that the key's order tells apart, where there is more than one (the
// folded "ü" is spelled "ü" or "Ü"; an ASCII letter has one). Every cased script lies below U+20000.
const QHash<char32_t, Spellings>& spellingClasses()
{
    static const QHash<char32_t, Spellings> classes = [] {
        QHash<char32_t, Spellings> result;
        for (char32_t c = 0; c < 0x20000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const char32_t f = folded(c);
            const char32_t spelling = c >= U'A' && c <= U'Z' ? c + 0x20 : c;
            const bool inKey = std::any_of(std::begin(AsciiFoldings), std::end(AsciiFoldings),
                                           [c](const auto& folding) { return folding.first == c; });
            if (f == spelling || inKey)
                continue;
            Spellings& members = result[f];
            if (members.isEmpty())
                members << f;
            if (!members.contains(spelling))
                members << spelling;
        }
        return result;
    }();
    return classes;
}

// The spellings of a folded code point (itself alone for most).
Spellings spellingsOf(char32_t f)
{
    // Plates and VINs are mostly ASCII: their classes are looked up once.
    static const std::array<Spellings, 128> ascii = [] {
        std::array<Spellings, 128> result;
        for (char32_t c = 0; c < 128; ++c)
            result[c] = spellingClasses().value(c, Spellings{c});
        return result;
    }();
    if (f < 128)
        return ascii[f];
    return spellingClasses().value(f, Spellings{f});
}

// The first text after every text that begins with `text` (its last character one higher); none when there
// is no higher character.
std::optional<QString> following(QList<char32_t> text)
{
    while (!text.isEmpty()) {
        char32_t last = text.takeLast() + 1;
        if (last >= 0xD800 && last <= 0xDFFF)
            last = 0xE000;
        if (last <= 0x10FFFF) {
            text << last;
            return QString::fromUcs4(text.constData(), text.size());
        }
    }
    return std::nullopt;
}

} // namespace

QString prefixKey(const QString& column, const QString& ignored)
{
    QString expression = quoteIdentifier(column);
    for (const QChar c : ignored)
        expression = QStringLiteral("replace(%1, %2, '')").arg(expression, quoteText(QString(c)));
    for (const auto& [letter, ascii] : AsciiFoldings)
        expression = QStringLiteral("replace(%1, %2, %3)")
                         .arg(expression, quoteText(QString::fromUcs4(&letter, 1)), quoteText(QString::fromUcs4(&ascii, 1)));
    return expression;
}

PrefixCondition prefixCondition(const QString& column, const QString& prefix, const QString& ignored, const QString& name)
{
    const FoldedText ignoredFolded = foldedText(ignored.toStdString());
    // The spellings of each character of the prefix's beginning, as long as their combinations stay within
    // bounds.
    QVarLengthArray<Spellings, 32> positions;
    size_t combinations = 1;
    for (const char32_t f : foldedText(prefix.toStdString())) {
        if (ignoredFolded.contains(f))
            continue;
        const Spellings spellings = spellingsOf(f);
        if (combinations * size_t(spellings.size()) > MaxRanges)
            break;
        combinations *= size_t(spellings.size());
        positions << spellings;
    }
    // Each combination, counted through like a number whose digits are the positions' spellings.
    std::vector<QString> beginnings;
    std::vector<QString> ends;
    QList<char32_t> text(positions.size());
    for (size_t n = 0; n < combinations && !positions.isEmpty(); ++n) {
        size_t rest = n;
        for (qsizetype i = positions.size() - 1; i >= 0; --i) {
            text[i] = positions[i][qsizetype(rest % size_t(positions[i].size()))];
            rest /= size_t(positions[i].size());
        }
        const std::optional<QString> after = following(text);
        if (!after) {
            // A beginning of the highest characters only: every row is tested.
            beginnings.clear();
            ends.clear();
            break;
        }
        beginnings.push_back(QString::fromUcs4(text.constData(), text.size()));
        ends.push_back(*after);
    }

    // The text of the condition depends on the number of ranges alone; it is the same for every search of a
    // kind, and so is kept.
    struct Shape
    {
        QString column, ignored, name;
        size_t ranges;
        QString sql;
        QStringList from, to;
    };
    thread_local std::vector<Shape> shapes;
    auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
        return s.ranges == beginnings.size() && s.column == column && s.ignored == ignored && s.name == name;
    });
    if (shape == shapes.end()) {
        Shape neu{column, ignored, name, beginnings.size(), {}, {}, {}};
        const QString key = prefixKey(column, ignored) + QStringLiteral(" COLLATE NOCASE");
        QStringList ranges;
        for (size_t i = 0; i < beginnings.size(); ++i) {
            neu.from << name + QStringLiteral("_from") + QString::number(i);
            neu.to << name + QStringLiteral("_to") + QString::number(i);
            ranges << QStringLiteral("(%1 >= :%2 AND %1 < :%3)").arg(key, neu.from.last(), neu.to.last());
        }
        const QString exact = QStringLiteral("starts_with_ignoring(%1, :%2, %3)").arg(quoteIdentifier(column), name, quoteText(ignored));
        neu.sql = ranges.isEmpty() ? exact : QStringLiteral("(%1) AND %2").arg(ranges.join(QStringLiteral(" OR ")), exact);
        shapes.push_back(std::move(neu));
        shape = shapes.end() - 1;
    }
    PrefixCondition result{shape->sql, {}};
    result.parameters.reserve(qsizetype(2 * beginnings.size() + 1));
    for (size_t i = 0; i < beginnings.size(); ++i) {
        result.parameters.emplace_back(shape->from[qsizetype(i)], beginnings[i]);
        result.parameters.emplace_back(shape->to[qsizetype(i)], ends[i]);
    }
    result.parameters.emplace_back(name, prefix);
    return result;
}

} // namespace db
