/*
 * Translates a filter expression into an SQL condition with "?" placeholders and the list of
 * values to bind to them. A recursive descent parser works with one current token: each parse
 * method consumes its part of the text and returns the SQL for it, from "or" at the top down to
 * single operands. Column names are checked against the given columns, functions against a fixed
 * table, and literals and parameters go into the value list instead of the SQL. Along the way the
 * parser notes prefix tests that each row shown must meet, and reports them separately from the
 * parameters used elsewhere.
 */
#include "platform/db/Filter.h"

#include "platform/db/Error.h"

#include <QHash>

namespace db {
namespace {

enum class Tok { End, Ident, QuotedIdent, Number, String, Param, Op, LParen, RParen, Comma };

// Quotes and the colon of a parameter are already removed from the text, so kind alone tells 'A',
// "A", :A and A apart.
struct Token
{
    Tok kind = Tok::End;
    QString text;
};

class Parser
{
public:
    Parser(const QString& text, const QVariantMap& params, const QList<ColumnDef>& columns, bool ci)
        : m_text(text), m_columns(columns), m_ci(ci)
    {
        // Parameter names are matched without regard to case, so they are stored in lower case
        // here and lowered again at each lookup.
        for (auto it = params.begin(); it != params.end(); ++it)
            m_params.insert(it.key().toLower(), it.value());
        // The parse methods expect the current token to be loaded already, so the first one is
        // read before run() starts.
        advance();
    }

    TranslatedFilter run()
    {
        TranslatedFilter result;
        result.sql = parseOr(true);
        // Anything left after a complete condition is an error; in "A = 1 B" the parser stops at
        // B.
        if (m_tok.kind != Tok::End)
            fail();
        result.values = m_values;
        for (const Candidate& c : m_candidates) {
            if (!c.conjunct)
                continue;
            result.prefixTests << TranslatedFilter::PrefixTest{c.column, c.parameter, c.ignored};
            // Takes the use inside the prefix test off the count, so that only uses elsewhere
            // remain. A parameter in one such test and one comparison counts 2 - 1 = 1 and is
            // listed below; one that occurs just in the test drops to 0 and is not.
            m_paramUses[c.parameter] -= 1;
        }
        for (auto it = m_paramUses.cbegin(); it != m_paramUses.cend(); ++it)
            if (*it > 0)
                result.otherParameters << it.key();
        return result;
    }

private:
    [[noreturn]] void fail() const
    {
        throw Error(QStringLiteral("Der Filter \"%1\" ist ungültig.").arg(m_text));
    }

