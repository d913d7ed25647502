#pragma once

#include <QString>
#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The one stream type of the program: live queries, broadcast sources and stream providers all deliver through it.
//
// Rules that every stream keeps:
// - Single-threaded. A stream, its sinks and its subscriptions belong to the thread that created them (the
//   owning thread's event loop); nothing here is locked.
// - Delivery is synchronous: a value added to a sink reaches the listener before `add` returns. A producer may
//   emit while `subscribe` runs (a live query delivers its first result that way); such events reach the listener
//   before `subscribe` returns.
// - Order is kept under re-entrancy. An event raised for a listener that is still handling an earlier one (its
//   callback wrote something that made the source emit again) is queued and delivered right after the callback
//   returns; a broadcast controller queues the same way, so every listener sees the events in emission order.
// - Errors are events: the stream goes on after one. Only `close` (done) ends a stream.
// - A cancelled subscription receives nothing more, even when it is cancelled by a callback in the middle of
//   a delivery to several listeners. Dropping the `Subscription` handle cancels it.
// - A listener callback must not throw; if it does, the exception is logged and delivery goes on.

namespace zmk {

// The message of a stream error (or any caught exception) for logs and error states: the system's text of a
// zmk::Error, what() of another std::exception, "Unknown error" otherwise.
QString describeError(const std::exception_ptr &error);

namespace detail {

void reportListenerFailure(const std::exception_ptr &error);
void reportUnhandledStreamError(const std::exception_ptr &error);

// The subscriber's end of one subscription, without its value type.
class SubscriptionCore
{
public:
    virtual ~SubscriptionCore() = default;
    bool isActive() const { return m_active; }

    // Stops delivery at once and runs the producer's teardown (once).
    void cancel()
    {
        if (!m_active)
            return;
        m_active = false;
        auto teardown = std::exchange(m_teardown, nullptr);
        releaseListener();
        if (teardown)
            teardown();
    }

    // Installed after the producer has started; runs at once when the subscription already ended meanwhile.
    void setTeardown(std::function<void()> teardown)
    {
        if (m_active)
            m_teardown = std::move(teardown);
        else if (teardown)
            teardown();
    }

protected:
    // Drops the listener's callbacks, later when one of them is running right now.
    virtual void releaseListener() = 0;

    bool m_active = true;
    std::function<void()> m_teardown;
};

template<typename T>
class SinkCore final : public SubscriptionCore
{
public:
    using ValueFn = std::function<void(const T &)>;
    using ErrorFn = std::function<void(const std::exception_ptr &)>;
    using DoneFn = std::function<void()>;

    SinkCore(ValueFn onValue, ErrorFn onError, DoneFn onDone)
        : m_onValue(std::move(onValue)), m_onError(std::move(onError)), m_onDone(std::move(onDone))
    {
    }

    void pushValue(const T &value)
    {
        if (!m_active)
            return;
        if (m_delivering) {
            m_queue.push_back(Event{value, nullptr, false});
            return;
        }
        m_delivering = true;
        deliverValue(value);
        drain();
    }

    void pushError(const std::exception_ptr &error)
    {
        if (!m_active)
            return;
        if (m_delivering) {
            m_queue.push_back(Event{std::nullopt, error, false});
            return;
        }
        m_delivering = true;
        deliverError(error);
        drain();
    }

    void pushDone()
    {
        if (!m_active)
            return;
        if (m_delivering) {
            m_queue.push_back(Event{std::nullopt, nullptr, true});
            return;
        }
        m_delivering = true;
        deliverDone();
        drain();
    }

private:
    struct Event
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool done;
    };

    void drain()
    {
        while (m_active && !m_queue.empty()) {
            Event next = std::move(m_queue.front());
            m_queue.pop_front();
            if (next.value)
                deliverValue(*next.value);
            else if (next.done)
                deliverDone();
            else
                deliverError(next.error);
        }
        m_delivering = false;
        if (!m_active)
            releaseListener();
    }

    void deliverValue(const T &value)
    {
        try {
            if (m_onValue)
                m_onValue(value);
        } catch (...) {
            reportListenerFailure(std::current_exception());
        }
    }

