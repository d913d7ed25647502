/*
 * Splits template source into data, tag and end tokens, working from front to back. The run loop
 * finds the next opening delimiter, writes the text before it as data, and hands the tag to a
 * reader that returns the offset where the loop goes on. Trimming crosses from one step to the
 * next: a minus sign at the end of a tag sets a flag that the following text obeys. Positions come
 * from a table of line starts built before the run. Input that cannot be split, such as a tag left
 * open, ends the work with a TemplateSyntaxError.
 */
#include "platform/template/lexer.h"

#include <algorithm>
#include <limits>

namespace zmk::tpl {

// Works for bases up to 36 and takes letters in either case: 'f' and 'F' both give 15. Callers
// compare the result with their own base.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    // Larger than any base, so the one test "value < base" refuses both a digit too high for the
    // base and a character that is no digit at all.
    return 99;
}

QString positionSuffix(Pos pos)
{
    return QStringLiteral(" (line %1, column %2)").arg(pos.line).arg(pos.column);
}

namespace {

[[noreturn]] void syntaxError(const QString &detail, Pos pos)
{
    // The line and column go into the message and also into the exception as numbers, so that a
    // caller need not take the text apart.
    throw TemplateSyntaxError(QStringLiteral("TemplateSyntaxError: ") + detail + positionSuffix(pos), pos.line,
                              pos.column);
}

bool isNameStart(QChar c)
{
    return c == QLatin1Char('_') || c.isLetter();
}

// Marks are accepted here but not by isNameStart: a combining accent may follow a letter but
// cannot begin a name.
bool isNamePart(QChar c)
{
    return c == QLatin1Char('_') || c.isLetterOrNumber() || c.isMark();
}

// ASCII digits alone, unlike isLetterOrNumber above. The decimal reader works out values by
// subtracting '0', which would go wrong for the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Shortens the view without copying. isSpace covers line breaks too, so a minus sign in a tag
// removes blank lines next to it and not just spaces.
QStringView rstripped(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    return s.left(end);
}

QStringView lstripped(QStringView s)
{
    qsizetype start = 0;
    while (start < s.size() && s[start].isSpace())
        ++start;
    return s.mid(start);
}

// The length of the operator at the start of `rest` ("+", "//", "(" …), the longest that fits so that "//" wins
// over "/"; 0 when none starts there.
qsizetype operatorLength(QStringView rest)
{
    // 0 stands for "no next character", so a "/" at the very end is still one character long.
    // `rest` must not be empty; readTag checks for the end of the source first.
    const char16_t next = rest.size() > 1 ? rest[1].unicode() : 0;
    switch (rest[0].unicode()) {
    case '/':
        return next == '/' ? 2 : 1;
    case '*':
        return next == '*' ? 2 : 1;
    case '=':
    case '>':
    case '<':
        return next == '=' ? 2 : 1;
    case '!':
        // A lone "!" is no operator, and readTag then reports it as an unexpected character.
        return next == '=' ? 2 : 0;
    case '+':
    case '-':
    case '%':
    case '~':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '.':
    case ':':
    case '|':
    case ',':
    case ';':
        return 1;
    default:
        return 0;
    }
}

// Serves a single run: the constructor prepares the line table and run moves the tokens out at the
// end. It holds a view of the source and a reference to the settings, so both must outlive it.
class Lexer
{
public:
    Lexer(const QString &source, const TemplateSettings &settings) : m_src(source), m_settings(settings)
    {
        // About one token for every few characters; reserved so that the list is seldom moved while it grows.
        m_tokens.reserve(size_t(std::min<qsizetype>(source.size() / 6 + 8, 4096)));
        // At most one line break is dropped: "a\n\n" becomes "a\n". The pair "\r\n" is tried
        // first, as otherwise its "\r" would be left behind.
        if (!settings.keepTrailingNewline) {
            if (m_src.endsWith(QStringLiteral("\r\n")))
                m_src.chop(2);
            else if (m_src.endsWith(QLatin1Char('\n')) || m_src.endsWith(QLatin1Char('\r')))
                m_src.chop(1);
        }
        // The table holds the offset at which each line begins, in rising order: "ab\ncd" gives 0
        // and 3. The entry 0 ensures that posAt finds a line for each offset, even in an empty
        // source.
        m_lineStarts.push_back(0);
        if (!m_src.contains(QLatin1Char('\r'))) {
            for (qsizetype i = m_src.indexOf(QLatin1Char('\n')); i >= 0; i = m_src.indexOf(QLatin1Char('\n'), i + 1))
                m_lineStarts.push_back(i + 1);
        } else {
            for (qsizetype i = 0; i < m_src.size(); ++i) {
                const QChar c = m_src[i];
                // A "\r" with a "\n" after it is passed over and the "\n" ends the line, so the
                // pair counts as one break: "a\r\nb" gives 0 and 3.
                if (c == QLatin1Char('\n') ||
                    (c == QLatin1Char('\r') && (i + 1 >= m_src.size() || m_src[i + 1] != QLatin1Char('\n'))))
                    m_lineStarts.push_back(i + 1);
            }
        }
        // An empty delimiter would match at every offset, and the calls of front() below need at
        // least one character. This check therefore has to come before them.
        for (const QString *d : {&settings.blockStart, &settings.blockEnd, &settings.variableStart,
                                 &settings.variableEnd, &settings.commentStart, &settings.commentEnd})
            if (d->isEmpty())
                throw ArgumentError(QStringLiteral("template delimiters may not be empty"));
        m_plainLineBreak = settings.lineBreak == QStringLiteral("\n");
        const QChar first = settings.variableStart.front();
        m_sharedFirst = settings.blockStart.front() == first && settings.commentStart.front() == first;
    }

