#pragma once

#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// The list filter that every list stream is narrowed by (tasks, plans, plan packs, progress records, clippings),
// and the query of the task search.
struct SearchModel
{
    std::optional<QString> keyword;
    std::optional<QStringList> tags;
    // The plan, and the progress record, a listed item must belong to.
    std::optional<Uuid> planPk;
    bool includeDeleted = false;
    std::optional<Uuid> pgrId;
    bool includeChildren = false;
    bool showHidden = false;
    ZMK_RECORD(SearchModel, keyword, tags, planPk, includeDeleted, pgrId, includeChildren, showHidden)

    // Every key in its order; the ids as standard base64 text, null where absent.
    Json toJson() const;
    // The reader of the same keys: "keyword" an optional text, "tags" an optional list of texts, "planPk" and
    // "pgrId" ids as base64 text (a list of 16 byte values is read too; null, "", "null" and the zero id read as no
    // id), the truth values false when absent. A value of the wrong kind is a FormatError; a text that is not an
    // id's base64 fails as well.
    static SearchModel fromJson(const Json &map);

    // A keyword or tags that are not empty, or a plan or progress record chosen (the zero id is none).
    bool hasQuery() const;
    // The filter narrows a list: a query, or children or deleted items included.
    bool isActive() const { return hasQuery() || includeChildren || includeDeleted; }
};

inline void to_json(Json &j, const SearchModel &v)
{
    j = v.toJson();
}

} // namespace zmk
