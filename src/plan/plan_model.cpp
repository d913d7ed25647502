/*
 * Builds a plan's definition, reads it from JSON, writes it in two JSON forms and checks it.
 * fromJson stops at the first value of the wrong shape, while validate collects problems of
 * content, so a definition that was read without error can still be invalid. toJson gives the
 * complete stored form and toInferJson a reduced one. The table of condition lists links each JSON
 * key to its member and is shared by reading and checking; both writers name these lists one by
 * one, so a new list has to be added there too.
 */
#include "plan/plan_model.h"
#include "model/json_fields.h"
#include "plan/day_time.h"
#include "plan/read_helpers.h"
#include "plan/time_spec.h"

#include <QHash>
#include <QRegularExpression>

namespace zmk {

namespace {

const char *kRecord = "PlanModel";

// The condition lists with their JSON keys, in the order they are written and checked.
struct ConditionList
{
    const char *key;
    // A pointer to member, so one loop can reach the same list in whichever PlanModel it is
    // applied to.
    std::optional<QStringList> PlanModel::*member;
};
constexpr ConditionList kConditionLists[] = {
    {"except", &PlanModel::except},  {"delay_if", &PlanModel::delayIf}, {"start_if", &PlanModel::startIf},
    {"stop_if", &PlanModel::stopIf}, {"del_if", &PlanModel::delIf},
};

Json optionalText(const std::optional<QString> &v)
{
    return toJson(v);
}

} // namespace

// Members without an argument, such as index, trigger and match, keep the defaults of the struct.
// Nothing is checked here; that is left to validate.
PlanModel PlanModel::create(PlanCreateArgs args)
{
    PlanModel p;
    p.desc = std::move(args.desc);
    p.style = std::move(args.style);
    p.tag = std::move(args.tag);
    p.at = std::move(args.at);
    p.off = args.off;
    p.sleep = args.sleep;
    p.id = args.id;
    p.maxCount = args.maxCount;
    p.assign = std::move(args.assign);
    return p;
}

PlanModel PlanModel::fromJson(const Json &value)
{
    const JsonFields f(value, kRecord);
    PlanModel p;
    // Only the presence of "desc" is required here; validate judges its shape. missing has to
    // leave by throwing, because the pointer is dereferenced right after it.
    const Json *desc = f.find("desc");
    if (!desc)
        f.missing("desc");
    p.desc = *desc;
    p.index = f.optionalInteger("index");
    p.id = f.optionalInteger("id");
    for (const Json &item : requiredList(f, "trigger")) {
        if (!item.is_object())
            f.typeError("trigger", "a list of maps", item);
        p.trigger << TriggerModel::fromJson(item);
    }
    p.match = f.optionalText("match");
    for (const Json &item : requiredList(f, "tag")) {
        if (!item.is_string())
            f.typeError("tag", "a list of texts", item);
        p.tag << jsonToQString(item);
    }
    p.at = f.optionalText("at");
    // The lookup result is handed on unchecked, so TagsAndDate::fromJson also decides what an
    // absent key means.
    for (const ConditionList &c : kConditionLists)
        p.*c.member = TagsAndDate::fromJson(f.find(c.key));
    p.active = f.optionalBool("active");
    p.off = f.requiredBool("off");
    p.sleep = f.optionalInteger("sleep");
    p.maxCount = f.optionalInteger("max_count");
    if (const Json *style = f.optionalMap("style"))
        p.style = StyleModel::fromJson(*style);
    if (const Json *assign = f.find("assign")) {
        if (!assign->is_object())
            f.typeError("assign", "a map", *assign);
        p.assign = Assign::fromJson(*assign);
    }
    p.comment = f.optionalText("comment").value_or(QString());
    return p;
}

Json PlanModel::toJson() const
{
    Json out = Json::object();
    out["desc"] = desc;
    out["index"] = optionalToJson(index);
    if (id)
        out["id"] = *id;
    Json triggers = Json::array();
    for (const TriggerModel &t : trigger)
        triggers.push_back(t.toJson());
    out["trigger"] = std::move(triggers);
    out["match"] = optionalText(match);
    out["tag"] = fullStringList(tag);
    out["at"] = optionalText(at);
    out["except"] = compactStringList(except);
    out["delay_if"] = compactStringList(delayIf);
    out["active"] = optionalToJson(active);
    out["off"] = off;
    out["start_if"] = compactStringList(startIf);
    out["stop_if"] = compactStringList(stopIf);
    out["sleep"] = optionalToJson(sleep);
    out["del_if"] = compactStringList(delIf);
    out["max_count"] = optionalToJson(maxCount);
    out["style"] = StyleModel::toJsonOrNull(style);
    out["assign"] = assign.toJson();
    out["comment"] = zmk::toJson(comment);
    return out;
}

QString PlanModel::toJsonText() const
{
    return dumpJson(toJson());
}

Json PlanModel::toInferJson() const
{
    Json out = Json::object();
    Json triggers = Json::array();
    for (const TriggerModel &t : trigger) {
        Json full = t.toJson();
        // The non-null members are copied into a fresh object, which avoids erasing from `full`
        // while iterating over it.
        Json kept = Json::object();
        for (auto it = full.begin(); it != full.end(); ++it)
            if (!it.value().is_null())
                kept[it.key()] = it.value();
        triggers.push_back(std::move(kept));
    }
    out["trigger"] = std::move(triggers);
    out["at"] = optionalText(at);
    out["off"] = off;
    // Tests whether the list exists, not whether it has items: an empty list that is present is
    // still written, unlike an empty `tag`.
    auto putList = [&](const char *key, const std::optional<QStringList> &list) {
        if (list)
            out[key] = fullStringList(list);
    };
    if (match)
        out["match"] = zmk::toJson(*match);
    if (!tag.isEmpty())
        out["tag"] = fullStringList(tag);
    putList("except", except);
    putList("delay_if", delayIf);
    if (active)
        out["active"] = *active;
    putList("start_if", startIf);
    putList("stop_if", stopIf);
    if (sleep)
        out["sleep"] = *sleep;
    putList("del_if", delIf);
    if (maxCount)
        out["max_count"] = *maxCount;
    return out;
}

// Gives a result for every shape of `desc`, even one validate would reject: a text as it is, a
// source map by its name, an empty list by the comment, and anything else that is no list as
// "error behavior".
QString PlanModel::descText() const
{
    if (desc.is_string())
        return jsonToQString(desc);
    if (!desc.is_array()) {
        const auto source = descSource();
        return source ? source->name : QStringLiteral("error behavior");
    }
    if (desc.empty())
        return comment;
    // An index past the end wraps around: with three items, index 5 gives (5 - 1) % 3 = 1, the
    // second item. No index, or one below 1, shows the first item. The empty list has returned
    // already, so the remainder never divides by zero.
    size_t at = 0;
    if (index && *index >= 1)
        at = size_t((*index - 1) % qint64(desc.size()));
    // A list item that is not a text is shown as its JSON rather than failing.
    return jsonValueText(desc[at]);
}

std::optional<SourceRef> PlanModel::descSource() const
{
    return SourceRef::fromJson(desc);
}

std::optional<QString> PlanModel::descFormat() const
{
    if (!desc.is_object())
        return std::nullopt;
    const auto it = desc.find("format");
    // The type test must come before get_ref, which throws on a value that is no string. An empty
    // format counts as none, so validate does not ask it for the placeholder.
    if (it == desc.end() || !it->is_string() || it->get_ref<const std::string &>().empty())
        return std::nullopt;
    return jsonToQString(*it);
}

namespace {

// An empty list passes, so validate accepts a description without items.
bool isTextList(const Json &v)
{
    if (!v.is_array())
        return false;
    for (const Json &item : v)
        if (!item.is_string())
            return false;
    return true;
}

// The named times an "at" text is checked against: a typical day's, with the next day's beside them.
const std::optional<Json> &sampleDayTables()
{
    static const std::optional<Json> tables = parseJson(
        QStringLiteral(R"({"dawn":"06:44","sunrise":"07:10","sunset":"18:08","dusk":"18:35","tomorrow_dawn":"06:44",)"
                       R"("tomorrow_sunrise":"07:10","tomorrow_sunset":"18:08","tomorrow_dusk":"18:35"})"));
    return tables;
}

// Tries the text as an order spec, then as an exact time, then as an approximate one, and stops at
// the first success. The resolved time is thrown away, so the date only serves as a base for the
// calculation.
bool checkAt(const QString &at)
{
    if (parseOrderSpec(at))
        return true;
    const DateTime zeroDate = DateTime::fromCivil(Zone::local(), 0, 1, 1);
    return resolveAtTime(zeroDate, at, sampleDayTables()) || resolveAboutTime(zeroDate, at, sampleDayTables());
}

// Checking a text takes a few conversions in the device's zone, and the plans of a request share a few texts
// ("07:30", "sunrise"): the answers are kept per thread, by zone and text, a bounded number of them.
bool isValidAt(const QString &at)
{
    // One cache per thread needs no lock.
    thread_local QHash<QString, bool> checked;
    // The zone is part of the key because the check resolves times in the local zone; after a zone
    // change the old answers no longer match.
    const QString key = Zone::localZoneId() + QLatin1Char('\n') + at;
    if (const auto it = checked.constFind(key); it != checked.constEnd())
        return *it;
    // The whole cache is dropped once it holds 256 answers. The lookup comes first, so a text
    // already known never causes this.
    if (checked.size() >= 256)
        checked.clear();
    const bool valid = checkAt(at);
    checked.insert(key, valid);
    return valid;
}

} // namespace

// No check ends the run, so one definition can report several problems at once. Absent optional
// members pass.
QStringList PlanModel::validate() const
{
    QStringList errors;
    const bool textDesc = desc.is_string();
    if (!textDesc && !isTextList(desc) && !descSource())
        errors << QStringLiteral("desc must be String, List<String> or an external source map");
    if (textDesc && index)
        errors << QStringLiteral("index must be null when desc is String");
    // With three items, 1 to 3 are valid and 4 is too large. On an empty list each index fails,
    // since even 1 exceeds the length 0. descText would wrap such an index instead of reporting
    // it.
    if (desc.is_array() && index) {
        if (*index < 1)
            errors << QStringLiteral("index must be a positive number");
        else if (*index > qint64(desc.size()))
            errors << QStringLiteral("index must not exceed desc length");
    }
    // White space inside the braces is optional: "{{content}}" matches as well as "{{ content }}".
    // The pattern is built once and reused.
    static const QRegularExpression contentPlaceholder(QStringLiteral("\\{\\{\\s*content\\s*\\}\\}"));
    if (const auto format = descFormat(); format && !format->contains(contentPlaceholder))
        errors << QStringLiteral("format must contain {{ content }}");
    if (match && *match != QLatin1String("all") && *match != QLatin1String("any"))
        errors << QStringLiteral("match must be \"all\" or \"any\"");
    // A null QString equals an empty one, so this finds every empty tag. A tag made only of spaces
    // is not caught.
    if (tag.contains(QString()))
        errors << QStringLiteral("tag elements cannot be empty");
    // The message starts with the JSON key, as in "delay_if elements cannot be empty".
    for (const ConditionList &c : kConditionLists) {
        const auto &list = this->*c.member;
        if (list && list->contains(QString()))
            errors << QString::fromLatin1(c.key) + QStringLiteral(" elements cannot be empty");
    }
    if (sleep && *sleep < 1)
        errors << QStringLiteral("sleep must be a positive number");
    if (maxCount && *maxCount < 1)
        errors << QStringLiteral("maxCount must be a positive number");
    if (at && !isValidAt(*at))
        errors << QStringLiteral("at must be a valid time value or start with \"after\" / \"before\"");
    // Positions are counted from 1 in the message: a problem of the first trigger starts with
    // "trigger[1]: ". A trigger with several problems adds one entry for each.
    for (qsizetype i = 0; i < trigger.size(); ++i)
        for (const QString &e : trigger[i].validate())
            errors << QStringLiteral("trigger[%1]: %2").arg(i + 1).arg(e);
    return errors;
}

} // namespace zmk
