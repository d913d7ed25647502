#pragma once

// zelmarik-inferd: the reference engine served over HTTP on the loopback interface.

#include <chrono>
#include <cstddef>
#include <string>

namespace zmk::infer {

inline constexpr int kDefaultPort = 8631;

// The largest request body the server reads, however it is sent (with a length, in chunks, or up to the
// end of the connection); beyond it the request is answered 413 at once.
inline constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;
// The time a client has to send a request's headers and body, counted from its first byte; beyond it the
// request is answered 408 (or the connection dropped when not even the request line came) so that slow
// clients cannot hold the workers.
inline constexpr std::chrono::seconds kRequestDeadline{10};

// Serves until the process ends. Port 0 picks a free one; the port in use is printed on the first line
// of standard output as soon as the server is bound. Returns a process exit code.
int serve(const std::string &host, int port);

} // namespace zmk::infer
