// zelmarik-inferd against remind 4.2 on the same year of rules: 1,000 plans of mixed date rules over 366
// days. Ours is the whole request: the body posted to the server on a loopback port and the reply read to
// its last chunk (post). remind runs on the same rules written as REM lines, printing every
// occurrence of the year (-s12). Both run in each iteration, and so does the engine alone on the same request in
// this process (as bench_infer's BM_EvaluateYear: the evaluation without reading the body or writing the reply).
// The counters give the three times, ours against remind's (the goal: at most 0.29) and against the engine
// alone's (the goal: at most 2), and our plan-days per second (the goal: at least 20 million). The two programs
// must agree on the occurrences (ours: the outputs among the reply's states), or the benchmark fails.
//
// A second case measures the server's resident memory: a fresh server, one such request, then nineteen
// more (the goal: after twenty, at most twice what one request needs).
//
// A third case times a small request (one plan, three days) while fifty other clients hold connections without
// finishing a request: idle after an answer, connected and silent, halfway through their headers, halfway through
// their body (the goal: under 100 ms).

#include "infer/engine/engine.h"
#include "infer/engine/request.h"
#include "infer/server/inferd_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

extern char **environ;

namespace {

using zmk::infer::InferdProcess;
using Clock = std::chrono::steady_clock;

constexpr int kPlans = 1000;
constexpr int kDays = 366;

// One rule as a plan's trigger (with its "except" when it has one) and as the REM lines that fire on the
// same days.
struct Rule
{
    const char *trigger;
    const char *except;
    std::vector<const char *> rem;
};

const Rule kRules[] = {
    {R"({"pattern":"DateRP","every":"day"})", nullptr, {"REM"}},
    {R"({"pattern":"DateRP","every":["Mon","Wed","Fri"]})", nullptr, {"REM Mon Wed Fri"}},
    {R"({"pattern":"DateRP","every":["1","15"]})", nullptr, {"REM 1", "REM 15"}},
    {R"({"pattern":"DateRP","every":["12-25"]})", nullptr, {"REM Dec 25"}},
    {R"({"pattern":"DateRP","from":"2024-03","every":["Sat"]})", nullptr, {"REM Sat FROM 2024-03-01"}},
    {R"({"pattern":"DateRP","every":["2024-12-24"]})", nullptr, {"REM 2024-12-24"}},
    {R"({"pattern":"AdvancedRP","every":"month","last":["1d"]})", nullptr, {"REM 1 --1"}},
    {R"({"pattern":"AdvancedRP","every":"month","on":["2Mon"]})", nullptr, {"REM Mon 8"}},
    {R"({"pattern":"AdvancedRP","from":"2024-01-02","every":"3days"})", nullptr, {"REM 2024-01-02 *3"}},
    {R"({"pattern":"AdvancedRP","every":"year","last":["10day"]})", nullptr, {"REM Dec 22"}},
    {R"({"pattern":"AdvancedRP","every":"Mar","on":["daily"]})", nullptr, {"REM Mar"}},
    {R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2w","on":["Tues"]})", nullptr, {"REM 2024-01-02 *14"}},
    {R"({"pattern":"DateRP","every":"day"})", R"(["Sun"])", {"REM SKIP OMIT Sun"}},
};

const Rule &ruleOf(int plan)
{
    return kRules[size_t(plan) % std::size(kRules)];
}

// The body the program would send for these plans, the year 2024 in UTC.
const std::string &requestBody()
{
    static const std::string body = [] {
        std::string plans;
        for (int i = 0; i < kPlans; ++i) {
            const Rule &r = ruleOf(i);
            plans += (i ? ",{\"trigger\":[" : "{\"trigger\":[") + std::string(r.trigger) + "],\"at\":\"07:30\",\"off\":false";
            if (r.except)
                plans += std::string(",\"except\":") + r.except;
            plans += "}";
        }
        return R"({"version":"jsonv1","plans":[)" + plans +
               R"(],"refer":{},"range":{"start_from":"2024-01-01T00:00:00Z","last_for_days":366},"timezone":"UTC",)"
               R"("location":null,"with_states":true,"assemble_tasks":false,"depict_tasks":false,"with_table":true})";
    }();
    return body;
}

// The same plans as a remind file: plan i's lines print "p<i>".
const QString &remindFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("year.rem"));
        std::ofstream out(file.toStdString());
        for (int i = 0; i < kPlans; ++i)
            for (const char *line : ruleOf(i).rem)
                out << line << " MSG p" << i << '\n';
        return file;
    }();
    return path;
}

