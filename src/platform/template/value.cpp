/*
 * Holds the arithmetic, comparison, conversion and printing of template values, together with the
 * budget that keeps a rendering within its limits. JSON comes in through fromJson, is combined by
 * the operators, and leaves as text through toText and toJsonText or as JSON through toJson.
 * Nested values carry a size and a depth that are kept up while they are built, so that limits can
 * be checked without walking them again. Text is put together in a TextBuilder, which asks the
 * Budget before it grows. Errors are thrown as Failure with a kind and a detail, and strict
 * undefined values raise one as soon as an operation here needs their content.
 */
#include "platform/template/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zmk::tpl {

// Throws, so callers rely on it to end a branch: several functions below have no return after it.
void fail(const QString &detail)
{
    throw Failure{Failure::Kind::Runtime, detail};
}

// The detail is the bare name rather than a sentence, unlike with the other two kinds.
void failUndefined(const QString &name)
{
    throw Failure{Failure::Kind::Undefined, name};
}

// Has a kind of its own, so that a spent budget can be told from a wrong value.
void failLimit(const QString &detail)
{
    throw Failure{Failure::Kind::Limit, detail};
}

namespace {

// The keys of the values a template is rendered with are few and come back at every rendering (a plan's "id",
// "desc", "tag" …): each thread keeps the texts of the last ones it converted, so that a rendering shares them
// instead of decoding and allocating each again.
QString keyText(const std::string &utf8)
{
    // A direct-mapped cache: a key can live in just one slot, chosen by its hash, and a colliding
    // key replaces it. That bounds the memory to 64 keys of at most 64 bytes for each thread, and
    // no lock is needed because the array is thread_local.
    constexpr size_t kSlots = 64;
    struct Slot
    {
        std::string utf8;
        QString text;
    };
    thread_local std::array<Slot, kSlots> recent;
    if (utf8.empty() || utf8.size() > 64)
        return utf8Text(utf8);
    Slot &slot = recent[std::hash<std::string>{}(utf8) % kSlots];
    // The stored key is compared in full, because different keys may share a slot and the hash
    // alone would hand out the wrong text.
    if (slot.utf8 != utf8) {
        slot.utf8 = utf8;
        slot.text = utf8Text(utf8);
    }
    return slot.text;
}

// Guards what goes into a list or map. A container is one level deeper than its deepest item, so
// an item already at kMaxValueDepth is refused and no container gets past that depth. This also
// bounds the recursion of the functions that walk nested values, such as equals, appendText and
// toJson.
void requireStorable(const Value &v)
{
    if (v.kind() == Value::Kind::Object)
        fail(QStringLiteral("a %1 cannot be put into a list, map or namespace").arg(typeName(v)));
    if (v.depth() >= kMaxValueDepth)
        fail(QStringLiteral("values may not nest more than %1 levels deep").arg(kMaxValueDepth));
}

} // namespace

// Gives the place of a key in `entries`, or -1. An empty m_index means the map is still small and
// is scanned; once filled, the index has to cover every entry, since the scan is then no longer
// tried.
qsizetype MapData::position(const QString &key) const
{
    if (m_index.isEmpty()) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (sameName(entries[i].first, key))
                return i;
        return -1;
    }
    return m_index.value(key, -1);
}

// The pointer leads into `entries`, so a later insert may leave it dangling.
const Value *MapData::find(const QString &key) const
{
    const qsizetype i = position(key);
    return i < 0 ? nullptr : &entries[i].second;
}

// Adds a key or replaces its value, keeping size, depth and index in step with `entries`. Entries
// appended to the list directly would miss all three. A replaced key keeps its first position,
// which is the order that printing and iteration follow.
void MapData::insert(const QString &key, Value value)
{
    requireStorable(value);
    // The depth only grows: replacing the deepest value by a shallow one leaves it as it was, so
    // it is an upper bound on the real nesting.
    depth = std::max(depth, value.depth() + 1);
    if (const qsizetype i = position(key); i >= 0) {
        Value &old = entries[i].second;
        // The key was already counted when it was first added, so only the difference between the
        // two values changes the size.
        size += value.size() - old.size();
        old = std::move(value);
        return;
    }
    // An entry costs one unit, its key's length (at least 1) and its value's size: the key "id"
    // adds 1 + 2 = 3 on top of the value.
    size += 1 + std::max<qsizetype>(1, key.size()) + value.size();
    entries.append({key, std::move(value)});
    if (!m_index.isEmpty()) {
        m_index.insert(key, entries.size() - 1);
    } else if (entries.size() >= kIndexedFrom) {
        // Reaching kIndexedFrom entries builds the index for all of them at once; from then on the
        // branch above adds one key at a time.
        for (qsizetype i = 0; i < entries.size(); ++i)
            m_index.insert(entries[i].first, i);
    }
}

// Sums the size and finds the depth of the items in one pass. The pass has to come before the
// move, which leaves `items` without its content.
Value Value::list(QList<Value> items)
{
    auto data = std::make_shared<ListData>();
    for (const Value &item : items) {
        requireStorable(item);
        data->size += item.size();
        data->depth = std::max(data->depth, item.depth() + 1);
    }
    data->items = std::move(items);
    return Value(std::shared_ptr<const ListData>(std::move(data)));
}

