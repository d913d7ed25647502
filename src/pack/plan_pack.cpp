/*
 * Turns plan pack manifests into records and back, and builds new ones. Reading is a chain:
 * decodeYamlOrJsonMap gives the root mapping, PlanPackModel::fromJson reads its fields and hands
 * each list item to the reader of its own record, normalizePlanTemplateIds fills in plan ids, and
 * checkFormatVersion has the last word. Writing goes the other way through the toJson methods,
 * each record writing its own map. Nothing is kept between calls.
 */
#include "pack/plan_pack.h"

#include "model/json_fields.h"
#include "pack/yaml_text.h"

#include <QSet>
#include <algorithm>

namespace zmk {

namespace {

// The items of a list of maps, each read by `read`; absent and null give an empty list.
template<typename T, typename Read> QList<T> mapList(const JsonFields &f, const char *key, Read read)
{
    QList<T> out;
    const Json *list = f.find(key);
    if (!list)
        return out;
    // A value that is present but no list is a type error and not an empty list, so a misspelt
    // manifest does not quietly lose its variables, plans or tags.
    if (!list->is_array())
        f.typeError(key, "a list of maps", *list);
    out.reserve(qsizetype(list->size()));
    for (const Json &item : *list) {
        if (!item.is_object())
            f.typeError(key, "a list of maps", item);
        out << read(item);
    }
    return out;
}

template<typename T> Json listToJson(const QList<T> &items)
{
    // Starting from an array and not from a default Json makes an empty list come out as []
    // instead of null.
    Json out = Json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

} // namespace

// --- PlanPackVariable ---------------------------------------------------------------------------------

QString PlanPackVariable::defaultText() const
{
    // Null has to be caught first, since dumpJson would show it as the word null. The text does
    // not tell the kind of value: the number 5 and the text "5" both give 5.
    if (defaultValue.is_null())
        return {};
    if (defaultValue.is_string())
        return jsonToQString(defaultValue);
    return dumpJson(defaultValue);
}

Json PlanPackVariable::toJson() const
{
    Json j = Json::object();
    j["var_name"] = zmk::toJson(varName);
    j["name"] = zmk::toJson(name);
    j["description"] = zmk::toJson(description);
    j["type"] = zmk::toJson(enumName(type));
    j["default"] = defaultValue;
    j["required"] = required;
    return j;
}

PlanPackVariable PlanPackVariable::fromJson(const Json &map)
{
    const JsonFields f(map, "PlanPackVariable");
    PlanPackVariable v;
    v.varName = f.optionalText("var_name").value_or(QString());
    v.name = f.optionalText("name").value_or(QString());
    v.description = f.optionalText("description").value_or(QString());
    v.type = f.enumOr("type", PlanPackVariableType::string);
    // The default is taken over without comparing it with the type, so an integer variable may
    // hold a text here. Without the key, defaultValue stays null.
    if (const auto it = map.find("default"); it != map.end())
        v.defaultValue = *it;
    v.required = f.boolOr("required", true);
    return v;
}

// --- PlanPackPublicTag ----------------------------------------------------------------------------------

Json PlanPackPublicTag::toJson() const
{
    Json j = Json::object();
    j["name"] = zmk::toJson(name);
    j["description"] = zmk::toJson(description);
    return j;
}

PlanPackPublicTag PlanPackPublicTag::fromJson(const Json &map)
{
    const JsonFields f(map, "PlanPackPublicTag");
    return PlanPackPublicTag{f.optionalText("name").value_or(QString()),
                             f.optionalText("description").value_or(QString())};
}

// --- PlanTemplate ---------------------------------------------------------------------------------------

QString PlanTemplate::toString() const
{
    return QStringLiteral("PlanTemplate(") + rec::text(json) + QLatin1Char(')');
}

std::optional<qint64> PlanTemplate::id() const
{
    // The id is read from the map at each call and not stored beside it, so a change to json["id"]
    // shows at once.
    return JsonFields(json, "PlanTemplate").optionalInteger("id");
}

PlanTemplate PlanTemplate::fromJson(const Json &map)
{
    const JsonFields fields(map, "PlanTemplate"); // the kit's check that it is a map
    return PlanTemplate{fields.map()};
}

// --- PlanPackModel --------------------------------------------------------------------------------------

Json PlanPackModel::toJson() const
{
    Json j = Json::object();
    j["name"] = zmk::toJson(name);
    j["description"] = zmk::toJson(description);
    j["format_version"] = formatVersion;
    j["package_version"] = zmk::toJson(packageVersion);
    j["author"] = zmk::toJson(author);
    j["idempotent"] = idempotent;
    j["variables"] = listToJson(variables);
    // Each template writes its map as it was read, so keys unknown to this code survive inside a
    // plan, while unknown keys of the manifest itself are lost on a round trip.
    j["plans"] = listToJson(plans);
    j["public_tags"] = listToJson(publicTags);
    return j;
}

QString PlanPackModel::toJsonText() const
{
    return dumpJson(toJson());
}

PlanPackModel PlanPackModel::fromJson(const Json &map)
{
    const JsonFields f(map, "PlanPackModel");
    PlanPackModel m;
    m.name = f.optionalText("name").value_or(QString());
    m.description = f.optionalText("description").value_or(QString());
    m.formatVersion = f.integerOr("format_version", 1);
    m.packageVersion = f.optionalText("package_version").value_or(QStringLiteral("0.0.0"));
    m.author = f.optionalText("author").value_or(QString());
    m.idempotent = f.boolOr("idempotent", false);
    m.variables = mapList<PlanPackVariable>(f, "variables", PlanPackVariable::fromJson);
    m.plans = mapList<PlanTemplate>(f, "plans", PlanTemplate::fromJson);
    m.publicTags = mapList<PlanPackPublicTag>(f, "public_tags", PlanPackPublicTag::fromJson);
    return m;
}

// --- PlanPack -------------------------------------------------------------------------------------------

Json PlanPack::toJson() const
{
    Json j = Json::object();
    j["model"] = model.toJson();
    j["uuid"] = uuidToBase64(uuid);
    j["seq"] = seq;
    j["deleted"] = deleted;
    j["sync"] = sync.toJson();
    j["createdAt"] = dateTimeToJson(createdAt);
    j["updatedAt"] = dateTimeToJson(updatedAt);
    return j;
}

// --- reading pack text ----------------------------------------------------------------------------------

Json decodeYamlOrJsonMap(const QString &text)
{
    Json value = readYamlOrJson(text);
    if (!value.is_object())
        throw FormatError(QStringLiteral("YAML/JSON root must be a mapping"));
    return value;
}

// Works in two passes, because an id used by a later plan must be known before an earlier plan
// gets one. For ids [absent, 1] the first pass takes 1, so the second skips it and the result is
// [2, 1].
PlanPackModel normalizePlanTemplateIds(const PlanPackModel &model)
{
    QList<qint64> ids;
    ids.reserve(model.plans.size());
    QSet<qint64> taken;
    for (const PlanTemplate &t : model.plans) {
        // Absent becomes 0, so that one test, id >= 1, covers missing, zero and negative ids
        // alike.
        const qint64 id = t.id().value_or(0);
        ids << id;
        if (id >= 1)
            taken.insert(id);
    }
    // This also holds for a pack without plans, which comes back unchanged.
    if (std::all_of(ids.cbegin(), ids.cend(), [](qint64 id) { return id >= 1; }))
        return model;
    QList<PlanTemplate> plans = model.plans;
    qint64 next = 1;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        if (ids[i] >= 1)
            continue;
        // Ids are only ever added, so the smallest free one never lies below the last one given.
        while (taken.contains(next))
            ++next;
        plans[i].json["id"] = next;
        taken.insert(next);
    }
    return model.copyWith([&](PlanPackModel &m) { m.plans = std::move(plans); });
}

PlanPackModel checkFormatVersion(const PlanPackModel &model)
{
    if (model.formatVersion != 1)
        throw FormatError(QStringLiteral("Unsupported format_version: %1").arg(model.formatVersion));
    return model;
}

PlanPackModel parsePlanPackText(const QString &text)
{
    const Json map = decodeYamlOrJsonMap(text);
    PlanPackModel model;
    // Only errors raised inside this block change their type. Decoding stays before it and the
    // version check after it, so that broken text and an unsupported version still arrive as
    // FormatError.
    try {
        model = normalizePlanTemplateIds(PlanPackModel::fromJson(map));
    } catch (const FormatError &e) {
        throw PlanPackTypeError(e.message());
    }
    // The version is looked at after all fields are read, so a manifest with format version 2 and
    // a number as its name reports the type error, not the version.
    return checkFormatVersion(model);
}

// --- new packs ------------------------------------------------------------------------------------------

PlanPackModel newPlanPackModel(const QString &name)
{
    PlanPackModel m;
    m.name = name;
    // With no plans in it, a new pack cannot break this claim; fromJson falls back to false
    // instead.
    m.idempotent = true;
    return m;
}

PlanPack newPlanPack(const PlanPackModel &model, bool enableSync)
{
    PlanPack p;
    p.model = model;
    // The values are matched by position, so a change to the order of SyncModel's fields has to be
    // followed here.
    p.sync = SyncModel{0, SyncStatus::pending, QString(), enableSync};
    return p;
}

} // namespace zmk
