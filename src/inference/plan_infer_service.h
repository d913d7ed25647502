#pragma once

// The plan inference client: asks the inference server for the state of every plan on every day of a range.

#include "inference/infer_request.h"
#include "inference/local_infer_server.h"
#include "model/date_time.h"
#include "plan/plan_state.h"
#include "platform/errors.h"
#include "platform/net/http_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

class Logger;

// A failed inference request: the server's "detail", else the HTTP client's message, else "API request failed";
// the status code of the answer, none when no answer arrived; and why it failed (a time-out, no connection, a
// refusal), which the day view tells the user.
class InferRequestError : public Error
{
public:
    InferRequestError(QString message, std::optional<int> statusCode,
                      net::HttpErrorKind kind = net::HttpErrorKind::unknown)
        : Error(std::move(message)), m_statusCode(statusCode), m_kind(kind)
    {}
    const std::optional<int> &statusCode() const { return m_statusCode; }
    net::HttpErrorKind kind() const { return m_kind; }

private:
    std::optional<int> m_statusCode;
    net::HttpErrorKind m_kind;
};

// An answer of the inference server that could not be read: not JSON, nested deeper than maxJsonDepth, or not of
// the answer's shape. The message is the detail, for the log; the day view tells the user "The inference server
// sent a reply that could not be read" instead of it.
class InferReplyError : public FormatError
{
public:
    explicit InferReplyError(QString message) : FormatError(std::move(message)) {}
};

// Whether a failure is a request the user stopped waiting for (PlanInferService::stopWaiting).
bool isStoppedWait(const std::exception_ptr &failure);

// The credential operations the account side gives the client: the token held now, and a refreshed one after the
// server refused a request (401). Either may be missing; a missing or empty token sends no "Authorization".
struct InferCredentials
{
    std::function<QCoro::Task<std::optional<QString>>()> accessToken;
    std::function<QCoro::Task<std::optional<QString>>()> refresh;
};

// The limit of one request for `plans` plans over `days` days, from its start to the end of the answer: 3 s, and
// 1 ms more for each plan (its part of the body, on a slow link) and 10 µs for each plan and day (the evaluation and
// its part of the answer). Our server answers a usual day in milliseconds and its largest request (2,000,000 plans
// times days) well within the limit, so a server that accepted the request and then says nothing is reported in a
// few seconds, not after the half minute of a general limit.
std::chrono::milliseconds inferenceTransferLimit(qsizetype plans, qint64 days);

// The number of days asked for to reach the target: 1 when start and target are the same moment, else the calendar
// days from the start's date to the target's date (each in its own zone) plus 1.
qint64 inferenceDayCount(const DateTime &start, const DateTime &target);

// Talks to one inference server, through an HTTP client of its own whose authorisation is the inference member of
// the bearer-token design (net/bearer_auth.h): the credentials' token on every request to an address that may carry
// it, one refresh and one repeat on a refusal (401). Calls may overlap; the service must outlive every call it
// started. Time limits wait on `scheduler` (the event loop when none is given).
class PlanInferService
{
public:
    PlanInferService(QUrl baseUrl, InferServiceSettings settings, InferCredentials credentials = {},
                     Scheduler *scheduler = nullptr);
    ~PlanInferService();

    const QUrl &baseUrl() const { return m_baseUrl; }
    const InferServiceSettings &settings() const { return m_settings; }
    // Whether requests carry the credentials' token.
    bool hasCredentials() const { return m_hasCredentials; }
    // Where each request is logged (method, path, status, duration); nowhere unless set.
    void setLogger(std::shared_ptr<Logger> logger) { m_http.setLogger(std::move(logger), QStringLiteral("inference")); }

    // The limit of a whole request, from its start to the end of the answer: inferenceTransferLimit of the request
    // unless set (zero for none); and the limit for connecting (none unless set).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    const std::optional<std::chrono::milliseconds> &transferTimeout() const { return m_timeout; }
    void setConnectTimeout(std::optional<std::chrono::milliseconds> timeout) { m_connectTimeout = timeout; }
    std::optional<std::chrono::milliseconds> connectTimeout() const { return m_connectTimeout; }

    // Ends every request of this service in flight at once: each fails with the InferRequestError of a cancelled
    // request (isStoppedWait). Later requests run as usual.
    void stopWaiting();

    // The bundled server to start when nothing answers at the base address and it is a loopback address of this
    // machine; a request that found nothing there is sent once more after the start. None: never started (an
    // InferServerStartError when it cannot start, which is no request error and is not retried).
    void setLocalServer(std::shared_ptr<LocalInferServer> server) { m_localServer = std::move(server); }
    const std::shared_ptr<LocalInferServer> &localServer() const { return m_localServer; }

    // The target day's state: asks for inferenceDayCount(start, target) days from the start and gives the last.
    // With no day to give (only without a request), a state dated toIsoStringWithOffset(target) without plan
    // states.
    QCoro::Task<NewState> inferDay(QList<InferPlan> plans, DateTime start, DateTime target);

    // One merged state per day from the start on, each with one state per given plan. Plans without triggers are
    // not sent; when none is left no request is made and every day holds handled states, dated by calendar days
    // from the start. Otherwise POST "/infer_state/" on the server. InferRequestError for a failed request,
    // InferReplyError (a FormatError) for an answer that is no JSON or of the wrong shape (not a list, not one day
    // per day asked, a day or state read fails), StateError "No element" for an empty answer.
    QCoro::Task<QList<NewState>> inferStates(QList<InferPlan> plans, qint64 days, DateTime start);

private:
    // inferStates keeping only the days from `keepFrom` on.
    QCoro::Task<QList<NewState>> inferRange(QList<InferPlan> plans, qint64 days, DateTime start, qint64 keepFrom);
    // The answer's body.
    QCoro::Task<QByteArray> postJson(QString path, Json body, std::chrono::milliseconds limit);

    QUrl m_baseUrl;
    InferServiceSettings m_settings;
    bool m_hasCredentials = false;
    std::optional<std::chrono::milliseconds> m_timeout;
    std::optional<std::chrono::milliseconds> m_connectTimeout;
    // Carried by the requests in flight; replaced when they are stopped.
    std::shared_ptr<net::CancelToken> m_cancel = std::make_shared<net::CancelToken>();
    std::shared_ptr<LocalInferServer> m_localServer;
    net::HttpClient m_http;
};

// The object through which the program asks for states; holds its service.
class PlanInferClient
{
public:
    explicit PlanInferClient(std::unique_ptr<PlanInferService> service);

    PlanInferService &service() const { return *m_service; }

    // The target day's state for these plans (in their inference form), from the start on.
    QCoro::Task<NewState> infer(QList<InferencePlanView> plans, DateTime start, DateTime target);

private:
    std::unique_ptr<PlanInferService> m_service;
};

// A client for the configured server address, or none (with the warning "Infer Server URL is not configured") when
// the address is empty.
std::unique_ptr<PlanInferClient> createPlanInferClient(const QString &serverUrl, InferServiceSettings settings,
                                                       InferCredentials credentials, Logger *logger);

} // namespace zmk
