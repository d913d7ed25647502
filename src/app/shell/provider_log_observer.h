#pragma once

#include <QString>
#include <memory>

namespace zmk {

class Logger;

// Writes what happens to providers into the logger: additions, updates and disposals at level
// debug, failures at level error, each under its own log key. The provider container calls it.
class ProviderLogObserver
{
public:
    explicit ProviderLogObserver(std::shared_ptr<Logger> logger) : m_logger(std::move(logger)) {}

    void didAddProvider(const QString &provider, const QString &value);
    void didUpdateProvider(const QString &provider, const QString &previous, const QString &next);
    void didDisposeProvider(const QString &provider);
    void providerDidFail(const QString &provider, const QString &error);

private:
    std::shared_ptr<Logger> m_logger;
};

std::shared_ptr<ProviderLogObserver> createProviderLogObserver(std::shared_ptr<Logger> logger);

} // namespace zmk
