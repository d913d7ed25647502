#include "infer/engine/request.h"

#include "model/json_fields.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <cmath>
#include <memory>

namespace zmk::infer {

RequestError::RequestError(QString message, int httpStatus) : FormatError(std::move(message)), m_httpStatus(httpStatus)
{}

int DayZone::offsetSecondsAt(const CivilDate &date) const
{
    if (named)
        return DateTime::fromCivil(*named, date).offsetSeconds();
    return fixedOffsetSeconds;
}

int DayZone::offsetSecondsAtEpoch(qint64 epochSeconds) const
{
    if (named)
        return named->offsetSecondsAt(epochSeconds * 1'000'000);
    return fixedOffsetSeconds;
}

namespace {

[[noreturn]] void refuse(const QString &message)
{
    throw RequestError(message);
}

const Json &requiredMember(const Json &map, const char *key, const char *what, const char *parent = nullptr)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) {
        const QString where = parent ? QStringLiteral("\"%1\".").arg(QLatin1String(parent)) : QString();
        refuse(QStringLiteral("%1\"%2\" is missing: %3").arg(where, QLatin1String(key), QLatin1String(what)));
    }
    return *it;
}

std::optional<bool> optionalFlag(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_boolean())
        refuse(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
    return it->get<bool>();
}

void checkVersion(const Json &body)
{
    const auto it = body.find("version");
    const bool known = it != body.end() && ((it->is_string() && it->get<std::string>() == kProtocolVersion) ||
                                            (it->is_number_integer() && it->get<qint64>() == 1));
    if (known)
        return;
    const QString shown = it == body.end() ? QStringLiteral("none") : QString::fromStdString(it->dump());
    refuse(QStringLiteral("Unsupported \"version\" %1: this engine speaks \"%2\"")
               .arg(shown.left(40), QLatin1String(kProtocolVersion)));
}

// The largest offset from UTC a clock has: ±18:00.
constexpr int kMaxOffsetSeconds = 18 * 3600;

