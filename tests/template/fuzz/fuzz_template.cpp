// Renders arbitrary text as a template with both of the program's environments. Every failure must be one of
// the program's own errors; anything else (a crash, a sanitizer report, another exception) is a finding.

#include "platform/template/rendering.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const zmk::Json values = zmk::parseJson(QStringLiteral(
        R"({"at": "08:05", "n": 3, "pi": 3.5, "ok": true, "none": null, "name": "Ann <b>", "tags": ["a", "b", "c"],
            "m": {"k": "v", "list": [1, 2, {"deep": "x"}]}, "big": 9223372036854775807})"));
    try {
        zmk::renderTemplate(text, values);
    } catch (const zmk::Error &) {
    }
    try {
        zmk::renderTemplateStrict(text, values);
    } catch (const zmk::Error &) {
    }
    zmk::renderTemplateOrText(text, values);
    zmk::containsTemplateMarkers(zmk::Json(text.toStdString()));
    return 0;
}