    bool isKeyword(const char* word) const
    {
        // Only unquoted words can be keywords, so a column named like one can still be written in
        // double quotes.
        return m_tok.kind == Tok::Ident && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool acceptKeyword(const char* word)
    {
        if (!isKeyword(word))
            return false;
        advance();
        return true;
    }

    void expectKeyword(const char* word)
    {
        if (!acceptKeyword(word))
            fail();
    }

    bool acceptOp(const char* op)
    {
        if (m_tok.kind != Tok::Op || m_tok.text != QLatin1String(op))
            return false;
        advance();
        return true;
    }

    void expect(Tok kind)
    {
        if (m_tok.kind != kind)
            fail();
        advance();
    }

    void advance()
    {
        const int n = int(m_text.size());
        while (m_at < n && m_text[m_at].isSpace())
            ++m_at;
        // Set after the blanks are skipped. At the end of the text it equals the text's length, so
        // a slice up to the current token also works for the last operand.
        m_tokStart = m_at;
        ++m_tokens;
        m_tok = Token();
        if (m_at >= n)
            return;
        const QChar c = m_text[m_at];
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_at;
            while (m_at < n && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == QLatin1Char('_')))
                ++m_at;
            m_tok = {Tok::Ident, m_text.mid(start, m_at - start)};
        } else if (c.isDigit()) {
            const int start = m_at;
            // Dots are collected without checking, so "1.2.3" becomes one token, which
            // parsePrimary then refuses. A sign is not part of the number; parseUnary handles it.
            while (m_at < n && (m_text[m_at].isDigit() || m_text[m_at] == QLatin1Char('.')))
                ++m_at;
            m_tok = {Tok::Number, m_text.mid(start, m_at - start)};
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            m_tok = {c == QLatin1Char('\'') ? Tok::String : Tok::QuotedIdent, quoted(c)};
        } else if (c == QLatin1Char(':')) {
            const int start = ++m_at;
            while (m_at < n && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == QLatin1Char('_')))
                ++m_at;
            if (m_at == start)
                fail();
            m_tok = {Tok::Param, m_text.mid(start, m_at - start)};
        } else if (c == QLatin1Char('(')) {
            ++m_at;
            m_tok.kind = Tok::LParen;
        } else if (c == QLatin1Char(')')) {
            ++m_at;
            m_tok.kind = Tok::RParen;
        } else if (c == QLatin1Char(',')) {
            ++m_at;
            m_tok.kind = Tok::Comma;
        } else {
            // Two-character operators stand before their one-character beginnings; otherwise "<="
            // would be read as "<" followed by "=".
            static const char* const ops[] = {"<>", "<=", ">=", "!=", "||", "=", "<", ">", "+", "-", "*", "/"};
            for (const char* op : ops) {
                if (m_text.mid(m_at).startsWith(QLatin1String(op))) {
                    m_at += int(qstrlen(op));
                    m_tok = {Tok::Op, QLatin1String(op)};
                    return;
                }
            }
            fail();
        }
    }