// "+08:00", "-0530", "+08" at the end of an ISO text; "Z" is UTC; no value without a designator. An
// offset beyond ±18:00, or with minutes past 59, is refused.
std::optional<int> designatorOffset(const QString &text)
{
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        return 0;
    static const QRegularExpression re(QStringLiteral("T.*([+-])(\\d{2}):?(\\d{2})?\\z"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hours = m.captured(2).toInt();
    const int minutes = m.captured(3).toInt();
    const int seconds = hours * 3600 + minutes * 60;
    if (minutes > 59 || seconds > kMaxOffsetSeconds)
        refuse(QStringLiteral("\"range\".\"start_from\" has the offset %1%2: offsets go from -18:00 to +18:00")
                   .arg(m.captured(1), text.mid(m.capturedStart(2)).left(6)));
    return m.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

// A JSON number that must be a whole number: fractions are refused rather than cut off.
bool isWholeNumber(const Json &v)
{
    if (v.is_number_integer())
        return true;
    if (!v.is_number_float())
        return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::trunc(d) == d;
}

// The zone names of the IANA time zone database, links included ("Asia/Calcutta", "Etc/UTC"), as the
// system's copy of the database lists them, or else as Qt knows them. Anything else is refused: the
// system's zone reader would take an unknown name ("Tokyo") for a rule of its own and count it as UTC.
const QSet<QString> &ianaZoneNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> out;
        const QByteArray dir = qgetenv("TZDIR");
        QFile zi(QString::fromLocal8Bit(dir.isEmpty() ? QByteArray("/usr/share/zoneinfo") : dir) +
                 QStringLiteral("/tzdata.zi"));
        if (zi.open(QIODevice::ReadOnly)) {
            // The compact form of the database: "Z name …" for a zone, "L target name" for a link.
            while (!zi.atEnd()) {
                const QList<QByteArray> f = zi.readLine().simplified().split(' ');
                if (f.size() >= 2 && f[0] == "Z")
                    out.insert(QString::fromUtf8(f[1]));
                else if (f.size() >= 3 && f[0] == "L")
                    out.insert(QString::fromUtf8(f[2]));
            }
        }
        if (out.isEmpty()) {
            // No copy of the database's list: the zones Qt knows, without its own "UTC+08:00" forms.
            for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
                if (!id.startsWith("UTC+") && !id.startsWith("UTC-"))
                    out.insert(QString::fromUtf8(id));
        }
        return out;
    }();
    return names;
}

// The calendar date the range starts on, in the request's zone: an instant (a text with "Z" or an offset)
// is seen in the named zone; a wall-clock text without designator is taken as written.
CivilDate readStart(const Json &range, DayZone &zone, bool zoneNamed)
{
    const Json &v = requiredMember(range, "start_from", "the first day of the range as an ISO 8601 date-time", "range");
    if (!v.is_string())
        refuse(QStringLiteral("\"range\".\"start_from\" must be an ISO 8601 date-time text"));
    const QString text = jsonToQString(v).trimmed();
    std::optional<DateTime> parsed;
    try {
        if (text.size() <= 64)
            parsed = DateTime::parseIso(text);
    } catch (const YearOutOfRangeError &e) {
        refuse(QStringLiteral("\"range\".\"start_from\": ") + e.message());
    } catch (const FormatError &) {
    }
    if (!parsed)
        refuse(QStringLiteral("\"range\".\"start_from\" is not an ISO 8601 date-time"));
    const std::optional<int> offset = designatorOffset(text);
    if (!offset) {
        // No designator: the wall-clock date as written (the reader gives the device's local reading).
        return parsed->date();
    }
    if (zoneNamed)
        return parsed->inZone(*zone.named).date();
    zone.fixedOffsetSeconds = *offset;
    return DateTime::fromEpochMicros(parsed->epochMicros() + qint64(*offset) * 1'000'000).date();
}

int readDays(const Json &range)
{
    const Json &v = requiredMember(range, "last_for_days", "the number of days to evaluate", "range");
    if (!v.is_number())
        refuse(QStringLiteral("\"range\".\"last_for_days\" must be a number"));
    const double d = v.get<double>();
    if (!isWholeNumber(v) || d < 1 || d > kMaxDays)
        refuse(QStringLiteral("\"range\".\"last_for_days\" must be a whole number from 1 to %1").arg(kMaxDays));
    return int(d);
}

std::optional<GeoLocation> readLocation(const Json &body)
{
    const auto it = body.find("location");
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        refuse(QStringLiteral("\"location\" must be null or the two numbers [latitude, longitude]"));
    const GeoLocation g{(*it)[0].get<double>(), (*it)[1].get<double>()};
    if (!(g.latitude >= -90 && g.latitude <= 90) || !(g.longitude >= -180 && g.longitude <= 180))
        refuse(QStringLiteral("\"location\" must hold a latitude from -90 to 90 and a longitude from -180 to 180"));
    return g;
}

// A plan weighs 1, plus 1 for each trigger and each item of its rule lists ("every", "on", "last") and
// condition lists: every such item is looked at on every day.
qint64 evaluationWeight(const PlanModel &p)
{
    const auto size = [](const std::optional<QStringList> &l) { return l ? qint64(l->size()) : 0; };
    qint64 w = 1 + size(p.except) + size(p.delayIf) + size(p.startIf) + size(p.stopIf) + size(p.delIf);
    for (const TriggerModel &t : p.trigger) {
        w += 1;
        if (const DateRP *d = t.as<DateRP>())
            w += size(d->every) + size(d->on);
        else if (const AdvancedRP *a = t.as<AdvancedRP>())
            w += size(a->on) + size(a->last);
    }
    return w;
}

} // namespace

PlanModel readInferPlan(Json item)
{
    if (!item.is_object())
        throw FormatError(QStringLiteral("a plan must be a JSON object"));
    for (const char *key : {"max_count", "sleep", "index", "id"}) {
        const auto it = item.find(key);
        if (it != item.end() && it->is_number_float() && !isWholeNumber(*it))
            throw FormatError(QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(key)));
    }
    // The inference form leaves out what the engine does not need; the definition reader wants them. Room for them
    // is made first, by moving the members: the object's storage growing under an insertion would copy every
    // member whole (its keys cannot move).
    const auto lacks = [&](const char *key) {
        const auto it = item.find(key);
        return it == item.end() || it->is_null();
    };
    const bool lacksDesc = lacks("desc"), lacksTag = lacks("tag"), lacksOff = lacks("off");
    auto &members = item.get_ref<Json::object_t &>();
    if (members.size() + 3 > members.capacity()) {
        Json::object_t roomy;
        roomy.reserve(members.size() + 3);
        for (auto &[key, value] : members)
            roomy.emplace_back(key, std::move(value));
        members.swap(roomy);
    }
    if (lacksDesc)
        item["desc"] = "";
    if (lacksTag)
        item["tag"] = Json::array();
    if (lacksOff)
        item["off"] = false;
    return PlanModel::fromJson(item);
}

