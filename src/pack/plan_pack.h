#pragma once

// The plan pack manifest: the one file format of the plan packs. A manifest (PlanPackModel) bundles
// plan templates with the variables that fill them in and the tags the pack offers; it is read from
// JSON or YAML text, written as compact JSON, and stored inside a PlanPack, one row of plan_packages
// (pack_store.h).
//
// Reading pack text (parsePlanPackText) either gives a complete manifest or fails:
//  - FormatError: the text is no YAML or JSON, passes the reader's limits (yaml_text.h), has a
//    duplicate key, its root is no mapping ("YAML/JSON root must be a mapping"), or its format version
//    is not 1 ("Unsupported format_version: 2");
//  - PlanPackTypeError: a value of the wrong kind ("Type error in PlanPackModel: "name" must be a
//    text, not a number"), or an "id" or "format_version" that is no number in the 64-bit range;
//  - ArgumentError: a variable type that is none of the six ("`x` is not one of the supported
//    values: string, integer, boolean, duration, time, date").
// The record readers (fromJson) raise the kit's FormatError for a value of the wrong kind; only the
// text reading turns it into a PlanPackTypeError, so that the import can tell a broken text from a
// pack that is readable but wrong.

#include "model/date_time.h"
#include "model/record.h"
#include "model/sync_model.h"
#include "model/uuid.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zmk {

struct PlanRenderResult;

// The kinds of value a pack variable holds, written by name; the order indexes the sample values of
// the rendering.
ZMK_ENUM(PlanPackVariableType, string, integer, boolean, duration, time, date)

// A value of the wrong kind in a pack's text.
class PlanPackTypeError : public Error
{
public:
    using Error::Error;
};

// One variable that the plan templates may use.
struct PlanPackVariable
{
    // The identifier used inside the templates.
    QString varName;
    // The label shown to the user.
    QString name;
    QString description;
    PlanPackVariableType type = PlanPackVariableType::string;
    // Any JSON value, kept exactly as read; null for none.
    Json defaultValue;
    bool required = true;
    ZMK_RECORD(PlanPackVariable, varName, name, description, type, defaultValue, required)

    // The default as the user edits it: a text as it is, another value as compact JSON, "" for none.
    QString defaultText() const;

    // "var_name", "name", "description", "type", "default", "required".
    Json toJson() const;
    static PlanPackVariable fromJson(const Json &map);
};

// A tag that the pack offers to the outside.
struct PlanPackPublicTag
{
    QString name;
    QString description;
    ZMK_RECORD(PlanPackPublicTag, name, description)

    Json toJson() const;
    static PlanPackPublicTag fromJson(const Json &map);
};

// One plan of a pack: a JSON object in the plan's JSON form whose texts may hold template markup,
// with an integer "id" that names it inside the pack. Its JSON form is the object unchanged.
struct PlanTemplate
{
    Json json = Json::object();
    ZMK_RECORD_OWN_TEXT(PlanTemplate, json)

    // "PlanTemplate(" and the map's text: the record holds only the map, so no field name is shown.
    QString toString() const;

    // The "id" truncated to an integer; none when absent or null. A value that is no number in the
    // 64-bit range is the kit's type error (FormatError).
    std::optional<qint64> id() const;

    // renderPlanTemplate of the map (pack/pack_templates.h, library zmk_pack_plans, which defines it).
    PlanRenderResult render(const QList<PlanPackVariable> &variables, const QMap<QString, QString> &values = {}) const;

    Json toJson() const { return json; }
    static PlanTemplate fromJson(const Json &map);
};

// The manifest. The defaults are those of a read; a new pack differs (newPlanPackModel).
struct PlanPackModel
{
    QString name;
    QString description;
    qint64 formatVersion = 1;
    QString packageVersion = QStringLiteral("0.0.0");
    QString author;
    // A claim of the pack that none of its plans changes from one inference to the next.
    bool idempotent = false;
    QList<PlanPackVariable> variables;
    QList<PlanTemplate> plans;
    QList<PlanPackPublicTag> publicTags;
    ZMK_RECORD(PlanPackModel, name, description, formatVersion, packageVersion, author, idempotent, variables, plans,
               publicTags)

    // The nine keys in field order: "name", "description", "format_version", "package_version",
    // "author", "idempotent", "variables", "plans", "public_tags".
    Json toJson() const;
    // The compact JSON text of toJson: the export file's content.
    QString toJsonText() const;
    // Absent and null keys take the defaults above; unknown keys are ignored; a value of the wrong
    // kind, or a list item that is no map, is a type error (FormatError).
    static PlanPackModel fromJson(const Json &map);
};

// A manifest as stored.
struct PlanPack
{
    PlanPackModel model;
    // Absent until the pack is first saved.
    std::optional<Uuid> uuid;
    // Order in the pack list, ascending.
    qint64 seq = 0;
    // In the trash.
    bool deleted = false;
    SyncModel sync;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    ZMK_RECORD(PlanPack, model, uuid, seq, deleted, sync, createdAt, updatedAt)

    // "model", "uuid" (standard base64 or null), "seq", "deleted", "sync", "createdAt", "updatedAt"
    // (ISO 8601 or null).
    Json toJson() const;
};

inline void to_json(Json &j, const PlanPackVariable &v)
{
    j = v.toJson();
}
inline void to_json(Json &j, const PlanPackPublicTag &v)
{
    j = v.toJson();
}
inline void to_json(Json &j, const PlanTemplate &v)
{
    j = v.toJson();
}
inline void to_json(Json &j, const PlanPackModel &v)
{
    j = v.toJson();
}
inline void to_json(Json &j, const PlanPack &v)
{
    j = v.toJson();
}

// The manifest of pack text (JSON or YAML), its plan ids repaired and its format version checked.
PlanPackModel parsePlanPackText(const QString &text);

// The mapping at the root of a YAML or JSON text, as plain data with text keys (yaml_text.h);
// FormatError "YAML/JSON root must be a mapping" for any other root.
Json decodeYamlOrJsonMap(const QString &text);

// Gives every plan whose id is absent or below 1 the smallest positive id no other plan has, in plan
// order (ids [3, absent, 0, 1] become [3, 2, 4, 1]); duplicate ids stay. The id keeps its place in
// the template's keys, or is added at the end. An id that is no number is a type error (FormatError).
PlanPackModel normalizePlanTemplateIds(const PlanPackModel &model);

// The model when its format version is 1; otherwise FormatError "Unsupported format_version: " and
// the version.
PlanPackModel checkFormatVersion(const PlanPackModel &model);

// A new manifest named `name`: idempotent, version "0.0.0", format 1, nothing in it.
PlanPackModel newPlanPackModel(const QString &name);
// A new, unstored pack: no uuid, seq 0, not deleted, no times, version 0, pending, no last modifier.
PlanPack newPlanPack(const PlanPackModel &model, bool enableSync);

} // namespace zmk