// Nothing is measured here, because MapData::insert has kept the size and depth up to date.
Value Value::map(MapData map)
{
    return Value(std::make_shared<const MapData>(std::move(map)));
}

Value Value::callable(QString name, std::function<Value(Renderer &, const CallArgs &)> call)
{
    return Value(std::make_shared<const Callable>(Callable{std::move(name), std::move(call)}));
}

// Booleans count as 1 and 0. Calling this on a kind other than Bool or Int makes std::get throw
// std::bad_variant_access, so check the kind first.
qint64 Value::intValue() const
{
    if (kind() == Kind::Bool)
        return boolValue() ? 1 : 0;
    return std::get<qint64>(m_data);
}

// Integers and booleans are converted to double, which rounds integers beyond 2^53 when they have
// no exact double.
double Value::floatValue() const
{
    if (kind() == Kind::Float)
        return std::get<double>(m_data);
    return double(intValue());
}

// The address of the shared data, equal for copies of one value and null for kinds without shared
// data of this sort. It says whether two values are the same object, not whether their contents
// are equal.
const void *Value::identity() const
{
    switch (kind()) {
    case Kind::List:
        return listPtr().get();
    case Kind::Map:
        return mapPtr().get();
    case Kind::Object:
        return objectPtr().get();
    case Kind::Callable:
        return std::get<std::shared_ptr<const Callable>>(m_data).get();
    default:
        return nullptr;
    }
}

// The time runs from the construction of the budget, so it belongs at the start of a rendering.
// Without a positive maxDuration no deadline is set and the clock is not read again.
Budget::Budget(const TemplateLimits &limits) : m_limits(limits)
{
    if (m_limits.maxDuration.count() > 0)
        m_deadline = std::chrono::steady_clock::now() + m_limits.maxDuration;
}

void Budget::checkTime()
{
    // Reading the clock costs next to nothing, but the work is counted in small steps.
    if (!m_deadline || --m_untilClock > 0)
        return;
    // The next 15 calls return above while the counter falls from 15 to 1; the 16th reads the
    // clock. A deadline is therefore noticed only at the next reading, not at the moment it
    // passes.
    m_untilClock = 16;
    if (std::chrono::steady_clock::now() > *m_deadline)
        failLimit(QStringLiteral("the rendering takes longer than %1 ms").arg(m_limits.maxDuration.count()));
}

// Counts first and compares afterwards, so the limit itself is still allowed: with 10000, the
// 10001st iteration fails.
void Budget::iteration()
{
    if (++m_iterations > m_limits.maxLoopIterations)
        failLimit(QStringLiteral("the rendering takes more than %1 loop iterations").arg(m_limits.maxLoopIterations));
    checkTime();
}

// Judges a single size and adds nothing to the total, which is why it is const and works on a
// budget passed as const. Call it before allocating, so that an oversized result is refused before
// it takes memory.
void Budget::checkSize(qint64 size) const
{
    if (size > m_limits.maxValueSize)
        failLimit(QStringLiteral("the rendering produces a text or list larger than %1 characters or items")
                      .arg(m_limits.maxValueSize));
}

// Adds to the running total of the whole rendering; a total exactly at the limit passes. Every
// charge also gives the deadline a chance to be checked.
void Budget::charge(qint64 work)
{
    m_work += work;
    if (m_work > m_limits.maxTotalWork)
        failLimit(QStringLiteral("the rendering produces or reads more than %1 characters and items in all")
                      .arg(m_limits.maxTotalWork));
    checkTime();
}

// Checks a finished value against the size limit, then charges it to the total. It returns its own
// argument, so a call can wrap an expression, but the reference lasts no longer than the value
// passed in.
const Value &Budget::produce(const Value &value)
{
    const qint64 size = value.size();
    checkSize(size);
    charge(size);
    return value;
}

// The check comes before the append, so the text held never exceeds the size limit. Only the size
// is checked; nothing is charged to the total.
TextBuilder &TextBuilder::operator<<(QStringView text)
{
    m_budget.checkSize(m_text.size() + text.size());
    m_text += text;
    return *this;
}

TextBuilder &TextBuilder::operator<<(QChar c)
{
    m_budget.checkSize(m_text.size() + 1);
    m_text += c;
    return *this;
}

QString typeName(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        return QStringLiteral("undefined");
    case Value::Kind::None:
        return QStringLiteral("none");
    case Value::Kind::Bool:
        return QStringLiteral("boolean");
    case Value::Kind::Int:
        return QStringLiteral("integer");
    case Value::Kind::Float:
        return QStringLiteral("float");
    case Value::Kind::Text:
        return QStringLiteral("text");
    case Value::Kind::List:
        return QStringLiteral("list");
    case Value::Kind::Map:
        return QStringLiteral("map");
    case Value::Kind::Object:
        return v.objectPtr()->typeName();
    case Value::Kind::Callable:
        return QStringLiteral("function");
    }
    return {};
}

namespace {

// Picks the most telling description there is: the variable's name, else the hint, else a general
// phrase.
QString undefinedName(const Undefined &u)
{
    if (!u.name.isEmpty())
        return u.name;
    return u.hint.isEmpty() ? QStringLiteral("a value that does not exist") : u.hint;
}

} // namespace

