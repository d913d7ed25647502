/*
 * Implements the template language's built-in filters, tests and global functions, and the methods
 * of texts and maps. The renderer reaches them by name through builtinFilters(), builtinTests(),
 * builtinGlobals() and methodOf(); the first two are constant tables built on first use. A method
 * is a function of the same shape as a filter with its receiver bound in, so fUpper serves as
 * both. Arguments are mostly bound with bindArgs(), and the work is then left to the text helpers
 * at the top. Wrong arguments end in fail(), which does not return, and output that can grow large
 * is measured against the renderer's budget.
 */
#include "platform/template/builtins.h"

#include "platform/random.h"

#include <QLoggingCategory>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// With QtInfoMsg as the threshold, debug messages of this category are off by default. What a
// template prints through gPrint() therefore shows up only after a logging rule enables the
// category.
Q_LOGGING_CATEGORY(lcTemplatePrint, "zmk.template.print", QtInfoMsg)

namespace zmk::tpl {

namespace {

// ---- argument helpers ----

QString textOf(Renderer &r, const Value &v)
{
    return toText(v, r.budget());
}

// A missing argument and an explicit None both give the fallback. Anything else must be integral
// already: a float or a text such as "3" fails instead of being converted. `what` names the
// argument in the message.
qint64 intArg(const std::optional<Value> &v, qint64 fallback, const QString &what)
{
    if (!v || v->isNone())
        return fallback;
    if (!v->isIntegral())
        fail(QStringLiteral("%1 must be an integer, not %2").arg(what, typeName(*v)));
    return v->intValue();
}

bool boolArg(const std::optional<Value> &v, bool fallback)
{
    // Unlike intArg(), only a missing argument gives the fallback. An explicit None is judged by
    // truthy() like every other value.
    return v ? truthy(*v) : fallback;
}

QString textArg(Renderer &r, const std::optional<Value> &v, const QString &fallback)
{
    // An explicit None is not a missing argument here either: it is turned into its text, and the
    // fallback stays unused.
    return v ? textOf(r, *v) : fallback;
}

Value requiredArg(const std::optional<Value> &v, const QString &what)
{
    // The dereference below relies on fail() not returning. None passes as a given value, so a
    // caller that cannot work with None has to reject it itself, as fBatch() does through its
    // range check.
    if (!v)
        fail(QStringLiteral("%1 is missing").arg(what));
    return *v;
}

bool isPythonSpace(QChar c)
{
    // QChar::isSpace() leaves out the separators 0x1c to 0x1f, which Python counts as white space,
    // so they are added by hand.
    return c.isSpace() || (c.unicode() >= 0x1c && c.unicode() <= 0x1f);
}

// ---- text helpers shared by filters and methods ----

QString stripText(const QString &s, const std::optional<QString> &chars, bool left, bool right)
{
    // `chars` is a set of single characters, not a prefix or suffix: stripping "xy" from "yxaxy"
    // leaves "a". Without `chars` blanks are stripped; with an empty `chars` nothing matches and
    // the text stays as it is.
    const auto strip = [&](QChar c) { return chars ? chars->contains(c) : isPythonSpace(c); };
    qsizetype start = 0;
    qsizetype end = s.size();
    if (left)
        while (start < end && strip(s[start]))
            ++start;
    // The right end stops at `start`, which the left pass has already moved, so a text made up of
    // stripped characters ends as an empty range and not a negative one.
    if (right)
        while (end > start && strip(s[end - 1]))
            --end;
    return s.mid(start, end - start);
}

std::optional<QString> charsArg(Renderer &r, const std::optional<Value> &v)
{
    // None means "strip or split at blanks" and must stay distinct from an empty text. splitText()
    // fails on an empty separator, and stripText() strips nothing for an empty set.
    if (!v || v->isNone())
        return std::nullopt;
    return textOf(r, *v);
}

QString replaceText(Renderer &r, const QString &s, const QString &old, const QString &replacement, qint64 count)
{
    TextBuilder out(r.budget());
    // A negative count means no limit. Mapping it to the largest integer lets both loops below use
    // the plain test `done < count`.
    if (count < 0)
        count = std::numeric_limits<qint64>::max();
    // An empty `old` matches before each unit and once more at the end, hence `i <= s.size()`:
    // replacing "" by "-" in "ab" gives "-a-b-", and with a count of 2 it gives "-a-b". It needs a
    // loop of its own, because the search below would find the empty text at the same position
    // again and never advance.
    if (old.isEmpty()) {
        qint64 done = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (done < count) {
                out << replacement;
                ++done;
            }
            if (i < s.size())
                out << s[i];
        }
        return out.take();
    }
    qsizetype pos = 0;
    qint64 done = 0;
    while (done < count) {
        const qsizetype found = s.indexOf(old, pos);
        if (found < 0)
            break;
        out << QStringView(s).mid(pos, found - pos) << replacement;
        // The search goes on behind the match, so matches do not overlap and the replacement is
        // not searched again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = found + old.size();
        ++done;
    }
    out << QStringView(s).mid(pos);
    return out.take();
}

QList<Value> splitText(const QString &s, const std::optional<QString> &sep, qint64 maxSplit)
{
    QList<Value> parts;
    if (maxSplit < 0)
        maxSplit = std::numeric_limits<qint64>::max();
    // Without a separator, runs of blanks separate the words and no empty parts arise: "  a  b "
    // gives "a" and "b", and a blank text gives an empty list. With a separator every occurrence
    // counts: "a,,b" gives "a", "" and "b".
    if (!sep) {
        qsizetype i = 0;
        while (true) {
            while (i < s.size() && isPythonSpace(s[i]))
                ++i;
            if (i >= s.size())
                break;
            if (qint64(parts.size()) >= maxSplit) {
                parts.append(stripText(s.mid(i), std::nullopt, false, true));
                break;
            }
            qsizetype j = i;
            while (j < s.size() && !isPythonSpace(s[j]))
                ++j;
            parts.append(s.mid(i, j - i));
            i = j;
        }
        return parts;
    }
    if (sep->isEmpty())
        fail(QStringLiteral("split needs a separator that is not empty"));
    qsizetype pos = 0;
    // The size of `parts` equals the number of splits made so far, so the loop stops after
    // `maxSplit` cuts. "a,b,c" with a limit of 1 cuts once, and the append after the loop adds the
    // rest, "b,c".
    while (qint64(parts.size()) < maxSplit) {
        const qsizetype found = s.indexOf(*sep, pos);
        if (found < 0)
            break;
        parts.append(s.mid(pos, found - pos));
        pos = found + sep->size();
    }
    // The rest is appended even when it is empty, so this branch returns at least one part: ""
    // gives one empty text, and "a," gives "a" and "".
    parts.append(s.mid(pos));
    return parts;
}

// The length of the code point starting at i (1 or 2 units).
qsizetype codePointLength(const QString &s, qsizetype i)
{
    // A surrogate without its partner counts as one unit, so a loop that advances by this length
    // moves on even in malformed text and does not read past the end.
    return (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
}

char32_t codePointAt(const QString &s, qsizetype i)
{
    return codePointLength(s, i) == 2 ? QChar::surrogateToUcs4(s[i], s[i + 1]) : char32_t(s[i].unicode());
}

// Letters that have a case of their own (upper, lower or title case).
bool isCasedLetter(char32_t c)
{
    // Digits, ideographs and other characters without case give false. For isFinalSigma() such a
    // character ends the word just as a blank does.
    return QChar::isUpper(c) || QChar::isLower(c) || QChar::isTitleCase(c);
}

// Characters that the language's casing steps over when it looks for the letters around a capital sigma: marks,
// format characters, modifier letters and symbols, and the apostrophes, points and colons inside words.
bool isCaseIgnorable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    switch (c) {
    case U'\'':
    case U'.':
    case U':':
    case U'\u00B7':
    case U'\u0387':
    case U'\u055F':
    case U'\u05F4':
    case U'\u2018':
    case U'\u2019':
    case U'\u2024':
    case U'\u2027':
    case U'\uFE13':
    case U'\uFE52':
    case U'\uFE55':
    case U'\uFF07':
    case U'\uFF0E':
    case U'\uFF1A':
        return true;
    default:
        return false;
    }
}

// Whether the capital sigma at `i` ends a word: a cased letter before it and none after it, case-ignorable
// characters skipped on both sides. Such a sigma lowers to the final form.
bool isFinalSigma(const QString &s, qsizetype i)
{
    // Walks back to the nearest character that is not case-ignorable; that one alone decides. A
    // low surrogate steps back one more unit so that codePointAt() sees the whole pair. If the
    // walk reaches the start without finding one, there is no cased letter before: a lone "Σ"
    // lowers to "σ".
    qsizetype j = i;
    bool casedBefore = false;
    while (j > 0) {
        --j;
        if (j > 0 && s[j].isLowSurrogate() && s[j - 1].isHighSurrogate())
            --j;
        const char32_t c = codePointAt(s, j);
        if (!isCaseIgnorable(c)) {
            casedBefore = isCasedLetter(c);
            break;
        }
    }
    if (!casedBefore)
        return false;
    // The same search forwards. In "ΑΣ." the point is skipped and the end of the text is reached,
    // so the sigma is final; in "ΑΣ.Α" the skipped point is followed by a cased letter, so it is
    // not.
    for (qsizetype k = i + 1; k < s.size(); k += codePointLength(s, k)) {
        const char32_t c = codePointAt(s, k);
        if (!isCaseIgnorable(c))
            return !isCasedLetter(c);
    }
    return true;
}

// Lower case as the language has it: Qt's full mappings, and a capital sigma at the end of a word becomes the
// final sigma ("ΣΑΣ" -> "σας"), which Qt's context-free mapping leaves out. Only the text from `start` on is
// lowered and returned; what comes before it still counts as the sigma's context.
QString lowerText(const QString &s, qsizetype start = 0)
{
    const QChar sigma(0x03A3);
    // Most texts hold no capital sigma: Qt's own lowering then gives the whole answer, and gives the text itself
    // back, without a copy, when nothing in it changes.
    if (start == 0 && !s.contains(sigma))
        return s.toLower();
    QString out;
    out.reserve(s.size() - start);
    qsizetype from = start;
    // Lowers the stretches between the sigmas with Qt and decides each sigma by itself.
    // isFinalSigma() gets the original text and not `out`, so the context before `start` still
    // counts: for "ΟΣ" with `start` 1, the Ο at 0 makes the sigma final and the result is "ς".
    for (qsizetype i = s.indexOf(sigma, start); i >= 0; i = s.indexOf(sigma, i + 1)) {
        out += s.mid(from, i - from).toLower();
        out += QChar(isFinalSigma(s, i) ? 0x03C2 : 0x03C3);
        from = i + 1;
    }
    out += s.mid(from).toLower();
    return out;
}

// The title case of the first character of a word, by the full mappings: a character with a title form of its own
// takes it; one that upper-cases to several characters (a ligature, "ß") keeps the first of them upper case and
// lowers the rest ("ß" -> "Ss", "ﬁ" -> "Fi"), except that a Greek iota subscript stays a subscript and "ŉ" keeps
// its capital N.
QString titleCaseOfFirst(const QString &first)
{
    // Takes the characters whose title form is a single unit different from themselves: "a" gives
    // "A", and "ǆ" gives "ǅ", where upper case would give "Ǆ". The rest go through the full
    // upper-case mapping below.
    if (first.size() == 1 && first[0].toTitleCase() != first[0])
        return QString(first[0].toTitleCase());
    const QString upper = first.toUpper();
    if (first == QStringLiteral("\u0149") || upper.size() <= 1)
        return upper;
    // `upper` may begin with a surrogate pair, which must stay together. A character outside the
    // basic plane with a single capital has two units here, so `lead` covers them both and the
    // loop has nothing to lower.
    const qsizetype lead = codePointLength(upper, 0);
    QString out = upper.left(lead);
    // U+0399 is the capital iota that an iota subscript turns into when upper-cased. It is written
    // back as the combining subscript U+0345; lowering it would give a full small iota after the
    // capital.
    for (qsizetype i = lead; i < upper.size(); ++i)
        out += upper[i] == QChar(0x0399) ? QChar(0x0345) : upper[i].toLower();
    return out;
}

QString capitalizeText(const QString &s)
{
    if (s.isEmpty())
        return s;
    // The first character may take two units. lowerText() gets the whole text and an offset, not
    // the cut-off rest, so that the first letter counts as context: "ΑΣ" gives "Ας".
    const qsizetype n = codePointLength(s, 0);
    return titleCaseOfFirst(s.left(n)) + lowerText(s, n);
}

// Upper case at the start of the text and after a hyphen, blank or opening bracket; lower case elsewhere. The rest
// of each word is lowered as a text of its own, so a capital sigma at its end takes the final form ("ΟΔΟΣ" gives
// "Οδος").
QString titleText(const QString &s)
{
    QString out;
    out.reserve(s.size());
    const auto isDelimiter = [](QChar u) {
        return isPythonSpace(u) || u == QLatin1Char('-') || u == QLatin1Char('(') || u == QLatin1Char('{') ||
               u == QLatin1Char('[') || u == QLatin1Char('<');
    };
    // Works word by word: delimiters are copied, and from each other position the word runs up to
    // the next delimiter. "foo-bar (baz" gives "Foo-Bar (Baz". The scan for the end also finds out
    // whether the word is pure ASCII.
    for (qsizetype i = 0; i < s.size();) {
        if (isDelimiter(s[i])) {
            out += s[i++];
            continue;
        }
        const qsizetype n = codePointLength(s, i);
        qsizetype end = i + n;
        bool ascii = s[i].unicode() < 0x80;
        while (end < s.size() && !isDelimiter(s[end])) {
            ascii = ascii && s[end].unicode() < 0x80;
            ++end;
        }
        if (ascii) {
            // ASCII letters have one upper and one lower form and no context: mapped in place.
            out += s[i].toUpper();
            for (qsizetype k = i + 1; k < end; ++k)
                out += s[k].toLower();
        } else {
            // Uses the full upper-case mapping and not titleCaseOfFirst(), so "ß" at the start of
            // a word becomes "SS" here but "Ss" in capitalizeText().
            out += s.mid(i, n).toUpper();
            out += lowerText(s.mid(i + n, end - i - n));
        }
        i = end;
    }
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

QString escapeHtml(const QString &s)
{
    QString out;
    out.reserve(s.size());
    // A single pass over the input, so the ampersands of the entities written here are not escaped
    // again. Those already in the input are: "&amp;" becomes "&amp;amp;".
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&#34;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescapeHtml(const QString &s)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xa0))},
    };
    QString out;
    out.reserve(s.size());
    // A single pass as well: after an entity, `i` jumps to its semicolon and the decoded character
    // is not looked at again. "&amp;lt;" therefore gives "&lt;" and not "<".
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('&')) {
            out += s[i];
            continue;
        }
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i + 1);
        // An ampersand whose semicolon is missing or more than 12 units away is taken as plain
        // text. Only the ampersand is copied, so the scan goes on right behind it and can still
        // find an entity there.
        if (semi < 0 || semi - i > 12) {
            out += s[i];
            continue;
        }
        const QString body = s.mid(i + 1, semi - i - 1);
        bool ok = false;
        uint code = 0;
        if (body.startsWith(QLatin1String("#x")) || body.startsWith(QLatin1String("#X")))
            code = body.mid(2).toUInt(&ok, 16);
        else if (body.startsWith(QLatin1Char('#')))
            code = body.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and values above 0x10FFFF are not characters that may be written.
        // toUInt() reports digits that overflow through `ok`. In these cases the lookup by name
        // fails too and the ampersand stays as text; "&#x41;" passes and gives "A".
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t point = code;
            out += QString::fromUcs4(&point, 1);
            i = semi;
        } else if (named.contains(body)) {
            out += named.value(body);
            i = semi;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString stripTags(const QString &input)
{
    const auto removeBetween = [](const QString &s, const QString &open, const QString &close) {
        QString out;
        qsizetype i = 0;
        while (true) {
            const qsizetype start = s.indexOf(open, i);
            const qsizetype end = start < 0 ? -1 : s.indexOf(close, start);
            // Without an opening mark, or with one that is not closed, the rest is copied
            // unchanged: "a < b" keeps its sign.
            if (end < 0) {
                out += QStringView(s).mid(i);
                return out;
            }
            out += QStringView(s).mid(i, start - i);
            i = end + close.size();
        }
    };
    // Comments go first because they may hold a ">": in "<!-- a > b -->x", removing tags first
    // would end at that sign and leave " b -->x".
    const QString noTags = removeBetween(removeBetween(input, QStringLiteral("<!--"), QStringLiteral("-->")),
                                         QStringLiteral("<"), QStringLiteral(">"));
    QStringList words;
    // Splitting at blanks and joining with one space folds line breaks and indentation into single
    // blanks. Entities are decoded last, so "&lt;b&gt;" comes out as the text "<b>" and is not
    // removed as a tag.
    for (const Value &w : splitText(noTags, std::nullopt, -1))
        words << w.text();
    return unescapeHtml(words.join(QLatin1Char(' ')));
}

// Python's str.splitlines: the line boundaries are dropped, a final one adds no empty line.
QStringList splitLines(const QString &s)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool boundary = c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || (c >= 0x1c && c <= 0x1e) ||
                              c == 0x85 || c == 0x2028 || c == 0x2029;
        if (!boundary)
            continue;
        lines << s.mid(start, i - start);
        // "\r\n" is one boundary, so the line feed is skipped with its carriage return; otherwise
        // each such line end would add an empty line. "a\r\nb\n" gives "a" and "b".
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < s.size())
        lines << s.mid(start);
    return lines;
}

