#pragma once

// The scalar rules that the YAML reader and writer share, so that what one writes the other reads
// back as the same value.

#include "platform/json.h"

#include <string>
#include <string_view>

namespace zmk::yaml {

// The value of an untagged plain scalar by the YAML 1.2 core schema: null ("", "~", null), a
// boolean, a decimal, octal ("0o") or hexadecimal ("0x") integer (a real beyond 64 bits), a real
// (with .inf and .nan), or else the text itself.
Json plainScalarValue(std::string_view text);

// A real as a plain scalar that every YAML reader takes for that real: the shortest text that reads
// back exactly, always with a "." in its digits (1.0, 1.0e+300), or .inf, -.inf, .nan.
std::string realText(double value);

} // namespace zmk::yaml
