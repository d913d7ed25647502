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

#include <sys/eventfd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace zmk::infer {

namespace {

using Clock = std::chrono::steady_clock;

int millisUntil(Clock::time_point t)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1'000'000));
}

// The threads that serve the connections: one per open connection, made as connections come, up to
// kConnectionThreads. A thread that has finished its connection waits for the next one. When every thread is
// taken and a connection waits, the server is short of threads: the connections that are idle between
// requests see it through `wakeFd` (readable while short, or while the server stops) and close.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    explicit ConnectionThreads(size_t limit) : m_limit(limit), m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    ~ConnectionThreads() override
    {
        if (m_wake >= 0)
            ::close(m_wake);
    }

    void enqueue(std::function<void()> fn) override
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        if (m_free < m_jobs.size() && m_threads.size() < m_limit) {
            ++m_free;
            m_threads.emplace_back([this] { work(); });
        }
        updateShort();
        m_ready.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_letIdleGo = true;
            signalWake();
        }
        m_ready.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

    // Readable while idle connections should close.
    int wakeFd() const { return m_wake; }
    bool letIdleGo() const { return m_letIdleGo.load(); }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            --m_free;
            updateShort();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            ++m_free;
            updateShort();
        }
    }

    // Under the lock.
    void updateShort()
    {
        const bool shortOfThreads = m_jobs.size() > m_free;
        if (m_stopping || shortOfThreads == m_letIdleGo.load())
            return;
        m_letIdleGo = shortOfThreads;
        if (shortOfThreads) {
            signalWake();
        } else {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wake, &value, sizeof value);
        }
    }

    void signalWake()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
    }

    const size_t m_limit;
    const int m_wake;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_free = 0; // threads not serving a connection
    bool m_stopping = false;
    std::atomic<bool> m_letIdleGo{false};
};

// A connection's socket as cpp-httplib reads and writes it, with two additions. While a request is being
// received, every read is bounded by the request's deadlines as well as by the read time-out: the headers
// must be in within kHeaderDeadline of the request's first byte and the whole request within
// kRequestDeadline, so a client that trickles them gets no more than that in all. And the request's line and
// header lines are kept as they came, for the checks that the parsed headers cannot show (a line without a
// colon is dropped by the parser).
class DeadlineStream final : public httplib::Stream
{
public:
    enum class Late { no, headers, body };

    DeadlineStream(int sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
        : m_sock(sock), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout)
    {}

    void startRequest()
    {
        const Clock::time_point now = Clock::now();
        m_headersDue = now + kHeaderDeadline;
        m_requestDue = now + kRequestDeadline;
        m_receiving = true;
        m_inHeaders = true;
        m_late = Late::no;
        m_head.clear();
        m_lines = 0;
        m_lineLength = 0;
    }
    void endRequest() { m_receiving = false; }
    bool deadlinePassed() const { return m_late != Late::no; }
    Late late() const { return m_late; }
    bool hasBufferedBytes() const { return m_begin < m_end; }
    // The request line and the header lines as received, each ended by "\n" (or "\r\n").
    const std::string &head() const { return m_head; }