bool isWrapSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Narrower than isPythonSpace(): only ASCII blanks may end a line, so words joined by a
    // no-break space (0xa0) stay on one line.
    return u == ' ' || u == '\t' || u == '\n' || u == 0x0b || u == 0x0c || u == '\r';
}

// Blank runs and words; with hyphen breaking, a word also ends after a hyphen that joins letters.
QStringList wrapChunks(const QString &line, bool breakOnHyphens)
{
    QStringList chunks;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype j = i;
        if (isWrapSpace(line[i])) {
            while (j < line.size() && isWrapSpace(line[j]))
                ++j;
            chunks << line.mid(i, j - i);
            i = j;
            continue;
        }
        while (j < line.size() && !isWrapSpace(line[j])) {
            // The break needs two letters before the hyphen in the same chunk and one after it.
            // "well-known" gives "well-" and "known", while "x-ray" and "10-12" stay whole. The
            // hyphen remains with the first part, because `j` moves past it before the loop ends.
            const bool hyphenBreak = breakOnHyphens && line[j] == QLatin1Char('-') && j - i >= 2 &&
                                     line[j - 1].isLetter() && line[j - 2].isLetter() && j + 1 < line.size() &&
                                     line[j + 1].isLetter();
            ++j;
            if (hyphenBreak)
                break;
        }
        chunks << line.mid(i, j - i);
        i = j;
    }
    return chunks;
}

