#pragma once

// Small readers shared by the plan engine's text and JSON forms.

#include "model/json_fields.h"
#include "platform/json.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace zmk {

// A whole number in decimal with an optional sign; spaces around it are allowed. No value for anything
// else, including numbers that do not fit in 64 bits.
std::optional<qint64> readInteger(QStringView text);

// A JSON value as a person reads it: a text without quotes, anything else as compact JSON.
QString jsonValueText(const Json &value);

// The list under a required key; the reader's type error when it is missing or not a list.
const Json &requiredList(const JsonFields &fields, const char *key);

} // namespace zmk
