#pragma once

// The reactive container: the shared state of the program lives in named providers.
//
//   inline const Provider<int> answerProvider("answerProvider", [](Ref &) { return 42; });
//   inline const Provider<QString> textProvider("textProvider", [](Ref &ref) {
//       return QString::number(ref.watch(answerProvider)); // built again whenever answerProvider changes
//   });
//   ProviderContainer container;
//   container.read(textProvider);                          // "42"
//   auto sub = container.listen(textProvider, [](const QString &next) { ... });
//
// Kinds: Provider<T> (a value computed by its create step), FutureProvider<T> (a QCoro::Task<T>; readers see
// AsyncValue<T>), StreamProvider<T> (the latest event of a Stream<T>, as AsyncValue<T>), NotifierProvider<N> (a
// Notifier<T> class whose build() gives the first state and whose operations replace it) and
// AsyncNotifierProvider<N> (an AsyncNotifier<T>, whose build() is a task). Family<P, Arg> gives one provider of
// kind P per argument; members with equal arguments are the same provider.
//
// Rules:
// - A provider is created in a container on its first read, watch or listen, and then lives in that container:
//   Life::kept until the container ends, Life::autoDispose until nobody watches or listens to it (disposal waits
//   for the scheduler, so a listener that is replaced at once does not lose the state).
// - `watch` (inside a create or build step) makes a dependency: the dependent is built again, synchronously,
//   whenever the watched provider's value changes. `read` reads once. `listen` calls back on each change.
//   Dependents are rebuilt in dependency order and each value read is brought up to date first, so no create step
//   ever sees a mix of old and new values.
// - A change is a value not equal (==) to the previous one; values without == always count as changed. Every
//   event of a stream provider counts, even an equal one (a stream of "something happened" events).
// - A failing create step stores its error: reading or watching the provider rethrows it, asynchronous kinds show
//   it as AsyncValue error. Stream providers retry by their RetryPolicy before they show it.
// - Invalidating a provider drops its current value: built again at once when somebody watches or listens to it,
//   disposed otherwise (the next reader creates it anew).
// - A child container (ContainerOptions::parent) holds its own instances of the providers it overrides; every
//   other provider is shared with the parent. Children end before their parent.
// - Everything runs on the thread that owns the container.

#include "platform/errors.h"
#include "platform/reactive/async_value.h"
#include "platform/reactive/retry.h"
#include "platform/reactive/scheduler.h"
#include "platform/reactive/value_text.h"
#include "platform/stream.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zmk {

class ProviderBase;
class ProviderContainer;
class Ref;

enum class Life { kept, autoDispose };

namespace detail {

class ElementBase;
template<typename S>
class Element;
template<typename N>
class NotifierElement;
template<typename N>
class AsyncNotifierElement;

// What a declaration or a family is, shared by its copies and by its members.
struct ProviderIdentity
{
    QString name;
    Life life = Life::kept;
    RetryPolicy retry;
};

template<typename T>
size_t argHash(const T &value)
{
    if constexpr (IsStdOptional<T>::value) {
        return value ? argHash(*value) ^ 0x51ed27 : 0;
    } else if constexpr (IsStdPair<T>::value) {
        return argHash(value.first) * 31 + argHash(value.second);
    } else if constexpr (requires { qHash(value, size_t(0)); }) {
        return size_t(qHash(value, size_t(0)));
    } else {
        return std::hash<T>()(value);
    }
}

// A family argument, compared by value.
class ArgBox
{
public:
    virtual ~ArgBox() = default;
    virtual bool equals(const ArgBox &other) const = 0; // only called for members of the same family
    virtual QString text() const = 0;
    size_t hash = 0;
};

template<typename A>
class TypedArgBox final : public ArgBox
{
public:
    explicit TypedArgBox(A value) : value(std::move(value)) { hash = argHash(this->value); }
    bool equals(const ArgBox &other) const override { return value == static_cast<const TypedArgBox &>(other).value; }
    QString text() const override { return valueText(value); }
    A value;
};

} // namespace detail

// The identity of a provider: its declaration (or family) and, for a family member, its argument.
class ProviderKey
{
public:
    ProviderKey() = default;
    ProviderKey(const detail::ProviderIdentity *origin, std::shared_ptr<const detail::ArgBox> arg)
        : m_origin(origin), m_arg(std::move(arg))
    {
    }
    const detail::ProviderIdentity *origin() const { return m_origin; }
    const detail::ArgBox *argument() const { return m_arg.get(); }
    size_t hash() const { return std::hash<const void *>()(m_origin) ^ (m_arg ? m_arg->hash : 0); }
    friend bool operator==(const ProviderKey &a, const ProviderKey &b)
    {
        if (a.m_origin != b.m_origin)
            return false;
        if (!a.m_arg || !b.m_arg)
            return !a.m_arg && !b.m_arg;
        return a.m_arg == b.m_arg || a.m_arg->equals(*b.m_arg);
    }

private:
    const detail::ProviderIdentity *m_origin = nullptr;
    std::shared_ptr<const detail::ArgBox> m_arg;
};

struct ProviderKeyHash
{
    size_t operator()(const ProviderKey &key) const { return key.hash(); }
};

// A provider declaration of any kind. Declarations are immutable and cheap to copy; copies are the same provider.
class ProviderBase
{
public:
    virtual ~ProviderBase() = default;