// Greedy filling of lines up to `width`, dropping blanks at the line ends, as Python's textwrap does it.
QStringList wrapLine(const QString &line, qint64 width, bool breakLongWords, bool breakOnHyphens)
{
    QStringList chunks = wrapChunks(line, breakOnHyphens);
    // Reversed so that the next chunk is the last one and can be taken cheaply from the end of the
    // list.
    std::reverse(chunks.begin(), chunks.end());
    QStringList lines;
    while (!chunks.isEmpty()) {
        QStringList current;
        qint64 length = 0;
        // A blank run left over from the previous break is dropped at the start of a line. The
        // first line keeps its blanks, so the indentation of the text survives.
        if (stripText(chunks.last(), std::nullopt, true, true).isEmpty() && !lines.isEmpty())
            chunks.removeLast();
        // With "aa bb cc" and a width of 5, "aa", " " and "bb" fill the line exactly; the next
        // blank does not fit and is dropped by the check above, and "cc" makes the second line.
        // Widths are counted in UTF-16 units.
        while (!chunks.isEmpty()) {
            const qint64 l = chunks.last().size();
            if (length + l > width)
                break;
            current << chunks.takeLast();
            length += l;
        }
        // Only a chunk longer than a whole line needs cutting. A shorter one that merely did not
        // fit here goes to the next line uncut.
        if (!chunks.isEmpty() && chunks.last().size() > width) {
            const qint64 spaceLeft = width < 1 ? 1 : width - length;
            if (breakLongWords) {
                QString chunk = chunks.last();
                qint64 end = spaceLeft;
                if (breakOnHyphens && chunk.size() > spaceLeft) {
                    // Prefers to cut after the last hyphen that fits: "abc-1234567" is one chunk,
                    // since a digit follows the hyphen, and at a width of 8 it is cut into "abc-"
                    // and "1234567" instead of after "abc-1234". Hyphens at the very start do not
                    // count, as the cut would leave only hyphens on the line.
                    const qsizetype hyphen = chunk.left(qsizetype(spaceLeft)).lastIndexOf(QLatin1Char('-'));
                    if (hyphen > 0) {
                        bool onlyHyphens = true;
                        for (qsizetype k = 0; k < hyphen; ++k)
                            onlyHyphens = onlyHyphens && chunk[k] == QLatin1Char('-');
                        if (!onlyHyphens)
                            end = hyphen + 1;
                    }
                }
                current << chunk.left(qsizetype(end));
                chunks.last() = chunk.mid(qsizetype(end));
            } else if (current.isEmpty()) {
                // A word that may not be cut gets a line to itself and exceeds the width. Taking
                // it only when the line is empty lets a started line finish first; not taking it
                // at all would repeat the outer loop forever.
                current << chunks.takeLast();
            }
        }
        // A blank that fitted at the end of the line is removed, and a line left empty by that is
        // not added. An empty input therefore gives no lines, and callers must not expect at least
        // one.
        if (!current.isEmpty() && stripText(current.last(), std::nullopt, true, true).isEmpty())
            current.removeLast();
        if (!current.isEmpty())
            lines << current.join(QString());
    }
    return lines;
}

// Digits of `base` with single underscores between them (the language's digit grouping), without the
// underscores; none when the text is not of that form.
std::optional<QString> groupedDigits(QStringView s, int base)
{
    QString digits;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('_')) {
            // An underscore needs a digit on both sides: "1_000" gives "1000", while "_1" and "1_"
            // are refused.
            if (digits.isEmpty() || i + 1 >= s.size() || digitValue(s[i + 1]) >= base)
                return std::nullopt;
            continue;
        }
        if (digitValue(s[i]) >= base)
            return std::nullopt;
        digits += s[i];
    }
    if (digits.isEmpty())
        return std::nullopt;
    return digits;
}

// The text with every decimal digit of any script written as its ASCII digit ("１２" -> "12"), as the language's
// number conversions read digits; other characters stay.
QString asciiDecimalDigits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = codePointLength(text, i);
        const char32_t c = codePointAt(text, i);
        // ASCII characters are copied without the category lookup. A digit outside the basic plane
        // takes two units in the input and one in the output, so positions in the result need not
        // match those in `text`.
        if (c >= 0x80 && QChar::category(c) == QChar::Number_DecimalDigit)
            out += QChar(u'0' + QChar::digitValue(c));
        else
            out += QStringView(text).mid(i, n);
        i += n;
    }
    return out;
}

// Python's int() of a text: blanks around, a sign, a base prefix where the base allows it, grouped digits.
// Digits beyond the 64-bit range fail; other texts give none.
std::optional<qint64> parseIntText(const QString &text, qint64 base)
{
    const QString ascii = asciiDecimalDigits(text);
    // `s` is only a view, so the converted text must stay alive in `ascii` until the digits have
    // been read.
    QStringView s = QStringView(ascii).trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        negative = s[0] == QLatin1Char('-');
        s = s.mid(1);
    }
    if (s.size() >= 2 && s[0] == QLatin1Char('0')) {
        const QChar letter = s[1].toLower();
        const qint64 prefixBase = letter == QLatin1Char('x')   ? 16
                                  : letter == QLatin1Char('o') ? 8
                                  : letter == QLatin1Char('b') ? 2
                                                               : 0;
        // The prefix is taken off only when the base agrees with it or is 0, which leaves the
        // choice to the prefix. With base 16, "0x1F" loses its prefix and gives 31, but "0b1"
        // keeps its letters, as "b" is a hexadecimal digit, and gives 177.
        if (prefixBase && (base == prefixBase || base == 0)) {
            base = prefixBase;
            s = s.mid(2);
            // One underscore may follow the prefix, as in "0x_1F". It has to go here, because
            // groupedDigits() refuses a leading one.
            if (s.startsWith(QLatin1Char('_')))
                s = s.mid(1);
        }
    }
    if (base == 0) {
        // Without a prefix only zero itself may start with a zero.
        base = 10;
        // In base 0, "010" gives none, while "0", "00" and "0_0" pass and give zero.
        if (s.size() > 1 && s[0] == QLatin1Char('0'))
            for (const QChar c : s)
                if (c != QLatin1Char('0') && c != QLatin1Char('_'))
                    return std::nullopt;
    }
    // Checked after the prefix has settled base 0, and before the cast to int, so that an
    // arbitrary 64-bit base from a template cannot be cut down to a valid one.
    if (base < 2 || base > 36)
        return std::nullopt;
    const auto digits = groupedDigits(s, int(base));
    if (!digits)
        return std::nullopt;
    quint64 magnitude = 0;
    for (const QChar c : *digits) {
        // The product and the sum are checked separately, as either can leave 64 bits. Such a
        // number fails the rendering instead of giving none, so the default of the int filter does
        // not cover it.
        if (__builtin_mul_overflow(magnitude, quint64(base), &magnitude) ||
            __builtin_add_overflow(magnitude, quint64(digitValue(c)), &magnitude))
            fail(QStringLiteral("the integer '%1' is out of range").arg(text));
    }
    // The negative side reaches one further: 9223372036854775808 is accepted with a minus sign and
    // refused without one.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        fail(QStringLiteral("the integer '%1' is out of range").arg(text));
    // Negated while still unsigned, where wrapping is defined. For the smallest integer the
    // magnitude is 2^63, and converting that to qint64 before negating it would overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Python's float() of a text: blanks around, a sign, grouped digits with a point and an exponent, or the words
