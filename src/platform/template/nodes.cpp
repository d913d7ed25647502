/*
 * Walks a parsed template and produces its text: expression nodes compute values, statement nodes
 * bind names or write output, and all of them work on one Renderer that holds the scopes, the
 * current output buffer and the budget. Renderer::run points the output at a local string and
 * executes the program's body, whose statements evaluate their expressions and call back into the
 * Renderer. Helpers raise failures without a position, and the nearest enclosing evaluate or at()
 * turns them into public errors with a line and column. Work is charged to the budget before it is
 * done, so a limit stops an expensive step before it starts. Scopes form a stack, so each push
 * needs its pop in reverse order.
 */
#include "platform/template/nodes.h"

#include "platform/template/builtins.h"
#include "platform/json.h"

#include <algorithm>

namespace zmk::tpl {

void raiseAt(const Failure &failure, Pos pos)
{
    switch (failure.kind) {
    // An undefined failure passes on its bare detail and the position as numbers, while the other
    // kinds put the error's name and the position into the message here.
    case Failure::Kind::Undefined:
        throw TemplateUndefinedError(failure.detail, pos.line, pos.column);
    case Failure::Kind::Limit:
        throw TemplateLimitError(QStringLiteral("TemplateLimitError: ") + failure.detail + positionSuffix(pos),
                                 pos.line, pos.column);
    case Failure::Kind::Runtime:
        // Leaves the switch for the throw below it, so the function ends in a throw whatever the
        // kind holds, as [[noreturn]] demands.
        break;
    }
    throw TemplateRuntimeError(QStringLiteral("TemplateRuntimeError: ") + failure.detail + positionSuffix(pos),
                               pos.line, pos.column);
}

namespace {

// Runs `f`, giving a failure the position `pos`.
template<typename F> auto at(Pos pos, F &&f) -> decltype(f())
{
    // Only a Failure is caught. An error that already has a position passes through, so the
    // innermost at() or evaluate decides the place reported.
    try {
        return f();
    } catch (const Failure &failure) {
        raiseAt(failure, pos);
    }
}

// Ties a scope to a C++ block, so that the scope is also popped when an exception leaves the
// block. Copying is deleted because a second destructor would pop a scope that belongs to someone
// else.
struct ScopeGuard
{
    Renderer &r;
    explicit ScopeGuard(Renderer &renderer) : r(renderer) { r.pushScope(); }
    ~ScopeGuard() { r.popScope(); }
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;
};

// The `loop` variable of a for loop.
class LoopObject final : public Object, public std::enable_shared_from_this<LoopObject>
{
public:
    explicit LoopObject(QList<Value> items) : m_items(std::move(items)) {}

    // Zero-based pass number, which ForStmt::execute sets before each pass. The position
    // attributes are computed from it on request, so one object serves the whole loop.
    qsizetype index = 0;

    QString typeName() const override { return QStringLiteral("loop"); }
    QString repr() const override { return QStringLiteral("<loop %1/%2>").arg(index + 1).arg(m_items.size()); }