    // The declared name; a family member gives its family's name.
    const QString &name() const { return m_identity->name; }
    // The name, for a family member followed by its argument: "tasksProvider(true)"; an argument whose text already
    // has the form "(a, b)" follows the name directly.
    QString description() const;
    Life life() const { return m_identity->life; }
    bool isAutoDispose() const { return m_identity->life == Life::autoDispose; }
    const RetryPolicy &retryPolicy() const { return m_identity->retry; }
    const ProviderKey &key() const { return m_key; }
    bool isFamilyMember() const { return m_arg != nullptr; }
    // The argument of a family member (null for another type or a plain provider).
    template<typename A>
    const A *argument() const
    {
        auto box = dynamic_cast<const detail::TypedArgBox<A> *>(m_arg.get());
        return box ? &box->value : nullptr;
    }

protected:
    ProviderBase(std::shared_ptr<const detail::ProviderIdentity> identity, std::shared_ptr<const detail::ArgBox> arg)
        : m_identity(std::move(identity)), m_arg(std::move(arg)), m_key(m_identity.get(), m_arg)
    {
    }

private:
    friend class ProviderContainer;
    virtual std::shared_ptr<const ProviderBase> clone() const = 0;
    virtual std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &owner,
                                                               std::shared_ptr<const ProviderBase> self) const = 0;

    std::shared_ptr<const detail::ProviderIdentity> m_identity;
    std::shared_ptr<const detail::ArgBox> m_arg;
    ProviderKey m_key;
};

// Replaces a provider (or every member of a family) in the container it is given to.
class ProviderOverride
{
public:
    using Replace = std::function<std::shared_ptr<const ProviderBase>(const ProviderBase &requested)>;

    static ProviderOverride of(const ProviderBase &provider, std::shared_ptr<const ProviderBase> replacement)
    {
        ProviderOverride o;
        o.m_key = provider.key();
        o.m_replace = [replacement](const ProviderBase &) { return replacement; };
        return o;
    }
    static ProviderOverride ofFamily(std::shared_ptr<const detail::ProviderIdentity> family, Replace replace)
    {
        ProviderOverride o;
        o.m_key = ProviderKey(family.get(), nullptr);
        o.m_family = std::move(family);
        o.m_replace = std::move(replace);
        return o;
    }

    bool matches(const ProviderKey &key) const
    {
        return m_family ? key.origin() == m_key.origin() && key.argument() : key == m_key;
    }
    bool isWholeFamily() const { return m_family != nullptr; }
    std::shared_ptr<const ProviderBase> replacementFor(const ProviderBase &requested) const
    {
        return m_replace(requested);
    }

private:
    ProviderKey m_key;
    std::shared_ptr<const detail::ProviderIdentity> m_family; // keeps the family's identity alive
    Replace m_replace;
};

// A value as the observer sees it: valid only during the call.
class ObservedValue
{
public:
    ObservedValue() = default;
    template<typename S>
    static ObservedValue of(const S &value)
    {
        ObservedValue v;
        v.m_value = &value;
        v.m_type = &typeid(S);
        v.m_text = [](const void *p) { return valueText(*static_cast<const S *>(p)); };
        return v;
    }
    bool isEmpty() const { return m_value == nullptr; }
    // The value when it has type S.
    template<typename S>
    const S *get() const
    {
        return m_type && *m_type == typeid(S) ? static_cast<const S *>(m_value) : nullptr;
    }
    // The value's text (see valueText); empty when there is no value (a failed build).
    QString text() const { return m_value ? m_text(m_value) : QString(); }

private:
    const void *m_value = nullptr;
    const std::type_info *m_type = nullptr;
    QString (*m_text)(const void *) = nullptr;
};

// Told of every provider of a container: created (with its first value; empty when its build failed), changed,
// disposed, and failed (a create step or build that threw, or an asynchronous provider that turned to error).
// Observers must not throw.
class ProviderObserver
{
public:
    virtual ~ProviderObserver() = default;
    virtual void didAddProvider(const ProviderBase &provider, const ObservedValue &value, ProviderContainer &container)
    {
    }
    virtual void didUpdateProvider(const ProviderBase &provider, const ObservedValue &previous,
                                   const ObservedValue &next, ProviderContainer &container)
    {
    }
    virtual void didDisposeProvider(const ProviderBase &provider, ProviderContainer &container) {}
    virtual void providerDidFail(const ProviderBase &provider, const std::exception_ptr &error,
                                 ProviderContainer &container)
    {
    }
};

namespace detail {

// The rebuild queue and the disposal candidates, shared by a container and its children.
class Graph : public std::enable_shared_from_this<Graph>
{
public:
    explicit Graph(Scheduler *scheduler);
    Scheduler &scheduler() { return *m_scheduler; }

    void scheduleRebuild(const std::shared_ptr<ElementBase> &element, int depth);
    // Rebuilds the queued elements, lowest dependency depth first; does nothing when a flush is already running.
    void flush();
    void addDisposalCandidate(const std::shared_ptr<ElementBase> &element);
    void runDisposalPass();

    int dirtyCount = 0;

private:
    struct Queued
    {
        int depth;
        quint64 order;
        std::weak_ptr<ElementBase> element;
        bool operator>(const Queued &o) const { return depth != o.depth ? depth > o.depth : order > o.order; }
    };
    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler *m_scheduler;
    std::priority_queue<Queued, std::vector<Queued>, std::greater<>> m_queue;
    quint64 m_order = 0;
    bool m_flushing = false;
    std::vector<std::weak_ptr<ElementBase>> m_candidates;
    bool m_passScheduled = false;
};

// The instance of one provider in one container: its state, its dependencies and its listeners.
class ElementBase : public std::enable_shared_from_this<ElementBase>
{
public:
    ElementBase(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider);
    virtual ~ElementBase() = default;
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    const ProviderBase &provider() const { return *m_provider; }
    ProviderContainer &owner() const { return *m_owner; }
    bool isDisposed() const { return m_disposed; }
    bool isBuilding() const { return m_building; }
    quint64 generation() const { return m_generation; }
    Graph &graph() const { return *m_graph; }