// inf, infinity and nan in any case.
std::optional<double> parseFloatText(const QString &text)
{
    const QString digits = asciiDecimalDigits(text);
    QStringView s = QStringView(digits).trimmed();
    double sign = 1;
    QStringView body = s;
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-'))) {
        sign = body[0] == QLatin1Char('-') ? -1 : 1;
        body = body.mid(1);
    }
    // The words are compared before anything is read as digits, which groupedDigits() would
    // refuse. The sign counts for infinity, whereas "-nan" gives the same value as "nan".
    const QString word = body.toString().toLower();
    if (word == QLatin1String("inf") || word == QLatin1String("infinity"))
        return sign * std::numeric_limits<double>::infinity();
    if (word == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    qsizetype e = body.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const QStringView mantissa = e < 0 ? body : body.left(e);
    // `clean` collects a normalized number without sign or underscores for from_chars(), which
    // accepts neither a leading plus nor digit grouping and does not depend on the locale.
    // "1_000.5E-2" becomes "1000.5e-2", and ".5" becomes "0.5".
    QString clean;
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? mantissa : mantissa.left(point);
    const QStringView fraction = point < 0 ? QStringView() : mantissa.mid(point + 1);
    // One side of the point may be empty, as in "5." or ".5", but not both. This refuses "", "."
    // and "e5".
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!whole.isEmpty()) {
        const auto d = groupedDigits(whole, 10);
        if (!d)
            return std::nullopt;
        clean += *d;
    } else {
        clean += QLatin1Char('0');
    }
    if (!fraction.isEmpty()) {
        const auto d = groupedDigits(fraction, 10);
        if (!d)
            return std::nullopt;
        clean += QLatin1Char('.') + *d;
    }
    bool negativeExponent = false;
    if (e >= 0) {
        QStringView exponent = body.mid(e + 1);
        if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-'))) {
            negativeExponent = exponent[0] == QLatin1Char('-');
            exponent = exponent.mid(1);
        }
        // An "e" must be followed by digits: "1e" and "1e+" leave an empty exponent, for which
        // groupedDigits() gives none.
        const auto d = groupedDigits(exponent, 10);
        if (!d)
            return std::nullopt;
        clean += negativeExponent ? QStringLiteral("e-") : QStringLiteral("e+");
        clean += *d;
    }
    const std::string ascii = clean.toStdString();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars() leaves `value` unchanged when the number does not fit a double, so the result
    // is set here: "1e400" gives infinity and "1e-400" gives 0.
    if (result.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        return std::nullopt;
    return sign * value;
}

// An attribute path such as "user.name" or "items.0": each part an item, as the language looks it up.
Value attributePath(Renderer &r, const Value &item, const QString &path)
{
    if (!path.contains(QLatin1Char('.'))) {
        bool isIndex = false;
        // A part that reads as an integer is looked up as an index, any other as a text key. In
        // "items.0" the first part is a key and the second an index. The whole path is passed with
        // each lookup, not just the part.
        const qint64 index = path.toLongLong(&isIndex);
        return isIndex ? getItem(r, item, Value(index), path) : getItem(r, item, Value(path), path);
    }
    Value v = item;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const qint64 index = part.toLongLong(&isIndex);
        v = isIndex ? getItem(r, v, Value(index), path) : getItem(r, v, Value(part), path);
    }
    return v;
}

QList<Value> pairsOf(const MapData &map)
{
    // Keeps the order of the map's entries. Each pair is a list of exactly two items, key then
    // value; fDictsort() indexes into them on that assumption.
    QList<Value> pairs;
    pairs.reserve(map.entries.size());
    for (const auto &[key, value] : map.entries)
        pairs.append(Value::list({key, value}));
    return pairs;
}

// ---- filters ----

Value fAbs(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("abs"));
    // Integers stay integers. A negative one is handed to negate() and not negated here, since the
    // smallest 64-bit integer has no positive counterpart.
    if (v.isIntegral())
        return v.intValue() < 0 ? negate(v) : Value(v.intValue());
    if (v.isNumber())
        return std::fabs(v.floatValue());
    fail(QStringLiteral("abs needs a number, not %1").arg(typeName(v)));
}

Value fAttr(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"name"}, QStringLiteral("attr"));
    const Value name = requiredArg(b[0], QStringLiteral("the attribute name of attr"));
    // Looks up an attribute with getAttribute() and insists on a text, while the item filter
    // accepts a key of any kind and goes through getItem().
    if (!name.isText())
        fail(QStringLiteral("attr needs a text as the attribute name"));
    return getAttribute(r, v, name.text(), name.text());
}

Value fItem(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"key"}, QStringLiteral("item"));
    const Value key = requiredArg(b[0], QStringLiteral("the key of item"));
    // getItem() wants a text for the key besides the key itself. A text serves as its own name;
    // any other key is written out by its representation.
    TextBuilder name(r.budget());
    appendRepr(name, key);
    return getItem(r, v, key, key.isText() ? key.text() : name.text());
}

Value fBatch(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"linecount", "fill_with"}, QStringLiteral("batch"));
    // An explicit None passes requiredArg() and becomes 0 through intArg(), so the check below
    // refuses it along with zero and negative counts.
    const qint64 count =
        intArg(requiredArg(b[0], QStringLiteral("the count of batch")), 0, QStringLiteral("the count of batch"));
    if (count < 1)
        fail(QStringLiteral("batch needs a count of at least 1, not %1").arg(count));
    const bool fill = b[1] && !b[1]->isNone();
    QList<Value> batches;
    QList<Value> current;
    for (const Value &item : iterate(v)) {
        // A full batch is closed only when another item arrives, so no empty batch can follow the
        // last one. Five items with a count of 2 give batches of 2, 2 and 1, and with a fill value
        // the last one is padded to 2.
        if (current.size() == count) {
            batches.append(Value::list(std::move(current)));
            current = {};
        }
        current.append(item);
    }
    if (!current.isEmpty()) {
        if (fill && current.size() < count) {
            // The count comes from the template and may be huge, so it is put to the budget before
            // the padding is built.
            r.budget().checkSize(count);
            while (current.size() < count)
                current.append(*b[1]);
        }
        batches.append(Value::list(std::move(current)));
    }
    return Value::list(std::move(batches));
}

Value fCapitalize(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("capitalize"));
    return capitalizeText(textOf(r, v));
}

Value fCenter(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"width"}, QStringLiteral("center"));
    const qint64 width = intArg(b[0], 80, QStringLiteral("the width of center"));
    const QString s = textOf(r, v);
    if (width <= s.size())
        return s;
    r.budget().checkSize(width);
    const qint64 margin = width - s.size();
    // Splits the margin evenly and gives an odd blank to the left only when the width is odd too,
    // as Python's str.center does. Two characters in a width of 5 leave a margin of 3: 1 + (3 & 5
    // & 1) = 2 blanks on the left and 1 on the right.
    const qint64 left = margin / 2 + (margin & width & 1);
    return QString(qsizetype(left), QLatin1Char(' ')) + s + QString(qsizetype(margin - left), QLatin1Char(' '));
}

Value fLength(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("length"));
    return length(v);
}

Value fDefault(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"default_value", "boolean"}, QStringLiteral("default"));
    const Value fallback = b[0] ? *b[0] : Value(QString());
    // Undefined always gives the fallback. Defined but false values, such as an empty text, are
    // replaced only when the second argument is true; without it they are kept.
    if (v.isUndefined())
        return fallback;
    if (boolArg(b[1], false) && !truthy(v))
        return fallback;
    return v;
}

Value fDictsort(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"case_sensitive", "by", "reverse"}, QStringLiteral("dictsort"));
    if (!v.isMap())
        fail(QStringLiteral("dictsort needs a map, not %1").arg(typeName(v)));
    const bool caseSensitive = boolArg(b[0], false);
    // A `by` that is not a text becomes an empty text here, so the check below refuses it with the
    // same message as an unknown word.
    const QString by = b[1] ? (b[1]->isText() ? b[1]->text() : QString()) : QStringLiteral("key");
    if (by != QLatin1String("key") && by != QLatin1String("value"))
        fail(QStringLiteral("dictsort sorts by 'key' or by 'value'"));
    const bool reverse = boolArg(b[2], false);
    const int column = by == QLatin1String("key") ? 0 : 1;
    QList<Value> pairs = pairsOf(v.mapData());
    const auto sortKey = [&](const Value &pair) {
        const Value &k = pair.items()[column];
        // Only text is lowered, for values as well as keys. The lowered form serves the comparison
        // alone; the pairs returned keep their spelling.
        return (!caseSensitive && k.isText()) ? Value(lowerText(k.text())) : k;
    };
    // Reversing flips the comparison and not the finished list, so pairs with equal keys keep the
    // map's order in both directions. Both comparisons are strict, as std::stable_sort requires.
    std::stable_sort(pairs.begin(), pairs.end(), [&](const Value &x, const Value &y) {
        const int c = compare(sortKey(x), sortKey(y));
        return reverse ? c > 0 : c < 0;
    });
    return Value::list(std::move(pairs));
}

Value fEscape(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("escape"));
    return escapeHtml(textOf(r, v));
}

