#include "inference/plan_infer_service.h"

#include "platform/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zmk {

namespace {

const QString kInferPath = QStringLiteral("/infer_state/");

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The answer of one POST, or the failure that ends it.
struct PostAnswer
{
    std::optional<int> status;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;

    bool succeeded() const { return error == QNetworkReply::NoError && status && *status >= 200 && *status < 300; }
};

} // namespace

bool mayCarryCredentials(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

qint64 inferenceDayCount(const DateTime &start, const DateTime &target)
{
    if (start.isAtSameMomentAs(target))
        return 1;
    return target.date().daysSinceEpoch() - start.date().daysSinceEpoch() + 1;
}

PlanInferService::PlanInferService(QUrl baseUrl, InferServiceSettings settings, InferCredentials credentials)
    : m_baseUrl(std::move(baseUrl)), m_settings(std::move(settings)), m_credentials(std::move(credentials))
{}

PlanInferService::~PlanInferService() = default;

QCoro::Task<NewState> PlanInferService::inferDay(QList<InferPlan> plans, DateTime start, DateTime target)
{
    const QList<NewState> days = co_await inferStates(std::move(plans), inferenceDayCount(start, target), start);
    if (days.isEmpty())
        co_return NewState{toIsoStringWithOffset(target), {}, std::nullopt};
    co_return days.last();
}

QCoro::Task<QList<NewState>> PlanInferService::inferStates(QList<InferPlan> plans, qint64 days, DateTime start)
{
    const PartitionedPlans parts = partitionPlansForInference(plans);
    if (parts.sent.isEmpty()) {
        QList<NewState> local;
        for (qint64 j = 0; j < days; ++j)
            local << NewState{toIsoStringWithOffset(start.addDays(j)),
                              QList<PlanState>(plans.size(), PlanState::handled()), std::nullopt};
        co_return local;
    }

    // Named, not a temporary inside the co_await expression (GCC 12 destroys those twice).
    Json request = PlanInferRequest::toJson(m_settings, parts.sent, start, days);
    const Json answer = co_await postJson(kInferPath, std::move(request));
    if (!answer.is_array())
        throw FormatError(QStringLiteral("Inference reply is not a list of days"));
    if (answer.empty())
        throw StateError(QStringLiteral("No element"));
    // The last day of the answer is taken as the target day, so a list of any other length would give the state
    // of the wrong day.
    if (qint64(answer.size()) != days)
        throw FormatError(
            QStringLiteral("Inference reply holds %1 days for %2 days asked").arg(qint64(answer.size())).arg(days));
    QList<NewState> replyDays;
    replyDays.reserve(qsizetype(answer.size()));
    for (const Json &day : answer)
        replyDays << NewState::fromJson(day);
    co_return mergeInferredStates(replyDays, parts.skipped);
}

QCoro::Task<Json> PlanInferService::postJson(QString path, Json body)
{
    // An absolute path: a path in the base address is replaced.
    const QUrl url = m_baseUrl.resolved(QUrl(path));
    const QByteArray payload = dumpJson(body).toUtf8();
    const bool withCredentials = mayCarryCredentials(url);

    auto send = [this, url, payload](std::optional<QString> token) -> QCoro::Task<PostAnswer> {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Redirects are not followed: the answer must come from the configured server, and a redirect would carry
        // the credentials elsewhere.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (m_timeout.count() > 0)
            request.setTransferTimeout(int(m_timeout.count()));
        if (token && !token->isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, payload));
        co_await reply.get();
        PostAnswer answer;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            answer.status = status.toInt();
        answer.body = reply->readAll();
        answer.error = reply->error();
        answer.errorText = reply->errorString();
        co_return answer;
    };

    std::optional<QString> token;
    if (withCredentials && m_credentials.accessToken)
        token = co_await m_credentials.accessToken();
    PostAnswer answer = co_await send(token);

    // A refused token is refreshed once and the request sent again; the repeat's answer stands.
    if (answer.status == 401 && withCredentials && m_credentials.refresh) {
        const std::optional<QString> fresh = co_await m_credentials.refresh();
        if (fresh && !fresh->isEmpty()) {
            PostAnswer repeat = co_await send(fresh);
            if (repeat.succeeded())
                answer = std::move(repeat);
        }
    }

    if (!answer.succeeded()) {
        const HttpFailure failure{answer.status, answer.body,
                                  answer.error != QNetworkReply::NoError ? answer.errorText : QString()};
        QString message = responseErrorDetail(failure).value_or(failure.message);
        if (message.isEmpty())
            message = QStringLiteral("API request failed");
        throw InferRequestError(message, answer.status);
    }
    co_return parseJson(answer.body);
}

PlanInferClient::PlanInferClient(std::unique_ptr<PlanInferService> service) : m_service(std::move(service)) {}

QCoro::Task<NewState> PlanInferClient::infer(QList<InferencePlanView> plans, DateTime start, DateTime target)
{
    QList<InferPlan> items;
    items.reserve(plans.size());
    for (const InferencePlanView &plan : plans)
        items << InferPlan::fromModel(plan.model);
    co_return co_await m_service->inferDay(std::move(items), start, target);
}

std::unique_ptr<PlanInferClient> createPlanInferClient(const QString &serverUrl, InferServiceSettings settings,
                                                       InferCredentials credentials, Logger *logger)
{
    if (serverUrl.trimmed().isEmpty()) {
        if (logger)
            logger->warning(QStringLiteral("Infer Server URL is not configured"));
        return nullptr;
    }
    return std::make_unique<PlanInferClient>(
        std::make_unique<PlanInferService>(QUrl(serverUrl.trimmed()), std::move(settings), std::move(credentials)));
}

} // namespace zmk
