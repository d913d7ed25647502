#pragma once

#include "platform/reactive/provider.h"

#include <QCoreApplication>
#include <QStringList>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace zmk::testing {

// The tests that need the event loop share one application object.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_reactive";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Opened by hand: an asynchronous step waits on `co_await gate.wait()` until the test gives the value or error.
// (The waiter is a small handle: the compiler may copy what is awaited.)
template<typename T>
class Gate
{
public:
    struct Waiter
    {
        Gate *gate;
        bool await_ready() const noexcept { return gate->m_value.has_value() || gate->m_error; }
        void await_suspend(std::coroutine_handle<> handle) { gate->m_waiters.push_back(handle); }
        T await_resume()
        {
            if (gate->m_error)
                std::rethrow_exception(gate->m_error);
            return *gate->m_value;
        }
    };
    Waiter wait() { return Waiter{this}; }

    bool isWaited() const { return !m_waiters.empty(); }
    void open(T value)
    {
        m_value = std::move(value);
        resume();
    }
    template<typename E>
    void fail(const E &error)
    {
        m_error = std::make_exception_ptr(error);
        resume();
    }

private:
    void resume()
    {
        auto waiters = std::exchange(m_waiters, {});
        for (auto handle : waiters)
            handle.resume();
    }
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Writes every observer event as a line: "add counter: 0", "update counter: 0 -> 1", "dispose counter",
// "fail counter: message".
class RecordingObserver final : public ProviderObserver
{
public:
    QStringList events;

    void didAddProvider(const ProviderBase &provider, const ObservedValue &value, ProviderContainer &) override
    {
        events << QStringLiteral("add %1: %2").arg(provider.description(), value.isEmpty() ? "-" : value.text());
    }
    void didUpdateProvider(const ProviderBase &provider, const ObservedValue &previous, const ObservedValue &next,
                           ProviderContainer &) override
    {
        events << QStringLiteral("update %1: %2 -> %3")
                      .arg(provider.description(), previous.isEmpty() ? "-" : previous.text(),
                           next.isEmpty() ? "-" : next.text());
    }
    void didDisposeProvider(const ProviderBase &provider, ProviderContainer &) override
    {
        events << QStringLiteral("dispose %1").arg(provider.description());
    }
    void providerDidFail(const ProviderBase &provider, const std::exception_ptr &error, ProviderContainer &) override
    {
        events << QStringLiteral("fail %1: %2").arg(provider.description(), describeError(error));
    }
};

} // namespace zmk::testing
