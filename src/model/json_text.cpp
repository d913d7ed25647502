/*
 * Flattens a stored JSON object into texts by key, giving an empty map for anything it cannot read
 * as an object.
 */
#include "model/json_text.h"

namespace zmk {

QMap<QString, QString> decodeStringMap(const QString &text)
{
    QMap<QString, QString> out;
    if (text.isEmpty())
        return out;
    Json value;
    try {
        value = parseJson(text);
    } catch (const std::exception &) {
        return out;
    }
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString key = utf8Text(it.key());
        // Null and "" become indistinguishable here; a nested [1,2] stays JSON, as the text
        // "[1,2]".
        if (it->is_null())
            out.insert(key, QString());
        else if (it->is_string())
            out.insert(key, jsonToQString(*it));
        else
            out.insert(key, dumpJson(*it));
    }
    return out;
}

} // namespace zmk
