#include "infer/server/server.h"

#include "infer/engine/answer.h"
#include "infer/engine/request.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace zmk::infer {

namespace {

using Clock = std::chrono::steady_clock;

int millisUntil(Clock::time_point t)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1'000'000));
}

// A connection's socket as cpp-httplib reads and writes it, with one addition: while a request is being
// received, every read is bounded by the request's deadline as well as by the read time-out, so a client
// that trickles its headers or body gets no more than the deadline in all.
class DeadlineStream final : public httplib::Stream
{
public:
    DeadlineStream(int sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
        : m_sock(sock), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout)
    {}

    void startRequest(std::chrono::milliseconds deadline)
    {
        m_deadline = Clock::now() + deadline;
        m_deadlinePassed = false;
    }
    void endRequest() { m_deadline.reset(); }
    bool deadlinePassed() const { return m_deadlinePassed; }
    bool hasBufferedBytes() const { return m_begin < m_end; }

    // Waits until a request starts to arrive, up to `timeout`; false when none does or `stop` turns true.
    template<typename Stop> bool waitForRequest(std::chrono::milliseconds timeout, Stop stop)
    {
        if (hasBufferedBytes())
            return true;
        const Clock::time_point end = Clock::now() + timeout;
        while (!stop()) {
            const int wait = std::min(millisUntil(end), 100);
            const int r = pollFor(POLLIN, wait);
            if (r > 0)
                return true;
            if (r < 0 || Clock::now() >= end)
                return false;
        }
        return false;
    }

    bool is_readable() const override { return hasBufferedBytes() || pollFor(POLLIN, readWaitMillis()) > 0; }
    bool is_writable() const override { return pollFor(POLLOUT, int(m_writeTimeout.count())) > 0; }

    ssize_t read(char *ptr, size_t size) override
    {
        if (!hasBufferedBytes()) {
            if (!waitReadable())
                return -1;
            const ssize_t n = recvSome(m_buffer, sizeof m_buffer);
            if (n <= 0)
                return n;
            m_begin = 0;
            m_end = size_t(n);
        }
        const size_t n = std::min(size, m_end - m_begin);
        std::copy_n(m_buffer + m_begin, n, ptr);
        m_begin += n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t n;
        do
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { address(false, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { address(true, ip, port); }
    socket_t socket() const override { return m_sock; }

    // Reads and drops what the client still sends, for up to `time`: a client that is still sending a
    // body we refused gets to read the answer before the connection closes.
    void drain(std::chrono::milliseconds time)
    {
        const Clock::time_point end = Clock::now() + time;
        char sink[16384];
        while (pollFor(POLLIN, millisUntil(end)) > 0 && recvSome(sink, sizeof sink) > 0) {
        }
    }

private:
    int readWaitMillis() const
    {
        const int timeout = int(m_readTimeout.count());
        return m_deadline ? std::min(timeout, millisUntil(*m_deadline)) : timeout;
    }

    bool waitReadable()
    {
        if (m_deadline && Clock::now() >= *m_deadline) {
            m_deadlinePassed = true;
            return false;
        }
        const int timeout = int(m_readTimeout.count());
        const int wait = readWaitMillis();
        if (pollFor(POLLIN, wait) > 0)
            return true;
        // Nothing came in the time the deadline left (rather than in the read time-out).
        if (m_deadline && wait < timeout)
            m_deadlinePassed = true;
        return false;
    }

    ssize_t recvSome(char *into, size_t size)
    {
        ssize_t n;
        do
            n = ::recv(m_sock, into, size, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }

    int pollFor(short events, int millis) const
    {
        pollfd p{m_sock, events, 0};
        int r;
        do
            r = ::poll(&p, 1, millis);
        while (r < 0 && errno == EINTR);
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL)) != 0 && (p.revents & events) == 0)
            return -1;
        return r;
    }

    void address(bool local, std::string &ip, int &port) const
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        const int r = local ? ::getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len)
                            : ::getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len);
        ip.clear();
        port = 0;
        if (r != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            const auto *a = reinterpret_cast<const sockaddr_in *>(&addr);
            ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            port = ntohs(a->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            const auto *a = reinterpret_cast<const sockaddr_in6 *>(&addr);
            ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            port = ntohs(a->sin6_port);
        }
        ip = text;
    }

    int m_sock;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    std::optional<Clock::time_point> m_deadline;
    bool m_deadlinePassed = false;
    char m_buffer[16384];
    size_t m_begin = 0;
    size_t m_end = 0;
};

