#pragma once

// The plan inference client: asks the inference server for the state of every plan on every day of a range.

#include "inference/infer_request.h"
#include "model/date_time.h"
#include "plan/plan_state.h"
#include "platform/errors.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

class Logger;

// A failed inference request: the server's "detail", else the HTTP client's message, else "API request failed";
// the status code of the answer, none when no answer arrived.
class InferRequestError : public Error
{
public:
    InferRequestError(QString message, std::optional<int> statusCode)
        : Error(std::move(message)), m_statusCode(statusCode)
    {}
    const std::optional<int> &statusCode() const { return m_statusCode; }

private:
    std::optional<int> m_statusCode;
};

// The credential operations the account side gives the client: the token held now, and a refreshed one after the
// server refused a request (401). Either may be missing; a missing or empty token sends no "Authorization".
struct InferCredentials
{
    std::function<QCoro::Task<std::optional<QString>>()> accessToken;
    std::function<QCoro::Task<std::optional<QString>>()> refresh;
};

// Whether a request to this address may carry credentials: HTTPS, or plain HTTP to a loopback address only.
bool mayCarryCredentials(const QUrl &url);

// The number of days asked for to reach the target: 1 when start and target are the same moment, else the calendar
// days from the start's date to the target's date (each in its own zone) plus 1.
qint64 inferenceDayCount(const DateTime &start, const DateTime &target);

// Talks to one inference server. Calls may overlap; the service must outlive every call it started.
class PlanInferService
{
public:
    PlanInferService(QUrl baseUrl, InferServiceSettings settings, InferCredentials credentials = {});
    ~PlanInferService();

    const QUrl &baseUrl() const { return m_baseUrl; }
    const InferServiceSettings &settings() const { return m_settings; }

    // Requests have no time-out unless one is set here (the whole transfer, in milliseconds; 0 for none).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds transferTimeout() const { return m_timeout; }

    // The target day's state: asks for inferenceDayCount(start, target) days from the start and gives the last.
    // With no day to give (only without a request), a state dated toIsoStringWithOffset(target) without plan
    // states.
    QCoro::Task<NewState> inferDay(QList<InferPlan> plans, DateTime start, DateTime target);

    // One merged state per day from the start on, each with one state per given plan. Plans without triggers are
    // not sent; when none is left no request is made and every day holds handled states, dated by calendar days
    // from the start. Otherwise POST "/infer_state/" on the server. InferRequestError for a failed request,
    // FormatError for an answer of the wrong shape (not a list, not one day per day asked, a day or state read
    // fails), StateError "No element" for an empty answer.
    QCoro::Task<QList<NewState>> inferStates(QList<InferPlan> plans, qint64 days, DateTime start);

private:
    QCoro::Task<Json> postJson(QString path, Json body);

    QUrl m_baseUrl;
    InferServiceSettings m_settings;
    InferCredentials m_credentials;
    std::chrono::milliseconds m_timeout{0};
    QNetworkAccessManager m_network;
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
