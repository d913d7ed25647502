#pragma once

// The engine's answer to one raw request body, as the server sends it.

#include "infer/engine/reply.h"

#include <QString>
#include <memory>
#include <string>

namespace zmk::infer {

struct HttpAnswer
{
    int status = 200;
    std::string body; // JSON text
};

// A body read and evaluated: a refusal (`status` 4xx or 500 with its {"detail": …} `body`), or 200 with
// `reply` ready to write the day list. The evaluation is done before the reply starts, so a request is either
// refused as a whole or answered in full.
struct PreparedAnswer
{
    int status = 200;
    std::string body;
    std::unique_ptr<ReplyWriter> reply;
};

// The answer to one "POST /infer_state/" body: 200 with the day list, 4xx with {"detail": …} for a request
// the engine refuses, 500 with a detail for anything unforeseen. Never throws.
PreparedAnswer prepareInferState(std::string_view body);
// The same with the whole reply written into `body`.
HttpAnswer answerInferState(std::string_view body);
// {"detail": text}
std::string detailBody(const QString &detail);

} // namespace zmk::infer
