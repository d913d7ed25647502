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
// The time a client has to send a request's line and headers, and its whole request with the body, each
// counted from the request's first byte; beyond either the request is answered 408 and the connection closes
// (it is only dropped when not even the request line came).
inline constexpr std::chrono::seconds kHeaderDeadline{2};
inline constexpr std::chrono::seconds kRequestDeadline{10};
// How long a connection may wait for its first or next request while threads are to spare.
inline constexpr std::chrono::seconds kIdleTimeout{5};
// Every open connection has a thread of its own, made when it comes, so a client that sends slowly or keeps
// an idle connection open delays nobody else. Beyond this many connections a new one waits for a thread, and
// the connections that are idle between requests are closed at once to give theirs up.
inline constexpr std::size_t kConnectionThreads = 64;

// The exit status when the address cannot be bound (another program holds the port, or the host is not an
// address of this machine).
inline constexpr int kExitCannotBind = 3;

// Whether `host` is an address of the loopback interface ("127.0.0.1", any 127.x.y.z, "::1"), the only
// addresses the server binds.
bool isLoopbackHost(const std::string &host);

// Serves until the process ends. Port 0 picks a free one; the port in use is printed on the first line
// of standard output as soon as the server listens. Returns a process exit code (kExitCannotBind when the
// address cannot be bound).
int serve(const std::string &host, int port);

} // namespace zmk::infer