InferdProcess &server()
{
    static InferdProcess s(QStringLiteral(ZMK_INFERD_PATH));
    return s;
}

// Runs "remind -s12 <file> 2024-01-01" and gives its standard output; empty when it cannot run.
std::string runRemind()
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string file = remindFile().toStdString();
    char *argv[] = {const_cast<char *>("remind"), const_cast<char *>("-s12"), const_cast<char *>(file.c_str()),
                    const_cast<char *>("2024-01-01"), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "remind", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, size_t(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            out.clear();
    }
    ::close(pipeFds[0]);
    return out;
}

// A growing buffer whose bytes are received into it straight from the socket, kept from one request to the next
// as a client that asks again keeps its own.
class Received
{
public:
    void clear() { m_size = 0; }
    // Room for at least `n` more bytes at the end.
    char *room(size_t n)
    {
        if (m_size + n > m_capacity) {
            const size_t capacity = std::max(m_size + n, 2 * m_capacity);
            auto data = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(m_data.get(), m_size, data.get());
            m_data = std::move(data);
            m_capacity = capacity;
        }
        return m_data.get() + m_size;
    }
    void commit(size_t n) { m_size += n; }
    void append(const char *data, size_t n)
    {
        std::copy_n(data, n, room(n));
        commit(n);
    }
    std::string_view text() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

struct Answer
{
    int status = 0;
    Received body;
    std::string head; // the status line and headers, and what came after them in the same reads
};

// One request as a lean client makes it (as curl does): the body posted on a new connection, the answer's head
// read, then its chunks, each chunk's text received straight into the body, up to the last chunk. `answer`'s
// buffers are the ones of the request before: what is timed is the server and the transfer, not the client's
// allocator handing out fresh pages for the whole text each time. The status stays 0 when the answer is not whole.
void post(int port, const std::string &body, Answer &answer)
{
    answer.status = 0;
    answer.body.clear();
    answer.head.clear();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return;
    }
    const std::string request = "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += size_t(n);
    }
    std::string &raw = answer.head;
    char block[65536];
    // Appends the next bytes that come to `raw`; false at the connection's end.
    const auto more = [&] {
        const ssize_t n = ::recv(fd, block, sizeof block, 0);
        if (n <= 0)
            return false;
        raw.append(block, size_t(n));
        return true;
    };
    size_t head;
    while ((head = raw.find("\r\n\r\n")) == std::string::npos)
        if (!more()) {
            ::close(fd);
            return;
        }
    const int status = raw.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(raw.c_str() + 9) : 0;
    size_t at = head + 4; // the next byte of `raw` not yet taken
    if (std::string_view(raw).substr(0, head).find("Transfer-Encoding: chunked") == std::string_view::npos) {
        answer.body.append(raw.data() + at, raw.size() - at);
        for (ssize_t n; (n = ::recv(fd, answer.body.room(1 << 20), 1 << 20, 0)) > 0;)
            answer.body.commit(size_t(n));
        ::close(fd);
        answer.status = status;
        return;
    }
    for (;;) {
        size_t line;
        while ((line = raw.find("\r\n", at)) == std::string::npos)
            if (!more()) {
                ::close(fd);
                return;
            }
        size_t left = std::strtoul(raw.c_str() + at, nullptr, 16);
        at = line + 2;
        if (left == 0)
            break;
        const size_t taken = std::min(left, raw.size() - at);
        answer.body.append(raw.data() + at, taken);
        at += taken;
        left -= taken;
        while (left > 0) {
            const ssize_t n = ::recv(fd, answer.body.room(left), left, 0);
            if (n <= 0) {
                ::close(fd);
                return;
            }
            answer.body.commit(size_t(n));
            left -= size_t(n);
        }
        // The chunk's closing "\r\n"; what was taken is dropped, so `raw` stays small.
        raw.erase(0, at);
        at = 0;
        while (raw.size() < 2)
            if (!more()) {
                ::close(fd);
                return;
            }
        at = 2;
    }
    ::close(fd);
    answer.status = status;
}

