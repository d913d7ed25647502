// Feeds raw bytes to the engine as request bodies: every body must come back as JSON with a 200 or a 4xx
// carrying a "detail", never as a crash, a hang or a 500.

#include "infer/engine/answer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string body(reinterpret_cast<const char *>(data), size);
    const zmk::infer::HttpAnswer a = zmk::infer::answerInferState(body);
    const nlohmann::json reply = nlohmann::json::parse(a.body, nullptr, false);
    if (reply.is_discarded())
        std::abort();
    if (a.status == 200) {
        if (!reply.is_array())
            std::abort();
    } else if (a.status < 400 || a.status > 499 || !reply.is_object() || !reply["detail"].is_string()) {
        std::abort();
    }
    return 0;
}
