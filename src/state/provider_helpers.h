#pragma once

#include "platform/reactive/provider.h"
#include "platform/stream.h"

#include <memory>

namespace zmk {

// Builds the provider of `ref` again on every event of `events`, for as long as this build lasts.
template<typename T> void invalidateOn(const Ref &ref, const Stream<T> &events)
{
    auto subscription = std::make_shared<Subscription>(events.subscribe([ref](const T &) { ref.invalidateSelf(); }));
    ref.onDispose([subscription] { subscription->cancel(); });
}

} // namespace zmk