Answer post(int port, const std::string &body)
{
    Answer answer;
    post(port, body, answer);
    return answer;
}

size_t countOf(std::string_view text, std::string_view what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_InferdVersusRemind(benchmark::State &state)
{
    if (server().port() <= 0) {
        state.SkipWithError("zelmarik-inferd did not start");
        return;
    }
    if (runRemind().empty()) {
        state.SkipWithError("remind does not run (tools/install-deps.sh installs it)");
        return;
    }
    const zmk::infer::InferRequest request = zmk::infer::readInferRequest(QByteArray::fromStdString(requestBody()));
    const zmk::infer::Engine engine(request.plans);
    double ours = 0;
    double theirs = 0;
    double alone = 0;
    size_t outputs = 0;
    size_t occurrences = 0;
    Answer res;
    for (auto _ : state) {
        auto start = Clock::now();
        post(server().port(), requestBody(), res);
        const double one = secondsSince(start);
        start = Clock::now();
        const std::string printed = runRemind();
        theirs += secondsSince(start);
        start = Clock::now();
        const zmk::infer::InferResult evaluated = engine.run(request.start, request.days);
        alone += secondsSince(start);
        benchmark::DoNotOptimize(evaluated.states.data());
        ours += one;
        state.SetIterationTime(one);
        if (res.status != 200) {
            state.SkipWithError("the server did not answer the request");
            return;
        }
        outputs = countOf(res.body.text(), "\"status\":1,") + countOf(res.body.text(), "\"status\":3,");
        occurrences = countOf(printed, "\n");
    }
    if (outputs != occurrences) {
        const std::string why = "the two disagree: " + std::to_string(outputs) + " outputs, remind " +
                                std::to_string(occurrences) + " occurrences";
        state.SkipWithError(why.c_str());
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["remind_ms"] = 1000 * theirs / n;
    state.counters["ratio"] = ours / theirs;
    state.counters["engine_ms"] = 1000 * alone / n;
    state.counters["times_engine"] = ours / alone;
    state.counters["plan_days_per_second"] = double(kPlans) * kDays * n / ours;
    state.counters["outputs"] = double(outputs);
    std::printf("zelmarik-inferd %.1f ms, remind %.1f ms: ratio %.3f (goal at most 0.29); the engine alone %.1f ms: "
                "%.2f times (goal at most 2); %.1f M plan-days per second (goal at least 20); %zu outputs and "
                "occurrences\n",
                1000 * ours / n, 1000 * theirs / n, ours / theirs, 1000 * alone / n, ours / alone,
                double(kPlans) * kDays * n / ours / 1e6, outputs);
    std::fflush(stdout);
}
BENCHMARK(BM_InferdVersusRemind)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// "VmRSS" or "VmHWM" of a process, in MiB.
double memoryOf(qint64 pid, const char *key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A /proc file has no size: read it whole rather than asking for its end.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void BM_InferdMemory(benchmark::State &state)
{
    for (auto _ : state) {
        InferdProcess fresh(QStringLiteral(ZMK_INFERD_PATH));
        if (fresh.port() <= 0) {
            state.SkipWithError("zelmarik-inferd did not start");
            return;
        }
        const double idle = memoryOf(fresh.pid(), "VmRSS:");
        double afterOne = 0;
        double peakOfOne = 0;
        for (int i = 1; i <= 20; ++i) {
            if (post(fresh.port(), requestBody()).status != 200) {
                state.SkipWithError("the server did not answer the request");
                return;
            }
            if (i == 1) {
                afterOne = memoryOf(fresh.pid(), "VmRSS:");
                peakOfOne = memoryOf(fresh.pid(), "VmHWM:");
            }
        }
        const double afterTwenty = memoryOf(fresh.pid(), "VmRSS:");
        const double peak = memoryOf(fresh.pid(), "VmHWM:");
        state.counters["idle_MiB"] = idle;
        state.counters["after_1_MiB"] = afterOne;
        state.counters["peak_of_1_MiB"] = peakOfOne;
        state.counters["after_20_MiB"] = afterTwenty;
        state.counters["peak_of_20_MiB"] = peak;
        state.counters["after_20_per_peak_of_1"] = afterTwenty / peakOfOne;
        std::printf("zelmarik-inferd resident memory: idle %.1f MiB; after one request %.1f MiB (peak %.1f MiB); "
                    "after twenty %.1f MiB (peak %.1f MiB), %.2f times what one request needs (goal at most 2)\n",
                    idle, afterOne, peakOfOne, afterTwenty, peak, afterTwenty / peakOfOne);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_InferdMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A connection to the server on loopback, -1 when it could not be made.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string &text)
{
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

const char *const kSmallBody = R"({"version":"jsonv1","plans":[{"trigger":[{"pattern":"DateRP","every":"day"}],)"
                               R"("at":null,"off":false,"max_count":2}],"refer":{},"range":{"start_from":)"
                               R"("2024-05-01T08:30:00+08:00","last_for_days":3},"timezone":"Asia/Shanghai",)"
                               R"("location":null,"with_states":true,"assemble_tasks":false,"depict_tasks":false,)"
                               R"("with_table":true})";

// Fifty connections that hold the server without finishing a request, as slow or idle clients do.
std::vector<int> holdFifty(int port)
{
    const std::string small = kSmallBody;
    const std::string keptOpen = "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                 "Content-Length: " +
                                 std::to_string(small.size()) + "\r\n\r\n" + small;
    std::vector<int> held;
    const auto hold = [&](const std::string &sent) {
        const int fd = connectTo(port);
        if (fd >= 0 && (sent.empty() || sendAll(fd, sent)))
            held.push_back(fd);
        else if (fd >= 0)
            ::close(fd);
    };
    for (int i = 0; i < 13; ++i) {
        hold(keptOpen);
        // Its answer read to the last chunk; the connection then stays idle.
        std::string answer;
        char block[65536];
        while (answer.find("\r\n0\r\n\r\n") == std::string::npos) {
            const ssize_t n = held.empty() ? 0 : ::recv(held.back(), block, sizeof block, 0);
            if (n <= 0)
                break;
            answer.append(block, size_t(n));
        }
    }
    for (int i = 0; i < 13; ++i)
        hold({});
    for (int i = 0; i < 12; ++i)
        hold("POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
             "Content-Length: 1000\r\n\r\n{\"version\":");
    for (int i = 0; i < 12; ++i)
        hold("POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    return held;
}

void BM_InferdBesideSlowClients(benchmark::State &state)
{
    InferdProcess fresh(QStringLiteral(ZMK_INFERD_PATH));
    if (fresh.port() <= 0) {
        state.SkipWithError("zelmarik-inferd did not start");
        return;
    }
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        // Made afresh each time: the server cuts half-sent requests off at its header deadline.
        const std::vector<int> held = holdFifty(fresh.port());
        if (held.size() != 50) {
            for (int fd : held)
                ::close(fd);
            state.SkipWithError("the fifty connections could not be made");
            return;
        }
        const auto start = Clock::now();
        const Answer res = post(fresh.port(), kSmallBody);
        const double one = secondsSince(start);
        for (int fd : held)
            ::close(fd);
        if (res.status != 200) {
            state.SkipWithError("the server did not answer the request");
            return;
        }
        state.SetIterationTime(one);
        total += one;
        worst = std::max(worst, one);
    }
    const double n = double(state.iterations());
    state.counters["mean_ms"] = 1000 * total / n;
    state.counters["worst_ms"] = 1000 * worst;
    std::printf("zelmarik-inferd with fifty slow or idle clients: a small request took %.2f ms on average, %.2f ms "
                "at worst (goal under 100 ms)\n",
                1000 * total / n, 1000 * worst);
    std::fflush(stdout);
}
BENCHMARK(BM_InferdBesideSlowClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
