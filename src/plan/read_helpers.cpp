/*
 * Shared readers for numbers, lists and readable JSON values.
 */
#include "plan/read_helpers.h"

namespace zmk {

std::optional<qint64> readInteger(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // Only ASCII digits pass, so the conversion can then fail only on overflow, as for
    // 9223372036854775808.
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString jsonValueText(const Json &value)
{
    if (value.is_string())
        return jsonToQString(value);
    return dumpJson(value);
}

// The reference points into the JSON behind `fields`, so use it only while that lives.
const Json &requiredList(const JsonFields &fields, const char *key)
{
    const auto it = fields.map().find(key);
    if (it == fields.map().end())
        fields.missing(key);
    if (!it->is_array())
        fields.typeError(key, "a list", *it);
    return *it;
}

} // namespace zmk
