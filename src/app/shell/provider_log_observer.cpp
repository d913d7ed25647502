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

void ProviderLogObserver::didAddProvider(const QString &provider, const QString &value)
{
    m_logger->debug(QStringLiteral("%1 = %2").arg(provider, shortened(value)), logkeys::providerAdded);
}

void ProviderLogObserver::didUpdateProvider(const QString &provider, const QString &previous, const QString &next)
{
    m_logger->debug(QStringLiteral("%1: %2 → %3").arg(provider, shortened(previous), shortened(next)),
                    logkeys::providerUpdated);
}

void ProviderLogObserver::didDisposeProvider(const QString &provider)
{
    m_logger->debug(provider, logkeys::providerDisposed);
}

void ProviderLogObserver::providerDidFail(const QString &provider, const QString &error)
{
    m_logger->error(QStringLiteral("%1: %2").arg(provider, error), logkeys::providerFailed);
}

std::shared_ptr<ProviderLogObserver> createProviderLogObserver(std::shared_ptr<Logger> logger)
{
    return std::make_shared<ProviderLogObserver>(std::move(logger));
}

} // namespace zmk
