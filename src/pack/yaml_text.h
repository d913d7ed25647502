#pragma once

// YAML and JSON text as plain data, and plain data as block YAML.
//
// Reading: JSON text and YAML text read to the same data (JSON is YAML's flow style). The result is
// plain JSON data: mappings become maps with text keys (a key 1 becomes "1"), sequences lists, and plain
// scalars are typed by the YAML 1.2 core schema (null, booleans, decimal, octal and hexadecimal
// integers, reals with .inf and .nan); quoted and block scalars are always texts. Integers are
// 64-bit; an integer literal beyond that range reads as a real, as JSON readers do. Aliases are
// expanded. Text from outside is bounded (the limits below); beyond them, on a duplicate key, on a
// mapping used as a key, on a second document and on a syntax error the read fails with a
// FormatError, never with partial data. An alias bomb fails as soon as its expansion passes the
// limits, without being expanded first.
//
// Writing: block style, keys in map order, every text that a reader could take for something else
// double-quoted, texts of several lines as literal blocks; reading the written text gives equal data.

#include "platform/json.h"

#include <QString>

namespace zmk {

// The limits of a read: the text's size in UTF-8 bytes, the values after alias expansion (every
// scalar, list and map that is not a map key), the total bytes of the texts after alias expansion,
// and the nesting of lists and maps.
struct YamlLimits
{
    qsizetype maxTextBytes = 10 * 1024 * 1024;
    qsizetype maxValues = 100000;
    qsizetype maxExpandedTextBytes = 10 * 1024 * 1024;
    int maxDepth = 100;
};

// The plain data of a YAML or JSON text (null for a text without a document).
Json readYamlOrJson(const QString &text, const YamlLimits &limits = {});

// The block-style YAML text of a value, ending in a line break.
QString toYamlText(const Json &value);

} // namespace zmk