// What the handlers tell the connection loop about the request in hand (one connection per worker thread).
struct ConnectionTurn
{
    DeadlineStream *stream = nullptr;
    // The request's body was not read to its end: the connection cannot carry another request.
    bool bodyLeftUnread = false;
};
thread_local ConnectionTurn t_turn;

// cpp-httplib's server with our own connection loop: the request deadline, the closing of a connection
// whose body was refused, and no compression (a loopback peer gains nothing from it, and compressing a
// reply of many megabytes takes longer than sending it).
class InferHttpServer final : public httplib::Server
{
private:
    bool process_and_close_socket(socket_t sock) override
    {
        using std::chrono::milliseconds;
        using std::chrono::seconds;
        DeadlineStream stream(sock, seconds(read_timeout_sec_) + milliseconds(read_timeout_usec_ / 1000),
                              seconds(write_timeout_sec_) + milliseconds(write_timeout_usec_ / 1000));
        bool ok = false;
        bool bodyLeftUnread = false;
        const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
        for (size_t left = keep_alive_max_count_; left > 0 && !stopping(); --left) {
            if (!stream.waitForRequest(seconds(keep_alive_timeout_sec_), stopping))
                break;
            t_turn = ConnectionTurn{&stream, false};
            stream.startRequest(kRequestDeadline);
            bool closed = false;
            ok = process_request(stream, left == 1, closed,
                                 [](httplib::Request &req) { req.headers.erase("Accept-Encoding"); });
            stream.endRequest();
            bodyLeftUnread = t_turn.bodyLeftUnread || stream.deadlinePassed();
            t_turn = ConnectionTurn{};
            if (!ok || closed || bodyLeftUnread)
                break;
        }
        if (bodyLeftUnread) {
            ::shutdown(sock, SHUT_WR);
            stream.drain(std::chrono::seconds(2));
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

void answerJson(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, "application/json");
}

// A refusal after which the rest of the body stays unread: the answer says the connection closes.
void refuseAndClose(httplib::Response &res, int status, const QString &detail)
{
    t_turn.bodyLeftUnread = true;
    res.set_header("Connection", "close");
    answerJson(res, status, detailBody(detail));
}

QString tooLargeDetail()
{
    return QStringLiteral("The request body is too large: at most %1 bytes are accepted").arg(kMaxBodyBytes);
}

QString tooSlowDetail()
{
    return QStringLiteral("The request was not received in time: headers and body must arrive within %1 seconds")
        .arg(kRequestDeadline.count());
}

// Replies of this size and more leave the freed memory to the system at once; a worker thread would keep
// it otherwise, until a later request of its own reused it.
constexpr size_t kTrimAfterBytes = 4u * 1024u * 1024u;

struct StreamedReply
{
    std::unique_ptr<ReplyWriter> writer;
    std::string buffer;
    size_t written = 0;
};

void streamReply(httplib::Response &res, std::unique_ptr<ReplyWriter> writer)
{
    auto reply = std::make_shared<StreamedReply>();
    reply->writer = std::move(writer);
    res.status = 200;
    res.set_chunked_content_provider(
        "application/json",
        [reply](size_t, httplib::DataSink &sink) {
            reply->buffer.clear();
            bool more = false;
            try {
                more = reply->writer->writeNext(reply->buffer);
            } catch (const std::exception &) {
                return false; // the connection breaks: the client never takes a partial list for a reply
            }
            if (!more) {
                sink.done();
                return true;
            }
            reply->written += reply->buffer.size();
            return sink.write(reply->buffer.data(), reply->buffer.size());
        },
        [reply](bool) {
            const bool large = reply->written >= kTrimAfterBytes;
            reply->writer.reset();
            reply->buffer = std::string();
            if (large)
                ::malloc_trim(0);
        });
}

void answerInfer(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &content)
{
    if (req.is_multipart_form_data())
        return refuseAndClose(res, 400, QStringLiteral("The request body is not valid JSON"));
    if (req.has_header("Content-Length")) {
        const std::string declared = req.get_header_value("Content-Length");
        char *end = nullptr;
        errno = 0;
        const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
        if (errno == 0 && end != declared.c_str() && length > kMaxBodyBytes)
            return refuseAndClose(res, 413, tooLargeDetail());
    }
    std::string body;
    bool tooLarge = false;
    const bool read = content([&](const char *data, size_t length) {
        if (length > kMaxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!read) {
        if (tooLarge || res.status == 413)
            return refuseAndClose(res, 413, tooLargeDetail());
        if (t_turn.stream && t_turn.stream->deadlinePassed())
            return refuseAndClose(res, 408, tooSlowDetail());
        return refuseAndClose(res, 400, QStringLiteral("The request body could not be read"));
    }
    PreparedAnswer answer = prepareInferState(body);
    body = std::string();
    if (!answer.reply)
        return answerJson(res, answer.status, answer.body);
    // A client of HTTP/1.0 reads no chunks: it gets the reply whole, with its length.
    if (req.version == "HTTP/1.0")
        return answerJson(res, 200, answer.reply->writeAll());
    streamReply(res, std::move(answer.reply));
}

} // namespace

int serve(const std::string &host, int port)
{
    std::signal(SIGPIPE, SIG_IGN);
    // One allocation arena per worker thread would keep each worker's freed memory for itself, and the
    // server's memory would grow with every worker that once served a large request. Two arenas hold it to
    // what the requests in hand need; the engine spends little time in the allocator, so they cost nothing.
    ::mallopt(M_ARENA_MAX, 2);
    InferHttpServer server;
    server.set_payload_max_length(kMaxBodyBytes);
    // Answers go out at once: with Nagle's algorithm a reply written in two parts waits for the client's
    // delayed acknowledgement, tens of milliseconds on every request.
    server.set_tcp_nodelay(true);
    server.Post("/infer_state/", answerInfer);
    server.Post("/infer_state", answerInfer);
    server.Get("/", [](const httplib::Request &, httplib::Response &res) {
        Json about = Json::object();
        about["name"] = "zelmarik-inferd";
        about["version"] = kProtocolVersion;
        answerJson(res, 200, about.dump());
    });
    // Every failure the server itself produces (unknown path, wrong method, oversized or late request)
    // carries a JSON detail too, so a client can always show what went wrong.
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty())
            return;
        if (t_turn.stream && t_turn.stream->deadlinePassed())
            res.status = 408;
        QString detail;
        switch (res.status) {
        case 404:
            detail = QStringLiteral("Not found: this server answers POST /infer_state/");
            break;
        case 405:
            detail = QStringLiteral("Method not allowed: this server answers POST /infer_state/");
            break;
        case 408:
            detail = tooSlowDetail();
            break;
        case 413:
            detail = tooLargeDetail();
            break;
        default:
            detail = QStringLiteral("The request could not be read");
        }
        answerJson(res, res.status, detailBody(detail));
    });
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        answerJson(res, 500, detailBody(QStringLiteral("The engine could not evaluate this request")));
    });

    int bound = port;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
        if (bound <= 0) {
            std::fprintf(stderr, "zelmarik-inferd: cannot bind %s\n", host.c_str());
            return 1;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "zelmarik-inferd: cannot bind %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("%d\n", bound);
    std::fflush(stdout);
    std::fprintf(stderr, "zelmarik-inferd: serving POST /infer_state/ on http://%s:%d\n", host.c_str(), bound);
    return server.listen_after_bind() ? 0 : 1;
}

} // namespace zmk::infer
