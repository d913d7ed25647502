#pragma once

// zelmarik-inferd: the reference engine served over HTTP on the loopback interface.

#include <string>

namespace zmk::infer {

inline constexpr int kDefaultPort = 8631;

// Serves until the process ends. Port 0 picks a free one; the port in use is printed on the first line
// of standard output as soon as the server is bound. Returns a process exit code.
int serve(const std::string &host, int port);

} // namespace zmk::infer
