#pragma once

// The values a template computes with: JSON-like (none, truth values, 64-bit integers, reals, texts, lists and
// maps with text keys in insertion order), plus the undefined value, objects (namespaces, the loop) and callables.
// Lists and maps are immutable and shared; only a namespace changes, and only through `set`.

#include "platform/json.h"
#include "platform/template/template.h"

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace zmk::tpl {

class Value;
class Renderer;

// A failure raised by value operations, which know no position; the node that evaluated the operation turns
// it into the public error with its line and column.
struct Failure
{
    enum class Kind { Runtime, Undefined, Limit };
    Kind kind;
    QString detail; // the message without its prefix; for Undefined the name
};
[[noreturn]] void fail(const QString &detail);
[[noreturn]] void failUndefined(const QString &name);
[[noreturn]] void failLimit(const QString &detail);

// Lists and maps nest at most this deep, so that walking a value never exhausts the stack.
inline constexpr int kMaxValueDepth = 100;

struct ListData
{
    QList<Value> items;
    qint64 size = 1;
    int depth = 1;
};

// Names compared where most differ: by length and first unit inline before the full comparison.
inline bool sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.front() == b.front()) && a == b;
}

// Below this many names a table is searched in place: most maps and scopes of a template hold a handful of names,
// and comparing a few texts costs less than hashing one. Above it a hash index keeps a search constant.
inline constexpr qsizetype kIndexedFrom = 9;

struct MapData
{
    QList<std::pair<QString, Value>> entries;
    qint64 size = 1;
    int depth = 1;

    const Value *find(const QString &key) const;
    void insert(const QString &key, Value value);

private:
    qsizetype position(const QString &key) const;
    // Empty while the map is small (see kIndexedFrom).
    QHash<QString, qsizetype> m_index;
};

// Namespaces and the loop. They are held only by variables, never by lists, maps or namespaces, so that no value
// can reach itself.
class Object
{
public:
    virtual ~Object() = default;
    virtual QString typeName() const = 0;
    virtual std::optional<Value> attribute(const QString &name) const = 0;
    virtual QString repr() const = 0;
    // Only a namespace takes attributes (through `set ns.name = …`).
    virtual bool setAttribute(const QString &name, const Value &value)
    {
        Q_UNUSED(name);
        Q_UNUSED(value);
        return false;
    }
};

struct CallArgs
{
    QList<Value> positional;
    QList<std::pair<QString, Value>> named;
};

struct Callable
{
    QString name;
    std::function<Value(Renderer &, const CallArgs &)> call;
};

struct Undefined
{
    QString name; // empty when the value has no name (an inline if without else, the first of nothing)
    bool strict = false;
    QString hint; // what an unnamed value stands for, for the strict error
};

class Value
{
public:
    enum class Kind { Undefined, None, Bool, Int, Float, Text, List, Map, Object, Callable };

