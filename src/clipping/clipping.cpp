/*
 * Turns clippings, categories and rules into JSON and reads their stored texts back. Writing is
 * strict about keys, while reading stored text is lenient: unreadable input becomes none, an empty
 * value or a default. ClippingTitleInfo::fromJson is the exception, letting a FormatError through
 * for parse and from to catch. Both create functions start from the same fresh sync record.
 */
#include "clipping/clipping.h"

#include "model/json_fields.h"

namespace zmk {

ProcessedStatus processedStatusFromStored(const QString &name)
{
    // The comparison is exact and case-sensitive, so "Processed" reads as unprocessed.
    if (name == QLatin1String("processed"))
        return ProcessedStatus::processed;
    if (name == QLatin1String("failed"))
        return ProcessedStatus::failed;
    return ProcessedStatus::unprocessed;
}

// --- ClippingTitleInfo ---------------------------------------------------------------------

bool ClippingTitleInfo::hasContent() const
{
    // An empty url does not decide the matter: with url "" and title "A" the info still has
    // content, with both empty it has none.
    if (url && !url->isEmpty())
        return true;
    return title && !title->isEmpty();
}

Json ClippingTitleInfo::toJson() const
{
    Json j = Json::object();
    // Presence counts here, not content: a present but empty url is written as an empty text, an
    // absent one leaves the key out.
    if (url)
        j["url"] = zmk::toJson(*url);
    if (title)
        j["title"] = zmk::toJson(*title);
    return j;
}

QString ClippingTitleInfo::toJsonText() const
{
    return dumpJson(toJson());
}

ClippingTitleInfo ClippingTitleInfo::fromJson(const Json &map)
{
    const JsonFields f(map, "ClippingTitleInfo");
    return ClippingTitleInfo{f.optionalText("url"), f.optionalText("title")};
}

std::optional<ClippingTitleInfo> ClippingTitleInfo::parse(const QString &text)
{
    // A shortcut for the two usual empty forms. A variant such as "{ }" passes it, is parsed, and
    // ends as none at the content check.
    if (text.isEmpty() || text == QLatin1String("{}"))
        return std::nullopt;
    try {
        const Json value = parseJson(text);
        if (!value.is_object())
            return std::nullopt;
        const ClippingTitleInfo info = fromJson(value);
        if (!info.hasContent())
            return std::nullopt;
        return info;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

ClippingTitleInfo ClippingTitleInfo::from(const Json &value)
{
    // A text is unwrapped once only: parse accepts nothing but an object, so a JSON text that
    // itself holds a quoted JSON text gives the empty info.
    if (value.is_string())
        return from(jsonToQString(value));
    if (!value.is_object())
        return {};
    try {
        // Unlike the text path, this keeps an info without content as it is: the map with url ""
        // retains a present, empty url, while the same map as text gives the empty info.
        return fromJson(value);
    } catch (const FormatError &) {
        return {};
    }
}

ClippingTitleInfo ClippingTitleInfo::from(const QString &text)
{
    return parse(text).value_or(ClippingTitleInfo{});
}

// --- Clipping ------------------------------------------------------------------------------

namespace {

SyncModel newSync(bool enableSync)
{
    return SyncModel{0, SyncStatus::pending, QString(), enableSync};
}

} // namespace

Clipping Clipping::create(std::optional<Uuid> categoryId, QString content, qint64 number, bool enableSync)
{
    Clipping c;
    c.categoryId = idOrNone(categoryId);
    c.content = std::move(content);
    c.number = number;
    c.sync = newSync(enableSync);
    return c;
}

Json Clipping::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuidToBase64(uuid);
    j["category_id"] = uuidToBase64(categoryId);
    j["content"] = zmk::toJson(content);
    j["number"] = number;
    j["used"] = used;
    j["seq"] = seq;
    j["deleted"] = deleted;
    // The enumerator's name is the stored form that processedStatusFromStored matches, so renaming
    // one would make older values read back as unprocessed.
    j["processed_status"] = zmk::toJson(enumName(processedStatus));
    // The info is nested as a text, not as an object, so a reader must decode it a second time;
    // ClippingTitleInfo::from takes either form.
    j["info"] = zmk::toJson(info.toJsonText());
    j["sync"] = sync.toJson();
    j["createdAt"] = dateTimeToJson(createdAt);
    j["updatedAt"] = dateTimeToJson(updatedAt);
    return j;
}

// --- ClippingCatg --------------------------------------------------------------------------

ClippingCatg ClippingCatg::create(QString name, bool dedup, bool shouldProcess, qint64 itemCount, bool enableSync)
{
    ClippingCatg c;
    c.name = std::move(name);
    c.dedup = dedup;
    c.shouldProcess = shouldProcess;
    c.itemCount = itemCount;
    c.sync = newSync(enableSync);
    return c;
}

Json ClippingCatg::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuidToBase64(uuid);
    j["name"] = zmk::toJson(name);
    j["rules"] = textListToJson(rules);
    j["dedup"] = dedup;
    j["should_process"] = shouldProcess;
    j["seq"] = seq;
    j["deleted"] = deleted;
    j["sync"] = sync.toJson();
    j["itemCount"] = itemCount;
    j["createdAt"] = dateTimeToJson(createdAt);
    j["updatedAt"] = dateTimeToJson(updatedAt);
    return j;
}

// --- CategoryRule, WebTitleFetchException ----------------------------------------------------

Json CategoryRule::toJson() const
{
    Json j = Json::object();
    j["contain"] = zmk::toJson(contain);
    // The key is present even without a category, with an explicit JSON null as its value.
    j["category"] = category ? category->toJson() : Json(nullptr);
    return j;
}

// With message "Not found" and status 404 this gives "WebTitleFetchException(Not found, 404)";
// without a status the second part is "null".
QString WebTitleFetchException::toString() const
{
    return QStringLiteral("WebTitleFetchException(") + message() + QStringLiteral(", ") +
           (m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null")) + QLatin1Char(')');
}

QStringList parseStringList(const QString &text)
{
    QStringList out;
    try {
        const Json value = parseJson(text);
        // A JSON object or a single text is no list and gives an empty result, whereas a list such
        // as ["a", 1, "b"] keeps "a" and "b" in order.
        if (!value.is_array())
            return out;
        for (const Json &item : value)
            if (item.is_string())
                out << jsonToQString(item);
    } catch (const FormatError &) {
        return {};
    }
    return out;
}

} // namespace zmk
