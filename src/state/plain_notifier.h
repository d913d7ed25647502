#pragma once

// The bridge between the plain notifier classes of the features and the provider container.
//
// A feature's notifier is a plain class on StateNotifier<T> (any class with `state()` and `changes()`): it takes its
// dependencies in its constructor and works without the container. Its provider holds a PlainNotifier, whose build
// makes a fresh plain object from the provider's Ref (watching what the plain object is made of), follows its
// changes() and forwards each new value to the provider's state:
//
//   const auto selectedTasksProvider = plainNotifierProvider<SelectedTasksNotifier>("selectedTasksProvider",
//                                                                                   Life::autoDispose);
//   container.notifier(selectedTasksProvider)->plain().toggle(id);   // listeners of the provider are told
//
// Every build (the first one, a rebuild after a watched provider changed, an invalidation) makes a new plain object,
// so the state starts again from the plain class's own first value; the previous object stops forwarding. Screens
// therefore reach the plain object through the provider's notifier each time instead of keeping it.

#include "platform/reactive/provider.h"
#include "platform/stream.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zmk {

// The state type of a plain notifier class.
template<typename Plain> using PlainStateOf = std::remove_cvref_t<decltype(std::declval<const Plain &>().state())>;

namespace detail {

template<typename T> struct KeepingHolder
{
    template<typename... Args>
    explicit KeepingHolder(std::vector<std::shared_ptr<const void>> keep, Args &&...args)
        : keep(std::move(keep)), value(std::forward<Args>(args)...)
    {}
    std::vector<std::shared_ptr<const void>> keep; // declared first: ends after `value`
    T value;
};

} // namespace detail

// A new T made from `args` that keeps `keep` alive for as long as it lives: for the plain objects that hold
// references to others (a repository to its store, a notifier to its repository).
template<typename T, typename... Args>
std::shared_ptr<T> makeKeeping(std::vector<std::shared_ptr<const void>> keep, Args &&...args)
{
    auto holder = std::make_shared<detail::KeepingHolder<T>>(std::move(keep), std::forward<Args>(args)...);
    return std::shared_ptr<T>(holder, &holder->value);
}

// The container notifier over one plain notifier class.
template<typename Plain> class PlainNotifier final : public Notifier<PlainStateOf<Plain>>
{
public:
    using T = PlainStateOf<Plain>;
    // Makes the plain object of one build; what it watches through the Ref builds the provider again.
    using Make = std::function<std::shared_ptr<Plain>(const Ref &)>;

    explicit PlainNotifier(Make make) : m_make(std::move(make)) {}

    T build() override
    {
        m_forwarding.cancel();
        m_plain = m_make(this->ref());
        m_forwarding = m_plain->changes().subscribe([this](const T &next) {
            // A notifier object kept by someone after its provider was disposed changes nothing any more.
            if (!this->isDisposed())
                this->setState(next);
        });
        return m_plain->state();
    }

    // The plain object of the current build: the feature's operations.
    Plain &plain() const { return *plainPointer(); }
    // The same, shared: for a plain object of another provider that holds a reference to it.
    std::shared_ptr<Plain> plainPointer() const
    {
        if (!m_plain)
            throw StateError(QStringLiteral("A plain notifier was used before its provider was built"));
        return m_plain;
    }

private:
    Make m_make;
    std::shared_ptr<Plain> m_plain;
    Subscription m_forwarding; // declared last: cancelled before the plain object ends
};

template<typename Plain> using PlainNotifierProvider = NotifierProvider<PlainNotifier<Plain>>;

// The provider of a plain notifier class, whose objects `make` creates.
template<typename Plain>
PlainNotifierProvider<Plain> plainNotifierProvider(QString name, Life life, typename PlainNotifier<Plain>::Make make)
{
    return PlainNotifierProvider<Plain>(
        std::move(name), life, [make = std::move(make)] { return std::make_shared<PlainNotifier<Plain>>(make); });
}

// The provider of a plain notifier class that needs nothing to be made.
template<typename Plain>
requires std::is_default_constructible_v<Plain> PlainNotifierProvider<Plain>
plainNotifierProvider(QString name, Life life = Life::kept)
{
    return plainNotifierProvider<Plain>(std::move(name), life, [](const Ref &) { return std::make_shared<Plain>(); });
}

} // namespace zmk