Value fFilesizeformat(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"binary"}, QStringLiteral("filesizeformat"));
    // Text is accepted when it reads as a number, so "1500" is treated like 1500. Text that does
    // not, and every other kind of value, fails.
    std::optional<double> bytes;
    if (v.isNumber())
        bytes = v.floatValue();
    else if (v.isText())
        bytes = parseFloatText(v.text());
    if (!bytes)
        fail(QStringLiteral("filesizeformat needs a number, not %1").arg(typeName(v)));
    const bool binary = boolArg(b[0], false);
    const double base = binary ? 1024 : 1000;
    static const char *const decimal[] = {"kB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    static const char *const binaryNames[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB", "ZiB", "YiB"};
    const double x = *bytes;
    if (x == 1)
        return QStringLiteral("1 Byte");
    if (x < base)
        return QStringLiteral("%1 Bytes").arg(qint64(x));
    double unit = base;
    const char *prefix = "";
    // `unit` runs one power ahead of the prefix, hence the factor `base` in the result. For 1500
    // the first round sets the unit to 1000000 and the prefix to "kB", and 1000 * 1500 / 1000000
    // gives "1.5 kB". Sizes beyond the last prefix stay with it.
    for (int i = 0; i < 8; ++i) {
        unit = std::pow(base, i + 2);
        prefix = binary ? binaryNames[i] : decimal[i];
        if (x < unit)
            break;
    }
    return QStringLiteral("%1 %2").arg(QString::number(base * x / unit, 'f', 1), QLatin1String(prefix));
}

Value fFirst(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("first"));
    if (v.isList())
        return v.items().isEmpty() ? r.undefinedUnnamed(QStringLiteral("the first item of nothing"))
                                   : v.items().first();
    // Other values go through iterate(), which for a map yields its keys, so the first item of a
    // map is its first key. An empty sequence gives an undefined value and not an error.
    const QList<Value> items = iterate(v);
    return items.isEmpty() ? r.undefinedUnnamed(QStringLiteral("the first item of nothing")) : items.first();
}

Value fLast(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("last"));
    if (v.isList())
        return v.items().isEmpty() ? r.undefinedUnnamed(QStringLiteral("the last item of nothing")) : v.items().last();
    const QList<Value> items = iterate(v);
    return items.isEmpty() ? r.undefinedUnnamed(QStringLiteral("the last item of nothing")) : items.last();
}

Value fFloat(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"default"}, QStringLiteral("float"));
    const Value fallback = b[0] ? *b[0] : Value(0.0);
    if (v.isNumber())
        return v.floatValue();
    // Text that is not a number falls through to the default, as do values of other kinds. The
    // default is returned as given and not converted to a float.
    if (v.isText())
        if (const auto d = parseFloatText(v.text()))
            return *d;
    return fallback;
}

std::optional<qint64> floatToInt(double d)
{
    // Infinity and NaN give none, which lets the int filter fall back to its default, whereas a
    // finite number beyond the range fails.
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // Both limits are exact as doubles. The lower one, -2^63, is itself a valid integer, but the
    // upper one, 2^63, is one too large, hence `<` on one side and `>=` on the other. Casting a
    // value outside them would be undefined.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0)
        fail(QStringLiteral("the number %1 is out of the integer range").arg(formatFloat(d)));
    return qint64(t);
}

Value fInt(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"default", "base"}, QStringLiteral("int"));
    const Value fallback = b[0] ? *b[0] : Value(0);
    const qint64 base = intArg(b[1], 10, QStringLiteral("the base of int"));
    if (v.isIntegral())
        return v.intValue();
    if (v.kind() == Value::Kind::Float)
        if (const auto i = floatToInt(v.floatValue()))
            return *i;
    if (v.isText()) {
        // Tries the text as an integer first and then as a float that is truncated, so "3.7" gives
        // 3 and "1e3" gives 1000. Going through a double straight away would lose digits of
        // integers beyond 2^53.
        if (const auto i = parseIntText(v.text(), base))
            return *i;
        if (const auto d = parseFloatText(v.text()))
            if (const auto i = floatToInt(*d))
                return *i;
    }
    return fallback;
}

Value fItems(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("items"));
    // An undefined value counts as an empty map, so a loop over its items simply does not run. Any
    // other value that is not a map fails.
    if (v.isUndefined())
        return Value::list({});
    if (!v.isMap())
        fail(QStringLiteral("items needs a map, not %1").arg(typeName(v)));
    return Value::list(pairsOf(v.mapData()));
}

Value fJoin(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"d", "attribute"}, QStringLiteral("join"));
    const QString separator = textArg(r, b[0], QString());
    const std::optional<QString> attribute =
        b[1] && !b[1]->isNone() ? std::optional<QString>(textOf(r, *b[1])) : std::nullopt;
    TextBuilder out(r.budget());
    bool first = true;
    for (const Value &item : iterate(v)) {
        // The separator goes before every item but the first, so a single item comes out without
        // one and an empty sequence gives an empty text.
        if (!first)
            out << separator;
        first = false;
        appendText(out, attribute ? attributePath(r, item, *attribute) : item);
    }
    return out.take();
}

Value fList(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("list"));
    return Value::list(iterate(v));
}

Value fLower(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("lower"));
    return lowerText(textOf(r, v));
}

Value fUpper(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("upper"));
    return textOf(r, v).toUpper();
}

Value fMap(Renderer &r, const Value &v, const CallArgs &a)
{
    QList<Value> out;
    const QList<Value> items = iterate(v);
    out.reserve(items.size());
    // Two forms share this filter. Without a positional argument it looks up an attribute of each
    // item; otherwise the first positional argument names a filter to run on each item, and the
    // remaining arguments are passed on to it.
    if (a.positional.isEmpty()) {
        std::optional<QString> attribute;
        std::optional<Value> fallback;
        for (const auto &[name, value] : a.named) {
            if (name == QLatin1String("attribute"))
                attribute = textOf(r, value);
            else if (name == QLatin1String("default"))
                fallback = value;
            else
                fail(QStringLiteral("map has no argument named '%1'").arg(name));
        }
        if (!attribute)
            fail(QStringLiteral("map needs a filter name or an attribute"));
        for (const Value &item : items) {
            Value mapped = attributePath(r, item, *attribute);
            // The default stands in only for an undefined result. An attribute that exists and
            // holds None is kept.
            out.append(mapped.isUndefined() && fallback ? *fallback : mapped);
        }
        return Value::list(std::move(out));
    }
    const Value &name = a.positional.first();
    if (!name.isText())
        fail(QStringLiteral("map needs a filter name as text"));
    const FilterFn fn = builtinFilters().value(name.text(), nullptr);
    if (!fn)
        fail(QStringLiteral("no filter named '%1'").arg(name.text()));
    // The name is taken off and everything else handed on, so map('replace', 'a', 'b') calls the
    // replace filter with "a" and "b" for each item.
    CallArgs rest;
    rest.positional = a.positional.mid(1);
    rest.named = a.named;
    for (const Value &item : items) {
        // The filter is called directly from the table, so the accounting is done here: the item's
        // size is charged before the call, and the result passes through produce().
        r.budget().charge(item.size());
        out.append(r.budget().produce(fn(r, item, rest)));
    }
    return Value::list(std::move(out));
}

Value fRandom(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("random"));
    const QList<Value> items = iterate(v);
    if (items.isEmpty())
        return r.undefinedUnnamed(QStringLiteral("a random item of nothing"));
    // Rejection sampling keeps every item equally likely.
    const quint32 n = quint32(items.size());
    // The largest multiple of `n` that does not exceed the 32-bit maximum. With 10 items it is
    // 4294967295 - 5 = 4294967290: values from there on are drawn again, and those below spread
    // evenly over the ten remainders.
    const quint32 limit = std::numeric_limits<quint32>::max() - std::numeric_limits<quint32>::max() % n;
    quint32 x;
    do
        x = secureRandom().nextUint32();
    while (x >= limit);
    return items[qsizetype(x % n)];
}

Value fReplace(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"old", "new", "count"}, QStringLiteral("replace"));
    const QString old = textOf(r, requiredArg(b[0], QStringLiteral("the old text of replace")));
    const QString replacement = textOf(r, requiredArg(b[1], QStringLiteral("the new text of replace")));
    // A count that is missing or None becomes -1, which replaceText() takes as no limit.
    return replaceText(r, textOf(r, v), old, replacement, intArg(b[2], -1, QStringLiteral("the count of replace")));
}

Value fReverse(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("reverse"));
    if (v.isText()) {
        const QString &s = v.text();
        QString out;
        out.reserve(s.size());
        // Walks from the end and copies a surrogate pair as one piece; swapping its halves would
        // produce invalid text.
        for (qsizetype i = s.size(); i > 0;) {
            qsizetype n = 1;
            if (s[i - 1].isLowSurrogate() && i >= 2 && s[i - 2].isHighSurrogate())
                n = 2;
            out += QStringView(s).mid(i - n, n);
            i -= n;
        }
        return out;
    }
    Q_UNUSED(r);
    QList<Value> items = iterate(v);
    std::reverse(items.begin(), items.end());
    return Value::list(std::move(items));
}

