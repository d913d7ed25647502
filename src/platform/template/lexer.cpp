#include "platform/template/lexer.h"

#include <algorithm>
#include <limits>

namespace zmk::tpl {

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return 99;
}

QString positionSuffix(Pos pos)
{
    return QStringLiteral(" (line %1, column %2)").arg(pos.line).arg(pos.column);
}

namespace {

[[noreturn]] void syntaxError(const QString &detail, Pos pos)
{
    throw TemplateSyntaxError(QStringLiteral("TemplateSyntaxError: ") + detail + positionSuffix(pos), pos.line,
                              pos.column);
}

bool isNameStart(QChar c)
{
    return c == QLatin1Char('_') || c.isLetter();
}

bool isNamePart(QChar c)
{
    return c == QLatin1Char('_') || c.isLetterOrNumber() || c.isMark();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString rstripped(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    return s.left(end);
}

QString lstripped(const QString &s)
{
    qsizetype start = 0;
    while (start < s.size() && s[start].isSpace())
        ++start;
    return s.mid(start);
}

// Operators, longest first so that "//" wins over "/".
constexpr QLatin1String kOperators[] = {
    QLatin1String("//"), QLatin1String("**"), QLatin1String("=="), QLatin1String("!="), QLatin1String(">="),
    QLatin1String("<="), QLatin1String("+"),  QLatin1String("-"),  QLatin1String("/"),  QLatin1String("*"),
    QLatin1String("%"),  QLatin1String("~"),  QLatin1String("["),  QLatin1String("]"),  QLatin1String("("),
    QLatin1String(")"),  QLatin1String("{"),  QLatin1String("}"),  QLatin1String(">"),  QLatin1String("<"),
    QLatin1String("="),  QLatin1String("."),  QLatin1String(":"),  QLatin1String("|"),  QLatin1String(","),
    QLatin1String(";")};

class Lexer
{
public:
    Lexer(const QString &source, const TemplateSettings &settings) : m_src(source), m_settings(settings)
    {
        if (!settings.keepTrailingNewline) {
            if (m_src.endsWith(QStringLiteral("\r\n")))
                m_src.chop(2);
            else if (m_src.endsWith(QLatin1Char('\n')) || m_src.endsWith(QLatin1Char('\r')))
                m_src.chop(1);
        }
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < m_src.size(); ++i) {
            const QChar c = m_src[i];
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && (i + 1 >= m_src.size() || m_src[i + 1] != QLatin1Char('\n'))))
                m_lineStarts.push_back(i + 1);
        }
        for (const QString *d : {&settings.blockStart, &settings.blockEnd, &settings.variableStart,
                                 &settings.variableEnd, &settings.commentStart, &settings.commentEnd})
            if (d->isEmpty())
                throw ArgumentError(QStringLiteral("template delimiters may not be empty"));
    }

    std::vector<Token> run()
    {
        qsizetype pos = 0;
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
            QChar sign;
            if (p < m_src.size() && (m_src[p] == QLatin1Char('-') || m_src[p] == QLatin1Char('+')))
                sign = m_src[p++];
            emitData(m_src.mid(pos, start - pos), pos, stripNext, sign == QLatin1Char('-'));
            stripNext = false;
            if (kind == Token::Type::End) { // a comment
                const qsizetype end = m_src.indexOf(m_settings.commentEnd, p);
                if (end < 0)
                    syntaxError(QStringLiteral("the comment is not closed"), posAt(start));
                stripNext = end > p && m_src[end - 1] == QLatin1Char('-');
                pos = end + m_settings.commentEnd.size();
                continue;
            }
            if (kind == Token::Type::BlockBegin) {
                const qsizetype rawEnd = matchRawTag(p, QStringLiteral("raw"), nullptr);
                if (rawEnd >= 0) {
                    pos = readRaw(start, rawEnd, stripNext);
                    continue;
                }
            }
            pos = readTag(kind, start, p, stripNext);
        }
        Token end;
        end.type = Token::Type::End;
        end.pos = posAt(m_src.size());
        m_tokens.push_back(end);
        return std::move(m_tokens);
    }

