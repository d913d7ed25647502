#include "app/shell/provider_log_observer.h"

#include "platform/logger.h"

namespace zmk {

namespace {

// A provider's value can be a whole list of records: the log keeps its beginning.
QString shortened(const QString &text)
{
    constexpr qsizetype limit = 300;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("…");
}

} // namespace

// A provider's value can hold what the user typed or stored (a draft, a list of tasks): it is written only at trace
// level (verbose), off by default; at debug level the provider's name alone.
void ProviderLogObserver::didAddProvider(const ProviderBase &provider, const ObservedValue &value, ProviderContainer &)
{
    if (m_logger->isEnabled(LogLevel::verbose))
        m_logger->verbose(QStringLiteral("%1 = %2").arg(provider.description(), shortened(value.text())),
                          logkeys::providerAdded);
    else
        m_logger->debug(provider.description(), logkeys::providerAdded);
}

void ProviderLogObserver::didUpdateProvider(const ProviderBase &provider, const ObservedValue &previous,
                                            const ObservedValue &next, ProviderContainer &)
{
    if (m_logger->isEnabled(LogLevel::verbose))
        m_logger->verbose(QStringLiteral("%1: %2 → %3")
                              .arg(provider.description(), shortened(previous.text()), shortened(next.text())),
                          logkeys::providerUpdated);
    else
        m_logger->debug(provider.description(), logkeys::providerUpdated);
}

void ProviderLogObserver::didDisposeProvider(const ProviderBase &provider, ProviderContainer &)
{
    m_logger->debug(provider.description(), logkeys::providerDisposed);
}

void ProviderLogObserver::providerDidFail(const ProviderBase &provider, const std::exception_ptr &error,
                                          ProviderContainer &)
{
    m_logger->error(QStringLiteral("%1: %2").arg(provider.description(), describeError(error)),
                    logkeys::providerFailed);
}

std::shared_ptr<ProviderLogObserver> createProviderLogObserver(std::shared_ptr<Logger> logger)
{
    return std::make_shared<ProviderLogObserver>(std::move(logger));
}

} // namespace zmk
