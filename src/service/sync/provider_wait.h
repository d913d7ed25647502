#pragma once

// Waiting with a time limit: the sync actions read the sync repository, the token repository and the server
// configuration this way, and the background sync bounds its cycle, so that a provider that never settles or a
// server that does not answer cannot hold them for ever. The limit runs on the scheduler given (the scope's), so a
// test decides when it passes. The work itself is not stopped by the limit: it ends by itself later.

#include "platform/errors.h"
#include "platform/pending.h"
#include "platform/reactive/provider.h"
#include "platform/reactive/scheduler.h"

#include <QCoroTask>
#include <chrono>
#include <exception>
#include <optional>

namespace zmk {

// Work that did not end within its limit; the message names it ("syncRepositoryProvider timed out").
class WaitTimeout : public Error
{
public:
    explicit WaitTimeout(const QString &what) : Error(what + QStringLiteral(" timed out")) {}
};

namespace detail {

template<typename T> struct SettledOutcome
{
    std::optional<T> value;
    std::exception_ptr failure;
};

template<typename T> QCoro::Task<void> settleInto(QCoro::Task<T> work, PendingPtr<SettledOutcome<T>> outcome)
{
    try {
        T value = co_await std::move(work);
        outcome->resolve(SettledOutcome<T>{std::move(value), nullptr});
    } catch (...) {
        outcome->resolve(SettledOutcome<T>{std::nullopt, std::current_exception()});
    }
}

} // namespace detail

// The work's value; its error passes on; WaitTimeout naming `what` once `limit` passed first.
template<typename T>
QCoro::Task<T> awaitWithin(Scheduler &scheduler, QCoro::Task<T> work, std::chrono::milliseconds limit, QString what)
{
    using Outcome = detail::SettledOutcome<T>;
    const PendingPtr<Outcome> outcome = makePending<Outcome>();
    scheduler.schedule(limit, [outcome, what] {
        outcome->resolve(Outcome{std::nullopt, std::make_exception_ptr(WaitTimeout(what))});
    });
    detail::settleInto(std::move(work), outcome); // not awaited: the first of the two answers wins
    auto waiting = awaitPending(outcome);
    std::optional<Outcome> settled = co_await waiting;
    if (settled->failure)
        std::rethrow_exception(settled->failure);
    T value = std::move(*settled->value);
    co_return value;
}

// The provider's first settled value within `limit` on the scope's scheduler.
template<typename T>
QCoro::Task<T> futureWithin(ProviderContainer &scope, const FutureProvider<T> &provider, std::chrono::milliseconds limit)
{
    QCoro::Task<T> settled = scope.future(provider);
    const QString name = provider.name();
    T value = co_await awaitWithin(scope.scheduler(), std::move(settled), limit, name);
    co_return value;
}

} // namespace zmk
