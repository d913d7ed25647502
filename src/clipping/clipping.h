#pragma once

// The records of the clippings: a saved text or link, its category, the facts fetched from a
// link's page and the state of that fetch, the auto-filing rule, and the failure of a title fetch.

#include "model/date_time.h"
#include "model/record.h"
#include "model/sync_model.h"
#include "model/uuid.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// Where a clipping stands in the title fetch; stored by its name in processed_status.
ZMK_ENUM(ProcessedStatus, unprocessed, processed, failed)

// A stored processed_status: exactly "processed" or "failed", anything else unprocessed.
ProcessedStatus processedStatusFromStored(const QString &name);

// The facts fetched from the page a clipping names.
struct ClippingTitleInfo
{
    std::optional<QString> url;
    std::optional<QString> title;
    ZMK_RECORD(ClippingTitleInfo, url, title)

    // A non-empty url, or else a non-empty title.
    bool hasContent() const;

    // {"url", "title"}, each key only when its value is present.
    Json toJson() const;
    // The stored form: the JSON text of toJson ("{}" for the empty info).
    QString toJsonText() const;

    // "url" and "title" as optional texts of a JSON map; a key of another kind is a FormatError.
    static ClippingTitleInfo fromJson(const Json &map);
    // The info of a stored text: none for "" and "{}", for text that is not JSON, for JSON that is
    // not an object or not readable as an info, and for an info without content.
    static std::optional<ClippingTitleInfo> parse(const QString &text);

    // Lenient readers that never fail, for stored and received values: a JSON map is read as
    // above (the empty info when it cannot be), a JSON text is parsed, and anything else (null
    // included) is the empty info.
    static ClippingTitleInfo from(const Json &value);
    static ClippingTitleInfo from(const QString &text);
};

inline void to_json(Json &j, const ClippingTitleInfo &v)
{
    j = v.toJson();
}

// One saved text or link.
struct Clipping
{
    // Absent until the clipping is stored.
    std::optional<Uuid> uuid;
    // Absent for an uncategorised clipping.
    std::optional<Uuid> categoryId;
    QString content;
    // How many uses the clipping stands for, and how many of them are used up.
    qint64 number = 1;
    qint64 used = 0;
    // Order within the category, ascending.
    qint64 seq = 1;
    // In the trash.
    bool deleted = false;
    ProcessedStatus processedStatus = ProcessedStatus::unprocessed;
    ClippingTitleInfo info;
    SyncModel sync;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    ZMK_RECORD(Clipping, uuid, categoryId, content, number, used, seq, deleted, processedStatus, info, sync, createdAt,
               updatedAt)

    // A new, unstored clipping: nothing used, seq 1, not deleted, unprocessed, no info, a new
    // record for sync (version 0, pending, not modified by another device). The zero id is no
    // category.
    static Clipping create(std::optional<Uuid> categoryId, QString content, qint64 number = 1, bool enableSync = true);

    // The keys in their fixed order; ids as standard base64 or null, "info" as one JSON text,
    // times as ISO 8601 text or null.
    Json toJson() const;
};

inline void to_json(Json &j, const Clipping &v)
{
    j = v.toJson();
}

// A category of clippings.
struct ClippingCatg
{
    // Absent until the category is stored.
    std::optional<Uuid> uuid;
    QString name;
    // Auto-filing rules: a new clipping whose content contains one of them is proposed for this
    // category.
    QStringList rules;
    // New clippings whose content the category already holds are refused.
    bool dedup = true;
    // Its clippings take part in the title fetch.
    bool shouldProcess = true;
    // Order among the categories, ascending.
    qint64 seq = 1;
    bool deleted = false;
    SyncModel sync;
    // The number of its clippings, filled by the lists that show categories; 0 from the store.
    qint64 itemCount = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    ZMK_RECORD(ClippingCatg, uuid, name, rules, dedup, shouldProcess, seq, deleted, sync, itemCount, createdAt,
               updatedAt)

    // A new, unstored category: no rules, seq 1, not deleted, a new record for sync.
    static ClippingCatg create(QString name = {}, bool dedup = true, bool shouldProcess = true, qint64 itemCount = 0,
                               bool enableSync = true);

    // The keys in their fixed order; "rules" as a JSON list of texts.
    Json toJson() const;
};

inline void to_json(Json &j, const ClippingCatg &v)
{
    j = v.toJson();
}

// One rule text of a category while the rules are matched against a new clipping's text.
struct CategoryRule
{
    QString contain;
    std::optional<ClippingCatg> category;
    ZMK_RECORD(CategoryRule, contain, category)

    // {"contain", "category"}: the category's JSON map, or null.
    Json toJson() const;
};

inline void to_json(Json &j, const CategoryRule &v)
{
    j = v.toJson();
}

// A failed title fetch, with the HTTP status when the page answered.
class WebTitleFetchException : public Error
{
public:
    explicit WebTitleFetchException(QString message, std::optional<int> statusCode = std::nullopt)
        : Error(std::move(message)), m_statusCode(statusCode)
    {}
    const std::optional<int> &statusCode() const noexcept { return m_statusCode; }
    // "WebTitleFetchException(message, status)", the status "null" when there is none.
    QString toString() const;

private:
    std::optional<int> m_statusCode;
};

// The texts of a stored JSON list of texts: items of other kinds are dropped; a text that does
// not decode, or is not a list, gives none.
QStringList parseStringList(const QString &text);

} // namespace zmk
