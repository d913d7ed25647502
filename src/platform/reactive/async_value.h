#pragma once

#include "platform/errors.h"
#include "platform/reactive/value_text.h"
#include "platform/stream.h"

#include <concepts>
#include <exception>
#include <optional>

namespace zmk {

// The state of an asynchronous provider: loading, data or error. Loading and error may keep the value that was
// there before (a provider loading again after a dependency changed, or failing after it had data), so a screen
// can go on showing it; the state itself always says which of the three it is.
template<typename T>
class AsyncValue
{
public:
    enum class Kind { loading, data, error };

    AsyncValue() = default; // loading, without a previous value

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.m_kind = Kind::data;
        v.m_value.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr error)
    {
        AsyncValue v;
        v.m_kind = Kind::error;
        v.m_error = std::move(error);
        return v;
    }

    Kind kind() const { return m_kind; }
    bool isLoading() const { return m_kind == Kind::loading; }
    bool hasData() const { return m_kind == Kind::data; }
    bool hasError() const { return m_kind == Kind::error; }

    // The data, or the previous value kept while loading or failed; null when there is none.
    const T *valueOrNull() const { return m_value ? &*m_value : nullptr; }
    // The data; rethrows the error of a failed state and raises a StateError while loading.
    const T &requireValue() const
    {
        if (m_kind == Kind::error)
            std::rethrow_exception(m_error);
        if (m_kind == Kind::loading)
            throw StateError(QStringLiteral("The value is still loading"));
        return *m_value;
    }
    const std::exception_ptr &error() const { return m_error; }
    QString errorText() const { return m_error ? describeError(m_error) : QString(); }

    // This loading or error state, keeping the value of `previous` (its data or the value it kept itself).
    // A data state is returned unchanged.
    AsyncValue withPrevious(const AsyncValue &previous) const
    {
        AsyncValue v = *this;
        if (m_kind != Kind::data && previous.m_value)
            v.m_value = previous.m_value;
        return v;
    }

    // Calls the branch of the current kind: data(const T &), error(const std::exception_ptr &), loading().
    template<typename OnData, typename OnError, typename OnLoading>
    auto when(OnData &&onData, OnError &&onError, OnLoading &&onLoading) const
    {
        switch (m_kind) {
        case Kind::data:
            return onData(*m_value);
        case Kind::error:
            return onError(m_error);
        case Kind::loading:
            break;
        }
        return onLoading();
    }

    // Equal kind, equal (kept) value and the same error object.
    friend bool operator==(const AsyncValue &a, const AsyncValue &b)
        requires std::equality_comparable<T>
    {
        return a.m_kind == b.m_kind && a.m_value == b.m_value && a.m_error == b.m_error;
    }

    // "AsyncData(value)", "AsyncLoading()" or "AsyncError(message)".
    QString toString() const
    {
        switch (m_kind) {
        case Kind::data:
            return QStringLiteral("AsyncData(") + valueText(*m_value) + QLatin1Char(')');
        case Kind::error:
            return QStringLiteral("AsyncError(") + errorText() + QLatin1Char(')');
        case Kind::loading:
            break;
        }
        return QStringLiteral("AsyncLoading()");
    }

private:
    Kind m_kind = Kind::loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

template<typename T>
struct IsAsyncValue : std::false_type
{};
template<typename T>
struct IsAsyncValue<AsyncValue<T>> : std::true_type
{};

} // namespace zmk
