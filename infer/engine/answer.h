#pragma once

// The engine's answer to one raw request body, as the server sends it.

#include <QString>
#include <string>

namespace zmk::infer {

struct HttpAnswer
{
    int status = 200;
    std::string body; // JSON text
};

// The answer to one "POST /infer_state/" body: 200 with the day list, 4xx with {"detail": …} for a request
// the engine refuses, 500 with a detail for anything unforeseen. Never throws.
HttpAnswer answerInferState(const std::string &body);
// {"detail": text}
std::string detailBody(const QString &detail);

} // namespace zmk::infer
