#pragma once

// Tolerant readers of stored columns that hold JSON text (a plan pack's variables, plans and public tags, a plan
// category's variable values): a damaged or empty column never breaks the reading of its row, it reads as empty.

#include "platform/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <exception>
#include <type_traits>

namespace zmk {

// The models of the JSON objects of a list text, converted one by one in order; items that are no objects are
// skipped. An empty text, a text that is no JSON list, and a list in which the converter fails for any object give
// an empty list: never a part of one.
template<typename Converter>
auto decodeJsonList(const QString &text, Converter &&convert) -> QList<std::invoke_result_t<Converter &, const Json &>>
{
    using Model = std::invoke_result_t<Converter &, const Json &>;
    QList<Model> out;
    if (text.isEmpty())
        return out;
    try {
        const Json value = parseJson(text);
        if (!value.is_array())
            return out;
        for (const Json &item : value)
            if (item.is_object())
                out.append(convert(item));
    } catch (const std::exception &) {
        return {};
    }
    return out;
}

// The texts of a JSON object text, by key: a text value as it is, null as the empty text, any other value as its
// compact JSON text. An empty text, invalid JSON and JSON that is no object give an empty map.
QMap<QString, QString> decodeStringMap(const QString &text);

} // namespace zmk
