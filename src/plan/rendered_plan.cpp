/*
 * Turns a loosely written plan definition into the strict form PlanModel::fromJson reads.
 * coerceRenderedPlanValues changes number and boolean texts in place and is a step of its own:
 * planModelFromLenientJson does not run it, so a caller with such texts has to do so first.
 * normalizePlanJson works on a copy, fills in defaults, moves loose fields to their place and
 * names each trigger's pattern.
 */
#include "plan/rendered_plan.h"

#include "plan/read_helpers.h"
#include "plan/trigger.h"
#include "platform/errors.h"

namespace zmk {

namespace {

// "12" becomes 12; a text that is no whole number stays a text.
void coerceInteger(Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return;
    if (const auto value = readInteger(jsonToQString(*it)))
        *it = *value;
}

// Case and outer spaces do not matter: " True " becomes true. Other texts, such as "yes", stay as
// they are.
void coerceBool(Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return;
    const QString text = jsonToQString(*it).trimmed().toLower();
    if (text == QLatin1String("true"))
        *it = true;
    else if (text == QLatin1String("false"))
        *it = false;
}

bool isPresent(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

} // namespace

void coerceRenderedPlanValues(Json &object)
{
    if (!object.is_object())
        return;
    for (const char *key : {"index", "id", "sleep", "max_count"})
        coerceInteger(object, key);
    for (const char *key : {"off", "active"})
        coerceBool(object, key);
    const auto style = object.find("style");
    if (style != object.end() && style->is_object()) {
        coerceInteger(*style, "color");
        for (const char *key : {"show_in_banner", "reminder", "hide"})
            coerceBool(*style, key);
    }
}

// One item that is no text voids the whole list instead of being skipped.
std::optional<QStringList> toStringListOrNull(const Json &value)
{
    if (value.is_string())
        return QStringList{jsonToQString(value)};
    if (!value.is_array())
        return std::nullopt;
    QStringList list;
    for (const Json &item : value) {
        if (!item.is_string())
            return std::nullopt;
        list << jsonToQString(item);
    }
    return list;
}

// The order of the tests decides: "if" wins over "ask", and "ask" over "every". A null value
// counts as absent.
QString inferTriggerPattern(const Json &trigger)
{
    if (isPresent(trigger, "if"))
        return QStringLiteral("DependP");
    if (isPresent(trigger, "ask"))
        return QStringLiteral("DynCheckP");
    if (isPresent(trigger, "every")) {
        const Json &every = trigger.at("every");
        if (every.is_array()) {
            // Starts as true, so an empty list also gives DateRP.
            bool allTexts = true;
            for (const Json &item : every)
                allTexts = allTexts && item.is_string();
            if (allTexts)
                return QStringLiteral("DateRP");
        } else if (every.is_string()) {
            // A value of the wrong shape reads as absent here, so it does not influence the choice
            // of pattern.
            const auto field = [&](const char *key) {
                const auto it = trigger.find(key);
                return it == trigger.end() ? std::nullopt : toStringListOrNull(*it);
            };
            const auto fromIt = trigger.find("from");
            const std::optional<QString> from = fromIt != trigger.end() && fromIt->is_string()
                                                    ? std::optional<QString>(jsonToQString(*fromIt))
                                                    : std::nullopt;
            // A single text fits both patterns, so each is built and validated in turn. DateRP
            // comes first and wins when both would accept it.
            DateRP date;
            date.from = from;
            date.every = QStringList{jsonToQString(every)};
            date.on = field("on");
            if (TriggerModel(date).validate().isEmpty())
                return QStringLiteral("DateRP");
            AdvancedRP advanced;
            advanced.from = from;
            advanced.every = jsonToQString(every);
            advanced.on = field("on");
            advanced.last = field("last");
            if (TriggerModel(advanced).validate().isEmpty())
                return QStringLiteral("AdvancedRP");
        }
        throw FormatError(QStringLiteral("cannot infer trigger pattern from \"every\": ") + jsonValueText(every),
                          dumpJson(trigger));
    }
    throw FormatError(QStringLiteral("cannot infer trigger pattern from ") + dumpJson(trigger), dumpJson(trigger));
}

Json normalizePlanJson(const Json &object)
{
    if (!object.is_object())
        throw ArgumentError(QStringLiteral("a plan definition must be a JSON object"));
    Json out = object;

    const auto tag = out.find("tag");
    if (tag == out.end() || tag->is_null())
        out["tag"] = Json::array();
    else if (tag->is_string())
        out["tag"] = Json::array({*tag});

    if (!isPresent(out, "off"))
        out["off"] = false;

    const auto timeTaken = out.find("time_taken");
    if (timeTaken != out.end()) {
        // Copied before the erase, which invalidates the iterator. A null time is dropped and
        // leaves the style untouched.
        const Json value = *timeTaken;
        out.erase(timeTaken);
        if (!value.is_null()) {
            // The other style options are kept, but a top-level time replaces one already in the
            // style. A style that is no map is replaced.
            Json style = Json::object();
            const auto old = out.find("style");
            if (old != out.end() && old->is_object())
                style = *old;
            style["time_taken"] = value;
            out["style"] = style;
        }
    }

    // Trigger fields at the top level are gathered into one trigger: {"if": "a"} becomes
    // "trigger": [{"if": "a"}], which later gets the pattern DependP. When a trigger is present,
    // such fields stay where they are.
    if (!isPresent(out, "trigger")) {
        Json trigger = Json::object();
        for (const char *key : {"pattern", "from", "every", "on", "last", "if", "after", "before", "ask"}) {
            const auto it = out.find(key);
            if (it == out.end())
                continue;
            trigger[key] = *it;
            out.erase(it);
        }
        out["trigger"] = trigger.empty() ? Json::array() : Json::array({trigger});
    }

    // Runs after the gathering, so that a trigger built there gets its pattern too. A value that
    // is no list is left for PlanModel::fromJson to refuse.
    Json &triggers = out["trigger"];
    if (triggers.is_array()) {
        for (Json &item : triggers) {
            if (!item.is_object())
                continue;
            const auto pattern = item.find("pattern");
            const bool named =
                pattern != item.end() && pattern->is_string() && !jsonToQString(*pattern).trimmed().isEmpty();
            // A missing, blank or non-text pattern is inferred; a named one is kept unchecked. A
            // failed inference throws and ends the whole normalization.
            if (!named)
                item["pattern"] = toJson(inferTriggerPattern(item));
        }
    }
    return out;
}

// A missing "desc" gets no default and still fails in fromJson. The result has not been through
// PlanModel::validate.
PlanModel planModelFromLenientJson(const Json &object)
{
    return PlanModel::fromJson(normalizePlanJson(object));
}

} // namespace zmk
