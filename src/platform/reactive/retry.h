#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace zmk {

// Decides whether a failed stream provider subscribes again: given the number of retries already made (0 for the
// first failure) and the error, the delay before the next try, or nothing to report the error.
using RetryPolicy =
    std::function<std::optional<std::chrono::milliseconds>(int retryCount, const std::exception_ptr &error)>;

// Retries errors that `shouldRetry` accepts, after delays[0], delays[1], ... in turn: at most delays.size() times.
RetryPolicy retryWithDelays(std::vector<std::chrono::milliseconds> delays,
                            std::function<bool(const std::exception_ptr &)> shouldRetry);

// Whether `error` holds an exception of type E (or derived from it).
template<typename E>
bool isErrorOf(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Retries only errors of type E, after the given delays.
template<typename E>
RetryPolicy retryOn(std::vector<std::chrono::milliseconds> delays)
{
    return retryWithDelays(std::move(delays), &isErrorOf<E>);
}

} // namespace zmk
