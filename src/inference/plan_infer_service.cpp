#include "inference/plan_infer_service.h"

#include "inference/infer_reply.h"
#include "platform/logger.h"
#include "platform/net/bearer_auth.h"

#include <utility>

namespace zmk {

namespace {

const QString kInferPath = QStringLiteral("/infer_state/");

} // namespace

bool isStoppedWait(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const InferRequestError &e) {
        return e.kind() == net::HttpErrorKind::cancelled;
    } catch (...) {
    }
    return false;
}

void PlanInferService::stopWaiting()
{
    // A fresh token first: a callback of the old one that starts a request gives it the new one.
    const std::shared_ptr<net::CancelToken> stopped = std::exchange(m_cancel, std::make_shared<net::CancelToken>());
    stopped->cancel();
}

std::chrono::milliseconds inferenceTransferLimit(qsizetype plans, qint64 days)
{
    using namespace std::chrono;
    const qint64 planDays = qint64(plans) * std::max<qint64>(days, 1);
    return milliseconds(3000) + milliseconds(plans) + duration_cast<milliseconds>(microseconds(planDays * 10));
}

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
    // Only the target day is made of the answer; the days before it are read for their deletions.
    const qint64 days = inferenceDayCount(start, target);
    const QList<NewState> kept = co_await inferRange(std::move(plans), days, start, days - 1);
    if (kept.isEmpty())
        co_return NewState{toIsoStringWithOffset(target), {}, std::nullopt};
    co_return kept.last();
}

QCoro::Task<QList<NewState>> PlanInferService::inferStates(QList<InferPlan> plans, qint64 days, DateTime start)
{
    co_return co_await inferRange(std::move(plans), days, std::move(start), 0);
}

QCoro::Task<QList<NewState>> PlanInferService::inferRange(QList<InferPlan> plans, qint64 days, DateTime start,
                                                          qint64 keepFrom)
{
    const PartitionedPlans parts = partitionPlansForInference(plans);
    if (parts.sent.isEmpty()) {
        QList<NewState> local;
        for (qint64 j = std::max<qint64>(0, keepFrom); j < days; ++j)
            local << NewState{toIsoStringWithOffset(start.addDays(j)),
                              QList<PlanState>(plans.size(), PlanState::handled()), std::nullopt};
        co_return local;
    }

    // Named, not a temporary inside the co_await expression (GCC 12 destroys those twice).
    Json request = PlanInferRequest::toJson(m_settings, parts.sent, start, days);
    const std::chrono::milliseconds limit = m_timeout.value_or(inferenceTransferLimit(parts.sent.size(), days));
    const QByteArray answer = co_await postJson(kInferPath, std::move(request), limit);
    try {
        co_return readInferReply(answer, parts.skipped, days, keepFrom);
    } catch (const InferReplyError &) {
        throw;
    } catch (const FormatError &e) {
        throw InferReplyError(e.message());
    }
}

QCoro::Task<QByteArray> PlanInferService::postJson(QString path, Json body, std::chrono::milliseconds limit)
{
    // An absolute path: a path in the base address is replaced.
    net::HttpRequest request;
    request.method = "POST";
    request.url = m_baseUrl.resolved(QUrl(path));
    request.json = std::move(body);
    request.options.transferTimeout = limit;
    request.options.connectTimeout = m_connectTimeout;
    request.options.cancel = m_cancel;
    // An evaluation changes nothing on the server: the transport may send it again on a dropped connection.
    request.options.idempotent = true;
    // The answer is read in one pass from its text (readInferReply): a year of many plans is tens of megabytes,
    // whose document would take several times that in memory.
    request.options.decodeReply = false;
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
    co_return answer;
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