    void deliverError(const std::exception_ptr &error)
    {
        if (!m_onError) {
            reportUnhandledStreamError(error);
            return;
        }
        try {
            m_onError(error);
        } catch (...) {
            reportListenerFailure(std::current_exception());
        }
    }

    void deliverDone()
    {
        m_active = false;
        auto teardown = std::exchange(m_teardown, nullptr);
        try {
            if (m_onDone)
                m_onDone();
        } catch (...) {
            reportListenerFailure(std::current_exception());
        }
        if (teardown)
            teardown();
    }

    void releaseListener() override
    {
        if (m_delivering)
            return; // drain() releases once the running callback has returned
        m_onValue = nullptr;
        m_onError = nullptr;
        m_onDone = nullptr;
        m_queue.clear();
    }

    ValueFn m_onValue;
    ErrorFn m_onError;
    DoneFn m_onDone;
    bool m_delivering = false;
    std::deque<Event> m_queue;
};

} // namespace detail

// The subscriber's handle. Cancelling it (or destroying it) stops delivery and releases the producer's resources.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionCore> core) : m_core(std::move(core)) {}
    Subscription(Subscription &&other) noexcept = default;
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_core = std::move(other.m_core);
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    // True until cancelled or until the stream is done.
    bool isActive() const { return m_core && m_core->isActive(); }

    void cancel()
    {
        if (auto core = std::move(m_core))
            core->cancel();
    }

private:
    std::shared_ptr<detail::SubscriptionCore> m_core;
};

// The producer's end of one subscription. Cheap to copy; it does not keep the subscription alive, so a producer
// may hold it in its callbacks without a cycle. Calls after the subscription ended do nothing.
template<typename T>
class StreamSink
{
public:
    StreamSink() = default;
    explicit StreamSink(std::weak_ptr<detail::SinkCore<T>> core) : m_core(std::move(core)) {}

    void add(const T &value) const
    {
        if (auto core = m_core.lock())
            core->pushValue(value);
    }
    void addError(const std::exception_ptr &error) const
    {
        if (auto core = m_core.lock())
            core->pushError(error);
    }
    template<typename E>
        requires std::derived_from<E, std::exception>
    void addError(const E &error) const
    {
        addError(std::make_exception_ptr(error));
    }
    // Ends the stream for this subscriber: it is told "done" and the producer's teardown runs.
    void close() const
    {
        if (auto core = m_core.lock())
            core->pushDone();
    }
    bool isActive() const
    {
        auto core = m_core.lock();
        return core && core->isActive();
    }

private:
    template<typename>
    friend class StreamController;
    std::weak_ptr<detail::SinkCore<T>> m_core;
};

// A stream of T. A value of this type is a recipe: every `subscribe` starts the producer for that subscriber
// (a broadcast controller's producer merely adds the subscriber to its listeners). Copies share the recipe.
template<typename T>
class Stream
{
public:
    using value_type = T;
    // Starts delivery to one subscriber; returns the teardown to run when the subscription ends (may be empty).
    using Producer = std::function<std::function<void()>(StreamSink<T>)>;
    using ValueFn = std::function<void(const T &)>;
    using ErrorFn = std::function<void(const std::exception_ptr &)>;
    using DoneFn = std::function<void()>;

    // A stream that never emits.
    Stream() = default;
    explicit Stream(Producer producer) : m_producer(std::make_shared<const Producer>(std::move(producer))) {}

    // One value, then done (both while subscribing).
    static Stream just(T value)
    {
        return Stream([value = std::move(value)](StreamSink<T> sink) {
            sink.add(value);
            sink.close();
            return std::function<void()>();
        });
    }

    // One error; the stream stays open, like a source that failed and may not recover.
    static Stream failure(std::exception_ptr error)
    {
        return Stream([error = std::move(error)](StreamSink<T> sink) {
            sink.addError(error);
            return std::function<void()>();
        });
    }

