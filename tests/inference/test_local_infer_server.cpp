// The bundled inference server as the inference client starts it: nothing answering at a loopback address starts
// zelmarik-inferd there (its log owner-only) and the request is answered; a second client, as a second instance
// of the program has, uses the running server and starts none; the server goes with the object that started it;
// a missing program, a port another program holds and an address on another host are told apart.

#include "inference/local_infer_server.h"
#include "inference/plan_infer_service.h"

#include "model/record_test_helpers.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zmk;
using zmk::test::js;

namespace {

// A loopback port nothing listens on (one just given up).
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

QUrl addressOf(int port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

bool accepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(2000);
}

bool processGone(qint64 pid)
{
    // Gone, or ended and not yet reaped by its new parent.
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}

const QList<InferPlan> &dailyPlan()
{
    static const QList<InferPlan> plans = {InferPlan::fromModel(PlanModel::fromJson(
        js(R"({"desc":"water the plants","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false})")))};
    return plans;
}

class BundledServer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::shared_ptr<LocalInferServer> bundled(const QString &program = QStringLiteral(ZMK_INFERD_PATH))
    {
        return std::make_shared<LocalInferServer>(program, LocalInferServer::logPathIn(dir.filePath("data")));
    }

    std::unique_ptr<PlanInferService> serviceAt(const QUrl &address, std::shared_ptr<LocalInferServer> local)
    {
        auto service = std::make_unique<PlanInferService>(
            address, InferServiceSettings{QStringLiteral("jsonv1"), QStringLiteral("UTC"), std::nullopt});
        service->setConnectTimeout(std::chrono::milliseconds(1000));
        service->setTransferTimeout(std::chrono::seconds(30));
        service->setLocalServer(std::move(local));
        return service;
    }

    QList<NewState> ask(PlanInferService &service)
    {
        const DateTime start = DateTime::fromCivil(Zone::utc(), 2024, 5, 6, 8, 30);
        return test::waitFor(service.inferStates(dailyPlan(), 2, start));
    }

    // The start failure of a request, none when it did not fail so.
    std::optional<InferServerStartError> startFailureOf(PlanInferService &service)
    {
        try {
            ask(service);
        } catch (const InferServerStartError &e) {
            return e;
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
};

} // namespace

TEST(LoopbackEndpoint, OnlyPlainHttpToThisMachinesLoopback)
{
    const std::pair<const char *, std::optional<LoopbackEndpoint>> cases[] = {
        {"http://127.0.0.1:8631", LoopbackEndpoint{"127.0.0.1", 8631}},
        {"http://127.0.0.1:8631/some/path", LoopbackEndpoint{"127.0.0.1", 8631}},
        {"http://localhost:9000/", LoopbackEndpoint{"127.0.0.1", 9000}},
        {"http://LocalHost:9000/", LoopbackEndpoint{"127.0.0.1", 9000}},
        {"http://127.1.2.3:8631", LoopbackEndpoint{"127.1.2.3", 8631}},
        {"http://[::1]:8631", LoopbackEndpoint{"::1", 8631}},
        {"http://127.0.0.1", LoopbackEndpoint{"127.0.0.1", 80}},
        {"https://127.0.0.1:8631", std::nullopt},
        {"http://10.0.0.7:8631", std::nullopt},
        {"http://0.0.0.0:8631", std::nullopt},
        {"http://infer.example.com:8631", std::nullopt},
        {"http://localhost.example.com:8631", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[address, endpoint] : cases)
        EXPECT_EQ(loopbackEndpointOf(QUrl(QString::fromLatin1(address))), endpoint) << address;
}

TEST_F(BundledServer, NothingAnsweringStartsItAndTheRequestIsAnswered)
{
    const int port = freePort();
    const std::shared_ptr<LocalInferServer> local = bundled();
    auto service = serviceAt(addressOf(port), local);

    const QList<NewState> days = ask(*service);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].planStates.value(0).status, PlanStatus::shouldOutput);
    EXPECT_TRUE(local->isRunning());
    EXPECT_TRUE(accepts(port));
    // Its log is the user's alone.
    const QFileInfo log(local->logPath());
    ASSERT_TRUE(log.exists());
    EXPECT_EQ(log.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile text(local->logPath());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("serving POST /infer_state/ on http://127.0.0.1:"));

    // A second instance finds it answering and starts nothing.
    const std::shared_ptr<LocalInferServer> second = bundled();
    auto other = serviceAt(addressOf(port), second);
    EXPECT_EQ(ask(*other).size(), 2);
    EXPECT_FALSE(second->isRunning());

    // The server goes with the object that started it.
    const qint64 pid = local->processId();
    ASSERT_GT(pid, 0);
    service.reset();
    local->stop();
    EXPECT_FALSE(local->isRunning());
    EXPECT_TRUE(test::spinUntil([&] { return processGone(pid); }));
    EXPECT_FALSE(accepts(port));
}

TEST_F(BundledServer, TwoRequestsFindingNothingStartOneServer)
{
    const int port = freePort();
    const std::shared_ptr<LocalInferServer> local = bundled();
    auto service = serviceAt(addressOf(port), local);
    const DateTime start = DateTime::fromCivil(Zone::utc(), 2024, 5, 6, 8, 30);
    auto first = service->inferStates(dailyPlan(), 1, start);
    auto second = service->inferStates(dailyPlan(), 3, start);
    EXPECT_EQ(test::waitFor(std::move(first)).size(), 1);
    EXPECT_EQ(test::waitFor(std::move(second)).size(), 3);
    EXPECT_TRUE(local->isRunning());
    QFile text(local->logPath());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().count("serving POST /infer_state/"), 1);
}

TEST_F(BundledServer, AMissingProgramIsToldWithWhatToDo)
{
    auto service = serviceAt(addressOf(freePort()), bundled(dir.filePath(QStringLiteral("no-such-inferd"))));
    const std::optional<InferServerStartError> failure = startFailureOf(*service);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->failure(), InferServerStartFailure::missing);
    EXPECT_EQ(failure->message(), QStringLiteral("The inference server could not be started: %1 was not found. "
                                                 "Install Zelmarik again to bring it back.")
                                      .arg(dir.filePath(QStringLiteral("no-such-inferd"))));
}