Value fSlice(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"slices", "fill_with"}, QStringLiteral("slice"));
    const qint64 slices =
        intArg(requiredArg(b[0], QStringLiteral("the count of slice")), 0, QStringLiteral("the count of slice"));
    if (slices < 1)
        fail(QStringLiteral("slice needs a count of at least 1, not %1").arg(slices));
    // The number of slices comes from the template and is independent of the input's length, so it
    // is put to the budget before the loop builds a list for each.
    r.budget().checkSize(slices);
    const bool fill = b[1] && !b[1]->isNone();
    const QList<Value> seq = iterate(v);
    const qint64 length = seq.size();
    const qint64 perSlice = length / slices;
    const qint64 withExtra = length % slices;
    qint64 offset = 0;
    QList<Value> out;
    // The first `withExtra` slices take one item more, and `offset` counts how many of them have
    // been passed. Seven items in 3 slices have `perSlice` 2 and `withExtra` 1, and the ranges are
    // 0 to 3, 3 to 5 and 5 to 7. With more slices than items the later ones are empty.
    for (qint64 number = 0; number < slices; ++number) {
        const qint64 start = offset + number * perSlice;
        if (number < withExtra)
            ++offset;
        const qint64 end = offset + (number + 1) * perSlice;
        QList<Value> part = seq.mid(qsizetype(start), qsizetype(end - start));
        if (fill && number >= withExtra)
            part.append(*b[1]);
        out.append(Value::list(std::move(part)));
    }
    return Value::list(std::move(out));
}

Value fString(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("string"));
    return textOf(r, v);
}

Value fStriptags(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("striptags"));
    return stripTags(textOf(r, v));
}

Value fSum(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"attribute", "start"}, QStringLiteral("sum"));
    const std::optional<QString> attribute =
        b[0] && !b[0]->isNone() ? std::optional<QString>(textOf(r, *b[0])) : std::nullopt;
    // The start value decides what kind of sum it is: without one the sum begins at the integer 0,
    // which is also the result for an empty sequence.
    Value total = b[1] ? *b[1] : Value(0);
    for (const Value &item : iterate(v)) {
        total = add(total, attribute ? attributePath(r, item, *attribute) : item, r.budget());
        // Charges the size of the running total at each step and not just that of the item, so a
        // total that keeps growing costs more with every addition.
        r.budget().charge(total.size());
    }
    return total;
}

Value fTitle(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("title"));
    return titleText(textOf(r, v));
}

Value fTojson(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"indent"}, QStringLiteral("tojson"));
    const qint64 indent = intArg(b[0], -1, QStringLiteral("the indent of tojson"));
    // Whether an indent was given is kept apart from its value, because -1 asks toJsonText() for
    // the form without indentation. An explicit negative indent is raised to 0 and does not switch
    // to that form.
    const bool pretty = b[0] && !b[0]->isNone();
    if (pretty && indent > 64)
        fail(QStringLiteral("tojson indents by at most 64 blanks"));
    return toJsonText(v, pretty ? int(std::max<qint64>(0, indent)) : -1, r.budget());
}

Value fTrim(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"chars"}, QStringLiteral("trim"));
    return stripText(textOf(r, v), charsArg(r, b[0]), true, true);
}

Value fTruncate(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"length", "killwords", "end", "leeway"}, QStringLiteral("truncate"));
    const QString s = textOf(r, v);
    const qint64 length = intArg(b[0], 255, QStringLiteral("the length of truncate"));
    const bool killWords = boolArg(b[1], false);
    const QString end = textArg(r, b[2], QStringLiteral("..."));
    const qint64 leeway = intArg(b[3], 5, QStringLiteral("the leeway of truncate"));
    // The end mark counts towards the length, so the length must hold at least the mark. Otherwise
    // the size of the head below would be negative.
    if (length < end.size())
        fail(QStringLiteral("truncate expects a length of at least %1, not %2").arg(end.size()).arg(length));
    if (leeway < 0)
        fail(QStringLiteral("truncate expects a leeway of at least 0, not %1").arg(leeway));
    // The leeway spares a text that is only slightly too long: by default 260 units pass uncut,
    // while 261 are cut to at most 255.
    if (s.size() <= length + leeway)
        return s;
    const QString head = s.left(qsizetype(length - end.size()));
    if (killWords)
        return head + end;
    // Cuts back to the last blank so that no word is split. With a length of 9, "Hello world" and
    // no leeway, the head is "Hello " and the result "Hello...". A head without a blank is cut
    // where it ends.
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    return (blank < 0 ? head : head.left(blank)) + end;
}

Value fWordcount(Renderer &r, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("wordcount"));
    const QString s = textOf(r, v);
    qint64 count = 0;
    bool inWord = false;
    for (const QChar c : s) {
        // Counts the changes from a non-word to a word character. Underscores belong to words but
        // apostrophes do not, so "it's" counts as two.
        const bool w = isWordChar(c);
        if (w && !inWord)
            ++count;
        inWord = w;
    }
    return count;
}

Value fWordwrap(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b =
        bindArgs(a, {"width", "break_long_words", "wrapstring", "break_on_hyphens"}, QStringLiteral("wordwrap"));
    const qint64 width = intArg(b[0], 79, QStringLiteral("the width of wordwrap"));
    // wrapLine() cuts long words by this width, so zero and negative widths are refused before
    // they get there.
    if (width <= 0)
        fail(QStringLiteral("wordwrap needs a width above 0, not %1").arg(width));
    const bool breakLong = boolArg(b[1], true);
    const QString wrap = b[2] && !b[2]->isNone() ? textOf(r, *b[2]) : r.env().settings.lineBreak;
    const bool breakOnHyphens = boolArg(b[3], true);
    TextBuilder out(r.budget());
    bool firstLine = true;
    // Existing line breaks are kept by wrapping each line separately, and `wrap` replaces them. An
    // empty line yields no parts but still writes its separator, so blank lines between paragraphs
    // survive.
    for (const QString &line : splitLines(textOf(r, v))) {
        if (!firstLine)
            out << wrap;
        firstLine = false;
        bool firstPart = true;
        for (const QString &part : wrapLine(line, width, breakLong, breakOnHyphens)) {
            if (!firstPart)
                out << wrap;
            firstPart = false;
            out << part;
        }
    }
    return out.take();
}

// ---- tests ----

Value otherArg(const CallArgs &a, const char *test)
{
    // The test's name serves the messages only. A test that compares accepts exactly one argument,
    // by position or as `other`.
    const auto b = bindArgs(a, {"other"}, QStringLiteral("the test '%1'").arg(QLatin1String(test)));
    return requiredArg(b[0], QStringLiteral("the value that the test '%1' compares with").arg(QLatin1String(test)));
}

bool tOdd(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("the test 'odd'"));
    // For a negative odd number this holds only if modulo() gives 1 and not the -1 that the %
    // operator of C++ yields.
    return equals(modulo(v, Value(2)), Value(1));
}

bool tEven(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("the test 'even'"));
    return equals(modulo(v, Value(2)), Value(0));
}

bool tDivisibleby(Renderer &, const Value &v, const CallArgs &a)
{
    return equals(modulo(v, otherArg(a, "divisibleby")), Value(0));
}

bool tDefined(Renderer &, const Value &v, const CallArgs &)
{
    return !v.isUndefined();
}

bool tUndefined(Renderer &, const Value &v, const CallArgs &)
{
    return v.isUndefined();
}

bool tFilter(Renderer &, const Value &v, const CallArgs &)
{
    return v.isText() && builtinFilters().contains(v.text());
}

bool tTest(Renderer &, const Value &v, const CallArgs &)
{
    return v.isText() && builtinTests().contains(v.text());
}

bool tNone(Renderer &, const Value &v, const CallArgs &)
{
    return v.isNone();
}

bool tBoolean(Renderer &, const Value &v, const CallArgs &)
{
    // Goes by the kind and not by truth: 1 is neither a boolean nor passes the test 'true', and
    // true does not pass 'integer'.
    return v.kind() == Value::Kind::Bool;
}

bool tFalse(Renderer &, const Value &v, const CallArgs &)
{
    return v.kind() == Value::Kind::Bool && !v.boolValue();
}

bool tTrue(Renderer &, const Value &v, const CallArgs &)
{
    return v.kind() == Value::Kind::Bool && v.boolValue();
}

bool tInteger(Renderer &, const Value &v, const CallArgs &)
{
    return v.kind() == Value::Kind::Int;
}

bool tFloat(Renderer &, const Value &v, const CallArgs &)
{
    return v.kind() == Value::Kind::Float;
}