    std::optional<Value> attribute(const QString &name) const override
    {
        // With 3 items and index 1, index gives 2, index0 gives 1, revindex gives 3 - 1 = 2 and
        // revindex0 gives 1.
        const qsizetype n = m_items.size();
        if (name == QLatin1String("index"))
            return Value(index + 1);
        if (name == QLatin1String("index0"))
            return Value(index);
        if (name == QLatin1String("revindex"))
            return Value(n - index);
        if (name == QLatin1String("revindex0"))
            return Value(n - index - 1);
        if (name == QLatin1String("first"))
            return Value(index == 0);
        if (name == QLatin1String("last"))
            return Value(index == n - 1);
        if (name == QLatin1String("length"))
            return Value(n);
        if (name == QLatin1String("depth"))
            return Value(1);
        if (name == QLatin1String("depth0"))
            return Value(0);
        // At the first item there is nothing before it, and the empty optional makes getAttribute
        // and getItem return an undefined value named after the path. nextitem does the same at
        // the last item.
        if (name == QLatin1String("previtem"))
            return index > 0 ? std::optional<Value>(m_items[index - 1]) : std::nullopt;
        if (name == QLatin1String("nextitem"))
            return index + 1 < n ? std::optional<Value>(m_items[index + 1]) : std::nullopt;
        // The methods hold the loop weakly: a loop never keeps itself alive.
        const std::weak_ptr<const LoopObject> self = weak_from_this();
        if (name == QLatin1String("cycle"))
            return Value::callable(QStringLiteral("loop.cycle"), [self](Renderer &, const CallArgs &args) {
                // A template can store this callable in a namespace and call it after the loop,
                // when lock() gives null unless something else still holds the loop object.
                const auto loop = self.lock();
                if (!loop)
                    fail(QStringLiteral("the loop has ended"));
                if (args.positional.isEmpty())
                    fail(QStringLiteral("loop.cycle needs at least one value"));
                // The pass number wraps around the number of arguments: with two values, passes 0,
                // 1 and 2 give the first, the second and the first again. The check for an empty
                // list above keeps the modulo from dividing by zero.
                return args.positional[loop->index % args.positional.size()];
            });
        if (name == QLatin1String("changed"))
            return Value::callable(QStringLiteral("loop.changed"), [self](Renderer &, const CallArgs &args) {
                const auto loop = self.lock();
                if (!loop)
                    fail(QStringLiteral("the loop has ended"));
                const QList<Value> &now = args.positional;
                // The first call finds nothing remembered, so it reports a change, and so does a
                // call with a different number of arguments than the last one.
                bool same = loop->m_lastChanged && loop->m_lastChanged->size() == now.size();
                // Testing `same` first keeps the loop from reading m_lastChanged while it is
                // empty.
                for (qsizetype i = 0; same && i < now.size(); ++i)
                    same = equals((*loop->m_lastChanged)[i], now[i]);
                loop->m_lastChanged = now;
                return Value(!same);
            });
        return std::nullopt;
    }

private:
    // The items the body runs over, after the loop's filter, so length and revindex do not count
    // rejected items. m_lastChanged below is mutable because the callables reach the loop through
    // a pointer to const.
    QList<Value> m_items;
    mutable std::optional<QList<Value>> m_lastChanged;
};

} // namespace

// ---- Expressions ----

Value Expr::evaluate(Renderer &r) const
{
    // Operands are evaluated through this same function, so their failures have already left with
    // the operand's position. What is caught here comes from this node's own work.
    try {
        return eval(r);
    } catch (const Failure &failure) {
        raiseAt(failure, pos);
    }
}

CallArgs Args::evaluate(Renderer &r) const
{
    CallArgs out;
    // Reserving nothing would still allocate, and most filters take no arguments.
    if (!positional.empty())
        out.positional.reserve(qsizetype(positional.size()));
    for (const auto &p : positional)
        out.positional.append(p->evaluate(r));
    for (const auto &[name, expr] : named)
        out.named.append({name, expr->evaluate(r)});
    return out;
}

// Takes the tallest argument and not the sum, because arguments lie side by side: heights 1 and 3
// give 3. Without arguments it is 0.
int Args::height() const
{
    int h = 0;
    for (const auto &p : positional)
        h = std::max(h, p->height);
    for (const auto &n : named)
        h = std::max(h, n.second->height);
    return h;
}

Value LiteralExpr::eval(Renderer &) const
{
    return value;
}

// An unknown name gives an undefined value and does not fail here, which lets the `defined` test
// and the `default` filter receive it.
Value NameExpr::eval(Renderer &r) const
{
    return r.lookup(name);
}

Value ListExpr::eval(Renderer &r) const
{
    QList<Value> values;
    values.reserve(qsizetype(items.size()));
    for (const auto &item : items)
        values.append(item->evaluate(r));
    return r.budget().produce(Value::list(std::move(values)));
}

Value MapExpr::eval(Renderer &r) const
{
    MapData map;
    for (const auto &[keyExpr, valueExpr] : entries) {
        // The key is evaluated and checked before its value, so a bad key fails without the value
        // being evaluated.
        const Value key = keyExpr->evaluate(r);
        requireDefined(key);
        if (!key.isText())
            at(keyExpr->pos,
               [&]() -> int { fail(QStringLiteral("map keys must be texts, not %1").arg(typeName(key))); });
        map.insert(key.text(), valueExpr->evaluate(r));
    }
    return r.budget().produce(Value::map(std::move(map)));
}

QString AttrExpr::path() const
{
    // An empty path anywhere below makes the whole path empty: x.y.z is a path, but f().x is not,
    // as a call has none.
    const QString base = object->path();
    return base.isEmpty() ? QString() : base + QLatin1Char('.') + name;
}

Value AttrExpr::eval(Renderer &r) const
{
    const Value obj = object->evaluate(r);
    // Without a path the bare member name has to do, so a missing x in f().x is reported as x. The
    // lambda is a named local because LazyPath keeps its address until getAttribute returns.
    const auto p = [this] {
        const QString p = path();
        return p.isEmpty() ? name : p;
    };
    return getAttribute(r, obj, name, LazyPath(p));
}

Value ItemExpr::eval(Renderer &r) const
{
    const Value obj = object->evaluate(r);
    const Value k = key->evaluate(r);
    // Builds a name such as rows[0] from the object's path and the key's representation. It runs
    // only if the result turns out undefined. ItemExpr has no path() of its own, so a missing
    // member in rows[0].name is named just name.
    const auto p = [&] {
        QString p = object->path();
        if (!p.isEmpty()) {
            TextBuilder b(r.budget());
            appendRepr(b, k);
            p += QLatin1Char('[') + b.text() + QLatin1Char(']');
        }
        return p;
    };
    return getItem(r, obj, k, LazyPath(p));
}

namespace {

// None and a lenient undefined value count as an omitted bound, which lets slicePositions choose
// the default for the step's direction. A strict undefined value goes on to requireDefined.
std::optional<qint64> sliceIndex(const Value &v)
{
    if (v.isNone() || (v.isUndefined() && !v.undefinedData().strict))
        return std::nullopt;
    requireDefined(v);
    if (!v.isIntegral())
        fail(QStringLiteral("slice indices must be integers, not %1").arg(typeName(v)));
    return v.intValue();
}

// The positions a slice takes, as the language computes them (negative indices count from the end).
QList<qsizetype> slicePositions(qsizetype length, std::optional<qint64> startArg, std::optional<qint64> stopArg,
                                std::optional<qint64> stepArg)
{
    const qint64 step = stepArg.value_or(1);
    if (step == 0)
        fail(QStringLiteral("the slice step cannot be zero"));
    // Going backwards, the bounds shift down by one so that the exclusive stop can lie before
    // position 0. For length 5 and step -1 alone, start is 4 and stop is -1, which takes 4, 3, 2,
    // 1, 0.
    const qint64 lower = step < 0 ? -1 : 0;
    const qint64 upper = step < 0 ? length - 1 : length;
    // Out-of-range bounds are pulled in and do not fail. With length 5 and step 1, a stop of -1
    // becomes 4, a stop of 9 becomes 5 and a start of -9 becomes 0.
    const auto clamp = [&](std::optional<qint64> v, qint64 fallback) {
        if (!v)
            return fallback;
        qint64 x = *v;
        if (x < 0) {
            x += length;
            if (x < lower)
                x = lower;
        } else if (x > upper) {
            x = upper;
        }
        return x;
    };
    const qint64 start = clamp(startArg, step < 0 ? upper : lower);
    const qint64 stop = clamp(stopArg, step < 0 ? lower : upper);
    QList<qsizetype> out;
    for (qint64 i = start; step > 0 ? i < stop : i > stop; i += step)
        out.append(qsizetype(i));
    return out;
}

} // namespace

Value SliceExpr::eval(Renderer &r) const
{
    const Value obj = object->evaluate(r);
    // A missing bound and a bound that evaluates to none both give an empty optional. Failures
    // carry the bound's own position and not the slice's.
    const auto index = [&](const ExprPtr &e) -> std::optional<qint64> {
        if (!e)
            return std::nullopt;
        const Value v = e->evaluate(r);
        return at(e->pos, [&] { return sliceIndex(v); });
    };
    const auto a = index(start);
    const auto b = index(stop);
    const auto c = index(step);
    // The bounds are evaluated before this check, so their errors come first. When requireDefined
    // lets the object through, the slice of it is undefined as well.
    if (obj.isUndefined()) {
        requireDefined(obj);
        return r.undefinedUnnamed(QStringLiteral("a slice of nothing"));
    }
    // The cost is the size of the whole object, however short the slice taken from it.
    r.budget().charge(obj.size());
    if (obj.isText()) {
        QString out;
        for (const qsizetype i : slicePositions(obj.text().size(), a, b, c))
            out += obj.text()[i];
        return out;
    }
    if (obj.isList()) {
        QList<Value> out;
        for (const qsizetype i : slicePositions(obj.items().size(), a, b, c))
            out.append(obj.items()[i]);
        return Value::list(std::move(out));
    }
    fail(QStringLiteral("a value of type %1 cannot be sliced").arg(typeName(obj)));
}

Value CallExpr::eval(Renderer &r) const
{
    const Value fn = callee->evaluate(r);
    if (fn.isUndefined()) {
        // An undefined value that carries a name is reported by that name, otherwise by the path
        // of the called expression.
        const QString &name = fn.undefinedData().name;
        failUndefined(name.isEmpty() ? callee->path() : name);
    }
    if (fn.kind() != Value::Kind::Callable)
        fail(QStringLiteral("a value of type %1 cannot be called").arg(typeName(fn)));
    // The arguments are evaluated only once the callee is known to be callable, so a wrong callee
    // is reported before any error in its arguments.
    const CallArgs args = this->args.evaluate(r);
    for (const Value &v : args.positional) {
        requireDefined(v);
        r.budget().charge(v.size());
    }
    for (const auto &[name, v] : args.named) {
        requireDefined(v);
        r.budget().charge(v.size());
    }
    return r.budget().produce(fn.callableData().call(r, args));
}

Value FilterCall::apply(Renderer &r, const Value &value) const
{
    const CallArgs callArgs = args.evaluate(r);
    // A filter that takes undefined values skips the check for its input and for its arguments
    // alike. For the others the arguments are evaluated first, so an error in them comes before an
    // undefined input.
    const bool isDefault = takesUndefined;
    qint64 work = value.size();
    if (!isDefault)
        requireDefined(value);
    for (const Value &v : callArgs.positional) {
        if (!isDefault)
            requireDefined(v);
        work += v.size();
    }
    for (const auto &[n, v] : callArgs.named) {
        if (!isDefault)
            requireDefined(v);
        work += v.size();
    }
    // One charge covers the input and all arguments before the filter runs: an input of size 10
    // with one argument of size 3 costs 13.
    r.budget().charge(work);
    return r.budget().produce(fn(r, value, callArgs));
}

Value FilterExpr::eval(Renderer &r) const
{
    Value v = value->evaluate(r);
    // Each result is the next filter's input, so x|f|g is g(f(x)). at() returns the new value
    // before v is overwritten, which keeps the reference passed to apply valid during the call.
    for (const FilterCall &filter : filters)
        v = at(filter.pos, [&] { return filter.apply(r, v); });
    return v;
}

Value TestExpr::eval(Renderer &r) const
{
    const Value v = value->evaluate(r);
    const CallArgs callArgs = args.evaluate(r);
    // These two tests exist to look at undefined values, so checking the value first would end
    // them before they could answer.
    if (name != QLatin1String("defined") && name != QLatin1String("undefined")) {
        requireDefined(v);
        for (const Value &a : callArgs.positional)
            requireDefined(a);
    }
    qint64 work = v.size();
    for (const Value &a : callArgs.positional)
        work += a.size();
    r.budget().charge(work);
    return fn(r, v, callArgs);
}

Value UnaryExpr::eval(Renderer &r) const
{
    const Value v = operand->evaluate(r);
    switch (op) {
    case Op::Neg:
        return negate(v);
    case Op::Pos:
        return plus(v);
    case Op::Not:
        return !truthy(v);
    }
    return {};
}

namespace {

Value applyBinary(BinaryExpr::Op op, const Value &a, const Value &b, Budget &budget)
{
    using Op = BinaryExpr::Op;
    // Both operands are paid for before the operation. Those that can build large results also get
    // the budget itself, and their results pass through produce.
    budget.charge(a.size() + b.size());
    switch (op) {
    case Op::Add:
        return budget.produce(add(a, b, budget));
    case Op::Sub:
        return subtract(a, b);
    case Op::Mul:
        return budget.produce(multiply(a, b, budget));
    case Op::Div:
        return divide(a, b);
    case Op::FloorDiv:
        return floorDivide(a, b);
    case Op::Mod:
        return modulo(a, b);
    case Op::Pow:
        return power(a, b);
    case Op::Concat: {
        TextBuilder out(budget);
        appendText(out, a);
        appendText(out, b);
        return budget.produce(out.take());
    }
    // And and Or do not get here: BinaryExpr::eval handles them itself, because their right
    // operand may have to stay unevaluated.
    default:
        return {};
    }
}

} // namespace

Value BinaryExpr::eval(Renderer &r) const
{
    Value left = first->evaluate(r);
    // Where the value on the left came from: the first operand, then each operator in turn.
    Pos leftPos = first->pos;
    for (const Step &step : rest) {
        if (step.op == Op::And || step.op == Op::Or) {
            // The left value's truth is tested at the place it came from, so a failure points at
            // the operand or operator that produced it.
            const bool t = at(leftPos, [&] { return truthy(left); });
            // And goes on when the left is truthy, Or when it is falsy. Otherwise the left value
            // stays and the operand is not evaluated. The result is the deciding operand itself,
            // not a boolean: a falsy x gives 5 in `x or 5` and x in `x and 5`.
            if (t != (step.op == Op::Or))
                left = step.operand->evaluate(r);
        } else {
            const Value right = step.operand->evaluate(r);
            left = at(step.pos, [&] { return applyBinary(step.op, left, right, r.budget()); });
        }
        leftPos = step.pos;
    }
    return left;
}

Value CompareExpr::eval(Renderer &r) const
{
    Value left = first->evaluate(r);
    // A chain holds only if every neighbouring pair does. 1 < 5 < 3 tests 1 < 5, then 5 < 3, and
    // is false. The first failing pair ends it, leaving later operands unevaluated.
    for (const auto &[o, expr] : rest) {
        Value right = expr->evaluate(r);
        r.budget().charge(left.size() + right.size());
        bool ok = false;
        switch (o) {
        case Op::Eq:
            ok = equals(left, right);
            break;
        case Op::Ne:
            ok = !equals(left, right);
            break;
        case Op::Lt:
            ok = compare(left, right, "<") < 0;
            break;
        case Op::Le:
            ok = compare(left, right, "<=") <= 0;
            break;
        case Op::Gt:
            ok = compare(left, right, ">") > 0;
            break;
        case Op::Ge:
            ok = compare(left, right, ">=") >= 0;
            break;
        case Op::In:
            // The operands swap places here, since the container stands to the right of the
            // operator.
            ok = contains(right, left);
            break;
        case Op::NotIn:
            ok = !contains(right, left);
            break;
        }
        if (!ok)
            return false;
        // The right operand becomes the left one of the next pair, so a middle operand is
        // evaluated once.
        left = std::move(right);
    }
    return true;
}

Value CondExpr::eval(Renderer &r) const
{
    const Value t = test->evaluate(r);
    // Only the branch chosen is evaluated, so the other one may hold an expression that would
    // fail.
    if (at(test->pos, [&] { return truthy(t); }))
        return then->evaluate(r);
    if (otherwise)
        return otherwise->evaluate(r);
    // Lenient even in a strict environment: {{ "," if not loop.last }} is meant to print nothing.
    return Value::undefined(QString(), false);
}

// ---- Member access ----

Value getAttribute(Renderer &r, const Value &object, const QString &name, const LazyPath &path)
{
    switch (object.kind()) {
    case Value::Kind::Undefined:
        requireDefined(object);
        return r.undefinedNamed(path.text());
    case Value::Kind::Object:
        if (auto v = object.objectPtr()->attribute(name))
            return *v;
        return r.undefinedNamed(path.text());
    case Value::Kind::Map:
        // Methods win over entries here, so an entry that shares a method's name is reached with
        // a[b], where getItem looks at the entries first.
        if (auto m = methodOf(object, name))
            return *m;
        if (const Value *v = object.mapData().find(name))
            return *v;
        return r.undefinedNamed(path.text());
    case Value::Kind::Text:
        if (auto m = methodOf(object, name))
            return *m;
        return r.undefinedNamed(path.text());
    default:
        return r.undefinedNamed(path.text());
    }
}

Value getItem(Renderer &r, const Value &object, const Value &key, const LazyPath &path)
{
    if (object.isUndefined()) {
        requireDefined(object);
        return r.undefinedNamed(path.text());
    }
    requireDefined(key);
    // Gives the index into a list or text, or nothing for a key that is not integral or lies out
    // of range. With size 3, -1 becomes 2, while -4 becomes -1 and is refused. The caller then
    // returns an undefined value.
    const auto position = [&](qsizetype size) -> std::optional<qsizetype> {
        if (!key.isIntegral())
            return std::nullopt;
        qint64 i = key.intValue();
        if (i < 0)
            i += size;
        if (i < 0 || i >= size)
            return std::nullopt;
        return qsizetype(i);
    };
    switch (object.kind()) {
    case Value::Kind::List:
        if (const auto i = position(object.items().size()))
            return object.items()[*i];
        break;
    case Value::Kind::Text:
        // Positions count UTF-16 units, so a character outside the basic plane takes two of them.
        if (const auto i = position(object.text().size()))
            return QString(object.text()[*i]);
        break;
    case Value::Kind::Map:
        // Map keys are texts, so a key of any other type finds nothing and gives an undefined
        // value without failing.
        if (key.isText()) {
            if (const Value *v = object.mapData().find(key.text()))
                return *v;
            if (auto m = methodOf(object, key.text()))
                return *m;
        }
        break;
    case Value::Kind::Object:
        if (key.isText())
            if (auto v = object.objectPtr()->attribute(key.text()))
                return *v;
        break;
    default:
        break;
    }
    return r.undefinedNamed(path.text());
}

// ---- Statements ----

void executeBody(Renderer &r, const Body &body)
{
    // No scope is opened here. The caller decides, which is why a `set` inside an `if` still holds
    // after it, while one inside a `for` ends with the pass.
    for (const auto &stmt : body)
        stmt->execute(r);
}

void Target::bind(Renderer &r, const Value &value) const
{
    at(pos, [&] {
        if (!attribute.isEmpty()) {
            const Value ns = r.lookup(names.front());
            // The kind is tested first because objectPtr() is used only for an object.
            // setAttribute returning false means that this object takes no attributes, which gives
            // the same error.
            if (ns.kind() != Value::Kind::Object || !ns.objectPtr()->setAttribute(attribute, value))
                fail(QStringLiteral("cannot set the attribute '%1' of a value of type %2: only a namespace takes "
                                    "attributes")
                         .arg(attribute, typeName(ns)));
            return;
        }
        if (!unpack) {
            r.assign(names.front(), value);
            return;
        }
        const QList<Value> items = iterate(value);
        // The counts are compared before anything is assigned, so three values for two names fail
        // without binding either name.
        if (items.size() != names.size())
            fail(QStringLiteral("cannot unpack %1 values into %2 names").arg(items.size()).arg(names.size()));
        for (qsizetype i = 0; i < items.size(); ++i)
            r.assign(names[i], items[i]);
    });
}

void OutputStmt::execute(Renderer &r) const
{
    // Text from the template itself is written as it stands. The JSON escaping applies to printed
    // expressions, which go through writePrinted.
    at(pos, [&] { r.write(text); });
}

void PrintStmt::execute(Renderer &r) const
{
    const Value v = expr->evaluate(r);
    at(expr->pos, [&] {
        // Texts and integers are written without building a new string. The longest qint64,
        // -9223372036854775808, takes 20 units and so fits the 24 of the buffer, which has to live
        // until the text is written.
        if (v.isText()) {
            r.writePrinted(v.text());
            return;
        }
        if (v.kind() == Value::Kind::Int) {
            char16_t digits[24];
            r.writePrinted(integerText(v.intValue(), digits));
            return;
        }
        TextBuilder out(r.budget());
        appendText(out, v);
        r.writePrinted(out.text());
    });
}

void IfStmt::execute(Renderer &r) const
{
    // The first truthy test wins and the later tests are not evaluated.
    for (const auto &[test, body] : branches) {
        const Value v = test->evaluate(r);
        if (at(test->pos, [&] { return truthy(v); })) {
            executeBody(r, body);
            return;
        }
    }
    executeBody(r, otherwise);
}

void ForStmt::execute(Renderer &r) const
{
    const Value seq = iter->evaluate(r);
    QList<Value> items = at(iter->pos, [&] { return iterate(seq); });
    // Whether the filter pass has already counted the iterations. With 10 items of which 3 are
    // kept, the budget counts 10 and not 13.
    bool counted = false;
    if (filter) {
        QList<Value> kept;
        for (const Value &item : items) {
            at(pos, [&] { r.budget().iteration(); });
            // Each item is tested in a scope of its own, with the target bound but no `loop`:
            // inside the filter that name means an enclosing loop's, if there is one.
            ScopeGuard scope(r);
            target.bind(r, item);
            const Value keep = filter->evaluate(r);
            if (at(filter->pos, [&] { return truthy(keep); }))
                kept.append(item);
        }
        items = std::move(kept);
        counted = true;
    }
    // Also reached when the filter rejected every item, so the `otherwise` body runs then too.
    if (items.isEmpty()) {
        ScopeGuard scope(r);
        executeBody(r, otherwise);
        return;
    }
    // One object serves all passes, which is what lets loop.changed compare a pass with the one
    // before.
    const auto loop = std::make_shared<LoopObject>(items);
    const Value loopValue = Value::object(loop);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!counted)
            at(pos, [&] { r.budget().iteration(); });
        loop->index = i;
        // A new scope for each pass drops what the body has set, so nothing bound in one pass is
        // seen in the next. A namespace attribute is the way to carry a value on.
        ScopeGuard scope(r);
        // `loop` is assigned before the target, so a target of the same name replaces it.
        r.assign(QStringLiteral("loop"), loopValue);
        target.bind(r, items[i]);
        executeBody(r, body);
    }
}