    QString quoted(QChar quote)
    {
        QString out;
        ++m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (c == quote) {
                // A doubled quote stands for one quote character: 'it''s' gives it's. A text that
                // ends before the closing quote is refused.
                if (m_at < m_text.size() && m_text[m_at] == quote) {
                    out += quote;
                    ++m_at;
                    continue;
                }
                return out;
            }
            out += c;
        }
        fail();
    }

    // Placeholders are bound by position, so values have to be appended in the order in which
    // their "?" appear in the SQL. Each parse method must therefore parse its operands from left
    // to right and place each of them in its result exactly once, in that order.
    QString bindValue(const QVariant& v)
    {
        m_values << v;
        return QStringLiteral("?");
    }

    int columnIndex(const QString& name) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QString column(const QString& name) const
    {
        const int i = columnIndex(name);
        if (i < 0)
            throw Error(QStringLiteral("Der Filter \"%1\" nennt das unbekannte Feld '%2'.").arg(m_text, name));
        // The SQL gets the name from the column definition, not the spelling in the filter.
        const ColumnDef& c = m_columns[i];
        // A flag compares by its truth as the field layer reads it ("True" as text included).
        return c.type == FieldType::Boolean ? QStringLiteral("wahr(%1)").arg(quoteIdentifier(c.name)) : quoteIdentifier(c.name);
    }

    // SQLite takes an explicit collation from either side of a comparison, but for IN from the
    // left operand. That is why the comparison wraps its right side, while IN and BETWEEN wrap the
    // tested value, which covers the whole list or both bounds.
    QString collate(const QString& operand) const
    {
        return m_ci ? QStringLiteral("(%1) COLLATE %2").arg(operand, QLatin1String(kCaseInsensitiveCollation)) : operand;
    }

    QString parseOr(bool topLevel = false)
    {
        // The left side may be marked as a conjunct before an "or" is seen, so the loop has to
        // take the marks back; the right side is parsed with topLevel false and gets none.
        QString left = parseAnd(topLevel);
        while (acceptKeyword("OR")) {
            // Under "or" no condition holds for every row shown.
            for (Candidate& c : m_candidates)
                c.conjunct = false;
            left = QStringLiteral("(%1 OR %2)").arg(left, parseAnd(false));
        }
        return left;
    }

    QString parseAnd(bool topLevel)
    {
        // "and" binds tighter than "or" because parseOr calls this method for its operands: "a OR
        // b AND c" becomes (a OR (b AND c)).
        QString left = conjunct(topLevel);
        while (acceptKeyword("AND"))
            left = QStringLiteral("(%1 AND %2)").arg(left, conjunct(topLevel));
        return left;
    }

    // One operand of "and"; at the top level, a prefix test that is the whole operand (in parentheses or
    // not) is marked as a condition every row shown meets.
    QString conjunct(bool topLevel)
    {
        const int start = m_tokStart;
        const qsizetype candidates = m_candidates.size();
        QString sql = parseNot();
        // Exactly one new candidate is required; with none or several, the operand cannot be a
        // single prefix test.
        if (topLevel && m_candidates.size() == candidates + 1) {
            Candidate& c = m_candidates.back();
            // After parseNot the current token is the one behind the operand, so this slice is the
            // operand as written.
            QStringView operand = QStringView(m_text).sliced(start, m_tokStart - start).trimmed();
            // Removes outer parentheses until the call itself is left. With "NOT" in front or a
            // comparison behind it, the remaining text differs from the recorded call and the
            // candidate stays unmarked.
            while (operand.startsWith(u'(') && operand.endsWith(u')') && operand != c.text)
                operand = operand.sliced(1, operand.size() - 2).trimmed();
            c.conjunct = operand == c.text;
        }
        return sql;
    }

    QString parseNot()
    {
        if (acceptKeyword("NOT"))
            return QStringLiteral("(NOT %1)").arg(parseNot());
        return parsePredicate();
    }

    // Conditions are built to give 0 or 1, not NULL, because NOT of NULL would be NULL again and
    // the row would vanish from both the filter and its negation. For an empty field, "F < 5"
    // gives 0 and "NOT F < 5" gives 1.
    QString parsePredicate()
    {
        const QString a = parseAdditive();
        if (m_tok.kind == Tok::Op) {
            const QString op = m_tok.text;
            if (op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u">" || op == u"<=" || op == u">=") {
                advance();
                const QString b = collate(parseAdditive());
                // IS compares like "=" but treats NULL as a value, so "F = NULL" finds the empty
                // fields and "F <> 5" includes them.
                if (op == u"=")
                    return QStringLiteral("(%1 IS %2)").arg(a, b);
                if (op == u"<>" || op == u"!=")
                    return QStringLiteral("(%1 IS NOT %2)").arg(a, b);
                // The three texts are filled in by a single arg() call, so a "%1" inside an
                // operand is not taken for a place to fill.
                return QStringLiteral("coalesce(%1 %2 %3, 0)").arg(a, op, b);
            }
        }
        if (acceptKeyword("IS")) {
            const bool negated = acceptKeyword("NOT");
            expectKeyword("NULL");
            return QStringLiteral("(%1 IS %2NULL)").arg(a, negated ? QStringLiteral("NOT ") : QString());
        }
        const bool negated = acceptKeyword("NOT");
        QString condition;
        // The escape character is the one escapeLike puts before wildcards; the two must stay the
        // same.
        if (acceptKeyword("LIKE")) {
            condition = QStringLiteral("coalesce(%1 LIKE %2 ESCAPE '\\', 0)").arg(a, parseAdditive());
        } else if (acceptKeyword("IN")) {
            expect(Tok::LParen);
            QStringList items{parseAdditive()};
            while (m_tok.kind == Tok::Comma) {
                advance();
                items << parseAdditive();
            }
            expect(Tok::RParen);
            condition = QStringLiteral("coalesce(%1 IN (%2), 0)").arg(collate(a), items.join(QStringLiteral(", ")));
        } else if (acceptKeyword("BETWEEN")) {
            // parseAdditive stops before "AND", so the word between the bounds is read here and
            // not as a logical "and".
            const QString low = parseAdditive();
            expectKeyword("AND");
            condition = QStringLiteral("coalesce(%1 BETWEEN %2 AND %3, 0)").arg(collate(a), low, parseAdditive());
        } else if (negated) {
            fail();
        } else {
            // A value standing alone is a condition that holds when it is neither NULL nor 0. Flag
            // columns, function calls and conditions in parentheses arrive here.
            return QStringLiteral("(coalesce(%1, 0) <> 0)").arg(a);
        }
        return negated ? QStringLiteral("(NOT %1)").arg(condition) : condition;
    }

    QString parseAdditive()
    {
        QString left = parseMultiplicative();
        while (m_tok.kind == Tok::Op && (m_tok.text == u"+" || m_tok.text == u"-" || m_tok.text == u"||")) {
            const QString op = m_tok.text;
            advance();
            // Folding into left makes the operators group from the left: "10 - 3 - 2" becomes ((?
            // - ?) - ?), which is 5 and not 9.
            left = QStringLiteral("(%1 %2 %3)").arg(left, op, parseMultiplicative());
        }
        return left;
    }

    QString parseMultiplicative()
    {
        QString left = parseUnary();
        while (m_tok.kind == Tok::Op && (m_tok.text == u"*" || m_tok.text == u"/")) {
            const QString op = m_tok.text;
            advance();
            left = QStringLiteral("(%1 %2 %3)").arg(left, op, parseUnary());
        }
        return left;
    }

    QString parseUnary()
    {
        // Only the digits are bound, so "-5" becomes (-?) with the value 5; the recursion also
        // accepts repeated signs.
        if (acceptOp("-"))
            return QStringLiteral("(-%1)").arg(parseUnary());
        return parsePrimary();
    }

    QString parsePrimary()
    {
        const Token t = m_tok;
        switch (t.kind) {
        case Tok::Number: {
            advance();
            bool ok = false;
            if (t.text.contains(QLatin1Char('.'))) {
                const double d = t.text.toDouble(&ok);
                if (!ok)
                    fail();
                return bindValue(d);
            }
            // A whole number too large for 64 bits is refused, not rounded to a double.
            const qint64 n = t.text.toLongLong(&ok);
            if (!ok)
                fail();
            return bindValue(n);
        }
        case Tok::String:
            advance();
            return bindValue(t.text);
        case Tok::Param: {
            advance();
            // Counted per occurrence, and each occurrence binds its own copy of the value, so a
            // parameter may appear several times.
            m_paramUses[t.text.toLower()] += 1;
            const auto it = m_params.constFind(t.text.toLower());
            if (it == m_params.constEnd())
                throw Error(QStringLiteral("Der Filter \"%1\" nennt den Parameter '%2' ohne Wert.").arg(m_text, t.text));
            return bindValue(*it);
        }
        case Tok::QuotedIdent:
            advance();
            return column(t.text);
        case Tok::LParen: {
            advance();
            // Called without topLevel, so nothing inside the parentheses is marked in there;
            // conjunct() decides afterwards from the whole operand.
            const QString inner = parseOr();
            expect(Tok::RParen);
            return QStringLiteral("(%1)").arg(inner);
        }
        case Tok::Ident:
            return parseIdentifier();
        default:
            fail();
        }
    }

    QString parseIdentifier()
    {
        const int nameStart = m_tokStart;
        // These words are tested before the columns, so a column with such a name has to be
        // quoted.
        if (acceptKeyword("TRUE"))
            return QStringLiteral("1");
        if (acceptKeyword("FALSE"))
            return QStringLiteral("0");
        if (acceptKeyword("NULL"))
            return QStringLiteral("NULL");
        const QString name = m_tok.text;
        advance();
        if (m_tok.kind != Tok::LParen)
            return column(name);
        advance();
        const QString fn = name.toUpper();
        if (fn == u"EXTRACT") {
            static const QHash<QString, QString> parts{{QStringLiteral("YEAR"), QStringLiteral("%Y")},
                                                       {QStringLiteral("MONTH"), QStringLiteral("%m")},
                                                       {QStringLiteral("DAY"), QStringLiteral("%d")}};
            // Only the three parts in the table are accepted. EXTRACT(MONTH FROM D) turns into
            // strftime('%m', ...), whose "03" the cast makes 3, so it can be compared with a plain
            // number.
            const QString part = m_tok.kind == Tok::Ident ? parts.value(m_tok.text.toUpper()) : QString();
            if (part.isEmpty())
                fail();
            advance();
            expectKeyword("FROM");
            const QString arg = parseAdditive();
            expect(Tok::RParen);
            return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(part, arg);
        }
        static const QHash<QString, QString> functions{
            {QStringLiteral("UPPER"), QStringLiteral("upper")},   {QStringLiteral("LOWER"), QStringLiteral("lower")},
            {QStringLiteral("TRIM"), QStringLiteral("trim")},     {QStringLiteral("REPLACE"), QStringLiteral("replace")},
            {QStringLiteral("SUBSTR"), QStringLiteral("substr")}, {QStringLiteral("LENGTH"), QStringLiteral("length")},
            {QStringLiteral("COALESCE"), QStringLiteral("coalesce")}, {QStringLiteral("IFNULL"), QStringLiteral("ifnull")},
            {QStringLiteral("STARTS_WITH_IGNORING"), QStringLiteral("starts_with_ignoring")}};
        // The SQL name comes from the table, so a function that is not listed is refused here; a
        // new one needs an entry with its key in upper case.
        const QString sqlName = functions.value(fn);
        if (sqlName.isEmpty())
            throw Error(QStringLiteral("Der Filter \"%1\" nennt die unbekannte Funktion '%2'.").arg(m_text, name));
        QStringList args;
        QList<Token> single; // each argument that is a single token, else an empty token
        const auto argument = [&] {
            const Token t = m_tok;
            const int before = m_tokens;
            args << parseAdditive();
            // One token read means the argument was a lone name, parameter or literal: ":p" moves
            // the counter by 1, "-1" by 2. Anything longer is recorded as an empty token, which
            // cannot pass the test below.
            single << (m_tokens - before == 1 ? t : Token());
        };
        if (m_tok.kind != Tok::RParen) {
            argument();
            while (m_tok.kind == Tok::Comma) {
                advance();
                argument();
            }
        }
        expect(Tok::RParen);
        // Only the form column, parameter, quoted text is recorded. A Boolean column is left out
        // because its SQL tests wahr() of the column, not the stored text.
        if (fn == u"STARTS_WITH_IGNORING" && single.size() == 3 && single[1].kind == Tok::Param
            && single[2].kind == Tok::String && (single[0].kind == Tok::Ident || single[0].kind == Tok::QuotedIdent)) {
            const int col = columnIndex(single[0].text);
            if (col >= 0 && m_columns[col].type != FieldType::Boolean)
                m_candidates << Candidate{col, single[1].text.toLower(), single[2].text,
                                          QStringView(m_text).sliced(nameStart, m_tokStart - nameStart).trimmed().toString(), false};
        }
        return QStringLiteral("%1(%2)").arg(sqlName, args.join(QStringLiteral(", ")));
    }

    const QString m_text;
    const QList<ColumnDef>& m_columns;
    const bool m_ci;
    QHash<QString, QVariant> m_params;
    int m_at = 0;
    int m_tokStart = 0; // where the current token begins
    int m_tokens = 0;   // tokens read so far
    Token m_tok;
    QVariantList m_values;
    struct Candidate
    {
        int column;
        QString parameter;
        QString ignored;
        QString text; // as written
        // Starts as false, is set by conjunct() and is cleared again when an "or" follows.
        bool conjunct;
    };
    QList<Candidate> m_candidates;
    QHash<QString, int> m_paramUses;
};

} // namespace

TranslatedFilter translateFilter(const QString& expression, const QVariantMap& parameters,
                                 const QList<ColumnDef>& columns, bool caseInsensitive)
{
    // The parser keeps only a reference to the columns, which is enough because it lives no longer
    // than this statement. An empty expression is refused as invalid, so a caller without a filter
    // should not come here.
    return Parser(expression, parameters, columns, caseInsensitive).run();
}

QString escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is escaped as well, or one in the text would act on the character after
        // it. "50%_a" becomes "50\%\_a" and then matches only itself in a LIKE with that escape
        // character.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace db