// Whether the text has cased letters and all of them in the given case.
bool allCased(const QString &s, bool lower)
{
    bool cased = false;
    for (const QChar c : s) {
        // One letter of the wrong case settles the answer, and a title-case letter such as "ǅ" is
        // wrong for both. Characters without case are passed over, but at least one cased letter
        // is needed: "abc1" is lower, while "123" and "" are neither.
        if (c.isTitleCase() || (lower ? c.isUpper() : c.isLower()))
            return false;
        if (lower ? c.isLower() : c.isUpper())
            cased = true;
    }
    return cased;
}

bool tLower(Renderer &r, const Value &v, const CallArgs &)
{
    return allCased(textOf(r, v), true);
}

bool tUpper(Renderer &r, const Value &v, const CallArgs &)
{
    return allCased(textOf(r, v), false);
}

bool tString(Renderer &, const Value &v, const CallArgs &)
{
    return v.isText();
}

bool tMapping(Renderer &, const Value &v, const CallArgs &)
{
    return v.isMap();
}

bool tNumber(Renderer &, const Value &v, const CallArgs &)
{
    return v.isNumber();
}

bool tList(Renderer &, const Value &v, const CallArgs &)
{
    return v.isList();
}

bool tSameas(Renderer &, const Value &v, const CallArgs &a)
{
    const Value other = otherArg(a, "sameas");
    // Kinds are compared first, so 1 and 1.0 are not the same here, whatever equals() says about
    // them.
    if (v.kind() != other.kind())
        return false;
    switch (v.kind()) {
    case Value::Kind::None:
        return true;
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Float:
    case Value::Kind::Text:
        // Plain values are the same when they are equal. Lists, maps and the other kinds in the
        // default branch are the same only when both sides share one identity, so two lists with
        // equal items differ.
        return equals(v, other);
    case Value::Kind::Undefined:
        return false;
    default:
        return v.identity() == other.identity();
    }
}

bool tIterable(Renderer &, const Value &v, const CallArgs &)
{
    // An undefined value counts as iterable but not as a sequence; see tSequence().
    return v.isList() || v.isMap() || v.isText() || v.isUndefined();
}

bool tSequence(Renderer &, const Value &v, const CallArgs &)
{
    return v.isList() || v.isMap() || v.isText();
}

bool tIn(Renderer &, const Value &v, const CallArgs &a)
{
    // The operands swap: the tested value is the one looked for, and the argument is the
    // container.
    return contains(otherArg(a, "in"), v);
}

bool tCallable(Renderer &, const Value &v, const CallArgs &)
{
    return v.kind() == Value::Kind::Callable;
}

bool tEq(Renderer &, const Value &v, const CallArgs &a)
{
    return equals(v, otherArg(a, "eq"));
}

bool tNe(Renderer &, const Value &v, const CallArgs &a)
{
    return !equals(v, otherArg(a, "ne"));
}

bool tLt(Renderer &, const Value &v, const CallArgs &a)
{
    // The ordering tests share compare(), which returns a number below, at or above zero, and
    // differ in how they read its sign. The operator is passed along, which the sort in
    // fDictsort() does not do.
    return compare(v, otherArg(a, "lt"), "<") < 0;
}

bool tLe(Renderer &, const Value &v, const CallArgs &a)
{
    return compare(v, otherArg(a, "le"), "<=") <= 0;
}

bool tGt(Renderer &, const Value &v, const CallArgs &a)
{
    return compare(v, otherArg(a, "gt"), ">") > 0;
}

bool tGe(Renderer &, const Value &v, const CallArgs &a)
{
    return compare(v, otherArg(a, "ge"), ">=") >= 0;
}

// ---- globals ----

class NamespaceObject final : public Object
{
public:
    QString typeName() const override { return QStringLiteral("namespace"); }
    std::optional<Value> attribute(const QString &name) const override
    {
        // find() returns a pointer into the map, so the value is copied out; a later
        // setAttribute() could otherwise invalidate it.
        if (const Value *v = m_attributes.find(name))
            return *v;
        return std::nullopt;
    }
    bool setAttribute(const QString &name, const Value &value) override
    {
        // Accepts any name, new or existing. The object is held by a shared pointer, so a change
        // made in one place is visible wherever the same namespace is held.
        m_attributes.insert(name, value);
        return true;
    }
    QString repr() const override
    {
        // repr() is not given a Renderer whose budget it could use, so the text is built against a
        // fixed budget with the default limits.
        static const Budget budget{TemplateLimits{}};
        TextBuilder out(budget);
        out << QStringLiteral("<namespace ");
        appendText(out, Value::map(m_attributes));
        out << QLatin1Char('>');
        return out.take();
    }

private:
    MapData m_attributes;
};

Value gNamespace(Renderer &, const CallArgs &a)
{
    if (a.positional.size() > 1)
        fail(QStringLiteral("namespace takes at most one map and named values"));
    auto ns = std::make_shared<NamespaceObject>();
    if (!a.positional.isEmpty()) {
        const Value &init = a.positional.first();
        if (!init.isMap())
            fail(QStringLiteral("namespace takes a map, not %1").arg(typeName(init)));
        for (const auto &[key, value] : init.mapData().entries)
            ns->setAttribute(key, value);
    }
    // Named values are set after the entries of the map, so for a key given both ways the named
    // value is written last.
    for (const auto &[key, value] : a.named)
        ns->setAttribute(key, value);
    return Value::object(ns);
}

Value gList(Renderer &, const CallArgs &a)
{
    const auto b = bindArgs(a, {"value"}, QStringLiteral("list"));
    return b[0] ? Value::list(iterate(*b[0])) : Value::list({});
}

Value gPrint(Renderer &r, const CallArgs &a)
{
    QStringList parts;
    for (const Value &v : a.positional)
        parts << toText(v, r.budget());
    // The texts are joined only when the category is enabled, as qCDebug() skips its arguments
    // otherwise. The empty result keeps a print call from adding anything to the output.
    qCDebug(lcTemplatePrint).noquote() << parts.join(QLatin1Char(' '));
    return QString();
}

Value gRange(Renderer &r, const CallArgs &a)
{
    if (!a.named.isEmpty() || a.positional.isEmpty() || a.positional.size() > 3)
        fail(QStringLiteral("range takes one to three integers"));
    for (const Value &v : a.positional)
        if (!v.isIntegral())
            fail(QStringLiteral("range takes integers, not %1").arg(typeName(v)));
    qint64 start = 0;
    qint64 stop = 0;
    qint64 step = 1;
    // A single argument is the stop, with a start of 0; with two or three the first is the start.
    if (a.positional.size() == 1) {
        stop = a.positional[0].intValue();
    } else {
        start = a.positional[0].intValue();
        stop = a.positional[1].intValue();
        if (a.positional.size() == 3)
            step = a.positional[2].intValue();
    }
    if (step == 0)
        fail(QStringLiteral("the step of range cannot be zero"));
    // Computed in 128 bits, because stop - start can exceed 64 bits, and so can negating the
    // smallest step. The divisions round up: from 0 to 10 by 3 gives (10 + 2) / 3 = 4 items, and
    // from 10 to 0 by -4 gives (10 + 3) / 4 = 3. A step that leads away from the stop leaves the
    // count at 0.
    __int128 count = 0;
    const __int128 span = __int128(stop) - __int128(start);
    if (step > 0 && span > 0)
        count = (span + step - 1) / step;
    else if (step < 0 && span < 0)
        count = (-span + (-__int128(step)) - 1) / (-__int128(step));
    // The size is put to the budget before the list is reserved, or a short call in a template
    // could ask for an enormous allocation. A count too large for 64 bits is capped first, so that
    // neither the cast nor the added 1 overflows.
    r.budget().checkSize(count > std::numeric_limits<qint64>::max() - 1 ? std::numeric_limits<qint64>::max()
                                                                        : qint64(count) + 1);
    QList<Value> items;
    items.reserve(qsizetype(count));
    for (__int128 i = 0; i < count; ++i)
        items.append(qint64(start + i * step));
    return Value::list(std::move(items));
}

// ---- methods ----

Value bound(const Value &receiver, const QString &name, Value (*fn)(Renderer &, const Value &, const CallArgs &))
{
    // The receiver is captured by value, so the callable stays usable after the expression it came
    // from is gone, for instance when a template stores it in a variable.
    return Value::callable(name, [receiver, fn](Renderer &r, const CallArgs &a) { return fn(r, receiver, a); });
}

Value mStrip(Renderer &r, const Value &v, const CallArgs &a)
{
    // The m functions read v.text() or v.mapData() without checking the kind. They depend on
    // methodOf() binding them only to receivers of the right kind.
    return stripText(v.text(), charsArg(r, bindArgs(a, {"chars"}, QStringLiteral("strip"))[0]), true, true);
}

Value mLstrip(Renderer &r, const Value &v, const CallArgs &a)
{
    return stripText(v.text(), charsArg(r, bindArgs(a, {"chars"}, QStringLiteral("lstrip"))[0]), true, false);
}