void SetStmt::execute(Renderer &r) const
{
    target.bind(r, value->evaluate(r));
}

namespace {

// A block rendered into a text of its own, then passed through its filters.
Value renderFiltered(Renderer &r, const Body &body, const std::vector<FilterCall> &filters, bool asValue)
{
    Value v = r.capture(body, asValue);
    for (const FilterCall &f : filters)
        v = at(f.pos, [&] { return f.apply(r, v); });
    return v;
}

} // namespace

void SetBlockStmt::execute(Renderer &r) const
{
    target.bind(r, renderFiltered(r, body, filters, true));
}

void WithStmt::execute(Renderer &r) const
{
    // All values are evaluated before the new scope opens, so they do not see each other: with a =
    // 1, b = a, the second reads the a from outside.
    std::vector<Value> values;
    values.reserve(assignments.size());
    for (const auto &a : assignments)
        values.push_back(a.second->evaluate(r));
    ScopeGuard scope(r);
    for (size_t i = 0; i < assignments.size(); ++i)
        assignments[i].first.bind(r, values[i]);
    executeBody(r, body);
}

void FilterBlockStmt::execute(Renderer &r) const
{
    // The prints inside the block were escaped during the capture as the settings in force asked.
    // The result therefore goes to write, since writePrinted would escape it a second time.
    const Value v = renderFiltered(r, body, filters, false);
    at(pos, [&] { r.write(toText(v, r.budget())); });
}