    std::vector<Token> run()
    {
        qsizetype pos = 0;
        // Set when the tag, comment or raw block just read closed with a minus sign; the next
        // emitData then trims the start of its text.
        bool stripNext = false;
        while (true) {
            const auto [start, kind] = nextStart(pos);
            if (start < 0) {
                emitData(m_src.mid(pos), pos, stripNext, false);
                break;
            }
            const QString &delim = kind == Token::Type::VariableBegin ? m_settings.variableStart
                                   : kind == Token::Type::BlockBegin  ? m_settings.blockStart
                                                                      : m_settings.commentStart;
            qsizetype p = start + delim.size();
            // A sign right after the delimiter belongs to the tag and not to the expression:
            // "{{-5}}" trims the text before it and holds the number 5, while "{{ -5 }}" holds a
            // minus operator and the number 5.
            QChar sign;
            if (p < m_src.size() && (m_src[p] == QLatin1Char('-') || m_src[p] == QLatin1Char('+')))
                sign = m_src[p++];
            emitData(m_src.mid(pos, start - pos), pos, stripNext, sign == QLatin1Char('-'));
            stripNext = false;
            if (kind == Token::Type::End) { // a comment
                // The first closing delimiter ends the comment, so comments do not nest.
                const qsizetype end = m_src.indexOf(m_settings.commentEnd, p);
                if (end < 0)
                    syntaxError(QStringLiteral("the comment is not closed"), posAt(start));
                // The test end > p keeps one minus sign from counting twice. In "{#-#}" it was
                // already taken as the opening sign, so end equals p and the text after the
                // comment is not trimmed.
                stripNext = end > p && m_src[end - 1] == QLatin1Char('-');
                pos = end + m_settings.commentEnd.size();
                continue;
            }
            if (kind == Token::Type::BlockBegin) {
                // Tried before the tag is split into tokens, because the content of a raw block
                // may hold characters and tags that readTag would refuse.
                const qsizetype rawEnd = matchRawTag(p, QStringLiteral("raw"), nullptr);
                if (rawEnd >= 0) {
                    pos = readRaw(start, rawEnd, stripNext);
                    continue;
                }
            }
            pos = readTag(kind, start, p, stripNext);
        }
        // The end token lies just past the last character, which gives the parser a position even
        // when the source runs out.
        Token end;
        end.type = Token::Type::End;
        end.pos = posAt(m_src.size());
        m_tokens.push_back(end);
        return std::move(m_tokens);
    }

private:
    // Tokens are read front to back, so the line of the last position asked for is tried first.
    Pos posAt(qsizetype offset) const
    {
        size_t line = m_lastLine;
        // A line owns the offsets from its start up to the start of the next one. The last line
        // has no upper limit, so the offset at the end of the source belongs to it.
        if (offset >= m_lineStarts[line] && (line + 1 == m_lineStarts.size() || offset < m_lineStarts[line + 1])) {
            // the same line
        } else if (line + 1 < m_lineStarts.size() && offset >= m_lineStarts[line + 1] &&
                   (line + 2 == m_lineStarts.size() || offset < m_lineStarts[line + 2])) {
            ++line;
        } else {
            // For a jump back, or ahead over more than one line. upper_bound finds the first line
            // that starts after the offset, and the line before that one holds it: with starts 0,
            // 3 and 6 and offset 4 it finds index 2, so the line index is 1.
            line = size_t(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - m_lineStarts.begin()) - 1;
        }
        m_lastLine = line;
        // Both numbers count from 1: offset 4 on a line that starts at 3 is column 2. Columns
        // count UTF-16 units, so a character above U+FFFF takes two.
        return Pos{int(line + 1), int(offset - m_lineStarts[line] + 1)};
    }