    // Runs the create or build step (again).
    virtual void rebuild() = 0;
    virtual int listenerCount() const = 0;
    // How many retries of a failed stream led to the build that runs now (0 for a build of its own).
    virtual int retriesOfBuild() const { return 0; }
    bool isUnused() const { return listenerCount() == 0 && m_dependents.empty(); }

    // Brings the value up to date when a dependency changed and the rebuild is still queued.
    void ensureFresh();
    void addDependency(ElementBase &dependency);
    void addDisposer(std::function<void()> disposer) { m_disposers.push_back(std::move(disposer)); }
    void markDirty();
    void listenerRemoved();
    void invalidate();
    // Ends this instance: disposers run, dependencies are let go, listeners are told "done", observers informed.
    void dispose();

protected:
    void beginGeneration();
    void markDependentsDirty();
    void updateDepth();
    virtual void closeListeners() = 0;
    virtual void releaseState() {}
    void reportAdded(const ObservedValue &value, const std::exception_ptr &error);
    void reportUpdated(const ObservedValue &previous, const ObservedValue &next, const std::exception_ptr &error);
    void reportDisposed();

    ProviderContainer *m_owner;
    std::shared_ptr<Graph> m_graph;
    std::shared_ptr<const ProviderBase> m_provider;
    std::vector<ElementBase *> m_dependencies;
    std::vector<ElementBase *> m_dependents;
    std::vector<std::function<void()>> m_disposers;
    quint64 m_generation = 0;
    int m_depth = 0;
    bool m_dirty = false;
    bool m_building = false;
    bool m_disposed = false;
    bool m_mounted = false;
};

template<typename T>
bool sameValue(const T &a, const T &b)
{
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}

template<typename S>
std::exception_ptr failureOf(const S &state)
{
    if constexpr (IsAsyncValue<S>::value)
        return state.hasError() ? state.error() : nullptr;
    else
        return nullptr;
}

} // namespace detail

// Handed to create and build steps: reads other providers of the same container. A Ref stays valid to hold (an
// asynchronous step keeps it across its waits), but once its provider was rebuilt or disposed every call raises a
// StateError, so a stale step cannot add dependencies or listeners.
class Ref
{
public:
    Ref() = default;
    Ref(std::weak_ptr<detail::ElementBase> element, quint64 generation)
        : m_element(std::move(element)), m_generation(generation)
    {
    }

    // The value of `provider`; this provider is built again whenever it changes.
    template<typename P>
    typename P::State watch(const P &provider) const;
    // The value of `provider`, without a dependency.
    template<typename P>
    typename P::State read(const P &provider) const;
    // Calls `onChange(next)` or `onChange(previous, next)` (previous null when there was none) on every change of
    // `provider`, until this provider is rebuilt or disposed; `onError` gets the failures of a value provider.
    template<typename P, typename F>
    void listen(const P &provider, F onChange, bool fireImmediately = false,
                std::function<void(const std::exception_ptr &)> onError = {}) const;
    // The notifier object of a notifier provider.
    template<typename P>
    std::shared_ptr<typename P::NotifierType> notifier(const P &provider) const;
    // The first settled value of an asynchronous provider (its data, or its error thrown).
    template<typename P>
    auto future(const P &provider) const;

    void invalidate(const ProviderBase &provider) const;
    void invalidateSelf() const;
    // Runs when this provider is rebuilt or disposed.
    void onDispose(std::function<void()> callback) const;
    // Runs `task` on the event loop after this step, unless the provider was rebuilt or disposed meanwhile.
    void runLater(std::function<void()> task) const;
    // False once the provider was rebuilt or disposed.
    bool isCurrent() const;
    // During the build of a stream provider with a retry policy: how many retries of its failed stream led to this
    // build (0 for a build of its own, 1 for the first retry, …), so that the last try can act otherwise.
    int retryCount() const;
    ProviderContainer &container() const;

private:
    std::shared_ptr<detail::ElementBase> current() const;

    std::weak_ptr<detail::ElementBase> m_element;
    quint64 m_generation = 0;
};

namespace detail {

// The typed part of an element: the state, the error of a failed build, and the listeners.
template<typename S>
class Element : public ElementBase
{
public:
    struct Change
    {
        std::optional<S> previous;
        S next;
    };

    using ElementBase::ElementBase;

    const std::optional<S> &state() const { return m_state; }
    const std::exception_ptr &buildError() const { return m_error; }

    // The up-to-date value; rethrows a failed build's error.
    S currentValue()
    {
        ensureFresh();
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_state)
            throw StateError(provider().description() + QStringLiteral(" has no value"));
        return *m_state;
    }

    // Replaces the state from outside a build (a notifier's operation, a stream event, a finished task).
    // `always` notifies even when the new state equals the old one.
    void setState(S next, bool always = false)
    {
        if (m_disposed)
            throw StateError(provider().description() + QStringLiteral(" was used after being disposed"));
        if (m_building) {
            m_state = std::move(next);
            m_error = nullptr;
            return;
        }
        std::optional<S> previous = std::move(m_state);
        const std::exception_ptr previousError = m_error;
        m_state = std::move(next);
        m_error = nullptr;
        commit(previous, previousError, always);
    }

    Stream<Change> changes() const { return m_changes.stream(); }
    int listenerCount() const override { return m_changes.listenerCount(); }

    void rebuild() override
    {
        std::optional<S> previous = m_state;
        const std::exception_ptr previousError = m_error;
        beginGeneration();
        m_error = nullptr;
        m_building = true;
        try {
            performBuild(Ref(weak_from_this(), m_generation));
        } catch (...) {
            m_state.reset();
            m_error = std::current_exception();
        }
        m_building = false;
        updateDepth();
        if (!m_mounted) {
            m_mounted = true;
            reportAdded(m_state ? ObservedValue::of(*m_state) : ObservedValue(),
                        m_error ? m_error : (m_state ? failureOf(*m_state) : nullptr));
            return;
        }
        commit(previous, previousError, false);
    }

protected:
    // Sets m_state (or throws) for the generation of `ref`.
    virtual void performBuild(Ref ref) = 0;