// ---- Renderer ----

Renderer::Renderer(const EnvironmentData &env, const Json &values)
    : m_env(env), m_budget(env.settings.limits), m_strict(env.settings.undefined == UndefinedBehaviour::Strict),
      m_escapeJson(env.settings.escape == OutputEscape::JsonString)
{
    // Null stands for no values at all, while a list, number or text is refused.
    if (!values.is_null() && !values.is_object())
        throw ArgumentError(QStringLiteral("template values must be a JSON object"));
    if (values.is_object())
        m_values.entries.reserve(qsizetype(values.size()));
    at(Pos{}, [&] {
        for (auto it = values.begin(); it != values.end() && values.is_object(); ++it)
            m_values.insert(jsonKeyText(it.key()), fromJson(it.value()));
    });
    m_scopes.reserve(8);
    m_bindings.reserve(8);
    // The outermost scope, which stays for the whole rendering: assign needs at least one scope. A
    // top-level `set` binds here and so hides a given value of the same name without changing it.
    pushScope();
}

QString Renderer::run(const Program &program)
{
    QString out;
    // A guess at the final size, capped by the limit so that a long template does not reserve more
    // than a value may hold. A literal size of 1000 reserves 1064 if the limit allows it.
    out.reserve(std::min<qsizetype>(program.literalSize + 64, m_budget.limits().maxValueSize));
    m_out = &out;
    executeBody(*this, program.body);
    m_out = nullptr;
    return out;
}