InferRequest readInferRequest(Json body)
{
    if (!body.is_object())
        refuse(QStringLiteral("The request body must be a JSON object"));
    checkVersion(body);
    InferRequest r;

    const auto tz = body.find("timezone");
    if (tz != body.end() && !tz->is_null()) {
        if (!tz->is_string())
            refuse(QStringLiteral("\"timezone\" must be null or an IANA time zone name"));
        const QString name = jsonToQString(*tz);
        if (!name.isEmpty()) {
            if (ianaZoneNames().contains(name))
                r.zone.named = Zone::tryNamed(name);
            if (!r.zone.named)
                refuse(QStringLiteral("Unknown time zone %1: \"timezone\" must be an IANA time zone name such as "
                                      "\"Europe/Berlin\"")
                           .arg(QString::fromStdString(tz->dump()).left(80)));
            r.timezone = name;
        }
    }

    const Json &range = requiredMember(body, "range", "an object with \"start_from\" and \"last_for_days\"");
    if (!range.is_object())
        refuse(QStringLiteral("\"range\" must be an object with \"start_from\" and \"last_for_days\""));
    r.start = readStart(range, r.zone, r.zone.named.has_value());
    r.days = readDays(range);
    // Every day the answer names lies in the years the program reads.
    if (!isSupportedYear(r.start.year) || !isSupportedYear(r.start.addDays(r.days - 1).year))
        refuse(QStringLiteral("\"range\" must lie in the years %1 to %2")
                   .arg(kFirstSupportedYear)
                   .arg(kLastSupportedYear));
    r.location = readLocation(body);
    r.withStates = optionalFlag(body, "with_states").value_or(true);
    r.withTable = optionalFlag(body, "with_table").value_or(true);
    optionalFlag(body, "assemble_tasks");
    optionalFlag(body, "depict_tasks");

    requiredMember(body, "plans", "the list of plans to evaluate");
    // Each plan is read out of the parsed body, not copied from it.
    Json &plans = body["plans"];
    if (!plans.is_array())
        refuse(QStringLiteral("\"plans\" must be a list of plans"));
    if (const qint64 work = qint64(plans.size()) * r.days; work > kMaxPlanDays)
        refuse(QStringLiteral("The request asks for too much work: %1 plans times %2 days is %3, more than the "
                              "limit of %4")
                   .arg(plans.size())
                   .arg(r.days)
                   .arg(work)
                   .arg(kMaxPlanDays));
    r.plans.reserve(qsizetype(plans.size()));
    qint64 weight = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        try {
            r.plans << readInferPlan(std::move(plans[i]));
        } catch (const Error &e) {
            refuse(QStringLiteral("plans[%1]: %2").arg(i).arg(e.message()));
        } catch (const std::exception &) {
            refuse(QStringLiteral("plans[%1]: not a plan").arg(i));
        }
        weight += evaluationWeight(r.plans.back());
    }
    if (const qint64 work = weight * r.days; work > kMaxWeightDays)
        refuse(QStringLiteral("The request asks for too much work: the plans' weight %1 times %2 days is %3, more "
                              "than the limit of %4 (a plan weighs 1, plus 1 for each trigger and each item of "
                              "its rule and condition lists)")
                   .arg(weight)
                   .arg(r.days)
                   .arg(work)
                   .arg(kMaxWeightDays));
    return r;
}

namespace {

// Deeply nested values are never a request; refusing them before parsing keeps every later recursive walk
// (copies, comparisons, destruction) shallow.
bool nestsTooDeep(const QByteArray &body, int limit)
{
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : body) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"')
            inText = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

} // namespace

InferRequest readInferRequest(const QByteArray &body)
{
    if (nestsTooDeep(body, 64))
        throw RequestError(QStringLiteral("The request body nests deeper than 64 levels"), 400);
    Json parsed;
    try {
        parsed = parseJson(body);
    } catch (const Error &) {
        throw RequestError(QStringLiteral("The request body is not valid JSON"), 400);
    }
    return readInferRequest(std::move(parsed));
}

} // namespace zmk::infer
