#pragma once

// The engine's side of the wire: the body of "POST /infer_state/" read into the values the evaluation
// works on. Everything that is not right is refused as a whole with a RequestError whose message is the
// "detail" text the server sends back.

#include "model/date_time.h"
#include "plan/plan_model.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QList>
#include <optional>

namespace zmk::infer {

// The only protocol this engine speaks.
inline constexpr const char *kProtocolVersion = "jsonv1";
// Bounds that keep one request from occupying the engine for long: the days, the plans times the days, and
// the plans' weight times the days (a plan weighs 1, plus 1 for each trigger and each item of its rule and
// condition lists).
inline constexpr int kMaxDays = 3660;
inline constexpr qint64 kMaxPlanDays = 2'000'000;
inline constexpr qint64 kMaxWeightDays = 4'000'000;

// A request the engine refuses; `httpStatus` is the 4xx code the server answers with.
class RequestError : public FormatError
{
public:
    RequestError(QString message, int httpStatus = 422);
    int httpStatus() const noexcept { return m_httpStatus; }

private:
    int m_httpStatus;
};

// The zone the days of a request are counted in: a named IANA zone, or a fixed offset when the request
// names none (taken from the start's own offset, UTC for "Z" or no designator).
struct DayZone
{
    std::optional<Zone> named;
    int fixedOffsetSeconds = 0;

    int offsetSecondsAt(const CivilDate &date) const;
    int offsetSecondsAtEpoch(qint64 epochSeconds) const;
};

struct GeoLocation
{
    double latitude = 0;
    double longitude = 0;
};

struct InferRequest
{
    QList<PlanModel> plans;
    // The first day of the range as a calendar date in the request's zone, and the number of days.
    CivilDate start;
    int days = 1;
    DayZone zone;
    std::optional<QString> timezone;
    std::optional<GeoLocation> location;
    bool withStates = true;
    bool withTable = true;
};

// Reads a parsed body; RequestError (422) for anything that is not a request of this protocol.
InferRequest readInferRequest(Json body);
// Parses and reads the raw body; RequestError 400 when it is not JSON at all.
InferRequest readInferRequest(const QByteArray &body);

// One plan in its inference form (a definition without its description, tags only when it has some).
PlanModel readInferPlan(Json item);

} // namespace zmk::infer
