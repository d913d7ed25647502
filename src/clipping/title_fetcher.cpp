#include "clipping/title_fetcher.h"

#include "clipping/clipping_store.h"

#include <QRegularExpression>
#include <QSet>

namespace zmk {

std::optional<QString> firstUrlOf(const QString &content)
{
    static const QRegularExpression address(
        QStringLiteral("https?://\\S+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression trailing(QStringLiteral("[.,;:!?)\\]}\"'】），。；：！？、…]+$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = address.match(content);
    if (!match.hasMatch())
        return std::nullopt;
    QString url = match.captured(0);
    url.remove(trailing);
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

ClippingTitleFetcher::ClippingTitleFetcher(db::AppDatabase &database, PageFetchLimits limits)
    : m_database(database), m_limits(limits)
{}

QCoro::Task<> ClippingTitleFetcher::run(TitlePassOptions options)
{
    if (m_running) {
        // The latest request wins, so a category's "Fetch title" is not swallowed by a background pass.
        m_again = options;
        co_return;
    }
    m_running = true;
    TitlePassOptions next = options;
    for (;;) {
        m_again.reset();
        try {
            co_await runPass(next);
        } catch (...) {
            m_running = false;
            m_again.reset();
            throw;
        }
        if (!m_again)
            break;
        next = *m_again;
    }
    m_running = false;
}

QCoro::Task<> ClippingTitleFetcher::runPass(TitlePassOptions options)
{
    ClippingRepository &clippings = ClippingRepository::of(m_database);
    QSet<Uuid> handled;
    for (;;) {
        const std::optional<Clipping> clipping =
            clippings.nextUnprocessed(options.category, handled, options.retryFailed, options.restrictToCategory);
        if (!clipping)
            co_return;
        const Uuid uuid = *clipping->uuid;
        if (options.retryFailed)
            handled.insert(uuid);

        const std::optional<QString> url = firstUrlOf(clipping->content);
        if (!url) {
            clippings.setProcessed(uuid, ProcessedStatus::processed, ClippingTitleInfo{});
            continue;
        }
        ProcessedStatus status = ProcessedStatus::processed;
        ClippingTitleInfo info{*url, std::nullopt};
        try {
            info.title = co_await fetchPageTitle(m_network, *url, m_limits);
        } catch (...) {
            // Whatever went wrong with the page, the clipping keeps its address and the pass goes on.
            status = ProcessedStatus::failed;
        }
        // The clipping may have been edited while its page loaded: the outcome belongs to the old text, and the
        // edited clipping waits for the next step or pass.
        const std::optional<Clipping> now = clippings.findByUuid(uuid);
        if (!now || now->content != clipping->content)
            continue;
        clippings.setProcessed(uuid, status, info);
    }
}

} // namespace zmk