    // The first tag opening at or after `from`, and its kind (End stands for a comment). At equal positions the
    // longer delimiter wins.
    // The positions found are kept, so that each delimiter's search walks the source once.
    std::pair<qsizetype, Token::Type> nextStart(qsizetype from)
    {
        if (m_sharedFirst)
            return nextStartSharingFirst(from);
        qsizetype best = -1;
        qsizetype bestLength = 0;
        Token::Type kind = Token::Type::End;
        const std::pair<const QString *, Token::Type> starts[] = {
            {&m_settings.variableStart, Token::Type::VariableBegin},
            {&m_settings.blockStart, Token::Type::BlockBegin},
            {&m_settings.commentStart, Token::Type::End},
        };
        for (int i = 0; i < 3; ++i) {
            const auto &[delim, type] = starts[i];
            qsizetype &at = m_nextStart[i];
            // A kept offset is stale once the run loop has gone past it, as when it lay inside a
            // raw block. -2 is below any `from`, so the first call searches; -1 is left alone,
            // since a search from further on could not find more.
            if (at != -1 && at < from)
                at = m_src.indexOf(*delim, from);
            if (at < 0)
                continue;
            // With "{" and "{%" as delimiters, both found at offset 4, the second wins by its
            // length of 2 against 1.
            if (best < 0 || at < best || (at == best && delim->size() > bestLength)) {
                best = at;
                bestLength = delim->size();
                kind = type;
            }
        }
        return {best, kind};
    }

    // The same when the three delimiters open with one character, as the usual ones do: one walk of the source
    // looking for that character, each place it occurs tried against the delimiters.
    std::pair<qsizetype, Token::Type> nextStartSharingFirst(qsizetype from) const
    {
        const QChar first = m_settings.variableStart.front();
        const std::pair<const QString *, Token::Type> starts[] = {
            {&m_settings.variableStart, Token::Type::VariableBegin},
            {&m_settings.blockStart, Token::Type::BlockBegin},
            {&m_settings.commentStart, Token::Type::End},
        };
        // In plain text the character may stand alone, as "{" in "{x"; it then matches no
        // delimiter and the walk goes on one character later.
        for (qsizetype at = m_src.indexOf(first, from); at >= 0; at = m_src.indexOf(first, at + 1)) {
            const QStringView rest = m_src.mid(at);
            qsizetype bestLength = 0;
            Token::Type kind = Token::Type::End;
            for (const auto &[delim, type] : starts) {
                // The whole delimiter has to match, and a longer match replaces a shorter one
                // whatever their order in the table.
                if (delim->size() > bestLength && rest.startsWith(*delim)) {
                    bestLength = delim->size();
                    kind = type;
                }
            }
            if (bestLength > 0)
                return {at, kind};
        }
        return {-1, Token::Type::End};
    }

