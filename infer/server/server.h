#pragma once

// zelmarik-inferd: the reference engine served over HTTP on the loopback interface.

#include <QString>
#include <string>

namespace zmk::infer {

inline constexpr int kDefaultPort = 8631;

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

// Serves until the process ends. Port 0 picks a free one; the port in use is printed on the first line
// of standard output as soon as the server is bound. Returns a process exit code.
int serve(const std::string &host, int port);

} // namespace zmk::infer