// Lets lenient undefined values pass; callers then treat them as empty, false or of length 0, or
// refuse them with an error of their own.
void requireDefined(const Value &v)
{
    if (v.isUndefined() && v.undefinedData().strict)
        failUndefined(undefinedName(v.undefinedData()));
}

bool truthy(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        requireDefined(v);
        return false;
    case Value::Kind::None:
        return false;
    case Value::Kind::Bool:
        return v.boolValue();
    case Value::Kind::Int:
        return v.intValue() != 0;
    // nan counts as true, since it differs from 0.0; both 0.0 and -0.0 are false.
    case Value::Kind::Float:
        return v.floatValue() != 0.0;
    case Value::Kind::Text:
        return !v.text().isEmpty();
    case Value::Kind::List:
        return !v.items().isEmpty();
    case Value::Kind::Map:
        return !v.mapData().entries.isEmpty();
    case Value::Kind::Object:
    case Value::Kind::Callable:
        return true;
    }
    return false;
}

// The shortest text that reads back as the same real, written as the language writes reals: a decimal point
// always, and an exponent only below 1e-4 or from 1e16 on.
QStringView integerText(qint64 value, char16_t (&buffer)[24])
{
    // The longest result, -9223372036854775808, has 20 characters, so 24 are enough. The view
    // returned points into the caller's buffer, has no terminating zero and is good only as long
    // as that buffer, which spares an allocation for every integer printed.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const qsizetype n = end - digits;
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = char16_t(digits[i]);
    return QStringView(buffer, n);
}

QString formatFloat(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // to_chars gives the shortest digits that read back as the same double, in scientific form:
    // 1234.5 becomes "1.2345e+03". The code below takes that apart into the digits "12345" and the
    // exponent 3, then places the point itself.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    QString out;
    size_t i = 0;
    if (s[0] == '-') {
        out += QLatin1Char('-');
        i = 1;
    }
    const size_t e = s.find('e');
    std::string digits;
    for (size_t k = i; k < e; ++k)
        if (s[k] != '.')
            digits += s[k];
    const int exp = std::stoi(s.substr(e + 1));
    // The exponent form keeps at least two exponent digits: 1.5e-7 gives "1.5e-07" and 1e16 gives
    // "1e+16".
    if (exp < -4 || exp >= 16) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += QLatin1Char('.') + QString::fromLatin1(digits.substr(1));
        out += QLatin1Char('e');
        out += QLatin1Char(exp < 0 ? '-' : '+');
        const QString ex = QString::number(std::abs(exp));
        out += (ex.size() < 2 ? QStringLiteral("0") : QString()) + ex;
    } else if (exp >= 0) {
        // exp + 1 digits stand before the point. For 1234.5 that is 4, giving "1234" + "." + "5".
        // For 100.0 the only digit is "1" and 3 are needed, so two zeros and ".0" are added.
        const size_t intDigits = size_t(exp) + 1;
        if (digits.size() <= intDigits)
            out += QString::fromLatin1(digits) + QString(int(intDigits - digits.size()), QLatin1Char('0')) +
                   QStringLiteral(".0");
        else
            out += QString::fromLatin1(digits.substr(0, intDigits)) + QLatin1Char('.') +
                   QString::fromLatin1(digits.substr(intDigits));
    } else {
        // A negative exponent puts -exp - 1 zeros after the point: 0.00012 has the digits "12" and
        // exponent -4, so three zeros come first.
        out += QStringLiteral("0.") + QString(-exp - 1, QLatin1Char('0')) + QString::fromLatin1(digits);
    }
    return out;
}

namespace {

// Writes a text as a quoted literal. Single quotes are the default; double quotes are used when
// the text holds a single quote and no double one, so it's becomes "it's" without an escape. With
// both kinds inside, single quotes are used and the inner ones escaped.
void appendQuoted(TextBuilder &out, const QString &s)
{
    const QChar quote =
        (s.contains(QLatin1Char('\'')) && !s.contains(QLatin1Char('"'))) ? QLatin1Char('"') : QLatin1Char('\'');
    out << quote;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (c == quote || u == '\\') {
            out << QLatin1Char('\\') << c;
        } else if (u == '\n') {
            out << QStringLiteral("\\n");
        } else if (u == '\r') {
            out << QStringLiteral("\\r");
        } else if (u == '\t') {
            out << QStringLiteral("\\t");
        } else if (u < 0x20 || (u >= 0x7f && u < 0xa0)) {
            out << QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        } else {
            out << c;
        }
    }
    out << quote;
}

} // namespace

// Prints a value as an item of a list or map. Texts are quoted here, so that ['1'] and [1] look
// different, while appendText writes them bare. An undefined item prints as a word even in strict
// mode, without raising an error. Nested containers come back here through appendText.
void appendRepr(TextBuilder &out, const Value &v)
{
    if (v.isText())
        appendQuoted(out, v.text());
    else if (v.isUndefined())
        out << QStringLiteral("Undefined");
    else
        appendText(out, v);
}