Value Renderer::lookup(const QString &name) const
{
    // Searches from the innermost scope outwards, then the given values, then the environment's
    // globals, so an inner binding hides an outer one. A name found nowhere becomes an undefined
    // value and is no error here.
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        if (!scope->index.isEmpty()) {
            const auto found = scope->index.constFind(name);
            if (found != scope->index.constEnd())
                return m_bindings[*found].second;
            continue;
        }
        // A scope ends where the next inner one starts, and in reverse order that one is scope -
        // 1. With starts 0, 2 and 5, the middle scope holds positions 2 to 4.
        const size_t end = scope == m_scopes.rbegin() ? m_bindings.size() : (scope - 1)->start;
        for (size_t i = scope->start; i < end; ++i)
            if (sameName(m_bindings[i].first, name))
                return m_bindings[i].second;
    }
    if (const Value *v = m_values.find(name))
        return *v;
    const auto global = m_env.globals.constFind(name);
    if (global != m_env.globals.constEnd())
        return *global;
    return undefinedNamed(name);
}

void Renderer::assign(const QString &name, const Value &value)
{
    // Only the innermost scope is touched. A name bound further out is hidden until this scope is
    // popped, not changed.
    Scope &scope = m_scopes.back();
    if (!scope.index.isEmpty()) {
        const auto found = scope.index.constFind(name);
        if (found != scope.index.constEnd()) {
            m_bindings[*found].second = value;
            return;
        }
        // The index must get the position before the binding is appended, while size() is still
        // the place the new binding will take.
        scope.index.insert(name, m_bindings.size());
        m_bindings.emplace_back(name, value);
        return;
    }
    for (size_t i = scope.start; i < m_bindings.size(); ++i) {
        if (sameName(m_bindings[i].first, name)) {
            m_bindings[i].second = value;
            return;
        }
    }
    m_bindings.emplace_back(name, value);
    // At this size the whole scope is indexed in one go. From then on lookup trusts the index
    // alone for this scope, so it must hold every binding in it.
    if (m_bindings.size() - scope.start >= size_t(kIndexedFrom))
        for (size_t i = scope.start; i < m_bindings.size(); ++i)
            scope.index.insert(m_bindings[i].first, i);
}

