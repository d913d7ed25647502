// Reads arbitrary text as a plan pack and as plain YAML data. Every failure must be one of the program's own
// errors; anything else (a crash, a sanitizer report, another exception) is a finding, and so is data that the
// YAML writer does not write back as it was read. Written texts are read back with wider limits, since a
// written text holds its aliases expanded and a manifest's JSON form has every key of its records.

#include "pack/plan_pack.h"
#include "pack/yaml_text.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

const zmk::YamlLimits roomy{256 * 1024 * 1024, 1000000, 256 * 1024 * 1024, 100};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<zmk::PlanPackModel> model;
    try {
        model = zmk::parsePlanPackText(text);
    } catch (const zmk::Error &) {
    }
    if (model) {
        const zmk::Json written = zmk::readYamlOrJson(zmk::toYamlText(model->toJson()), roomy);
        if (!(zmk::PlanPackModel::fromJson(written) == *model))
            std::abort();
    }
    std::optional<zmk::Json> value;
    try {
        value = zmk::readYamlOrJson(text);
    } catch (const zmk::Error &) {
    }
    if (value && !zmk::jsonDeepEqual(zmk::readYamlOrJson(zmk::toYamlText(*value), roomy), *value))
        std::abort();
    return 0;
}