void appendText(TextBuilder &out, const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined: {
        requireDefined(v);
        // A missing variable prints as its own placeholder. An undefined value without a name
        // prints nothing.
        const QString &name = v.undefinedData().name;
        if (!name.isEmpty())
            out << QStringLiteral("{{") << name << QStringLiteral("}}");
        return;
    }
    case Value::Kind::None:
        out << QStringLiteral("None");
        return;
    case Value::Kind::Bool:
        out << (v.boolValue() ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    case Value::Kind::Int: {
        char16_t digits[24];
        out << integerText(v.intValue(), digits);
        return;
    }
    case Value::Kind::Float:
        out << formatFloat(v.floatValue());
        return;
    case Value::Kind::Text:
        out << v.text();
        return;
    case Value::Kind::List: {
        out << QLatin1Char('[');
        bool first = true;
        for (const Value &item : v.items()) {
            if (!first)
                out << QStringLiteral(", ");
            first = false;
            appendRepr(out, item);
        }
        out << QLatin1Char(']');
        return;
    }
    case Value::Kind::Map: {
        out << QLatin1Char('{');
        bool first = true;
        for (const auto &[key, value] : v.mapData().entries) {
            if (!first)
                out << QStringLiteral(", ");
            first = false;
            appendQuoted(out, key);
            out << QStringLiteral(": ");
            appendRepr(out, value);
        }
        out << QLatin1Char('}');
        return;
    }
    case Value::Kind::Object:
        out << v.objectPtr()->repr();
        return;
    case Value::Kind::Callable:
        out << QStringLiteral("<function ") << v.callableData().name << QLatin1Char('>');
        return;
    }
}

// Only the size is checked, as the const budget allows no charge; counting the work is up to the
// caller. A value that is already a text skips the builder.
QString toText(const Value &v, const Budget &budget)
{
    if (v.isText())
        return v.text();
    TextBuilder out(budget);
    appendText(out, v);
    return out.take();
}

// Gives the items a loop would visit, as a list that stays the same whatever later happens to `v`.
// It counts nothing against the budget.
QList<Value> iterate(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        requireDefined(v);
        return {};
    case Value::Kind::List:
        return v.items();
    // Maps yield their keys, not their values, in the order of first insertion.
    case Value::Kind::Map: {
        QList<Value> keys;
        keys.reserve(v.mapData().entries.size());
        for (const auto &entry : v.mapData().entries)
            keys.append(entry.first);
        return keys;
    }
    // Texts are split by UTF-16 unit, so a character above U+FFFF yields two items. length counts
    // the same way and agrees with the number of items.
    case Value::Kind::Text: {
        QList<Value> units;
        units.reserve(v.text().size());
        for (const QChar c : v.text())
            units.append(QString(c));
        return units;
    }
    default:
        fail(QStringLiteral("a value of type %1 cannot be iterated").arg(typeName(v)));
    }
}

qint64 length(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        requireDefined(v);
        return 0;
    case Value::Kind::Text:
        return v.text().size();
    case Value::Kind::List:
        return v.items().size();
    case Value::Kind::Map:
        return v.mapData().entries.size();
    default:
        fail(QStringLiteral("a value of type %1 has no length").arg(typeName(v)));
    }
}

namespace {

// Integers and reals compare exactly: a long double holds every 64-bit integer.
long double asLongDouble(const Value &v)
{
    return v.kind() == Value::Kind::Float ? static_cast<long double>(v.floatValue())
                                          : static_cast<long double>(v.intValue());
}

} // namespace

// Compares by content. Values of different kinds are unequal rather than an error, except that
// numbers compare across kinds, so 1 equals 1.0. A strict undefined value raises, also when it is
// met inside a list or map.
bool equals(const Value &a, const Value &b)
{
    requireDefined(a);
    requireDefined(b);
    if (a.isNumber() && b.isNumber())
        return asLongDouble(a) == asLongDouble(b);
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::None:
        return true;
    case Value::Kind::Text:
        return a.text() == b.text();
    case Value::Kind::List: {
        // Shared data settles the question without a walk. One consequence is that a list holding
        // nan equals itself, though nan compared on its own equals nothing.
        if (a.identity() == b.identity())
            return true;
        const QList<Value> &x = a.items();
        const QList<Value> &y = b.items();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!equals(x[i], y[i]))
                return false;
        return true;
    }
    case Value::Kind::Map: {
        if (a.identity() == b.identity())
            return true;
        const MapData &x = a.mapData();
        const MapData &y = b.mapData();
        if (x.entries.size() != y.entries.size())
            return false;
        // Order does not matter. As the keys of a map are unique and the counts are equal, finding
        // each key of one map in the other is enough.
        for (const auto &[key, value] : x.entries) {
            const Value *other = y.find(key);
            if (!other || !equals(value, *other))
                return false;
        }
        return true;
    }
    default:
        return a.identity() == b.identity();
    }
}