void Renderer::popScope()
{
    // Cutting off the tail is right because the innermost scope's bindings are the last ones.
    // Positions held in the outer scopes' indexes stay valid.
    m_bindings.erase(m_bindings.begin() + qsizetype(m_scopes.back().start), m_bindings.end());
    m_scopes.pop_back();
}

void Renderer::write(QStringView text)
{
    // Checked and charged before appending, so a text that is too large fails without growing the
    // buffer. The size counted is that of the current buffer, which during a capture is the
    // capture's own.
    m_budget.checkSize(m_out->size() + text.size());
    m_budget.charge(text.size());
    m_out->append(text);
}

void Renderer::writePrinted(QStringView text)
{
    if (!m_escapeJson) {
        write(text);
        return;
    }
    // The JSON writer's own escaping of a string (quote, backslash, control characters), without its quotes.
    const QString quoted = dumpJson(Json(text.toString().toStdString()));
    // Drops the first and last unit, the quotes. For a"b the writer gives "a\"b" with 6 units, and
    // mid(1, 4) leaves a\"b. The view points into `quoted`, which therefore has to be a named
    // local.
    write(QStringView(quoted).mid(1, quoted.size() - 2));
}

QString Renderer::capture(const Body &body, bool asValue)
{
    QString buffer;
    // The previous buffer and escaping are kept on the C++ stack, so captures can nest. No scope
    // is opened, so names the body sets stay bound afterwards.
    QString *const saved = m_out;
    const bool savedEscape = m_escapeJson;
    m_out = &buffer;
    // Otherwise the surrounding setting stays, so a filter block inside a captured value is still
    // rendered unescaped.
    if (asValue)
        m_escapeJson = false;
    try {
        executeBody(*this, body);
    } catch (...) {
        // Without this, an exception would leave m_out pointing at `buffer`, which is destroyed on
        // the way out.
        m_out = saved;
        m_escapeJson = savedEscape;
        throw;
    }
    m_out = saved;
    m_escapeJson = savedEscape;
    return buffer;
}

} // namespace zmk::tpl