    void closeListeners() override { m_changes.close(); }

    void commit(const std::optional<S> &previous, const std::exception_ptr &previousError, bool always)
    {
        if (!always) {
            const bool same = (m_error || previousError)
                                  ? m_error == previousError
                                  : (previous && m_state && sameValue(*previous, *m_state));
            if (same)
                return;
        }
        markDependentsDirty();
        reportUpdated(previous ? ObservedValue::of(*previous) : ObservedValue(),
                      m_state ? ObservedValue::of(*m_state) : ObservedValue(),
                      m_error ? m_error : (m_state ? failureOf(*m_state) : nullptr));
        if (m_error)
            m_changes.addError(m_error);
        else
            m_changes.add(Change{previous, *m_state});
        m_graph->flush();
    }

    std::optional<S> m_state;
    std::exception_ptr m_error;
    StreamController<Change> m_changes;
};

// Calls a listener written as (next) or as (previous, next).
template<typename S, typename F>
void callListener(F &f, const S *previous, const S &next)
{
    if constexpr (std::is_invocable_v<F &, const S *, const S &>)
        f(previous, next);
    else
        f(next);
}

} // namespace detail

// A listener of one provider. Cancelling or destroying it removes the listener (an auto-dispose provider nobody
// listens to any more is then disposed).
template<typename S>
class ProviderSubscription
{
public:
    ProviderSubscription() = default;
    ProviderSubscription(std::weak_ptr<detail::Element<S>> element, Subscription subscription)
        : m_element(std::move(element)), m_subscription(std::move(subscription))
    {
    }
    ProviderSubscription(ProviderSubscription &&) noexcept = default;
    ProviderSubscription &operator=(ProviderSubscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_element = std::move(other.m_element);
            m_subscription = std::move(other.m_subscription);
        }
        return *this;
    }
    ~ProviderSubscription() { cancel(); }

    bool isActive() const { return m_subscription.isActive(); }
    // The provider's up-to-date value.
    S read() const
    {
        auto element = m_element.lock();
        if (!element || element->isDisposed())
            throw StateError(QStringLiteral("The provider of this subscription was disposed"));
        return element->currentValue();
    }
    void cancel()
    {
        if (!m_subscription.isActive())
            return;
        m_subscription.cancel();
        if (auto element = m_element.lock())
            element->listenerRemoved();
    }

private:
    std::weak_ptr<detail::Element<S>> m_element;
    Subscription m_subscription;
};

namespace detail {

template<typename S, typename F>
ProviderSubscription<S> listenTo(const std::shared_ptr<Element<S>> &element, F onChange, bool fireImmediately,
                                 std::function<void(const std::exception_ptr &)> onError)
{
    using Change = typename Element<S>::Change;
    auto callback = std::make_shared<F>(std::move(onChange));
    typename Stream<Change>::ErrorFn errorFn;
    if (onError)
        errorFn = onError;
    Subscription sub = element->changes().subscribe(
        [callback](const Change &c) { callListener<S>(*callback, c.previous ? &*c.previous : nullptr, c.next); },
        errorFn);
    ProviderSubscription<S> result(element, std::move(sub));
    if (fireImmediately) {
        element->ensureFresh();
        if (element->buildError()) {
            if (onError)
                onError(element->buildError());
        } else if (element->state()) {
            callListener<S>(*callback, nullptr, *element->state());
        }
    }
    return result;
}

// Waits for an asynchronous provider to leave the loading state.
template<typename T>
class SettledAwaiter
{
public:
    explicit SettledAwaiter(std::shared_ptr<Element<AsyncValue<T>>> element) : m_element(std::move(element)) {}
    SettledAwaiter(SettledAwaiter &&) = default;
    ~SettledAwaiter()
    {
        if (m_subscription.isActive()) {
            m_subscription.cancel();
            m_element->listenerRemoved();
        }
    }

    bool await_ready()
    {
        if (m_element->isDisposed())
            return true;
        m_element->ensureFresh();
        return m_element->state() && !m_element->state()->isLoading();
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        using Change = typename Element<AsyncValue<T>>::Change;
        m_subscription = m_element->changes().subscribe(
            [this, handle](const Change &c) {
                if (!c.next.isLoading())
                    handle.resume();
            },
            {}, [handle] { handle.resume(); });
    }
    T await_resume()
    {
        if (m_subscription.isActive()) {
            m_subscription.cancel();
            m_element->listenerRemoved();
        }
        const auto &state = m_element->state();
        if (m_element->isDisposed() || !state || state->isLoading())
            throw StateError(m_element->provider().description() +
                             QStringLiteral(" was disposed before its value was ready"));
        return state->requireValue();
    }

private:
    std::shared_ptr<Element<AsyncValue<T>>> m_element;
    Subscription m_subscription;
};

template<typename T>
QCoro::Task<T> awaitSettled(std::shared_ptr<Element<AsyncValue<T>>> element)
{
    co_return co_await SettledAwaiter<T>(std::move(element));
}

// Runs a task to its end; `done` gets its outcome. `keep` holds what the task's frame refers to. (Type-erased
// parameters: the coroutine frame then holds no type local to a caller.)
template<typename T>
QCoro::Task<void> driveTask(QCoro::Task<T> task, std::shared_ptr<const void> keep,
                            std::function<void(AsyncValue<T>)> done)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    try {
        done(value ? AsyncValue<T>::data(std::move(*value)) : AsyncValue<T>::error(error));
    } catch (...) {
        reportListenerFailure(std::current_exception());
    }
}