    // An error without `onError` is logged. A producer that throws while starting delivers that as an error.
    Subscription subscribe(ValueFn onValue, ErrorFn onError = {}, DoneFn onDone = {}) const
    {
        auto core = std::make_shared<detail::SinkCore<T>>(std::move(onValue), std::move(onError), std::move(onDone));
        if (m_producer) {
            std::function<void()> teardown;
            try {
                teardown = (*m_producer)(StreamSink<T>(core));
            } catch (...) {
                core->pushError(std::current_exception());
            }
            core->setTeardown(std::move(teardown));
        }
        return Subscription(core);
    }

    // Each value passed through `fn`; an exception of `fn` becomes an error event.
    template<typename F>
    auto map(F fn) const -> Stream<std::decay_t<std::invoke_result_t<F &, const T &>>>
    {
        using R = std::decay_t<std::invoke_result_t<F &, const T &>>;
        return Stream<R>([source = *this, fn = std::move(fn)](StreamSink<R> sink) mutable {
            auto sub = std::make_shared<Subscription>(source.subscribe(
                [sink, fn](const T &value) mutable {
                    std::optional<R> mapped;
                    try {
                        mapped.emplace(fn(value));
                    } catch (...) {
                        sink.addError(std::current_exception());
                        return;
                    }
                    sink.add(*mapped);
                },
                [sink](const std::exception_ptr &error) { sink.addError(error); }, [sink] { sink.close(); }));
            return std::function<void()>([sub] { sub->cancel(); });
        });
    }

    // Drops a value equal to the last one delivered to the same subscriber. An error forgets the last value, so
    // the first value after an error always comes through (a listener showing the error learns it is over).
    template<typename Eq>
    Stream distinct(Eq equal) const
    {
        return Stream([source = *this, equal = std::move(equal)](StreamSink<T> sink) {
            auto last = std::make_shared<std::optional<T>>();
            auto sub = std::make_shared<Subscription>(source.subscribe(
                [sink, last, equal](const T &value) {
                    if (*last && equal(**last, value))
                        return;
                    *last = value;
                    sink.add(value);
                },
                [sink, last](const std::exception_ptr &error) {
                    last->reset();
                    sink.addError(error);
                },
                [sink] { sink.close(); }));
            return std::function<void()>([sub] { sub->cancel(); });
        });
    }

    Stream distinct() const
        requires std::equality_comparable<T>
    {
        return distinct(std::equal_to<T>());
    }

private:
    std::shared_ptr<const Producer> m_producer;
};

// Combines two streams by their latest values: nothing is emitted until both have emitted, then every value of
// either side emits combine(latestA, latestB). Errors of either side are passed on. The result is done when both
// sides are done, or as soon as one side is done without ever having emitted (it can never emit then).
template<typename A, typename B, typename F>
auto latestOfTwo(const Stream<A> &first, const Stream<B> &second, F combine)
    -> Stream<std::decay_t<std::invoke_result_t<F &, const A &, const B &>>>
{
    using R = std::decay_t<std::invoke_result_t<F &, const A &, const B &>>;
    struct Shared
    {
        std::optional<A> a;
        std::optional<B> b;
        bool aDone = false;
        bool bDone = false;
        Subscription aSub;
        Subscription bSub;
    };
    return Stream<R>([first, second, combine = std::move(combine)](StreamSink<R> sink) mutable {
        auto shared = std::make_shared<Shared>();
        std::weak_ptr<Shared> weak = shared;
        auto emitCombined = [sink, weak, combine]() mutable {
            auto s = weak.lock();
            if (!s || !s->a || !s->b)
                return;
            std::optional<R> combined;
            try {
                combined.emplace(combine(*s->a, *s->b));
            } catch (...) {
                sink.addError(std::current_exception());
                return;
            }
            sink.add(*combined);
        };
        auto onError = [sink](const std::exception_ptr &error) { sink.addError(error); };
        shared->aSub = first.subscribe(
            [weak, emitCombined](const A &value) mutable {
                if (auto s = weak.lock()) {
                    s->a = value;
                    emitCombined();
                }
            },
            onError,
            [weak, sink] {
                if (auto s = weak.lock()) {
                    s->aDone = true;
                    if (!s->a || s->bDone)
                        sink.close();
                }
            });
        shared->bSub = second.subscribe(
            [weak, emitCombined](const B &value) mutable {
                if (auto s = weak.lock()) {
                    s->b = value;
                    emitCombined();
                }
            },
            onError,
            [weak, sink] {
                if (auto s = weak.lock()) {
                    s->bDone = true;
                    if (!s->b || s->aDone)
                        sink.close();
                }
            });
        return std::function<void()>([shared] {
            shared->aSub.cancel();
            shared->bSub.cancel();
        });
    });
}

