/*
 * Finds out whether a newer version than the running one is published. UpdateCheck starts the work
 * once its QML component is complete, UpdateChecker answers from the stored result of a check less
 * than 24 hours old, and otherwise fetchLatestVersion() asks the server. A failed request is
 * logged and counts as no update, so the page gets an empty version instead of an error.
 */
#include "settings/qml/update_check.h"

#include "platform/app_version.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/net/http_client.h"
#include "platform/stream.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QDateTime>
#include <algorithm>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace zmk {

namespace {

// The numbers of a dotted version; FormatError for a piece that is not a decimal whole number.
QList<qint64> versionNumbers(const QString &version)
{
    QList<qint64> numbers;
    // An empty piece fails as well, so "1..2" and "1.2." are refused, as is a prefix such as in
    // "v1.2".
    for (const QString &piece : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 number = piece.toLongLong(&ok, 10);
        // toLongLong takes a sign and surrounding spaces; a version piece holds digits only.
        const bool digitsOnly = !piece.isEmpty() &&
                                std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); });
        if (!ok || !digitsOnly)
            throw FormatError(QStringLiteral("Not a version number: ") + piece);
        numbers << number;
    }
    return numbers;
}

const QString checkTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

} // namespace

// Returns -1 when current is older than version, 1 when it is newer and 0 when they match. Pieces
// compare as numbers: for version "1.10.0" and current "1.9.3" the second pieces are 9 and 10,
// giving -1. Missing pieces count as 0, so "1.2" equals "1.2.0"; a fourth piece is not compared
// but must still be a number.
int compareWithCurrentVersion(const QString &version, const QString &current)
{
    const QList<qint64> mine = versionNumbers(current);
    const QList<qint64> theirs = versionNumbers(version);
    for (int i = 0; i < 3; ++i) {
        const qint64 a = i < mine.size() ? mine[i] : 0;
        const qint64 b = i < theirs.size() ? theirs[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

QUrl updateDocumentUrl()
{
    // A variable that is set but empty is not null, so it replaces the built-in address with an
    // empty one, and latestVersion() then makes no request.
    const QByteArray fromEnvironment = qgetenv("ZMK_UPDATE_URL");
    return QUrl(fromEnvironment.isNull() ? QStringLiteral(ZMK_UPDATE_URL) : QString::fromUtf8(fromEnvironment));
}

// The parameters are taken by value because a coroutine outlives the call expression; references
// could dangle after the first wait.
QCoro::Task<std::optional<QString>> fetchLatestVersion(QUrl url, QString current, std::shared_ptr<Logger> logger)
{
    if (url.isEmpty() || !url.isValid())
        co_return std::nullopt;
    net::HttpClient client(net::HttpClientOptions{nullptr, logger, QStringLiteral("update")});
    net::RequestOptions options;
    options.transferTimeout = std::chrono::seconds(30);
    // The document is a few bytes; a server answering megabytes is not one.
    options.maxBodyBytes = 64 * 1024;
    try {
        const net::HttpResponse reply = co_await client.get(url, options);
        const Json &document = reply.data;
        if (!document.is_object())
            throw FormatError(QStringLiteral("The update document is not a JSON object"));
        const auto version = document.find("version");
        const auto address = document.find("url");
        if (version == document.end() || !version->is_string() || address == document.end() ||
            !address->is_string())
            throw FormatError(QStringLiteral("The update document lacks its version or address"));
        const QString latest = QString::fromStdString(version->get<std::string>());
        // Only a strictly newer version is returned; an equal or older one ends in nullopt like a
        // failure. A malformed version on either side throws and is logged below.
        if (compareWithCurrentVersion(latest, current) < 0)
            co_return latest;
    } catch (...) {
        if (logger)
            logger->info(QStringLiteral("No update information: ") + describeError(std::current_exception()),
                         QStringLiteral("update"));
    }
    co_return std::nullopt;
}

UpdateChecker::UpdateChecker(std::shared_ptr<PreferencesStore> preferences, QUrl url, QString current,
                             std::shared_ptr<Logger> logger)
    : m_preferences(std::move(preferences)), m_url(std::move(url)), m_current(std::move(current)),
      m_logger(std::move(logger))
{}

QCoro::Task<std::optional<QString>> UpdateChecker::latestVersion()
{
    if (m_url.isEmpty())
        co_return std::nullopt;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(appClock().nowMillis(), Qt::LocalTime);
    if (const std::optional<QString> stored = m_preferences->getString(lastVersionCheckTimeKey)) {
        // The stored text carries no zone offset, so it is read as local time, which matches how
        // now is made.
        const QDateTime last = QDateTime::fromString(*stored, Qt::ISODateWithMs);
        if (last.isValid()) {
            // Whole hours, rounded down: 23 h 59 min gives 23 and uses the stored result, 24 h
            // asks again. A stored time in the future, as after the clock was set back, does not
            // count as recent.
            const qint64 hours = last.msecsTo(now) / (3600 * 1000);
            if (last <= now && hours < 24)
                co_return m_preferences->getString(lastVersionCheckResultKey);
        }
    }
    const QUrl url = m_url;
    const QString current = m_current;
    const std::optional<QString> latest = co_await fetchLatestVersion(url, current, m_logger);
    // The time is that of the check's start, and it is stored after a failed fetch too, so the
    // next request then also waits a day.
    m_preferences->setString(lastVersionCheckTimeKey, now.toString(checkTimeFormat));
    // Without a newer version the old result must go, or the next day's calls would return it from
    // the store.
    if (latest)
        m_preferences->setString(lastVersionCheckResultKey, *latest);
    else
        m_preferences->remove(lastVersionCheckResultKey);
    co_return latest;
}

UpdateCheck::UpdateCheck(QObject *parent) : QObject(parent) {}

QString UpdateCheck::versionText() const
{
    return QStringLiteral("v") + appVersion();
}

void UpdateCheck::componentComplete()
{
    ProviderContainer *scope = engineScope(qmlEngine(this));
    if (!scope)
        return;
    run(scope->read(sharedPreferencesProvider), scope->read(loggerProvider));
}

QCoro::Task<void> UpdateCheck::run(std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<Logger> logger)
{
    // The component can be destroyed during the wait. The checker lives in this coroutine's frame,
    // so its members stay valid until latestVersion() ends; only this object needs the guard.
    QPointer<UpdateCheck> self(this);
    std::optional<QString> latest;
    try {
        UpdateChecker checker(preferences, updateDocumentUrl(), appVersion(), logger);
        latest = co_await checker.latestVersion();
    } catch (...) {
        if (logger)
            logger->warning(QStringLiteral("The update check failed: ") + describeError(std::current_exception()),
                            QStringLiteral("update"));
    }
    if (!self)
        co_return;
    m_latest = latest.value_or(QString());
    // Set after a failure too, with an empty m_latest, so the end of the check is announced either
    // way.
    m_finished = true;
    Q_EMIT latestVersionChanged();
}

} // namespace zmk