Value mRstrip(Renderer &r, const Value &v, const CallArgs &a)
{
    return stripText(v.text(), charsArg(r, bindArgs(a, {"chars"}, QStringLiteral("rstrip"))[0]), false, true);
}

Value mSplit(Renderer &r, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"sep", "maxsplit"}, QStringLiteral("split"));
    // A separator of None and a missing one both split at blanks, and a missing limit becomes -1,
    // which splitText() takes as no limit.
    return Value::list(splitText(v.text(), charsArg(r, b[0]), intArg(b[1], -1, QStringLiteral("maxsplit"))));
}

bool affixMatches(Renderer &r, const Value &v, const CallArgs &a, const char *name, bool prefix)
{
    const auto b = bindArgs(a, {"affix"}, QLatin1String(name));
    const Value affix = requiredArg(b[0], QStringLiteral("the text of %1").arg(QLatin1String(name)));
    // A list offers alternatives, one of which is enough, and a single value is treated as a list
    // of one. An empty list matches nothing, while an empty text matches every receiver.
    const QList<Value> options = affix.isList() ? affix.items() : QList<Value>{affix};
    for (const Value &option : options) {
        const QString s = textOf(r, option);
        if (prefix ? v.text().startsWith(s) : v.text().endsWith(s))
            return true;
    }
    return false;
}

Value mStartswith(Renderer &r, const Value &v, const CallArgs &a)
{
    return affixMatches(r, v, a, "startswith", true);
}

Value mEndswith(Renderer &r, const Value &v, const CallArgs &a)
{
    return affixMatches(r, v, a, "endswith", false);
}

Value mItems(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("items"));
    return Value::list(pairsOf(v.mapData()));
}

Value mKeys(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("keys"));
    // Iterating over a map yields its keys, so no separate walk over the entries is needed.
    return Value::list(iterate(v));
}

Value mValues(Renderer &, const Value &v, const CallArgs &a)
{
    bindArgs(a, {}, QStringLiteral("values"));
    QList<Value> values;
    for (const auto &entry : v.mapData().entries)
        values.append(entry.second);
    return Value::list(std::move(values));
}

Value mGet(Renderer &, const Value &v, const CallArgs &a)
{
    const auto b = bindArgs(a, {"key", "default"}, QStringLiteral("get"));
    const Value key = requiredArg(b[0], QStringLiteral("the key of get"));
    // Keys of a map are texts, so a key of another kind cannot be found and leads straight to the
    // default instead of an error.
    if (key.isText())
        if (const Value *found = v.mapData().find(key.text()))
            return *found;
    return b[1] ? *b[1] : Value();
}

} // namespace

const QHash<QString, FilterFn> &builtinFilters()
{
    // Built once on the first call and shared afterwards. fMap() and tFilter() read the same
    // table, so an entry added here is also available to map and to the test 'filter'. Some
    // functions stand under two names, such as "count" and "length".
    static const QHash<QString, FilterFn> filters = {
        {QStringLiteral("abs"), fAbs},
        {QStringLiteral("attr"), fAttr},
        {QStringLiteral("batch"), fBatch},
        {QStringLiteral("capitalize"), fCapitalize},
        {QStringLiteral("center"), fCenter},
        {QStringLiteral("count"), fLength},
        {QStringLiteral("d"), fDefault},
        {QStringLiteral("default"), fDefault},
        {QStringLiteral("dictsort"), fDictsort},
        {QStringLiteral("e"), fEscape},
        {QStringLiteral("escape"), fEscape},
        {QStringLiteral("filesizeformat"), fFilesizeformat},
        {QStringLiteral("first"), fFirst},
        {QStringLiteral("float"), fFloat},
        {QStringLiteral("int"), fInt},
        {QStringLiteral("item"), fItem},
        {QStringLiteral("items"), fItems},
        {QStringLiteral("join"), fJoin},
        {QStringLiteral("last"), fLast},
        {QStringLiteral("length"), fLength},
        {QStringLiteral("list"), fList},
        {QStringLiteral("lower"), fLower},
        {QStringLiteral("map"), fMap},
        {QStringLiteral("random"), fRandom},
        {QStringLiteral("replace"), fReplace},
        {QStringLiteral("reverse"), fReverse},
        {QStringLiteral("slice"), fSlice},
        {QStringLiteral("string"), fString},
        {QStringLiteral("striptags"), fStriptags},
        {QStringLiteral("sum"), fSum},
        {QStringLiteral("title"), fTitle},
        {QStringLiteral("tojson"), fTojson},
        {QStringLiteral("trim"), fTrim},
        {QStringLiteral("truncate"), fTruncate},
        {QStringLiteral("upper"), fUpper},
        {QStringLiteral("wordcount"), fWordcount},
        {QStringLiteral("wordwrap"), fWordwrap},
    };
    return filters;
}

const QHash<QString, TestFn> &builtinTests()
{
    // Operators stand in the table beside the words, so "==", "eq" and "equalto" all lead to
    // tEq(). tTest() looks names up here as well.
    static const QHash<QString, TestFn> tests = {
        {QStringLiteral("odd"), tOdd},
        {QStringLiteral("even"), tEven},
        {QStringLiteral("divisibleby"), tDivisibleby},
        {QStringLiteral("defined"), tDefined},
        {QStringLiteral("undefined"), tUndefined},
        {QStringLiteral("filter"), tFilter},
        {QStringLiteral("test"), tTest},
        {QStringLiteral("none"), tNone},
        {QStringLiteral("null"), tNone},
        {QStringLiteral("boolean"), tBoolean},
        {QStringLiteral("false"), tFalse},
        {QStringLiteral("true"), tTrue},
        {QStringLiteral("integer"), tInteger},
        {QStringLiteral("float"), tFloat},
        {QStringLiteral("lower"), tLower},
        {QStringLiteral("upper"), tUpper},
        {QStringLiteral("string"), tString},
        {QStringLiteral("map"), tMapping},
        {QStringLiteral("mapping"), tMapping},
        {QStringLiteral("number"), tNumber},
        {QStringLiteral("list"), tList},
        {QStringLiteral("sameas"), tSameas},
        {QStringLiteral("iterable"), tIterable},
        {QStringLiteral("sequence"), tSequence},
        {QStringLiteral("in"), tIn},
        {QStringLiteral("callable"), tCallable},
        {QStringLiteral("eq"), tEq},
        {QStringLiteral("equalto"), tEq},
        {QStringLiteral("=="), tEq},
        {QStringLiteral("ne"), tNe},
        {QStringLiteral("!="), tNe},
        {QStringLiteral("lt"), tLt},
        {QStringLiteral("lessthan"), tLt},
        {QStringLiteral("<"), tLt},
        {QStringLiteral("le"), tLe},
        {QStringLiteral("<="), tLe},
        {QStringLiteral("gt"), tGt},
        {QStringLiteral("greaterthan"), tGt},
        {QStringLiteral(">"), tGt},
        {QStringLiteral("ge"), tGe},
        {QStringLiteral(">="), tGe},
    };
    return tests;
}

QHash<QString, Value> builtinGlobals()
{
    // Returned by value and built anew on each call, unlike the two tables above, so a caller can
    // add to its copy without affecting others.
    return {
        {QStringLiteral("namespace"), Value::callable(QStringLiteral("namespace"), gNamespace)},
        {QStringLiteral("list"), Value::callable(QStringLiteral("list"), gList)},
        {QStringLiteral("print"), Value::callable(QStringLiteral("print"), gPrint)},
        {QStringLiteral("range"), Value::callable(QStringLiteral("range"), gRange)},
    };
}

std::optional<Value> methodOf(const Value &receiver, const QString &name)
{
    // Names are matched exactly, and only texts and maps have methods. Everything else gives none,
    // which leaves it to the caller how to treat an unknown name.
    if (receiver.isText()) {
        if (name == QLatin1String("upper"))
            return bound(receiver, name, fUpper);
        if (name == QLatin1String("lower"))
            return bound(receiver, name, fLower);
        if (name == QLatin1String("strip"))
            return bound(receiver, name, mStrip);
        if (name == QLatin1String("lstrip"))
            return bound(receiver, name, mLstrip);
        if (name == QLatin1String("rstrip"))
            return bound(receiver, name, mRstrip);
        if (name == QLatin1String("split"))
            return bound(receiver, name, mSplit);
        if (name == QLatin1String("startswith"))
            return bound(receiver, name, mStartswith);
        if (name == QLatin1String("endswith"))
            return bound(receiver, name, mEndswith);
        if (name == QLatin1String("replace"))
            return bound(receiver, name, fReplace);
    } else if (receiver.isMap()) {
        if (name == QLatin1String("items"))
            return bound(receiver, name, mItems);
        if (name == QLatin1String("keys"))
            return bound(receiver, name, mKeys);
        if (name == QLatin1String("values"))
            return bound(receiver, name, mValues);
        if (name == QLatin1String("get"))
            return bound(receiver, name, mGet);
    }
    return std::nullopt;
}

} // namespace zmk::tpl
