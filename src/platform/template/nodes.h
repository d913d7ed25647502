#pragma once

// The syntax tree of a parsed template and the renderer that walks it.

#include "platform/template/lexer.h"
#include "platform/template/value.h"

#include <QHash>
#include <memory>
#include <vector>

namespace zmk::tpl {

class Renderer;

using FilterFn = Value (*)(Renderer &, const Value &, const CallArgs &);
using TestFn = bool (*)(Renderer &, const Value &, const CallArgs &);

struct EnvironmentData
{
    TemplateSettings settings;
    QHash<QString, Value> globals;
};

// Turns a positionless failure into the public error at `pos`.
[[noreturn]] void raiseAt(const Failure &failure, Pos pos);

// ---- Expressions ----

struct Expr
{
    Pos pos;
    int height = 1; // nesting below this node, bounded by the parser
    virtual ~Expr() = default;
    // Evaluates and gives failures this node's position.
    Value evaluate(Renderer &r) const;
    // The text naming this expression when it is a plain path ("x", "x.y"), for undefined values.
    virtual QString path() const { return {}; }

protected:
    virtual Value eval(Renderer &r) const = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

struct Args
{
    std::vector<ExprPtr> positional;
    std::vector<std::pair<QString, ExprPtr>> named;
    CallArgs evaluate(Renderer &r) const;
    int height() const;
};

struct LiteralExpr : Expr
{
    Value value;
    Value eval(Renderer &r) const override;
};

struct NameExpr : Expr
{
    QString name;
    QString path() const override { return name; }
    Value eval(Renderer &r) const override;
};

struct ListExpr : Expr
{
    std::vector<ExprPtr> items;
    Value eval(Renderer &r) const override;
};

struct MapExpr : Expr
{
    std::vector<std::pair<ExprPtr, ExprPtr>> entries;
    Value eval(Renderer &r) const override;
};

struct AttrExpr : Expr
{
    ExprPtr object;
    QString name;
    QString path() const override;
    Value eval(Renderer &r) const override;
};

struct ItemExpr : Expr
{
    ExprPtr object;
    ExprPtr key;
    Value eval(Renderer &r) const override;
};

struct SliceExpr : Expr
{
    ExprPtr object;
    ExprPtr start, stop, step; // each may be null
    Value eval(Renderer &r) const override;
};

struct CallExpr : Expr
{
    ExprPtr callee;
    Args args;
    Value eval(Renderer &r) const override;
};

struct FilterCall
{
    Pos pos;
    QString name;
    FilterFn fn = nullptr;
    // `default` and `d`, the filters that take undefined values.
    bool takesUndefined = false;
    Args args;
    Value apply(Renderer &r, const Value &value) const;
};

// A value and the filters applied to it in turn (x|f|g): one node however long the chain, so that its length does
// not count as nesting and its evaluation does not recurse.
struct FilterExpr : Expr
{
    ExprPtr value;
    std::vector<FilterCall> filters;
    Value eval(Renderer &r) const override;
};

struct TestExpr : Expr
{
    ExprPtr value;
    QString name;
    TestFn fn = nullptr;
    Args args;
    Value eval(Renderer &r) const override;
};

struct UnaryExpr : Expr
{
    enum class Op { Neg, Pos, Not } op;
    ExprPtr operand;
    Value eval(Renderer &r) const override;
};

// A left-associative chain of operators of one precedence (a + b - c, a and b and c): the first operand, then each
// operator with its right operand, evaluated left to right. One node however long the chain, like FilterExpr.
struct BinaryExpr : Expr
{
    enum class Op { Add, Sub, Mul, Div, FloorDiv, Mod, Pow, Concat, And, Or };
    struct Step
    {
        Op op;
        Pos pos; // the operator's
        ExprPtr operand;
    };
    ExprPtr first;
    std::vector<Step> rest;
    Value eval(Renderer &r) const override;
};

struct CompareExpr : Expr
{
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, In, NotIn };
    ExprPtr first;
    std::vector<std::pair<Op, ExprPtr>> rest;
    Value eval(Renderer &r) const override;
};

struct CondExpr : Expr
{
    ExprPtr test, then, otherwise; // otherwise may be null
    Value eval(Renderer &r) const override;
};

// ---- Statements ----

struct Stmt
{
    Pos pos;
    virtual ~Stmt() = default;
    virtual void execute(Renderer &r) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Body = std::vector<StmtPtr>;
void executeBody(Renderer &r, const Body &body);

// What `for`, `set` and `with` bind: one name, several names unpacked from a sequence, or a namespace attribute.
struct Target
{
    Pos pos;
    QStringList names;
    bool unpack = false;
    QString attribute; // set: names[0] is the namespace, this its attribute
    void bind(Renderer &r, const Value &value) const;
};

struct OutputStmt : Stmt
{
    QString text;
    void execute(Renderer &r) const override;
};

struct PrintStmt : Stmt
{
    ExprPtr expr;
    void execute(Renderer &r) const override;
};

struct IfStmt : Stmt
{
    std::vector<std::pair<ExprPtr, Body>> branches;
    Body otherwise;
    void execute(Renderer &r) const override;
};

struct ForStmt : Stmt
{
    Target target;
    ExprPtr iter;
    ExprPtr filter; // may be null
    Body body;
    Body otherwise;
    void execute(Renderer &r) const override;
};

struct SetStmt : Stmt
{
    Target target;
    ExprPtr value;
    void execute(Renderer &r) const override;
};

struct SetBlockStmt : Stmt
{
    Target target;
    std::vector<FilterCall> filters;
    Body body;
    void execute(Renderer &r) const override;
};

struct WithStmt : Stmt
{
    std::vector<std::pair<Target, ExprPtr>> assignments;
    Body body;
    void execute(Renderer &r) const override;
};

struct FilterBlockStmt : Stmt
{
    std::vector<FilterCall> filters;
    Body body;
    void execute(Renderer &r) const override;
};

struct Program
{
    Body body;
    // The UTF-16 units of the text between the markup: what a rendering writes at least, reserved up front.
    qsizetype literalSize = 0;
};

// ---- Rendering ----

// The state of one rendering: scopes, the output being written, the budget.
class Renderer
{
public:
    Renderer(const EnvironmentData &env, const Json &values);