template<typename T>
AsyncValue<T> loadingAfter(const std::optional<AsyncValue<T>> &previous)
{
    return previous ? AsyncValue<T>::loading().withPrevious(*previous) : AsyncValue<T>::loading();
}

// Starts `task` for the current generation of `element`; its outcome becomes the element's state.
template<typename T>
void startTask(Element<AsyncValue<T>> &element, QCoro::Task<T> task, std::shared_ptr<const void> keep)
{
    std::weak_ptr<ElementBase> weak = element.weak_from_this();
    const quint64 generation = element.generation();
    driveTask<T>(std::move(task), std::move(keep), [weak, generation](AsyncValue<T> outcome) {
        auto base = weak.lock();
        if (!base || base->isDisposed() || base->generation() != generation)
            return; // rebuilt or disposed meanwhile: this outcome is stale
        auto &self = static_cast<Element<AsyncValue<T>> &>(*base);
        const auto &state = self.state();
        self.setState(state ? outcome.withPrevious(*state) : outcome);
    });
}

} // namespace detail

// The common part of every declaration kind: the create step, overrides, family members, and the instance type E.
template<typename Self, typename S, typename CreateFn, typename E>
class TypedProvider : public ProviderBase
{
public:
    using State = S;
    using Create = CreateFn;
    using ElementType = E;

    // A family member (made by Family).
    TypedProvider(std::shared_ptr<const detail::ProviderIdentity> identity, std::shared_ptr<const detail::ArgBox> arg,
                  Create create)
        : ProviderBase(std::move(identity), std::move(arg)), m_create(std::make_shared<const Create>(std::move(create)))
    {
    }

    // Replaces the create step in the container given this override.
    ProviderOverride overrideWith(Create create) const
    {
        auto replacement = std::make_shared<Self>(static_cast<const Self &>(*this));
        replacement->m_create = std::make_shared<const Create>(std::move(create));
        return ProviderOverride::of(*this, std::move(replacement));
    }

    const Create &create() const { return *m_create; }

protected:
    TypedProvider(QString name, Create create, Life life, RetryPolicy retry = {})
        : ProviderBase(std::make_shared<const detail::ProviderIdentity>(
                           detail::ProviderIdentity{std::move(name), life, std::move(retry)}),
                       nullptr),
          m_create(std::make_shared<const Create>(std::move(create)))
    {
    }

    std::shared_ptr<const ProviderBase> clone() const override
    {
        return std::make_shared<Self>(static_cast<const Self &>(*this));
    }
    std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &owner,
                                                       std::shared_ptr<const ProviderBase> self) const override
    {
        return std::make_shared<E>(owner, std::move(self), m_create);
    }

    std::shared_ptr<const Create> m_create;
};

namespace detail {

template<typename T>
class ValueElement final : public Element<T>
{
public:
    ValueElement(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider,
                 std::shared_ptr<const std::function<T(Ref &)>> create)
        : Element<T>(owner, std::move(provider)), m_create(std::move(create))
    {
    }

private:
    void performBuild(Ref ref) override { this->m_state.emplace((*m_create)(ref)); }
    std::shared_ptr<const std::function<T(Ref &)>> m_create;
};

template<typename T>
class FutureElement final : public Element<AsyncValue<T>>
{
public:
    using Create = std::function<QCoro::Task<T>(Ref)>;
    FutureElement(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider,
                  std::shared_ptr<const Create> create)
        : Element<AsyncValue<T>>(owner, std::move(provider)), m_create(std::move(create))
    {
    }

private:
    void performBuild(Ref ref) override
    {
        this->m_state = loadingAfter(this->m_state);
        QCoro::Task<T> task;
        try {
            task = (*m_create)(std::move(ref));
        } catch (...) {
            this->m_state = AsyncValue<T>::error(std::current_exception()).withPrevious(*this->m_state);
            return;
        }
        startTask(*this, std::move(task), m_create);
    }
    std::shared_ptr<const Create> m_create;
};

template<typename T>
class StreamElement final : public Element<AsyncValue<T>>
{
public:
    using Create = std::function<Stream<T>(Ref &)>;
    StreamElement(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider,
                  std::shared_ptr<const Create> create)
        : Element<AsyncValue<T>>(owner, std::move(provider)), m_create(std::move(create))
    {
    }

private:
    void performBuild(Ref ref) override
    {
        if (m_retrying)
            m_retrying = false; // a retry keeps the state shown while it waited
        else {
            m_retryCount = 0;
            this->m_state = loadingAfter(this->m_state);
        }
        std::weak_ptr<ElementBase> weak = this->weak_from_this();
        const quint64 generation = this->m_generation;
        auto current = [weak, generation]() -> StreamElement * {
            auto base = weak.lock();
            if (!base || base->isDisposed() || base->generation() != generation)
                return nullptr;
            return static_cast<StreamElement *>(base.get());
        };
        try {
            Stream<T> stream = (*m_create)(ref);
            auto sub = std::make_shared<Subscription>(stream.subscribe(
                [current](const T &value) {
                    if (auto self = current()) {
                        self->m_retryCount = 0;
                        self->setState(AsyncValue<T>::data(value), true);
                    }
                },
                [current](const std::exception_ptr &error) {
                    if (auto self = current())
                        self->fail(error);
                }));
            this->addDisposer([sub] { sub->cancel(); });
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void fail(const std::exception_ptr &error)
    {
        if (const RetryPolicy &retry = this->provider().retryPolicy()) {
            if (auto delay = retry(m_retryCount, error)) {
                ++m_retryCount;
                std::weak_ptr<ElementBase> weak = this->weak_from_this();
                const quint64 generation = this->m_generation;
                this->graph().scheduler().schedule(*delay, [weak, generation] {
                    auto base = weak.lock();
                    if (!base || base->isDisposed() || base->generation() != generation)
                        return;
                    static_cast<StreamElement &>(*base).m_retrying = true;
                    base->rebuild();
                });
                return;
            }
        }
        const auto failed = AsyncValue<T>::error(error);
        this->setState(this->m_state ? failed.withPrevious(*this->m_state) : failed, true);
    }

    int retriesOfBuild() const override { return m_retryCount; }

    std::shared_ptr<const Create> m_create;
    int m_retryCount = 0;
    bool m_retrying = false;
};

} // namespace detail

// A value computed by its create step.
template<typename T>
class Provider final : public TypedProvider<Provider<T>, T, std::function<T(Ref &)>, detail::ValueElement<T>>
{
    using Base = TypedProvider<Provider<T>, T, std::function<T(Ref &)>, detail::ValueElement<T>>;

public:
    template<typename Arg>
    using FamilyCreate = std::function<T(Ref &, const Arg &)>;