    // Waits until a request starts to arrive, up to `timeout`; false when none does, or when `threads` asks
    // the idle connections to go.
    bool waitForRequest(std::chrono::milliseconds timeout, const ConnectionThreads &threads)
    {
        if (hasBufferedBytes())
            return true;
        const Clock::time_point end = Clock::now() + timeout;
        // A request already there is served, short of threads or not: only a connection with nothing to read
        // gives its thread up.
        for (int wait = 0;; wait = millisUntil(end)) {
            pollfd p[2] = {{m_sock, POLLIN, 0}, {threads.wakeFd(), POLLIN, 0}};
            int r;
            do
                r = ::poll(p, 2, wait);
            while (r < 0 && errno == EINTR);
            if (r < 0)
                return false;
            if ((p[0].revents & POLLIN) != 0)
                return true;
            if ((p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 || threads.letIdleGo() || Clock::now() >= end)
                return false;
        }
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
        if (m_receiving && m_inHeaders)
            keepHead(ptr, n);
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
    // The headers end with the first empty line after the request line.
    void keepHead(const char *data, size_t n)
    {
        for (size_t i = 0; i < n && m_inHeaders; ++i) {
            const char c = data[i];
            if (m_head.size() < kHeadKept)
                m_head += c;
            if (c == '\n') {
                if (m_lines > 0 && m_lineLength == 0)
                    m_inHeaders = false;
                ++m_lines;
                m_lineLength = 0;
            } else if (c != '\r') {
                ++m_lineLength;
            }
        }
    }

    Clock::time_point currentDue() const { return m_inHeaders ? std::min(m_headersDue, m_requestDue) : m_requestDue; }

    int readWaitMillis() const
    {
        const int timeout = int(m_readTimeout.count());
        return m_receiving ? std::min(timeout, millisUntil(currentDue())) : timeout;
    }

    bool waitReadable()
    {
        if (m_receiving && Clock::now() >= currentDue()) {
            m_late = m_inHeaders ? Late::headers : Late::body;
            return false;
        }
        const int timeout = int(m_readTimeout.count());
        const int wait = readWaitMillis();
        if (pollFor(POLLIN, wait) > 0)
            return true;
        // Nothing came in the time the deadline left (rather than in the read time-out).
        if (m_receiving && wait < timeout)
            m_late = m_inHeaders ? Late::headers : Late::body;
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

    // More than cpp-httplib reads of a request's head (8 KiB a line); a longer head is refused by it anyway.
    static constexpr size_t kHeadKept = 64 * 1024;

    int m_sock;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    bool m_receiving = false;
    bool m_inHeaders = false;
    Clock::time_point m_headersDue;
    Clock::time_point m_requestDue;
    Late m_late = Late::no;
    std::string m_head;
    size_t m_lines = 0;      // lines of the head ended so far
    size_t m_lineLength = 0; // bytes of the current line, its "\r" left out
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
    // Its body or its reply was large: the memory they took goes back to the system once it is done.
    bool large = false;
};
thread_local ConnectionTurn t_turn;

// cpp-httplib's server with our own threads and connection loop: a thread per connection, the request's
// deadlines, idle connections closed when threads run short, the closing of a connection whose body was
// refused, and no compression (a loopback peer gains nothing from it, and compressing a reply of many
// megabytes takes longer than sending it).
class InferHttpServer final : public httplib::Server
{
public:
    InferHttpServer()
    {
        new_task_queue = [this] {
            auto *threads = new ConnectionThreads(kConnectionThreads);
            m_threads = threads;
            return threads;
        };
    }

    // Room for every connection a burst of clients opens at once: with cpp-httplib's backlog of 5 the
    // kernel drops the others' handshakes, and each such client waits a second before it tries again.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        using std::chrono::milliseconds;
        using std::chrono::seconds;
        DeadlineStream stream(sock, seconds(read_timeout_sec_) + milliseconds(read_timeout_usec_ / 1000),
                              seconds(write_timeout_sec_) + milliseconds(write_timeout_usec_ / 1000));
        bool ok = false;
        bool bodyLeftUnread = false;
        for (size_t left = keep_alive_max_count_; left > 0; --left) {
            if (!stream.waitForRequest(kIdleTimeout, *m_threads))
                break;
            t_turn = ConnectionTurn{&stream, false};
            stream.startRequest();
            bool closed = false;
            ok = process_request(stream, left == 1, closed,
                                 [](httplib::Request &req) { req.headers.erase("Accept-Encoding"); });
            stream.endRequest();
            bodyLeftUnread = t_turn.bodyLeftUnread || stream.deadlinePassed();
            // The request and its reply are gone by now. The allocator keeps what they freed for later
            // requests (whole pages among the small blocks of a parsed body); a large one gives it back.
            if (t_turn.large)
                ::malloc_trim(0);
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

    ConnectionThreads *m_threads = nullptr;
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

QString tooSlowDetail(DeadlineStream::Late late)
{
    if (late == DeadlineStream::Late::headers)
        return QStringLiteral("The request was not received in time: its headers must arrive within %1 seconds")
            .arg(kHeaderDeadline.count());
    return QStringLiteral("The request was not received in time: headers and body must arrive within %1 seconds")
        .arg(kRequestDeadline.count());
}

// Requests and replies of this size and more leave the freed memory to the system at once.
constexpr size_t kTrimAfterBytes = 4u * 1024u * 1024u;

// Room before a chunk's text for its size line: at most 16 hex digits and "\r\n".
constexpr size_t kChunkHeadRoom = 18;

// Where a reply's chunks come from. The first is written on the connection's thread; a reply of more chunks has
// the rest written on a thread of its own, a few chunks ahead, while the connection's thread sends the ones
// before: a year of 1,000 plans takes about as long to write as to send.
class ChunkSource
{
public:
    explicit ChunkSource(std::unique_ptr<ReplyWriter> writer) : m_writer(std::move(writer)) {}

    ~ChunkSource()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Puts the next chunk's text into `buffer`, after kChunkHeadRoom bytes; false once the reply is complete.
    // Throws what the writer threw.
    bool next(std::string &buffer)
    {
        if (!m_started) {
            m_started = true;
            buffer.assign(kChunkHeadRoom, ' ');
            if (!m_writer->writeNext(buffer))
                return false;
            if (m_writer->finished())
                m_complete = true; // a reply of one chunk needs no thread
            else
                m_thread = std::thread([this] { writeAhead(); });
            return true;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_complete || m_failure; });
        if (m_ready.empty()) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            return false;
        }
        m_spare.push_back(std::move(buffer));
        buffer = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

private:
    static constexpr size_t kChunksAhead = 2;

    void writeAhead()
    {
        for (;;) {
            std::string buffer;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < kChunksAhead; });
                if (m_stopping)
                    return;
                if (!m_spare.empty()) {
                    buffer = std::move(m_spare.back());
                    m_spare.pop_back();
                }
            }
            buffer.assign(kChunkHeadRoom, ' ');
            bool more = false;
            std::exception_ptr failure;
            try {
                more = m_writer->writeNext(buffer);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                if (failure)
                    m_failure = failure;
                else if (more)
                    m_ready.push_back(std::move(buffer));
                else
                    m_complete = true;
            }
            m_changed.notify_all();
            if (failure || !more)
                return;
        }
    }

    std::unique_ptr<ReplyWriter> m_writer;
    bool m_started = false; // only the connection's thread reads this
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_ready;
    std::vector<std::string> m_spare;
    std::exception_ptr m_failure;
    bool m_complete = false;
    bool m_stopping = false;
    std::thread m_thread;
};

struct StreamedReply
{
    std::unique_ptr<ChunkSource> source;
    std::string buffer;
    size_t written = 0;
};

// The reply goes out in HTTP chunks framed here rather than by cpp-httplib, whose framing copies each chunk
// three times over (some 70 MB for a year of 1,000 plans): the writer writes a chunk's text after room left for
// its size line, the line goes into that room, and the chunk leaves from the writer's own buffer. The bytes on
// the wire are the ones cpp-httplib sends: the size in lowercase hex, the text, "\r\n", and "0\r\n\r\n" at the end.
void streamReply(httplib::Response &res, std::unique_ptr<ReplyWriter> writer)
{
    auto reply = std::make_shared<StreamedReply>();
    reply->source = std::make_unique<ChunkSource>(std::move(writer));
    res.status = 200;
    res.set_header("Transfer-Encoding", "chunked");
    // A content provider without a length: cpp-httplib sends what it is given as it is.
    res.set_content_provider(
        "application/json",
        [reply](size_t, httplib::DataSink &sink) {
            std::string &buffer = reply->buffer;
            bool more = false;
            try {
                more = reply->source->next(buffer);
            } catch (const std::exception &) {
                return false; // the connection breaks: the client never takes a partial list for a reply
            }
            if (!more) {
                static constexpr std::string_view kLastChunk = "0\r\n\r\n";
                if (!sink.write(kLastChunk.data(), kLastChunk.size()))
                    return false;
                sink.done();
                return true;
            }
            const size_t size = buffer.size() - kChunkHeadRoom;
            buffer += "\r\n";
            char head[kChunkHeadRoom];
            char *end = std::to_chars(head, head + 16, size, 16).ptr;
            *end++ = '\r';
            *end++ = '\n';
            const size_t headLength = size_t(end - head);
            char *chunk = buffer.data() + kChunkHeadRoom - headLength;
            std::memcpy(chunk, head, headLength);
            reply->written += size;
            if (reply->written >= kTrimAfterBytes)
                t_turn.large = true;
            return sink.write(chunk, headLength + size + 2);
        },
        [reply](bool) {
            reply->source.reset();
            reply->buffer = std::string();
        });
}

// The requests evaluated at once. Reading a request takes a connection's thread and little else; evaluating one
// takes a core and many times its body's size in memory, so no more run at once than the machine has cores
// for (and as many as the server had threads before connections had one each).
PreparedAnswer evaluate(std::string_view body)
{
    static std::counting_semaphore<1024> running(std::clamp<std::ptrdiff_t>(std::ptrdiff_t(std::thread::hardware_concurrency()) - 1, 8, 1024));
    running.acquire();
    PreparedAnswer answer = prepareInferState(body);
    running.release();
    return answer;
}

// Header values as cpp-httplib keeps them may still carry spaces at their end.
std::string_view trimmedValue(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

bool isDigits(std::string_view v)
{
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What makes a request's framing ambiguous, so that it is refused before its body is read: a header line
// without a colon (the parser drops it, though a peer before us may have read it otherwise), a
// Content-Length that is no whole number or two that differ, and a transfer coding other than "chunked"
// (a body sent gzip-coded would be read as the bytes that follow it). None when the request is sound.
std::optional<QString> framingProblem(const httplib::Request &req, const std::string &head)
{
    size_t line = 0;
    for (size_t at = 0; at < head.size();) {
        size_t end = head.find('\n', at);
        if (end == std::string::npos)
            end = head.size();
        std::string_view text(head.data() + at, end - at);
        at = end + 1;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (line++ == 0)
            continue; // the request line
        if (text.empty())
            break;
        if (text.find(':') == std::string_view::npos)
            return QStringLiteral("Header line %1 has no colon: a header is a name, \":\" and a value").arg(line - 1);
    }
    std::optional<std::string_view> length;
    const auto lengths = req.headers.equal_range("Content-Length");
    for (auto it = lengths.first; it != lengths.second; ++it) {
        const std::string_view value = trimmedValue(it->second);
        if (!isDigits(value))
            return QStringLiteral("Content-Length must be a whole number of bytes, not \"%1\"")
                .arg(QString::fromUtf8(value.data(), qsizetype(std::min<size_t>(value.size(), 40))));
        if (length && *length != value)
            return QStringLiteral("The request has two different Content-Length headers");
        length = value;
    }
    const auto codings = req.headers.equal_range("Transfer-Encoding");
    for (auto it = codings.first; it != codings.second; ++it) {
        std::string coding(trimmedValue(it->second));
        std::transform(coding.begin(), coding.end(), coding.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (coding != "chunked" || std::next(it) != codings.second)
            return QStringLiteral("Transfer-Encoding \"%1\" is not supported: send the body with a Content-Length or "
                                  "in chunks")
                .arg(QString::fromUtf8(it->second.data(), qsizetype(std::min<size_t>(it->second.size(), 40))));
    }
    return std::nullopt;
}

void answerInfer(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &content)
{
    if (req.is_multipart_form_data())
        return refuseAndClose(res, 400, QStringLiteral("The request body is not valid JSON"));
    size_t declaredLength = 0;
    if (req.has_header("Content-Length")) {
        // Digits only (framingProblem); beyond the range of a number it is too large all the same.
        const std::string declared(trimmedValue(req.get_header_value("Content-Length")));
        errno = 0;
        const unsigned long long length = std::strtoull(declared.c_str(), nullptr, 10);
        if (errno == ERANGE || length > kMaxBodyBytes)
            return refuseAndClose(res, 413, tooLargeDetail());
        declaredLength = size_t(length);
    }
    std::string body;
    // One block for a body of known length, rather than a copy at every doubling.
    body.reserve(declaredLength);
    bool tooLarge = false;
    // Bodies of a few MiB and more are the ones whose parsing leaves the allocator holding memory.
    const auto noteLarge = [&] {
        if (body.size() >= kTrimAfterBytes)
            t_turn.large = true;
    };
    const bool read = content([&](const char *data, size_t length) {
        if (length > kMaxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!read) {
        noteLarge();
        if (tooLarge || res.status == 413)
            return refuseAndClose(res, 413, tooLargeDetail());
        if (t_turn.stream && t_turn.stream->deadlinePassed())
            return refuseAndClose(res, 408, tooSlowDetail(t_turn.stream->late()));
        return refuseAndClose(res, 400, QStringLiteral("The request body could not be read"));
    }
    noteLarge();
    PreparedAnswer answer = evaluate(body);
    body = std::string();
    if (!answer.reply)
        return answerJson(res, answer.status, answer.body);
    // A client of HTTP/1.0 reads no chunks: it gets the reply whole, with its length.
    if (req.version == "HTTP/1.0") {
        std::string whole = answer.reply->writeAll();
        if (whole.size() >= kTrimAfterBytes)
            t_turn.large = true;
        return answerJson(res, 200, whole);
    }
    streamReply(res, std::move(answer.reply));
}

} // namespace

bool isLoopbackHost(const std::string &host)
{
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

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
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        const std::optional<QString> problem =
            framingProblem(req, t_turn.stream ? t_turn.stream->head() : std::string());
        if (!problem)
            return httplib::Server::HandlerResponse::Unhandled;
        refuseAndClose(res, 400, *problem);
        return httplib::Server::HandlerResponse::Handled;
    });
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
            detail = tooSlowDetail(t_turn.stream ? t_turn.stream->late() : DeadlineStream::Late::body);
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

    if (!isLoopbackHost(host)) {
        std::fprintf(stderr, "zelmarik-inferd: %s is not a loopback address; the server listens on loopback only\n",
                     host.c_str());
        return 2;
    }
    int bound = port;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
        if (bound <= 0) {
            std::fprintf(stderr, "zelmarik-inferd: cannot bind %s\n", host.c_str());
            return kExitCannotBind;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "zelmarik-inferd: cannot bind %s:%d (is another program using the port?)\n", host.c_str(),
                     port);
        return kExitCannotBind;
    }
    server.widenBacklog();
    std::printf("%d\n", bound);
    std::fflush(stdout);
    const bool v6 = host.find(':') != std::string::npos;
    std::fprintf(stderr, "zelmarik-inferd: serving POST /infer_state/ on http://%s%s%s:%d\n", v6 ? "[" : "",
                 host.c_str(), v6 ? "]" : "", bound);
    return server.listen_after_bind() ? 0 : 1;
}

} // namespace zmk::infer