namespace {

// A UTF-16 unit's rank in code point order: the surrogates (0xD800-0xDFFF, the characters above U+FFFF) move up
// past 0xE000-0xFFFF, which move down to make room.
char32_t codePointRank(char16_t u)
{
    // "～" (0xFF5E) moves down to 0xF75E and the first unit of "😀" (0xD83D) up to 0xF83D, so the
    // first now sorts before the second. Order within each group is unchanged.
    if (u >= 0xE000)
        return char32_t(u) - 0x800;
    if (u >= 0xD800)
        return char32_t(u) + 0x2000;
    return u;
}

// Texts order by code point, as the language orders them, not by UTF-16 unit ("～" before "😀").
int compareCodePoints(const QString &a, const QString &b)
{
    // The first differing unit decides; if one text is the beginning of the other, the shorter
    // comes first.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return codePointRank(a[i].unicode()) < codePointRank(b[i].unicode()) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

// Gives -1, 0 or 1, or raises when the two have no order, naming `op` in the message. Kinds are
// not mixed beyond numbers, and a lenient undefined value ends in the error at the bottom.
int compare(const Value &a, const Value &b, const char *op)
{
    requireDefined(a);
    requireDefined(b);
    if (a.isNumber() && b.isNumber()) {
        const long double x = asLongDouble(a);
        const long double y = asLongDouble(b);
        // nan is neither below, above nor equal to a number; without this check it would come out
        // as 0, that is, as equal.
        if (std::isnan(x) || std::isnan(y))
            fail(QStringLiteral("'%1' cannot order nan").arg(QLatin1String(op)));
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isText() && b.isText())
        return compareCodePoints(a.text(), b.text());
    if (a.isList() && b.isList()) {
        const QList<Value> &x = a.items();
        const QList<Value> &y = b.items();
        // Equal items are skipped before any ordering is tried, so two lists that both begin with
        // none can still be ordered by their second items. The first unequal pair decides, and
        // raises if it has no order.
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            if (!equals(x[i], y[i]))
                return compare(x[i], y[i], op);
        return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    }
    fail(QStringLiteral("'%1' is not supported between %2 and %3").arg(QLatin1String(op), typeName(a), typeName(b)));
}

// What membership means depends on the container: part of a text, an equal item of a list, or a
// key of a map.
bool contains(const Value &container, const Value &item)
{
    switch (container.kind()) {
    case Value::Kind::Undefined:
        requireDefined(container);
        return false;
    case Value::Kind::Text:
        if (!item.isText())
            fail(QStringLiteral("'in <text>' requires a text on its left, not %1").arg(typeName(item)));
        return container.text().contains(item.text());
    case Value::Kind::List:
        for (const Value &v : container.items())
            if (equals(v, item))
                return true;
        return false;
    case Value::Kind::Map:
        // Checked here because a strict undefined item is not a text and would otherwise quietly
        // count as absent.
        requireDefined(item);
        return item.isText() && container.mapData().find(item.text()) != nullptr;
    default:
        fail(QStringLiteral("'in' needs a text, list or map on its right, not %1").arg(typeName(container)));
    }
}

namespace {

Value fromJsonAt(const Json &json, int depth)
{
    // Checked on the way down, before the children are converted, so that deeply nested JSON stops
    // the recursion early; the depth checks of the containers only run once the children are
    // finished.
    if (depth > kMaxValueDepth)
        fail(QStringLiteral("values may not nest more than %1 levels deep").arg(kMaxValueDepth));
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return json.get<qint64>();
    case Json::value_t::number_unsigned: {
        const auto u = json.get<quint64>();
        // Unsigned numbers above 9223372036854775807 do not fit the signed integer kind and become
        // reals, which may round them.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return double(u);
        return qint64(u);
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return utf8Text(json.get_ref<const std::string &>());
    case Json::value_t::array: {
        QList<Value> items;
        if (!json.empty())
            items.reserve(qsizetype(json.size()));
        for (const Json &item : json)
            items.append(fromJsonAt(item, depth + 1));
        return Value::list(std::move(items));
    }
    case Json::value_t::object: {
        MapData map;
        // Reserving changes only the capacity. The entries themselves go through insert, which
        // keeps size, depth and index right.
        if (!json.empty())
            map.entries.reserve(qsizetype(json.size()));
        for (auto it = json.begin(); it != json.end(); ++it)
            map.insert(keyText(it.key()), fromJsonAt(it.value(), depth + 1));
        return Value::map(std::move(map));
    }
    default:
        return Value();
    }
}

} // namespace

// Makes the per-thread key cache available outside this file, so that a key converted elsewhere
// shares the same stored text.
QString jsonKeyText(const std::string &utf8)
{
    return keyText(utf8);
}

Value fromJson(const Json &json)
{
    return fromJsonAt(json, 0);
}

// Converts back recursively. Functions, objects and undefined values have no JSON form and raise
// an error, also when they are nested deep inside a list or map.
Json toJson(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::None:
        return nullptr;
    case Value::Kind::Bool:
        return v.boolValue();
    case Value::Kind::Int:
        return v.intValue();
    case Value::Kind::Float:
        return v.floatValue();
    case Value::Kind::Text:
        return v.text().toStdString();
    case Value::Kind::List: {
        Json out = Json::array();
        for (const Value &item : v.items())
            out.push_back(toJson(item));
        return out;
    }
    case Value::Kind::Map: {
        Json out = Json::object();
        for (const auto &[key, value] : v.mapData().entries)
            out[key.toStdString()] = toJson(value);
        return out;
    }
    default:
        // Comes first so that a strict undefined value is reported by its name; a lenient one
        // falls through to the general message.
        requireDefined(v);
        fail(QStringLiteral("a value of type %1 cannot be written as JSON").arg(typeName(v)));
    }
}

namespace {

// Short escapes first; then everything outside printable ASCII, and the characters HTML treats specially, as
// \u escapes.
void appendJsonString(TextBuilder &out, const QString &s)
{
    static const QHash<char16_t, QString> shortEscapes = {
        {u'"', QStringLiteral("\\\"")}, {u'\\', QStringLiteral("\\\\")}, {u'\n', QStringLiteral("\\n")},
        {u'\r', QStringLiteral("\\r")}, {u'\t', QStringLiteral("\\t")},  {u'\b', QStringLiteral("\\b")},
        {u'\f', QStringLiteral("\\f")},
    };
    out << QLatin1Char('"');
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool special = u == '"' || u == '\\' || u == '<' || u == '>' || u == '&' || u == '\'';
        if (u >= 0x20 && u <= 0x7e && !special) {
            out << c;
            continue;
        }
        const auto escape = shortEscapes.constFind(u);
        if (escape != shortEscapes.constEnd())
            out << *escape;
        else
            out << QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    out << QLatin1Char('"');
}

// Writes a value as JSON at nesting `level`. An indent of -1 gives a single line with ", " between
// items; any other value puts each item on its own line, indented by indent * level spaces. An
// indent of 0 thus breaks lines without indenting, and empty containers stay on one line.
void appendJson(TextBuilder &out, const Value &v, int indent, int level)
{
    const auto newline = [&](int lvl) {
        out << QLatin1Char('\n');
        out << QString(std::max(0, indent) * lvl, QLatin1Char(' '));
    };
    const bool pretty = indent != -1;
    switch (v.kind()) {
    case Value::Kind::None:
        out << QStringLiteral("null");
        return;
    case Value::Kind::Bool:
        out << (v.boolValue() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    case Value::Kind::Int: {
        char16_t digits[24];
        out << integerText(v.intValue(), digits);
        return;
    }
    case Value::Kind::Float: {
        const double d = v.floatValue();
        if (std::isnan(d))
            out << QStringLiteral("NaN");
        else if (std::isinf(d))
            out << (d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
        else
            out << formatFloat(d);
        return;
    }
    case Value::Kind::Text:
        appendJsonString(out, v.text());
        return;
    case Value::Kind::List: {
        const QList<Value> &items = v.items();
        if (items.isEmpty()) {
            out << QStringLiteral("[]");
            return;
        }
        out << QLatin1Char('[');
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out << (pretty ? QStringLiteral(",") : QStringLiteral(", "));
            if (pretty)
                newline(level + 1);
            appendJson(out, items[i], indent, level + 1);
        }
        if (pretty)
            newline(level);
        out << QLatin1Char(']');
        return;
    }
    case Value::Kind::Map: {
        const MapData &map = v.mapData();
        if (map.entries.isEmpty()) {
            out << QStringLiteral("{}");
            return;
        }
        // Keys are written in sorted order, so the output does not depend on the order of
        // insertion. Sorting positions instead of entries leaves the shared map untouched and
        // copies no values.
        QList<qsizetype> order(map.entries.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return map.entries[a].first < map.entries[b].first; });
        out << QLatin1Char('{');
        bool first = true;
        for (const qsizetype i : order) {
            if (!first)
                out << (pretty ? QStringLiteral(",") : QStringLiteral(", "));
            first = false;
            if (pretty)
                newline(level + 1);
            appendJsonString(out, map.entries[i].first);
            out << QStringLiteral(": ");
            appendJson(out, map.entries[i].second, indent, level + 1);
        }
        if (pretty)
            newline(level);
        out << QLatin1Char('}');
        return;
    }
    default:
        requireDefined(v);
        fail(QStringLiteral("a value of type %1 cannot be written as JSON").arg(typeName(v)));
    }
}

[[noreturn]] void failOperands(const char *op, const Value &a, const Value &b)
{
    fail(
        QStringLiteral("unsupported operand types for %1: %2 and %3").arg(QLatin1String(op), typeName(a), typeName(b)));
}

[[noreturn]] void failOverflow()
{
    fail(QStringLiteral("the integer result leaves the 64-bit range"));
}

// Undefined operands fail arithmetic in both environments: there is no number to compute with.
void requireOperands(const Value &a, const Value &b)
{
    // The left operand is looked at first, so it is the one named when both are undefined.
    for (const Value *v : {&a, &b})
        if (v->isUndefined())
            failUndefined(undefinedName(v->undefinedData()));
}

// Repeats a text or list; a count of zero or less gives an empty one. The caller must have made
// sure that `seq` is one of the two.
Value repeat(const Value &seq, qint64 times, const Budget &budget)
{
    if (seq.isText()) {
        const QString &s = seq.text();
        if (times <= 0 || s.isEmpty())
            return QString();
        // Dividing instead of multiplying keeps a huge count from overflowing the product. With a
        // limit of 1048576 and a text of 3 units the quotient is 349525, so a count of 349526 is
        // refused. Passing the limit plus one to checkSize simply raises the usual error.
        if (times > budget.limits().maxValueSize / s.size())
            budget.checkSize(budget.limits().maxValueSize + 1);
        budget.checkSize(s.size() * times);
        return s.repeated(qsizetype(times));
    }
    const QList<Value> &items = seq.items();
    if (times <= 0 || items.isEmpty())
        return Value::list({});
    // The size without the list's own unit, which the result has only once however often the items
    // are repeated.
    const qint64 unit = seq.size() - 1;
    if (times > budget.limits().maxValueSize / std::max<qint64>(1, unit))
        budget.checkSize(budget.limits().maxValueSize + 1);
    budget.checkSize(unit * times + 1);
    QList<Value> out;
    out.reserve(qsizetype(items.size() * times));
    for (qint64 i = 0; i < times; ++i)
        out.append(items);
    return Value::list(std::move(out));
}

} // namespace

QString toJsonText(const Value &v, int indent, const Budget &budget)
{
    TextBuilder out(budget);
    appendJson(out, v, indent, 0);
    return out.take();
}

// Adds numbers or joins two texts or two lists. Nothing is converted between them: a text plus a
// number raises an error.
Value add(const Value &a, const Value &b, const Budget &budget)
{
    requireOperands(a, b);
    if (a.isIntegral() && b.isIntegral()) {
        qint64 r;
        // The builtin reports overflow instead of leaving it undefined, as plain signed addition
        // would; `r` is used only when it fits.
        if (__builtin_add_overflow(a.intValue(), b.intValue(), &r))
            failOverflow();
        return r;
    }
    if (a.isNumber() && b.isNumber())
        return a.floatValue() + b.floatValue();
    if (a.isText() && b.isText()) {
        // The joined size is checked before the new text is allocated.
        budget.checkSize(a.text().size() + b.text().size());
        return a.text() + b.text();
    }
    if (a.isList() && b.isList()) {
        budget.checkSize(a.size() + b.size());
        return Value::list(a.items() + b.items());
    }
    failOperands("+", a, b);
}

Value subtract(const Value &a, const Value &b)
{
    requireOperands(a, b);
    if (a.isIntegral() && b.isIntegral()) {
        qint64 r;
        if (__builtin_sub_overflow(a.intValue(), b.intValue(), &r))
            failOverflow();
        return r;
    }
    if (a.isNumber() && b.isNumber())
        return a.floatValue() - b.floatValue();
    failOperands("-", a, b);
}

// Two numbers are multiplied; an integer with a text or list, on either side, repeats it.
Value multiply(const Value &a, const Value &b, const Budget &budget)
{
    requireOperands(a, b);
    if (a.isIntegral() && b.isIntegral()) {
        qint64 r;
        if (__builtin_mul_overflow(a.intValue(), b.intValue(), &r))
            failOverflow();
        return r;
    }
    if (a.isNumber() && b.isNumber())
        return a.floatValue() * b.floatValue();
    if ((a.isText() || a.isList()) && b.isIntegral())
        return repeat(a, b.intValue(), budget);
    if (a.isIntegral() && (b.isText() || b.isList()))
        return repeat(b, a.intValue(), budget);
    failOperands("*", a, b);
}

// The result is a real even for two integers: 4 / 2 gives 2.0. The zero check also catches -0.0.
Value divide(const Value &a, const Value &b)
{
    requireOperands(a, b);
    if (!a.isNumber() || !b.isNumber())
        failOperands("/", a, b);
    if (b.floatValue() == 0.0)
        fail(QStringLiteral("division by zero"));
    return a.floatValue() / b.floatValue();
}

// Rounds towards minus infinity, where C++ integer division rounds towards zero. It has to agree
// with modulo, so that quotient * y + remainder gives x again for integers.
Value floorDivide(const Value &a, const Value &b)
{
    requireOperands(a, b);
    if (a.isIntegral() && b.isIntegral()) {
        const qint64 x = a.intValue();
        const qint64 y = b.intValue();
        if (y == 0)
            fail(QStringLiteral("integer division or modulo by zero"));
        // The smallest integer divided by -1 has no 64-bit result, and computing it is undefined
        // in C++, so it is refused before the division.
        if (x == std::numeric_limits<qint64>::min() && y == -1)
            failOverflow();
        qint64 q = x / y;
        // For -7 and 2, C++ gives -3 with remainder -1; the signs differ, so the quotient drops to
        // -4.
        if (x % y != 0 && ((x < 0) != (y < 0)))
            --q;
        return q;
    }
    if (!a.isNumber() || !b.isNumber())
        failOperands("//", a, b);
    const double x = a.floatValue();
    const double y = b.floatValue();
    if (y == 0.0)
        fail(QStringLiteral("float floor division by zero"));
    double mod = std::fmod(x, y);
    // Taking the remainder off first makes the quotient nearly whole. For -7.0 and 2.0, mod is -1
    // and div is -6 / 2 = -3, which the sign test lowers to -4.
    double div = (x - mod) / y;
    if (mod != 0.0 && ((y < 0) != (mod < 0)))
        div -= 1.0;
    // Keeps the sign of a zero result, so that -0.0 divided by 2.0 stays -0.0.
    if (div == 0.0)
        return std::copysign(0.0, x / y);
    // The quotient may come out just below a whole number through rounding. Then floor lands one
    // too low, the gap exceeds 0.5, and the 1 is added back.
    double floored = std::floor(div);
    if (div - floored > 0.5)
        floored += 1.0;
    return floored;
}

// The remainder takes the sign of the divisor, not of the dividend as in C++: -7 % 2 gives 1 and 7
// % -2 gives -1.
Value modulo(const Value &a, const Value &b)
{
    requireOperands(a, b);
    if (a.isText())
        fail(QStringLiteral("formatting texts with '%' is not supported"));
    if (a.isIntegral() && b.isIntegral()) {
        const qint64 x = a.intValue();
        const qint64 y = b.intValue();
        if (y == 0)
            fail(QStringLiteral("integer division or modulo by zero"));
        // The remainder by -1 is always 0, and returning it here avoids computing it for the
        // smallest integer, which is undefined in C++.
        if (y == -1)
            return qint64(0);
        qint64 r = x % y;
        if (r != 0 && ((r < 0) != (y < 0)))
            r += y;
        return r;
    }
    if (!a.isNumber() || !b.isNumber())
        failOperands("%", a, b);
    const double x = a.floatValue();
    const double y = b.floatValue();
    if (y == 0.0)
        fail(QStringLiteral("float modulo by zero"));
    double mod = std::fmod(x, y);
    if (mod != 0.0) {
        if ((y < 0) != (mod < 0))
            mod += y;
    } else {
        // A zero remainder also takes the sign of the divisor.
        mod = std::copysign(0.0, y);
    }
    return mod;
}

// Integers with an exponent of zero or more stay integers and raise on overflow. Other cases are
// computed as reals, so 2 ** -1 gives 0.5. Any integer to the power 0 gives 1, as the loop does
// not run.
Value power(const Value &a, const Value &b)
{
    requireOperands(a, b);
    if (!a.isNumber() || !b.isNumber())
        failOperands("**", a, b);
    if (a.isIntegral() && b.isIntegral() && b.intValue() >= 0) {
        qint64 base = a.intValue();
        qint64 exp = b.intValue();
        qint64 result = 1;
        // Squares the base once for each bit of the exponent. For 3 ** 5 the bits are 101: the
        // result becomes 3, the base 9 and then 81, and the result 3 * 81 = 243.
        while (exp > 0) {
            if (exp & 1)
                if (__builtin_mul_overflow(result, base, &result))
                    failOverflow();
            exp >>= 1;
            // The base is squared only while bits are left. For 2 ** 62 the last base is 2^32,
            // whose square would overflow although the result fits. When bits are left, the square
            // is a factor of the result, so its overflow means the result does not fit either.
            if (exp > 0 && __builtin_mul_overflow(base, base, &base))
                failOverflow();
        }
        return result;
    }
    const double x = a.floatValue();
    const double y = b.floatValue();
    if (x == 0.0 && y < 0)
        fail(QStringLiteral("0.0 cannot be raised to a negative power"));
    // The result would not be a real number, and std::pow would return nan.
    if (x < 0 && std::isfinite(y) && y != std::floor(y))
        fail(QStringLiteral("a negative number cannot be raised to a fractional power"));
    const double r = std::pow(x, y);
    // Infinity from finite operands means overflow; infinite operands may give an infinite result.
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
        fail(QStringLiteral("the result of '**' is out of range"));
    return r;
}

Value negate(const Value &a)
{
    // Passing the same value twice reuses the check for two operands; it raises for lenient
    // undefined values too.
    if (a.isUndefined())
        requireOperands(a, a);
    if (a.isIntegral()) {
        // The smallest integer has no positive counterpart: 9223372036854775808 is one past the
        // largest.
        if (a.intValue() == std::numeric_limits<qint64>::min())
            failOverflow();
        return -a.intValue();
    }
    if (a.isNumber())
        return -a.floatValue();
    fail(QStringLiteral("bad operand type for unary -: %1").arg(typeName(a)));
}

Value plus(const Value &a)
{
    if (a.isUndefined())
        requireOperands(a, a);
    if (a.isIntegral())
        return a.intValue();
    if (a.isNumber())
        return a.floatValue();
    fail(QStringLiteral("bad operand type for unary +: %1").arg(typeName(a)));
}

// Matches the arguments of a call to `params`. The result has one slot for each parameter, in the
// same order, and a slot stays empty when its argument was not given, so the caller can tell that
// from a given none and apply its own default.
std::vector<std::optional<Value>> bindArgs(const CallArgs &args, std::initializer_list<const char *> params,
                                           const QString &what)
{
    std::vector<std::optional<Value>> bound(params.size());
    if (size_t(args.positional.size()) > params.size())
        fail(QStringLiteral("%1 takes at most %2 arguments (%3 given)")
                 .arg(what)
                 .arg(params.size())
                 .arg(args.positional.size()));
    for (qsizetype i = 0; i < args.positional.size(); ++i)
        bound[size_t(i)] = args.positional[i];
    // Positional arguments are placed first, so a named one that hits a filled slot is a
    // duplicate: with the parameters a and b, the call (1, a=2) fails while (1, b=2) fills both
    // slots.
    for (const auto &[name, value] : args.named) {
        size_t index = 0;
        for (const char *p : params) {
            if (name == QLatin1String(p))
                break;
            ++index;
        }
        if (index == params.size())
            fail(QStringLiteral("%1 has no argument named '%2'").arg(what, name));
        if (bound[index])
            fail(QStringLiteral("%1 got the argument '%2' twice").arg(what, name));
        bound[index] = value;
    }
    return bound;
}

} // namespace zmk::tpl