    Provider(QString name, typename Base::Create create, Life life = Life::kept)
        : Base(std::move(name), std::move(create), life)
    {
    }
    using Base::Base;

    ProviderOverride overrideWithValue(T value) const
    {
        return this->overrideWith([value = std::move(value)](Ref &) { return value; });
    }
};

// A value provider that fails with `message` (a StateError) unless the container overrides it: the roots that
// every entry point must supply.
template<typename T>
Provider<T> requiredProvider(QString name, QString message)
{
    return Provider<T>(std::move(name), [message](Ref &) -> T { throw StateError(message); });
}

// An asynchronous value: the outcome of a QCoro task, as AsyncValue<T>. The create step takes its Ref by value
// (it lives in the task's frame across waits).
template<typename T>
class FutureProvider final : public TypedProvider<FutureProvider<T>, AsyncValue<T>, std::function<QCoro::Task<T>(Ref)>,
                                                  detail::FutureElement<T>>
{
    using Base = TypedProvider<FutureProvider<T>, AsyncValue<T>, std::function<QCoro::Task<T>(Ref)>,
                               detail::FutureElement<T>>;

public:
    template<typename Arg>
    using FamilyCreate = std::function<QCoro::Task<T>(Ref, Arg)>;

    FutureProvider(QString name, typename Base::Create create, Life life = Life::kept)
        : Base(std::move(name), std::move(create), life)
    {
    }
    using Base::Base;
};

// The latest event of a stream, as AsyncValue<T>: loading until the first event. On an error the retry policy (if
// any) decides whether the create step runs again after a delay; while it waits the state stays as it was.
template<typename T>
class StreamProvider final : public TypedProvider<StreamProvider<T>, AsyncValue<T>, std::function<Stream<T>(Ref &)>,
                                                  detail::StreamElement<T>>
{
    using Base = TypedProvider<StreamProvider<T>, AsyncValue<T>, std::function<Stream<T>(Ref &)>,
                               detail::StreamElement<T>>;

public:
    template<typename Arg>
    using FamilyCreate = std::function<Stream<T>(Ref &, const Arg &)>;

    StreamProvider(QString name, typename Base::Create create, Life life = Life::kept, RetryPolicy retry = {})
        : Base(std::move(name), std::move(create), life, std::move(retry))
    {
    }
    using Base::Base;
};

namespace detail {

// The link of a notifier object to its provider's instance.
template<typename S>
class NotifierCore
{
public:
    virtual ~NotifierCore() = default;

    // The current state; a StateError before the first build and after disposal; rethrows a failed build's error.
    S state() const
    {
        auto element = live();
        if (element->buildError())
            std::rethrow_exception(element->buildError());
        if (!element->state())
            throw StateError(element->provider().description() + QStringLiteral(" was read before it was built"));
        return *element->state();
    }
    // Replaces the state and tells listeners and dependents (when it differs).
    void setState(S value) { live()->setState(std::move(value)); }
    // The Ref of the current build.
    const Ref &ref() const { return m_ref; }
    bool isDisposed() const
    {
        auto element = m_element.lock();
        return !element || element->isDisposed();
    }

private:
    template<typename>
    friend class detail::NotifierElement;
    template<typename>
    friend class detail::AsyncNotifierElement;

    std::shared_ptr<Element<S>> live() const
    {
        auto element = m_element.lock();
        if (!element || element->isDisposed())
            throw StateError(QStringLiteral("A notifier was used after its provider was disposed"));
        return element;
    }

    std::weak_ptr<Element<S>> m_element;
    Ref m_ref;
};

} // namespace detail

// A notifier: build() gives the first state (run again on every rebuild of its provider, on the same object); the
// subclass's operations replace it with setState.
template<typename T>
class Notifier : public detail::NotifierCore<T>
{
public:
    using StateType = T;
    virtual T build() = 0;
};

// A notifier whose build is asynchronous; its state is an AsyncValue<T>.
template<typename T>
class AsyncNotifier : public detail::NotifierCore<AsyncValue<T>>
{
public:
    using StateType = AsyncValue<T>;
    using ValueType = T;
    virtual QCoro::Task<T> build() = 0;
    void setData(T value) { this->setState(AsyncValue<T>::data(std::move(value))); }
};

namespace detail {

template<typename N>
class NotifierElement final : public Element<typename N::StateType>
{
public:
    using Factory = std::function<std::shared_ptr<N>()>;
    NotifierElement(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider,
                    std::shared_ptr<const Factory> factory)
        : Element<typename N::StateType>(owner, std::move(provider)), m_factory(std::move(factory))
    {
    }
    const std::shared_ptr<N> &notifier() const { return m_notifier; }

private:
    void performBuild(Ref ref) override
    {
        if (!m_notifier)
            m_notifier = (*m_factory)();
        m_notifier->m_element =
            std::static_pointer_cast<Element<typename N::StateType>>(this->shared_from_this());
        m_notifier->m_ref = ref;
        this->m_state.emplace(m_notifier->build());
    }
    void releaseState() override { m_notifier.reset(); }