// A broadcast source: listeners receive only the events added after they subscribed. Adding while an event is
// being delivered queues the new event behind it. Destroying the controller closes it; adding to a closed
// controller does nothing, and subscribing to it gives "done" at once.
template<typename T>
class StreamController
{
public:
    StreamController() : m_state(std::make_shared<State>()) {}
    ~StreamController() { close(); }
    StreamController(const StreamController &) = delete;
    StreamController &operator=(const StreamController &) = delete;

    Stream<T> stream() const
    {
        return Stream<T>([state = m_state](StreamSink<T> sink) -> std::function<void()> {
            if (state->closed) {
                sink.close();
                return {};
            }
            // The listener list keeps the sink's core; the sink itself only refers to it.
            auto core = sink.m_core.lock();
            if (!core)
                return {};
            state->listeners.push_back(Entry{core, state->emitted});
            std::weak_ptr<State> weak = state;
            return [weak, raw = core.get()] {
                if (auto s = weak.lock())
                    s->remove(raw);
            };
        });
    }

    void add(const T &value)
    {
        if (!m_state->closed)
            fire(m_state, Event{value, nullptr, false});
    }
    void addError(const std::exception_ptr &error)
    {
        if (!m_state->closed)
            fire(m_state, Event{std::nullopt, error, false});
    }
    template<typename E>
        requires std::derived_from<E, std::exception>
    void addError(const E &error)
    {
        addError(std::make_exception_ptr(error));
    }
    void close()
    {
        if (m_state->closed)
            return;
        m_state->closed = true;
        fire(m_state, Event{std::nullopt, nullptr, true});
    }

    bool isClosed() const { return m_state->closed; }
    bool hasListener() const { return listenerCount() > 0; }
    int listenerCount() const
    {
        int n = 0;
        for (const auto &entry : m_state->listeners)
            n += entry.core->isActive() ? 1 : 0;
        return n;
    }

private:
    struct Event
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool done;
    };
    struct Entry
    {
        std::shared_ptr<detail::SinkCore<T>> core;
        quint64 since; // number of events emitted before this listener subscribed
    };
    struct State
    {
        std::vector<Entry> listeners;
        std::deque<std::pair<Event, quint64>> pending;
        quint64 emitted = 0;
        bool firing = false;
        bool closed = false;

        void remove(detail::SinkCore<T> *core)
        {
            if (firing)
                return; // inactive entries are swept when the delivery ends
            std::erase_if(listeners, [core](const Entry &e) { return e.core.get() == core; });
        }
    };

    // Takes the state by value: a listener may destroy this controller meanwhile.
    static void fire(std::shared_ptr<State> state, Event event)
    {
        const quint64 seq = ++state->emitted;
        if (state->firing) {
            state->pending.emplace_back(std::move(event), seq);
            return;
        }
        state->firing = true;
        deliver(*state, event, seq);
        while (!state->pending.empty()) {
            auto [next, nextSeq] = std::move(state->pending.front());
            state->pending.pop_front();
            deliver(*state, next, nextSeq);
        }
        state->firing = false;
        std::erase_if(state->listeners, [](const Entry &e) { return !e.core->isActive(); });
    }

    static void deliver(State &state, const Event &event, quint64 seq)
    {
        // Index loop: listeners subscribing meanwhile are appended (and skipped by `since`); none is erased while
        // firing, so the cores stay alive.
        for (size_t i = 0; i < state.listeners.size(); ++i) {
            if (state.listeners[i].since >= seq)
                continue;
            detail::SinkCore<T> *core = state.listeners[i].core.get();
            if (event.value)
                core->pushValue(*event.value);
            else if (event.done)
                core->pushDone();
            else
                core->pushError(event.error);
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace zmk
