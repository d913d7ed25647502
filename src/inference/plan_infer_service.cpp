#include "inference/plan_infer_service.h"

#include "platform/logger.h"
#include "platform/net/bearer_auth.h"

namespace zmk {

namespace {

const QString kInferPath = QStringLiteral("/infer_state/");

} // namespace

qint64 inferenceDayCount(const DateTime &start, const DateTime &target)
{
    if (start.isAtSameMomentAs(target))
        return 1;
    return target.date().daysSinceEpoch() - start.date().daysSinceEpoch() + 1;
}

PlanInferService::PlanInferService(QUrl baseUrl, InferServiceSettings settings, InferCredentials credentials,
                                   Scheduler *scheduler)
    : m_baseUrl(std::move(baseUrl)), m_settings(std::move(settings)),
      m_hasCredentials(bool(credentials.accessToken) || bool(credentials.refresh)),
      m_http(net::HttpClientOptions{scheduler, nullptr, QStringLiteral("inference")})
{
    if (m_hasCredentials)
        m_http.addInterceptor(net::BearerAuthInterceptor::forInference(
            net::BearerTokens{std::move(credentials.accessToken), std::move(credentials.refresh)}));
}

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
    net::HttpRequest request;
    request.method = "POST";
    request.url = m_baseUrl.resolved(QUrl(path));
    request.json = std::move(body);
    request.options.transferTimeout = m_timeout;
    request.options.connectTimeout = m_connectTimeout;
    // Kept as it was made, to be sent again once the bundled server listens.
    const std::optional<LoopbackEndpoint> local =
        m_localServer ? loopbackEndpointOf(request.url) : std::optional<LoopbackEndpoint>();
    std::optional<net::HttpRequest> again;
    if (local)
        again = request;

    std::optional<net::HttpError> failure;
    QByteArray answer;
    try {
        answer = (co_await m_http.send(std::move(request))).body;
    } catch (const net::HttpError &error) {
        failure = error;
    }
    // Nothing listens at a loopback address: the bundled server is started there, and asked.
    if (failure && again && failure->kind() == net::HttpErrorKind::connectionError && !failure->statusCode()) {
        co_await m_localServer->start(*local);
        failure.reset();
        try {
            answer = (co_await m_http.send(std::move(*again))).body;
        } catch (const net::HttpError &error) {
            failure = error;
        }
    }
    if (failure) {
        QString message = net::errorDetail(*failure).value_or(failure->message());
        if (message.isEmpty())
            message = QStringLiteral("API request failed");
        throw InferRequestError(message, failure->statusCode(), failure->kind());
    }
    co_return parseJson(answer);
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