    std::shared_ptr<const Factory> m_factory;
    std::shared_ptr<N> m_notifier;
};

template<typename N>
class AsyncNotifierElement final : public Element<typename N::StateType>
{
public:
    using T = typename N::ValueType;
    using Factory = std::function<std::shared_ptr<N>()>;
    AsyncNotifierElement(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider,
                         std::shared_ptr<const Factory> factory)
        : Element<AsyncValue<T>>(owner, std::move(provider)), m_factory(std::move(factory))
    {
    }
    const std::shared_ptr<N> &notifier() const { return m_notifier; }

private:
    void performBuild(Ref ref) override
    {
        if (!m_notifier)
            m_notifier = (*m_factory)();
        m_notifier->m_element = std::static_pointer_cast<Element<AsyncValue<T>>>(this->shared_from_this());
        m_notifier->m_ref = ref;
        this->m_state = loadingAfter(this->m_state);
        QCoro::Task<T> task;
        try {
            task = m_notifier->build();
        } catch (...) {
            this->m_state = AsyncValue<T>::error(std::current_exception()).withPrevious(*this->m_state);
            return;
        }
        startTask(*this, std::move(task), m_notifier); // the task's frame refers to the notifier
    }
    void releaseState() override { m_notifier.reset(); }

    std::shared_ptr<const Factory> m_factory;
    std::shared_ptr<N> m_notifier;
};

// Default construction, or nothing for a notifier that needs arguments (its provider must be given a factory).
template<typename N>
std::function<std::shared_ptr<N>()> factoryOr(std::function<std::shared_ptr<N>()> factory, const QString &name)
{
    if (factory)
        return factory;
    if constexpr (std::is_default_constructible_v<N>)
        return [] { return std::make_shared<N>(); };
    else
        throw ArgumentError(name + QStringLiteral(" needs a factory for its notifier"));
}

} // namespace detail

// The provider of a notifier class N (a Notifier or an AsyncNotifier subclass; E is the matching instance type); N
// is made by `factory`, by default construction when none is given. Use NotifierProvider / AsyncNotifierProvider.
template<typename N, typename E>
class BasicNotifierProvider final : public TypedProvider<BasicNotifierProvider<N, E>, typename N::StateType,
                                                         std::function<std::shared_ptr<N>()>, E>
{
    using Base =
        TypedProvider<BasicNotifierProvider<N, E>, typename N::StateType, std::function<std::shared_ptr<N>()>, E>;

public:
    using NotifierType = N;
    template<typename Arg>
    using FamilyCreate = std::function<std::shared_ptr<N>(const Arg &)>;

    explicit BasicNotifierProvider(QString name, Life life = Life::kept, typename Base::Create factory = {})
        : Base(name, detail::factoryOr<N>(std::move(factory), name), life)
    {
    }
    using Base::Base;
};

template<typename N>
using NotifierProvider = BasicNotifierProvider<N, detail::NotifierElement<N>>;
template<typename N>
using AsyncNotifierProvider = BasicNotifierProvider<N, detail::AsyncNotifierElement<N>>;

namespace detail {

template<typename P>
concept NotifierKind = requires { typename P::NotifierType; };

template<typename P, typename Arg>
class FamilyAccess
{
public:
    using FamilyCreate = typename P::template FamilyCreate<Arg>;

    static P member(const std::shared_ptr<const ProviderIdentity> &identity,
                    const std::shared_ptr<const FamilyCreate> &create, const Arg &arg)
    {
        return P(identity, std::make_shared<const TypedArgBox<Arg>>(arg), bind(create, arg));
    }
    static typename P::Create bind(std::shared_ptr<const FamilyCreate> create, Arg arg)
    {
        return [create, arg](auto &&...params) { return (*create)(std::forward<decltype(params)>(params)..., arg); };
    }
    static const Arg &argumentOf(const ProviderBase &member) { return *member.template argument<Arg>(); }
};

} // namespace detail

// One provider of kind P per argument: family(arg) is the member for `arg` (arguments compare with == and hash
// with qHash or std::hash). A member's create step gets the argument after its Ref; a notifier family's factory
// gets it (the default factory constructs N from it).
template<typename P, typename Arg>
class Family
{
    using Access = detail::FamilyAccess<P, Arg>;

public:
    using FamilyCreate = typename Access::FamilyCreate;

    Family(QString name, FamilyCreate create, Life life = Life::kept, RetryPolicy retry = {})
        : m_identity(std::make_shared<const detail::ProviderIdentity>(
              detail::ProviderIdentity{std::move(name), life, std::move(retry)})),
          m_create(std::make_shared<const FamilyCreate>(std::move(create)))
    {
    }
    explicit Family(QString name, Life life = Life::kept)
        requires detail::NotifierKind<P>
        : Family(std::move(name),
                 [](const Arg &arg) { return std::make_shared<typename P::NotifierType>(arg); }, life)
    {
    }

    P operator()(const Arg &arg) const { return Access::member(m_identity, m_create, arg); }
    const QString &name() const { return m_identity->name; }
    const detail::ProviderIdentity *identity() const { return m_identity.get(); }

