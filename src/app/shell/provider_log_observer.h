#pragma once

#include "platform/reactive/provider.h"

#include <memory>

namespace zmk {

class Logger;

// Writes what happens to providers into the logger: additions, updates and disposals at level
// debug (the provider's name; its values only at trace level, as they may hold personal data), failures
// at level error, each under its own log key.
class ProviderLogObserver final : public ProviderObserver
{
public:
    explicit ProviderLogObserver(std::shared_ptr<Logger> logger) : m_logger(std::move(logger)) {}

    void didAddProvider(const ProviderBase &provider, const ObservedValue &value, ProviderContainer &) override;
    void didUpdateProvider(const ProviderBase &provider, const ObservedValue &previous, const ObservedValue &next,
                           ProviderContainer &) override;
    void didDisposeProvider(const ProviderBase &provider, ProviderContainer &) override;
    void providerDidFail(const ProviderBase &provider, const std::exception_ptr &error, ProviderContainer &) override;

private:
    std::shared_ptr<Logger> m_logger;
};

std::shared_ptr<ProviderLogObserver> createProviderLogObserver(std::shared_ptr<Logger> logger);

} // namespace zmk