    QString normalizeLineBreaks(QStringView s) const
    {
        if (m_plainLineBreak && !s.contains(QLatin1Char('\r')))
            return s.toString();
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('\r')) {
                // Skipping the "\n" of a pair keeps one line break from being written as two.
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                    ++i;
                out += m_settings.lineBreak;
            } else if (c == QLatin1Char('\n')) {
                out += m_settings.lineBreak;
            } else {
                out += c;
            }
        }
        return out;
    }

    void emitData(QStringView data, qsizetype offset, bool stripStart, bool stripEnd)
    {
        // Counts what is trimmed at the start, so that the token's position is that of its first
        // kept character: "  x" at offset 10 is reported at offset 12. The end is trimmed after
        // the count is taken and does not disturb it.
        qsizetype shift = 0;
        if (stripStart) {
            const qsizetype before = data.size();
            data = lstripped(data);
            shift = before - data.size();
        }
        if (stripEnd)
            data = rstripped(data);
        // Text that is empty, or trimmed to nothing, gives no token, so two tags may follow each
        // other with no data token between them.
        if (data.isEmpty())
            return;
        Token t;
        t.type = Token::Type::Data;
        t.value = normalizeLineBreaks(data);
        t.pos = posAt(offset + shift);
        m_tokens.push_back(std::move(t));
    }

    // Matches "<sign>? blanks keyword blanks <sign>? blockEnd" at p (p just after "{%" and its sign when `sign`
    // is null, else at the sign). Returns the offset after the tag, or -1. `endSign` receives the closing sign.
    qsizetype matchRawTag(qsizetype p, const QString &keyword, QChar *endSign) const
    {
        while (p < m_src.size() && m_src[p].isSpace())
            ++p;
        // mid stops at the end of the source, so a remainder that is too short simply differs from
        // the keyword.
        if (m_src.mid(p, keyword.size()) != keyword)
            return -1;
        p += keyword.size();
        // Without this check "{% rawdata %}" would open a raw block.
        if (p < m_src.size() && isNamePart(m_src[p]))
            return -1;
        while (p < m_src.size() && m_src[p].isSpace())
            ++p;
        QChar sign;
        if (p < m_src.size() && (m_src[p] == QLatin1Char('-') || m_src[p] == QLatin1Char('+')))
            sign = m_src[p++];
        if (!m_src.mid(p).startsWith(m_settings.blockEnd))
            return -1;
        if (endSign)
            *endSign = sign;
        return p + m_settings.blockEnd.size();
    }

    // A raw block: its content is data as written, up to the matching endraw tag.
    qsizetype readRaw(qsizetype tagStart, qsizetype contentStart, bool &stripNext)
    {
        // run does not ask matchRawTag for the closing sign, so it is read back from the source.
        // For "{% raw -%}" at the start, contentStart is 10 and the delimiter has 2 characters,
        // which puts the sign at offset 7.
        const bool stripContentStart = contentStart - m_settings.blockEnd.size() - 1 >= 0 &&
                                       m_src[contentStart - m_settings.blockEnd.size() - 1] == QLatin1Char('-');
        qsizetype search = contentStart;
        while (true) {
            const qsizetype at = m_src.indexOf(m_settings.blockStart, search);
            if (at < 0)
                syntaxError(QStringLiteral("the raw block is not closed"), posAt(tagStart));
            qsizetype p = at + m_settings.blockStart.size();
            QChar openSign;
            if (p < m_src.size() && (m_src[p] == QLatin1Char('-') || m_src[p] == QLatin1Char('+')))
                openSign = m_src[p++];
            QChar closeSign;
            const qsizetype end = matchRawTag(p, QStringLiteral("endraw"), &closeSign);
            if (end < 0) {
                // Any other tag is part of the content. The search moves on by one character and
                // not by the whole delimiter, so an opening that overlaps this one is still found.
                search = at + 1;
                continue;
            }
            QStringView content = m_src.mid(contentStart, at - contentStart);
            qsizetype offset = contentStart;
            if (stripContentStart) {
                const qsizetype before = content.size();
                content = lstripped(content);
                offset += before - content.size();
            }
            // The minus sign in front of endraw trims the content; the one behind it, passed on
            // through stripNext, trims the text after the block.
            if (openSign == QLatin1Char('-'))
                content = rstripped(content);
            if (!content.isEmpty()) {
                Token t;
                t.type = Token::Type::Data;
                t.value = normalizeLineBreaks(content);
                t.pos = posAt(offset);
                m_tokens.push_back(std::move(t));
            }
            stripNext = closeSign == QLatin1Char('-');
            return end;
        }
    }

    qsizetype readTag(Token::Type kind, qsizetype tagStart, qsizetype p, bool &stripNext)
    {
        Token begin;
        begin.type = kind;
        begin.pos = posAt(tagStart);
        m_tokens.push_back(begin);
        const bool isBlock = kind == Token::Type::BlockBegin;
        const QString &endDelim = isBlock ? m_settings.blockEnd : m_settings.variableEnd;
        // The list is a member so that its storage is reused from one tag to the next; it must be
        // cleared here because it belongs to one tag.
        std::vector<std::pair<QChar, qsizetype>> &brackets = m_brackets;
        brackets.clear();
        while (true) {
            while (p < m_src.size() && m_src[p].isSpace())
                ++p;
            if (p >= m_src.size())
                syntaxError(QStringLiteral("unexpected end of template, the tag is not closed"), posAt(tagStart));
            const QStringView rest = m_src.mid(p);
            // The closing delimiter is looked for outside brackets alone. Otherwise "{{ {'a':
            // {'b': 1}} }}" would end at the "}}" that closes the two maps.
            if (brackets.empty()) {
                // The sign counts as a trim sign when the delimiter follows it directly, so the
                // minus in "a - b" stays an operator. This has to be tested before operators are
                // read.
                if (rest.startsWith(QLatin1Char('-')) && rest.mid(1).startsWith(endDelim)) {
                    stripNext = true;
                    return closeTag(isBlock, p, p + 1 + endDelim.size());
                }
                // A closing plus sign is accepted in block tags and changes nothing in the
                // trimming. In a variable tag it is read as an operator.
                if (isBlock && rest.startsWith(QLatin1Char('+')) && rest.mid(1).startsWith(endDelim))
                    return closeTag(isBlock, p, p + 1 + endDelim.size());
                if (rest.startsWith(endDelim))
                    return closeTag(isBlock, p, p + endDelim.size());
            }
            const QChar c = m_src[p];
            Token t;
            t.pos = posAt(p);
            if (isNameStart(c)) {
                qsizetype q = p + 1;
                while (q < m_src.size() && isNamePart(m_src[q]))
                    ++q;
                t.type = Token::Type::Name;
                t.text = m_src.mid(p, q - p);
                p = q;
            } else if (isDigit(c)) {
                p = readNumber(p, t);
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                p = readString(p, t);
            } else {
                const qsizetype length = operatorLength(rest);
                if (length == 0)
                    syntaxError(QStringLiteral("unexpected character '%1'").arg(c), t.pos);
                t.type = Token::Type::Operator;
                t.text = rest.left(length);
                p += length;
                const QChar o = t.text[0];
                if (t.text.size() == 1 && (o == '(' || o == '[' || o == '{')) {
                    brackets.emplace_back(o, p - 1);
                } else if (t.text.size() == 1 && (o == ')' || o == ']' || o == '}')) {
                    if (brackets.empty())
                        syntaxError(QStringLiteral("unexpected '%1'").arg(o), t.pos);
                    const QChar open = brackets.back().first;
                    // A closing bracket has to fit the innermost open one. This also catches a
                    // bracket left open: in "{{ (a }}" the first "}" is read as a bracket and
                    // fails because ")" is expected.
                    const QChar expected = open == '(' ? ')' : open == '[' ? ']' : '}';
                    if (o != expected)
                        syntaxError(QStringLiteral("unexpected '%1', expected '%2'").arg(o).arg(expected), t.pos);
                    brackets.pop_back();
                }
            }
            m_tokens.push_back(std::move(t));
        }
    }

    // `at` is the offset of the closing sign if there is one, else of the delimiter; `after` is
    // where the run loop goes on.
    qsizetype closeTag(bool isBlock, qsizetype at, qsizetype after)
    {
        Token end;
        end.type = isBlock ? Token::Type::BlockEnd : Token::Type::VariableEnd;
        end.pos = posAt(at);
        m_tokens.push_back(end);
        return after;
    }

    // Digits with single underscores between them.
    qsizetype readDigits(qsizetype p, int base, QString &out) const
    {
        // Appends the digits to `out` without their underscores and returns the offset of the
        // first character not taken. "1_000" gives "1000", while "1__0" stops after the 1 because
        // the first underscore has no digit behind it.
        while (p < m_src.size()) {
            const QChar c = m_src[p];
            if (digitValue(c) < base) {
                out += c;
                ++p;
            } else if (c == QLatin1Char('_') && !out.isEmpty() && p + 1 < m_src.size() &&
                       digitValue(m_src[p + 1]) < base) {
                ++p;
            } else {
                break;
            }
        }
        return p;
    }

    // The value is never negative: a minus sign before a number is an operator token of its own.
    qsizetype readNumber(qsizetype p, Token &t) const
    {
        const Pos start = posAt(p);
        // "0x1F" gives base 16, the digits "1F" and the value 31. Any other second character gives
        // base 0 and falls through to the decimal reading, so "012" is 12.
        if (m_src[p] == QLatin1Char('0') && p + 1 < m_src.size()) {
            const char16_t x = m_src[p + 1].toLower().unicode();
            const int base = x == 'x' ? 16 : x == 'o' ? 8 : x == 'b' ? 2 : 0;
            if (base) {
                QString digits;
                const qsizetype q = readDigits(p + 2, base, digits);
                if (digits.isEmpty())
                    syntaxError(QStringLiteral("the number has no digits"), start);
                bool ok = false;
                const qulonglong v = digits.toULongLong(&ok, base);
                // toULongLong fails beyond 64 bits, and the second test refuses what fits there
                // but not in a signed integer, such as 0x8000000000000000.
                if (!ok || v > qulonglong(std::numeric_limits<qint64>::max()))
                    syntaxError(QStringLiteral("the number is too large"), start);
                t.type = Token::Type::Integer;
                t.integer = qint64(v);
                return q;
            }
        }
        QString text;
        qsizetype q = readDigits(p, 10, text);
        bool isFloat = false;
        // The point needs a digit behind it; in "1.x" the number ends at 1 and the point is left
        // to be read as an operator.
        if (q + 1 < m_src.size() && m_src[q] == QLatin1Char('.') && isDigit(m_src[q + 1])) {
            text += QLatin1Char('.');
            q = readDigits(q + 1, 10, text);
            isFloat = true;
        }
        if (q < m_src.size() && (m_src[q] == QLatin1Char('e') || m_src[q] == QLatin1Char('E'))) {
            qsizetype e = q + 1;
            QString exp = QStringLiteral("e");
            if (e < m_src.size() && (m_src[e] == QLatin1Char('+') || m_src[e] == QLatin1Char('-')))
                exp += m_src[e++];
            // Without a digit in the exponent q stays before the "e", so "2em" gives the integer 2
            // and then the name "em".
            if (e < m_src.size() && isDigit(m_src[e])) {
                QString digits;
                q = readDigits(e, 10, digits);
                text += exp + digits;
                isFloat = true;
            }
        }
        bool ok = false;
        if (isFloat) {
            t.type = Token::Type::Float;
            t.real = text.toDouble(&ok);
            if (!ok && !text.isEmpty())
                t.real = std::numeric_limits<double>::infinity();
        } else {
            // Decimal digits only (readDigits dropped the underscores), so the value is taken here.
            t.type = Token::Type::Integer;
            t.integer = 0;
            for (const QChar d : std::as_const(text)) {
                const int digit = d.unicode() - '0';
                // Tests before multiplying, since signed overflow is undefined. For
                // 9223372036854775807 the last step compares 922337203685477580 with (max - 7) /
                // 10, which is equal, and passes; with a last digit of 8 the limit is one lower
                // and the number is refused.
                if (t.integer > (std::numeric_limits<qint64>::max() - digit) / 10)
                    syntaxError(QStringLiteral("the number is too large"), start);
                t.integer = t.integer * 10 + digit;
            }
        }
        return q;
    }

    qsizetype readString(qsizetype p, Token &t) const
    {
        const QChar quote = m_src[p];
        QString out;
        qsizetype q = p + 1;
        // Most literals hold no escape and no line break: taken whole.
        for (qsizetype e = q; e < m_src.size(); ++e) {
            const QChar c = m_src[e];
            if (c == quote) {
                t.type = Token::Type::String;
                t.value = m_src.mid(q, e - q).toString();
                return e + 1;
            }
            if (c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                break;
        }
        // The loop above did not move q, so this one starts again at the first character and
        // builds the text piece by piece.
        while (true) {
            if (q >= m_src.size())
                syntaxError(QStringLiteral("the text literal is not closed"), t.pos);
            const QChar c = m_src[q];
            if (c == quote)
                break;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // Line breaks written in the literal follow the environment's line break; escapes do not.
                if (c == QLatin1Char('\r') && q + 1 < m_src.size() && m_src[q + 1] == QLatin1Char('\n'))
                    ++q;
                out += m_settings.lineBreak;
                ++q;
                continue;
            }
            if (c != QLatin1Char('\\')) {
                out += c;
                ++q;
                continue;
            }
            if (q + 1 >= m_src.size())
                syntaxError(QStringLiteral("the text literal is not closed"), t.pos);
            const QChar e = m_src[q + 1];
            q += 2;
            switch (e.unicode()) {
            case '\\':
            case '\'':
            case '"':
                out += e;
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'a':
                out += QChar(7);
                break;
            case 'b':
                out += QChar(8);
                break;
            case 'f':
                out += QChar(12);
                break;
            case 'v':
                out += QChar(11);
                break;
            // A backslash before a line break drops both, so a literal can continue on the next
            // line. "\r\n" is dropped as one break.
            case '\r':
                if (q < m_src.size() && m_src[q] == QLatin1Char('\n'))
                    ++q;
                break;
            case '\n':
                break;
            case 'x':
            case 'u':
            case 'U': {
                const int count = e == QLatin1Char('x') ? 2 : e == QLatin1Char('u') ? 4 : 8;
                uint code = 0;
                for (int i = 0; i < count; ++i) {
                    const int d = q + i < m_src.size() ? digitValue(m_src[q + i]) : 99;
                    // digitValue gives 16 or more for letters after "f", and 99 stands in past the
                    // end of the source, so this one test covers a wrong character and a missing
                    // one.
                    if (d >= 16)
                        syntaxError(QStringLiteral("truncated \\%1 escape in a text literal").arg(e), t.pos);
                    code = code * 16 + uint(d);
                }
                // Eight hex digits fill exactly 32 bits, so the code cannot have wrapped round
                // before it is tested here.
                if (code > 0x10FFFF)
                    syntaxError(QStringLiteral("the escape \\%1 is out of range").arg(e), t.pos);
                q += count;
                const char32_t point = code;
                // A code above 0xFFFF becomes two UTF-16 units, which a single QChar could not
                // hold.
                out += QString::fromUcs4(&point, 1);
                break;
            }
            default:
                if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                    uint code = uint(e.unicode() - '0');
                    // Takes up to two more octal digits: "\101" is 1 * 64 + 0 * 8 + 1 = 65, the
                    // letter "A". The largest, "\777", is 511 and fits one unit.
                    for (int i = 0;
                         i < 2 && q < m_src.size() && m_src[q] >= QLatin1Char('0') && m_src[q] <= QLatin1Char('7'); ++i)
                        code = code * 8 + uint(m_src[q++].unicode() - '0');
                    out += QChar(char16_t(code));
                } else {
                    // An unknown escape keeps its backslash, so "\d" stays two characters.
                    out += QLatin1Char('\\');
                    out += e;
                }
            }
        }
        t.type = Token::Type::String;
        t.value = out;
        return q + 1;
    }

    // The source without the trailing line break that the settings drop.
    QStringView m_src;
    const TemplateSettings &m_settings;
    // Whether the three opening delimiters begin with the same character.
    bool m_sharedFirst = false;
    // Whether line breaks are written as "\n", so that a text without "\r" is written as it is.
    bool m_plainLineBreak = true;
    std::vector<std::pair<QChar, qsizetype>> m_brackets; // the open brackets of the tag being read
    std::vector<qsizetype> m_lineStarts;
    mutable size_t m_lastLine = 0; // the line index posAt found last
    qsizetype m_nextStart[3] = {-2, -2, -2}; // -2: not searched yet, -1: none left
    std::vector<Token> m_tokens;
};

} // namespace

// Makes a new Lexer for each call, so nothing is carried over from one source to the next. Throws
// ArgumentError when a delimiter is empty and TemplateSyntaxError when the source cannot be split.
std::vector<Token> tokenize(const QString &source, const TemplateSettings &settings)
{
    return Lexer(source, settings).run();
}

} // namespace zmk::tpl