    // Replaces the create step of every member.
    ProviderOverride overrideWith(FamilyCreate create) const
    {
        auto replacement = std::make_shared<const FamilyCreate>(std::move(create));
        auto identity = m_identity;
        return ProviderOverride::ofFamily(identity, [identity, replacement](const ProviderBase &requested) {
            return std::make_shared<const P>(Access::member(identity, replacement, Access::argumentOf(requested)));
        });
    }

private:
    std::shared_ptr<const detail::ProviderIdentity> m_identity;
    std::shared_ptr<const FamilyCreate> m_create;
};

template<typename T, typename Arg>
using ProviderFamily = Family<Provider<T>, Arg>;
template<typename T, typename Arg>
using FutureProviderFamily = Family<FutureProvider<T>, Arg>;
template<typename T, typename Arg>
using StreamProviderFamily = Family<StreamProvider<T>, Arg>;
template<typename N, typename Arg>
using NotifierProviderFamily = Family<NotifierProvider<N>, Arg>;
template<typename N, typename Arg>
using AsyncNotifierProviderFamily = Family<AsyncNotifierProvider<N>, Arg>;

struct ContainerOptions
{
    // The container whose providers this one shares (all but those it overrides); it must outlive this one.
    ProviderContainer *parent = nullptr;
    std::vector<ProviderOverride> overrides = {};
    // Not owned; a child also tells its parent's observers.
    std::vector<ProviderObserver *> observers = {};
    // Not owned; the event loop by default. A child uses its parent's.
    Scheduler *scheduler = nullptr;
};

// One scope of providers (the main window, a background entry point, a test).
class ProviderContainer
{
public:
    explicit ProviderContainer(ContainerOptions options = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // The up-to-date value (rethrows a failed build's error). Creates the provider if needed.
    template<typename P>
    typename P::State read(const P &provider)
    {
        return elementFor(provider)->currentValue();
    }

    // Calls `onChange(next)` or `onChange(previous, next)` on every change; `fireImmediately` calls it once now
    // with the current value (previous null). `onError` gets the failures of a value or notifier provider
    // (asynchronous kinds carry theirs in the AsyncValue).
    template<typename P, typename F>
    ProviderSubscription<typename P::State> listen(const P &provider, F onChange, bool fireImmediately = false,
                                                   std::function<void(const std::exception_ptr &)> onError = {})
    {
        return detail::listenTo<typename P::State>(elementFor(provider), std::move(onChange), fireImmediately,
                                                   std::move(onError));
    }

    // The notifier object of a notifier provider (built if needed). Holding it keeps the object, not the provider:
    // its state is gone once an auto-dispose provider nobody listens to was disposed.
    template<typename P>
        requires detail::NotifierKind<P>
    std::shared_ptr<typename P::NotifierType> notifier(const P &provider)
    {
        return std::static_pointer_cast<typename P::ElementType>(elementFor(provider))->notifier();
    }

    // The first settled value of an asynchronous provider: its data, or its error thrown. Keeps the provider alive
    // while waiting.
    template<typename P>
        requires IsAsyncValue<typename P::State>::value
    auto future(const P &provider)
    {
        return detail::awaitSettled(elementFor(provider));
    }

    void invalidate(const ProviderBase &provider);
    // Invalidates every member of a family in this container.
    template<typename P, typename Arg>
    void invalidate(const Family<P, Arg> &family)
    {
        invalidateFamily(family.identity());
    }
    // Whether the provider has an instance (here or, when not overridden here, in a parent).
    bool exists(const ProviderBase &provider) const;
    // Disposes now the auto-dispose providers nobody watches or listens to (otherwise done on the scheduler).
    void disposeUnused();

    ProviderContainer *parent() const { return m_parent; }
    const std::vector<ProviderObserver *> &observers() const { return m_observers; }
    // Where the container runs its later work (the event loop, or the one given in its options); services made by
    // a create step wait on it too, so that a test's ManualScheduler governs every wait of the scope.
    Scheduler &scheduler() const;

    // The instance of `provider` as seen from this container, created (and built) when there is none yet.
    template<typename P>
    std::shared_ptr<detail::Element<typename P::State>> elementFor(const P &provider)
    {
        return std::static_pointer_cast<detail::Element<typename P::State>>(resolve(provider));
    }

private:
    friend class detail::ElementBase;
    friend class detail::Graph;

    std::shared_ptr<detail::ElementBase> resolve(const ProviderBase &provider);
    ProviderContainer &ownerOf(const ProviderKey &key, const ProviderOverride **override);
    std::shared_ptr<detail::ElementBase> find(const ProviderKey &key) const;
    void disposeElement(detail::ElementBase &element);
    void invalidateFamily(const detail::ProviderIdentity *family);

    ProviderContainer *m_parent;
    std::vector<ProviderOverride> m_overrides;
    std::vector<ProviderObserver *> m_observers;
    std::shared_ptr<detail::Graph> m_graph;
    std::unordered_map<ProviderKey, std::shared_ptr<detail::ElementBase>, ProviderKeyHash> m_elements;
    std::vector<std::weak_ptr<detail::ElementBase>> m_creationOrder;
    int m_children = 0;
    bool m_closing = false;
};

// ---- Ref ----

template<typename P>
typename P::State Ref::watch(const P &provider) const
{
    auto self = current();
    auto dependency = self->owner().elementFor(provider);
    if (dependency->isBuilding())
        throw StateError(QStringLiteral("Circular dependency: ") + dependency->provider().description() +
                         QStringLiteral(" depends on itself"));
    dependency->ensureFresh();
    self->addDependency(*dependency);
    return dependency->currentValue();
}

template<typename P>
typename P::State Ref::read(const P &provider) const
{
    return current()->owner().read(provider);
}

template<typename P, typename F>
void Ref::listen(const P &provider, F onChange, bool fireImmediately,
                 std::function<void(const std::exception_ptr &)> onError) const
{
    auto self = current();
    auto sub = std::make_shared<ProviderSubscription<typename P::State>>(
        self->owner().listen(provider, std::move(onChange), fireImmediately, std::move(onError)));
    self->addDisposer([sub] { sub->cancel(); });
}

template<typename P>
std::shared_ptr<typename P::NotifierType> Ref::notifier(const P &provider) const
{
    return current()->owner().notifier(provider);
}

template<typename P>
auto Ref::future(const P &provider) const
{
    return current()->owner().future(provider);
}

} // namespace zmk