private:
    Pos posAt(qsizetype offset) const
    {
        const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        const qsizetype lineStart = *(it - 1);
        return Pos{int(it - m_lineStarts.begin()), int(offset - lineStart + 1)};
    }

    // The first tag opening at or after `from`, and its kind (End stands for a comment). At equal positions the
    // longer delimiter wins.
    // The positions found are kept, so that each delimiter's search walks the source once.
    std::pair<qsizetype, Token::Type> nextStart(qsizetype from)
    {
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
            if (at != -1 && at < from)
                at = m_src.indexOf(*delim, from);
            if (at < 0)
                continue;
            if (best < 0 || at < best || (at == best && delim->size() > bestLength)) {
                best = at;
                bestLength = delim->size();
                kind = type;
            }
        }
        return {best, kind};
    }

    QString normalizeLineBreaks(const QString &s) const
    {
        if (!s.contains(QLatin1Char('\r')) && m_settings.lineBreak == QStringLiteral("\n"))
            return s;
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('\r')) {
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

    void emitData(QString data, qsizetype offset, bool stripStart, bool stripEnd)
    {
        qsizetype shift = 0;
        if (stripStart) {
            const qsizetype before = data.size();
            data = lstripped(data);
            shift = before - data.size();
        }
        if (stripEnd)
            data = rstripped(data);
        if (data.isEmpty())
            return;
        Token t;
        t.type = Token::Type::Data;
        t.text = normalizeLineBreaks(data);
        t.pos = posAt(offset + shift);
        m_tokens.push_back(std::move(t));
    }

    // Matches "<sign>? blanks keyword blanks <sign>? blockEnd" at p (p just after "{%" and its sign when `sign`
    // is null, else at the sign). Returns the offset after the tag, or -1. `endSign` receives the closing sign.
    qsizetype matchRawTag(qsizetype p, const QString &keyword, QChar *endSign) const
    {
        while (p < m_src.size() && m_src[p].isSpace())
            ++p;
        if (QStringView(m_src).mid(p, keyword.size()) != keyword)
            return -1;
        p += keyword.size();
        if (p < m_src.size() && isNamePart(m_src[p]))
            return -1;
        while (p < m_src.size() && m_src[p].isSpace())
            ++p;
        QChar sign;
        if (p < m_src.size() && (m_src[p] == QLatin1Char('-') || m_src[p] == QLatin1Char('+')))
            sign = m_src[p++];
        if (!QStringView(m_src).mid(p).startsWith(m_settings.blockEnd))
            return -1;
        if (endSign)
            *endSign = sign;
        return p + m_settings.blockEnd.size();
    }

    // A raw block: its content is data as written, up to the matching endraw tag.
    qsizetype readRaw(qsizetype tagStart, qsizetype contentStart, bool &stripNext)
    {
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
                search = at + 1;
                continue;
            }
            QString content = m_src.mid(contentStart, at - contentStart);
            qsizetype offset = contentStart;
            if (stripContentStart) {
                const qsizetype before = content.size();
                content = lstripped(content);
                offset += before - content.size();
            }
            if (openSign == QLatin1Char('-'))
                content = rstripped(content);
            if (!content.isEmpty()) {
                Token t;
                t.type = Token::Type::Data;
                t.text = normalizeLineBreaks(content);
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
        std::vector<std::pair<QChar, qsizetype>> brackets;
        while (true) {
            while (p < m_src.size() && m_src[p].isSpace())
                ++p;
            if (p >= m_src.size())
                syntaxError(QStringLiteral("unexpected end of template, the tag is not closed"), posAt(tagStart));
            const QStringView rest = QStringView(m_src).mid(p);
            if (brackets.empty()) {
                if (rest.startsWith(QLatin1Char('-')) && rest.mid(1).startsWith(endDelim)) {
                    stripNext = true;
                    return closeTag(isBlock, p, p + 1 + endDelim.size());
                }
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
                const QLatin1String *op = nullptr;
                for (const QLatin1String &candidate : kOperators)
                    if (candidate.front() == c && rest.startsWith(candidate)) {
                        op = &candidate;
                        break;
                    }
                if (!op)
                    syntaxError(QStringLiteral("unexpected character '%1'").arg(c), t.pos);
                t.type = Token::Type::Operator;
                t.text = *op;
                p += op->size();
                const QChar o = t.text[0];
                if (t.text.size() == 1 && (o == '(' || o == '[' || o == '{')) {
                    brackets.emplace_back(o, p - 1);
                } else if (t.text.size() == 1 && (o == ')' || o == ']' || o == '}')) {
                    if (brackets.empty())
                        syntaxError(QStringLiteral("unexpected '%1'").arg(o), t.pos);
                    const QChar open = brackets.back().first;
                    const QChar expected = open == '(' ? ')' : open == '[' ? ']' : '}';
                    if (o != expected)
                        syntaxError(QStringLiteral("unexpected '%1', expected '%2'").arg(o).arg(expected), t.pos);
                    brackets.pop_back();
                }
            }
            m_tokens.push_back(std::move(t));
        }
    }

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

    qsizetype readNumber(qsizetype p, Token &t) const
    {
        const Pos start = posAt(p);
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
            t.type = Token::Type::Integer;
            t.integer = text.toLongLong(&ok);
            if (!ok)
                syntaxError(QStringLiteral("the number is too large"), start);
        }
        return q;
    }

    qsizetype readString(qsizetype p, Token &t) const
    {
        const QChar quote = m_src[p];
        QString out;
        qsizetype q = p + 1;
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
                    if (d >= 16)
                        syntaxError(QStringLiteral("truncated \\%1 escape in a text literal").arg(e), t.pos);
                    code = code * 16 + uint(d);
                }
                if (code > 0x10FFFF)
                    syntaxError(QStringLiteral("the escape \\%1 is out of range").arg(e), t.pos);
                q += count;
                const char32_t point = code;
                out += QString::fromUcs4(&point, 1);
                break;
            }
            default:
                if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                    uint code = uint(e.unicode() - '0');
                    for (int i = 0;
                         i < 2 && q < m_src.size() && m_src[q] >= QLatin1Char('0') && m_src[q] <= QLatin1Char('7'); ++i)
                        code = code * 8 + uint(m_src[q++].unicode() - '0');
                    out += QChar(char16_t(code));
                } else {
                    out += QLatin1Char('\\');
                    out += e;
                }
            }
        }
        t.type = Token::Type::String;
        t.text = out;
        return q + 1;
    }

    QString m_src;
    const TemplateSettings &m_settings;
    std::vector<qsizetype> m_lineStarts;
    qsizetype m_nextStart[3] = {-2, -2, -2}; // -2: not searched yet, -1: none left
    std::vector<Token> m_tokens;
};

} // namespace

std::vector<Token> tokenize(const QString &source, const TemplateSettings &settings)
{
    return Lexer(source, settings).run();
}

} // namespace zmk::tpl
