// The writing side of yaml_text.h.
//
// A text is written plain only when every reader takes it back as that same text: our reader (the
// YAML 1.2 core schema) and the YAML 1.1 readers that other programs use, which also read yes, no,
// on, off, y and n as booleans, 08:30 as a number of minutes and 2026-01-01 as a date. So besides
// what our reader would type, texts that begin with a digit or an indicator, the YAML 1.1 words and
// texts with ": " or " #" are double-quoted. Texts of several lines become literal blocks unless a
// literal block cannot hold them as they are (a leading space or line break, a tab, a carriage
// return or another control character); those are double-quoted with escapes.

#include "pack/yaml_scalars.h"
#include "pack/yaml_text.h"
#include "platform/errors.h"

#include <QStringList>

namespace zmk {

namespace {

// Mapping keys longer than this, in UTF-8 bytes, are written as explicit keys ("? key"): YAML readers
// take an implicit key only within 1024 characters, and yaml-cpp counts them in bytes.
constexpr qsizetype maxImplicitKeyBytes = 1000;

// Characters written only as escapes: the C0 and C1 controls, DEL, the byte-order mark, the line and
// paragraph separators and the non-characters U+FFFE and U+FFFF.
bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0xfeff || u == 0x2028 || u == 0x2029 || u == 0xfffe ||
           u == 0xffff;
}

bool canBePlain(const QString &s)
{
    if (s.isEmpty())
        return false;
    static const QString indicators = QStringLiteral("-?:,[]{}#&*!|>'\"%@`.");
    const QChar first = s.front();
    if (indicators.contains(first) || first.isSpace() || (first >= QLatin1Char('0') && first <= QLatin1Char('9')))
        return false;
    if (s.back().isSpace() || s.back() == QLatin1Char(':'))
        return false;
    for (const QChar c : s)
        if (needsEscape(c))
            return false;
    if (s.contains(QLatin1String(": ")) || s.contains(QLatin1String(" #")))
        return false;
    static const QStringList yaml11Words = {QStringLiteral("y"),  QStringLiteral("n"),  QStringLiteral("yes"),
                                            QStringLiteral("no"), QStringLiteral("on"), QStringLiteral("off"),
                                            QStringLiteral("="),  QStringLiteral("<<")};
    if (yaml11Words.contains(s.toLower()))
        return false;
    return yaml::plainScalarValue(s.toStdString()).is_string();
}

bool canBeLiteral(const QString &s)
{
    if (!s.contains(QLatin1Char('\n')) || s.front() == QLatin1Char('\n') || s.front().isSpace())
        return false;
    for (const QChar c : s)
        if (c != QLatin1Char('\n') && (needsEscape(c) || c == QLatin1Char('\t')))
            return false;
    return true;
}

QString doubleQuoted(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (needsEscape(c))
                out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A literal block: the header with its chomping (strip, clip or keep the final line breaks), then
// the lines at `indent`; empty lines stay empty.
void writeLiteral(QString &out, const QString &s, int indent)
{
    qsizetype breaks = 0;
    while (breaks < s.size() && s[s.size() - 1 - breaks] == QLatin1Char('\n'))
        ++breaks;
    out += breaks == 0 ? QLatin1String("|-\n") : breaks == 1 ? QLatin1String("|\n") : QLatin1String("|+\n");
    for (const QString &line : s.left(s.size() - breaks).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            out += spaces(indent) + line;
        out += QLatin1Char('\n');
    }
    for (qsizetype i = 1; i < breaks; ++i)
        out += QLatin1Char('\n');
}

// A scalar or an empty list or map, ending its line; the lines of a literal block at `indent`.
void writeScalar(QString &out, const Json &v, int indent)
{
    switch (v.type()) {
    case Json::value_t::null:
        out += QLatin1String("null");
        break;
    case Json::value_t::boolean:
        out += v.get<bool>() ? QLatin1String("true") : QLatin1String("false");
        break;
    case Json::value_t::number_integer:
        out += QString::number(v.get<qint64>());
        break;
    case Json::value_t::number_unsigned:
        out += QString::number(v.get<quint64>());
        break;
    case Json::value_t::number_float:
        out += QString::fromStdString(yaml::realText(v.get<double>()));
        break;
    case Json::value_t::string: {
        const QString s = utf8Text(v.get_ref<const std::string &>());
        if (canBeLiteral(s)) {
            writeLiteral(out, s, indent);
            return;
        }
        out += canBePlain(s) ? s : doubleQuoted(s);
        break;
    }
    case Json::value_t::object:
        out += QLatin1String("{}");
        break;
    case Json::value_t::array:
        out += QLatin1String("[]");
        break;
    default:
        throw ArgumentError(QStringLiteral("Binary data has no YAML form"));
    }
    out += QLatin1Char('\n');
}

bool isOpenCollection(const Json &v)
{
    return (v.is_object() || v.is_array()) && !v.empty();
}

void writeMap(QString &out, const Json &map, int indent, bool firstInline);
void writeList(QString &out, const Json &list, int indent, bool firstInline);

// The rest of an entry whose key or dash stands at `indent`: a list or map on the following lines,
// or after a dash starting on the same line; anything else after one space.
void writeEntryValue(QString &out, const Json &v, int indent, bool afterDash)
{
    if (!isOpenCollection(v)) {
        out += QLatin1Char(' ');
        writeScalar(out, v, indent + 2);
        return;
    }
    if (afterDash)
        out += QLatin1Char(' ');
    else
        out += QLatin1Char('\n');
    if (v.is_object())
        writeMap(out, v, indent + 2, afterDash);
    else
        writeList(out, v, indent + 2, afterDash);
}

void writeMap(QString &out, const Json &map, int indent, bool firstInline)
{
    bool first = true;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!first || !firstInline)
            out += spaces(indent);
        first = false;
        const QString key = utf8Text(it.key());
        const QString written = canBePlain(key) ? key : doubleQuoted(key);
        if (written.toUtf8().size() > maxImplicitKeyBytes)
            out += QLatin1String("? ") + written + QLatin1Char('\n') + spaces(indent) + QLatin1Char(':');
        else
            out += written + QLatin1Char(':');
        writeEntryValue(out, it.value(), indent, false);
    }
}

void writeList(QString &out, const Json &list, int indent, bool firstInline)
{
    bool first = true;
    for (const Json &item : list) {
        if (!first || !firstInline)
            out += spaces(indent);
        first = false;
        out += QLatin1Char('-');
        writeEntryValue(out, item, indent, true);
    }
}

} // namespace

QString toYamlText(const Json &value)
{
    QString out;
    if (value.is_object() && !value.empty())
        writeMap(out, value, 0, false);
    else if (value.is_array() && !value.empty())
        writeList(out, value, 0, false);
    else
        writeScalar(out, value, 2);
    return out;
}

} // namespace zmk