    QString run(const Program &program);

    const EnvironmentData &env() const { return m_env; }
    Budget &budget() { return m_budget; }
    bool strict() const { return m_strict; }

    Value lookup(const QString &name) const;
    Value undefinedNamed(const QString &name) const { return Value::undefined(name, m_strict); }
    // An unnamed undefined value: prints nothing, and in a strict environment fails naming `hint`.
    Value undefinedUnnamed(const QString &hint) const { return Value::undefined(QString(), m_strict, hint); }
    void assign(const QString &name, const Value &value);
    void pushScope() { m_scopes.push_back(Scope{m_bindings.size(), {}}); }
    void popScope();

    void write(QStringView text);
    // Writes what an expression printed, escaped as the settings ask.
    void writePrinted(QStringView text);
    // Renders `body` into a text of its own. A text that becomes a value (`asValue`) holds its prints unescaped:
    // they are escaped when the value is printed.
    QString capture(const Body &body, bool asValue);

private:
    const EnvironmentData &m_env;
    Budget m_budget;
    bool m_strict;
    // Whether printed texts are escaped right now (off while a value is captured).
    bool m_escapeJson;
    MapData m_values;
    // The names bound by `for`, `set` and `with`, the innermost scope's last: a scope's bindings lie together from
    // its start, searched in place while few (a loop's scope holds one or two) and through an index once many.
    struct Scope
    {
        size_t start = 0;
        QHash<QString, size_t> index; // positions in m_bindings; empty while the scope is small
    };
    std::vector<std::pair<QString, Value>> m_bindings;
    std::vector<Scope> m_scopes;
    QString *m_out = nullptr;
};

// The name an undefined result of a member access carries ("user.name", "rows[0]"): made only when such a result is
// made, since a found member needs none. Lives for the call it is passed to.
class LazyPath
{
public:
    LazyPath(const QString &text) : m_text(&text) {}
    template<typename Make>
    explicit LazyPath(const Make &make)
        : m_context(&make), m_make([](const void *c) { return (*static_cast<const Make *>(c))(); })
    {}
    QString text() const { return m_text ? *m_text : m_make(m_context); }

private:
    const QString *m_text = nullptr;
    const void *m_context = nullptr;
    QString (*m_make)(const void *) = nullptr;
};

// Attribute and item access as the language does it: `a.b` tries the value's methods, then its items;
// `a[b]` the other way round. Missing members give undefined values named `path`.
Value getAttribute(Renderer &r, const Value &object, const QString &name, const LazyPath &path);
Value getItem(Renderer &r, const Value &object, const Value &key, const LazyPath &path);

} // namespace zmk::tpl