    Value() : m_data(std::monostate{}) {}
    Value(bool b) : m_data(b) {}
    template<typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T i) : m_data(qint64(i))
    {}
    Value(double d) : m_data(d) {}
    Value(QString s) : m_data(std::move(s)) {}
    Value(const char *) = delete;

    static Value undefined(QString name, bool strict, QString hint = {})
    {
        return Value(Undefined{std::move(name), strict, std::move(hint)});
    }
    // Lists and maps refuse to hold objects; their size is computed here.
    static Value list(QList<Value> items);
    static Value map(MapData map);
    static Value object(std::shared_ptr<Object> object) { return Value(std::move(object)); }
    static Value callable(QString name, std::function<Value(Renderer &, const CallArgs &)> call);

    Kind kind() const { return Kind(m_data.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNone() const { return kind() == Kind::None; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    // Integers and reals; truth values count as 0 and 1 in arithmetic, as in the language.
    bool isNumber() const { return kind() == Kind::Bool || kind() == Kind::Int || kind() == Kind::Float; }
    bool isIntegral() const { return kind() == Kind::Bool || kind() == Kind::Int; }

    const Undefined &undefinedData() const { return std::get<Undefined>(m_data); }
    bool boolValue() const { return std::get<bool>(m_data); }
    qint64 intValue() const;   // Bool or Int
    double floatValue() const; // any number
    const QString &text() const { return std::get<QString>(m_data); }
    const QList<Value> &items() const { return std::get<std::shared_ptr<const ListData>>(m_data)->items; }
    const std::shared_ptr<const ListData> &listPtr() const { return std::get<std::shared_ptr<const ListData>>(m_data); }
    const MapData &mapData() const { return *std::get<std::shared_ptr<const MapData>>(m_data); }
    const std::shared_ptr<const MapData> &mapPtr() const { return std::get<std::shared_ptr<const MapData>>(m_data); }
    const std::shared_ptr<Object> &objectPtr() const { return std::get<std::shared_ptr<Object>>(m_data); }
    const Callable &callableData() const { return *std::get<std::shared_ptr<const Callable>>(m_data); }
    const void *identity() const; // the shared object of a list, map, object or callable

    // The measure of the budget: UTF-16 units of a text (at least 1), a list's or map's stored size, else 1.
    qint64 size() const;
    // 1 + the deepest item for lists and maps, 0 for everything else.
    int depth() const;

private:
    using Data = std::variant<Undefined, std::monostate, bool, qint64, double, QString, std::shared_ptr<const ListData>,
                              std::shared_ptr<const MapData>, std::shared_ptr<Object>, std::shared_ptr<const Callable>>;
    explicit Value(Undefined u) : m_data(std::move(u)) {}
    explicit Value(std::shared_ptr<Object> o) : m_data(std::move(o)) {}
    explicit Value(std::shared_ptr<const ListData> l) : m_data(std::move(l)) {}
    explicit Value(std::shared_ptr<const MapData> m) : m_data(std::move(m)) {}
    explicit Value(std::shared_ptr<const Callable> c) : m_data(std::move(c)) {}
    Data m_data;
};

inline qint64 Value::size() const
{
    switch (kind()) {
    case Kind::Text:
        return std::max<qint64>(1, text().size());
    case Kind::List:
        return listPtr()->size;
    case Kind::Map:
        return mapPtr()->size;
    default:
        return 1;
    }
}

inline int Value::depth() const
{
    switch (kind()) {
    case Kind::List:
        return listPtr()->depth;
    case Kind::Map:
        return mapPtr()->depth;
    default:
        return 0;
    }
}

// The budget of one rendering.
class Budget
{
public:
    explicit Budget(const TemplateLimits &limits);
    const TemplateLimits &limits() const { return m_limits; }
    void iteration();
    // Fails when a value of this size may not be produced.
    void checkSize(qint64 size) const;
    void charge(qint64 work);
    // A produced value: its size is checked and charged.
    const Value &produce(const Value &value);

private:
    void checkTime();

    TemplateLimits m_limits;
    qint64 m_iterations = 0;
    qint64 m_work = 0;
    // With a time limit: when it ends, and how many charges until the clock is read again.
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    int m_untilClock = 0;
};

// Appends to a text while keeping it within the size limit.
class TextBuilder
{
public:
    explicit TextBuilder(const Budget &budget) : m_budget(budget) {}
    TextBuilder &operator<<(QStringView text);
    TextBuilder &operator<<(QChar c);
    QString &text() { return m_text; }
    QString take() { return std::move(m_text); }

private:
    const Budget &m_budget;
    QString m_text;
};

// The decimal text of an integer, written into `buffer` (without locale machinery, which costs more than the digits).
QStringView integerText(qint64 value, char16_t (&buffer)[24]);

QString typeName(const Value &v);
// A strict undefined value fails here; others pass.
void requireDefined(const Value &v);

bool truthy(const Value &v);
// The text form used by printing, `~` and the string filter: none "None", truth values "True" / "False", reals in
// their shortest form, lists and maps in the language's literal form. A lenient undefined value gives
// "{{" + its name + "}}".
QString toText(const Value &v, const Budget &budget);
void appendText(TextBuilder &out, const Value &v);
void appendRepr(TextBuilder &out, const Value &v);
QString formatFloat(double d);
// The items of a `for` loop, `list` and the sequence filters: a list's items, a map's keys, a text's units.
// A lenient undefined value gives none.
QList<Value> iterate(const Value &v);
qint64 length(const Value &v);

bool equals(const Value &a, const Value &b);
// -1, 0 or 1; fails for values without an order ("'<' is not supported between integer and text").
int compare(const Value &a, const Value &b, const char *op = "<");
bool contains(const Value &container, const Value &item);

Value fromJson(const Json &json);
// The text of a JSON object's key, shared with the last conversions of the same key on this thread.
QString jsonKeyText(const std::string &utf8);
// Fails for values that JSON cannot hold (undefined, objects, callables).
Json toJson(const Value &v);
// The JSON text the tojson filter writes: keys sorted, ", " and ": " separators (or `indent` blanks per level),
// non-ASCII written as \u escapes, and <, >, & and ' escaped so that the text is safe inside HTML.
QString toJsonText(const Value &v, int indent, const Budget &budget);

// Operators of the language.
Value add(const Value &a, const Value &b, const Budget &budget);
Value subtract(const Value &a, const Value &b);
Value multiply(const Value &a, const Value &b, const Budget &budget);
Value divide(const Value &a, const Value &b);
Value floorDivide(const Value &a, const Value &b);
Value modulo(const Value &a, const Value &b);
Value power(const Value &a, const Value &b);
Value negate(const Value &a);
Value plus(const Value &a);

// Binds call arguments to parameter names: positional first, then by name. Fails on unknown or repeated names
// and on too many arguments.
std::vector<std::optional<Value>> bindArgs(const CallArgs &args, std::initializer_list<const char *> params,
                                           const QString &what);

} // namespace zmk::tpl