// A port bound by a program that does not listen: connections are refused and the server cannot bind it.
TEST_F(BundledServer, APortHeldByAnotherProgramIsTold)
{
    const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(blocker, reinterpret_cast<sockaddr *>(&address), &length);
    const int port = ntohs(address.sin_port);

    const std::shared_ptr<LocalInferServer> local = bundled();
    auto service = serviceAt(addressOf(port), local);
    const std::optional<InferServerStartError> failure = startFailureOf(*service);
    ::close(blocker);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->failure(), InferServerStartFailure::portTaken);
    EXPECT_EQ(failure->message(), QStringLiteral("The inference server could not be started: another program is "
                                                 "using 127.0.0.1:%1. Close that program and try again.")
                                      .arg(port));
    EXPECT_FALSE(local->isRunning());
}

// 0.0.0.0 refuses at once as a closed loopback port does, but it is no loopback address: nothing is started and the
// request fails as any refused request does.
TEST_F(BundledServer, AnAddressOffLoopbackNeverStartsIt)
{
    const std::shared_ptr<LocalInferServer> local = bundled();
    auto service = serviceAt(QUrl(QStringLiteral("http://0.0.0.0:%1").arg(freePort())), local);
    try {
        ask(*service);
        ADD_FAILURE() << "answered";
    } catch (const InferRequestError &e) {
        EXPECT_EQ(e.kind(), net::HttpErrorKind::connectionError);
        EXPECT_FALSE(e.statusCode().has_value());
    }
    EXPECT_FALSE(local->isRunning());
    EXPECT_FALSE(QFileInfo::exists(local->logPath()));
}
