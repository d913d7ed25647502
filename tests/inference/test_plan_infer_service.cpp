/*
 * Runs the inference service against a fake HTTP server in the same process and checks both the
 * requests it sends and what it makes of the replies. Plans without a trigger are held back from
 * the request, and their places in the result are filled with handled states, so callers get one
 * state per plan in their own order. The calls are coroutine tasks that the wait helpers drive to
 * their end. Where time limits matter, a manual scheduler holds the timers, so no test waits for
 * real time to pass.
 */
#include "inference/plan_infer_service.h"

#include "model/record_test_helpers.h"
#include "plan/print.h"
#include "platform/logger.h"
#include "support/fake_http_server.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "platform/reactive/scheduler.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::FakeHttpServer;
using zmk::test::js;

namespace {

const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));

// The trigger decides whether the service sends the plan at all, which is why the tests mix both
// kinds.
InferPlan plan(bool withTrigger)
{
    return InferPlan::fromModel(
        PlanModel::fromJson(js(withTrigger ? R"({"desc":"p","trigger":[{"pattern":"DateRP"}],"tag":[],"off":false})"
                                           : R"({"desc":"p","trigger":[],"tag":[],"off":false})")));
}

InferServiceSettings settings()
{
    return {QStringLiteral("jsonv1"), QStringLiteral("Europe/Berlin"), std::nullopt};
}

// A reply of `days` days, each with one state per sent plan; day d's states carry code d.
std::string replyOf(int days, int plans)
{
    Json out = Json::array();
    for (int d = 0; d < days; ++d) {
        Json states = Json::array();
        // The code goes out as a floating-point number, 1.0 for day 1, so the reader has to take a
        // whole number written that way.
        for (int p = 0; p < plans; ++p)
            states.push_back({{"status", 1}, {"code", double(d)}, {"content", "x"}});
        out.push_back({{"date", "day " + std::to_string(d)}, {"plan_states", states}, {"tables", {{"d", d}}}});
    }
    return out.dump();
}

FakeHttpServer::Handler answer(int status, std::string body)
{
    // Status and body are captured by value, because the handler runs after this function has
    // returned.
    return [status, body](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

// Answers as many days as were asked, one state per plan sent.
void answerAsAsked(const httplib::Request &req, httplib::Response &res)
{
    // The plans counted here are those in the request, so held-back plans get no state: three
    // plans with one lacking a trigger are answered with two states per day.
    const Json body = Json::parse(req.body);
    res.set_content(replyOf(body["range"]["last_for_days"].get<int>(), int(body["plans"].size())), "application/json");
}

// The access token stays `current` even after a refresh, so a repeated request can carry a new
// token only by using what the refresh returned. The counter belongs to the caller and must
// outlive the credentials.
InferCredentials tokens(QString current, std::optional<QString> refreshed = std::nullopt, int *refreshes = nullptr)
{
    InferCredentials c;
    c.accessToken = [current]() -> QCoro::Task<std::optional<QString>> { co_return current; };
    c.refresh = [refreshed, refreshes]() -> QCoro::Task<std::optional<QString>> {
        if (refreshes)
            ++*refreshes;
        co_return refreshed;
    };
    return c;
}

// A fake inference server answering with `handler` (never, without one), and a service talking to it.
struct Served
{
    // The service is given the address before the server is started, so the server has to know its
    // address from construction on. The handler is set before start, so no request can arrive
    // ahead of it.
    explicit Served(FakeHttpServer::Handler handler = {}) : service(server.url(), settings())
    {
        if (handler)
            server.post("/infer_state/", std::move(handler));
        else
            server.postNeverAnswering("/infer_state/");
        server.start();
    }
    // Must stay declared before the service: members are built in this order and the service's
    // initializer reads the server's address. On destruction the service goes first, while its
    // server still exists.
    FakeHttpServer server;
    PlanInferService service;
};

// Waits for the task and returns a copy of the expected exception, so its fields can be checked
// after the call. An exception of another type passes through and fails the test.
template<typename E> E failureOf(QCoro::Task<QList<NewState>> task)
{
    try {
        test::waitFor(std::move(task));
    } catch (const E &e) {
        return e;
    }
    // Outside the try block, so that this error is not caught as the expected one when E is a base
    // class of it.
    throw std::runtime_error("the expected failure did not occur");
}

} // namespace

TEST(PlanInferService, PostsTheRequestAndMergesTheReply)
{
    FakeHttpServer server;
    server.post("/infer_state/", answerAsAsked);
    server.start();

    // A path in the base address is replaced by the endpoint's.
    PlanInferService service(server.url(QStringLiteral("/api/v2/")), settings(), tokens(QStringLiteral("tok")));
    const DateTime start = DateTime::fromCivil(berlin, 2024, 5, 1, 8);
    const QList<NewState> days = test::waitFor(service.inferStates({plan(true), plan(false), plan(true)}, 2, start));

    ASSERT_EQ(server.requests().size(), 1u);
    const FakeHttpServer::Seen seen = server.requests().front();
    EXPECT_EQ(seen.path, "/infer_state/");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("Authorization"), "Bearer tok");
    // The expected body is built from two plans: the middle one has no trigger and must not be
    // sent.
    EXPECT_EQ(Json::parse(seen.body), PlanInferRequest::toJson(settings(), {plan(true), plan(true)}, start, 2));

    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[1].date, QStringLiteral("day 1"));
    EXPECT_EQ(days[1].tables, js(R"({"d":1})"));
    ASSERT_EQ(days[1].planStates.size(), 3);
    EXPECT_EQ(days[1].planStates[0].status, PlanStatus::shouldOutput);
    EXPECT_EQ(days[1].planStates[0].code, 1); // sent as 1.0
    // The reply held two states for this day. The first lands at 0, the second at 2, and the
    // held-back plan gets a handled state in between.
    EXPECT_EQ(days[1].planStates[1], PlanState::handled());
}

TEST(PlanInferService, DayInferenceAsksFromTheStartToTheTargetDay)
{
    Served served(answerAsAsked);
    const DateTime start = DateTime::fromCivil(berlin, 2024, 5, 1, 8);

    // From 1 May 08:00 to the start of 4 May four dates are touched, so four days are asked for
    // and the last of them, index 3, is returned.
    const NewState fourth = test::waitFor(served.service.inferDay({plan(true)}, start, start.addDays(3).startOfDay()));
    EXPECT_EQ(fourth.date, QStringLiteral("day 3"));
    // Ten hours after 08:00 is still 1 May: one day is asked for and its only entry, day 0, is the
    // result.
    const NewState sameDay =
        test::waitFor(served.service.inferDay({plan(true)}, start, start.add(std::chrono::hours(10))));
    EXPECT_EQ(sameDay.date, QStringLiteral("day 0"));

    const auto asked = served.server.requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(Json::parse(asked[0].body)["range"]["last_for_days"], 4);
    EXPECT_EQ(Json::parse(asked[1].body)["range"]["last_for_days"], 1);
    // No credentials were given: no "Authorization".
    EXPECT_EQ(asked[0].header("Authorization"), "");
}

TEST(PlanInferService, DayCountIsInCalendarDaysAcrossDaylightSaving)
{
    // Berlin moves to summer time on 31 March 2024: that day has 23 hours.
    const DateTime start = DateTime::fromCivil(berlin, 2024, 3, 30, 10);
    // Only 46 hours pass between these times, less than two full days, yet the dates 30 March, 31
    // March and 1 April are all counted.
    EXPECT_EQ(inferenceDayCount(start, DateTime::fromCivil(berlin, 2024, 4, 1, 9)), 3);
    EXPECT_EQ(inferenceDayCount(start, DateTime::fromCivil(berlin, 2024, 3, 31, 23, 59)), 2);
    EXPECT_EQ(inferenceDayCount(start, start), 1);
    // A target earlier on the start's own date still counts as one day, since the time of day
    // plays no part.
    EXPECT_EQ(inferenceDayCount(start, DateTime::fromCivil(berlin, 2024, 3, 30, 7)), 1);
    // Back to winter time on 27 October: a 25-hour day.
    EXPECT_EQ(inferenceDayCount(DateTime::fromCivil(berlin, 2024, 10, 26, 23, 30),
                                DateTime::fromCivil(berlin, 2024, 10, 28, 0, 10)),
              3);
}

TEST(PlanInferService, WithoutTriggeredPlansNoRequestIsMade)
{
    // The server would answer if asked, so the empty request list below shows that the service
    // made the days itself.
    Served served(answerAsAsked);

    const DateTime start = DateTime::fromCivil(berlin, 2024, 3, 30, 12);
    const QList<NewState> days = test::waitFor(served.service.inferStates({plan(false), plan(false)}, 3, start));
    EXPECT_TRUE(served.server.requests().empty());
    ASSERT_EQ(days.size(), 3);
    // Calendar days in the zone, across the change to summer time.
    EXPECT_EQ(days[0], (NewState{QStringLiteral("2024-03-30T12:00:00+01:00"),
                                 {PlanState::handled(), PlanState::handled()},
                                 std::nullopt}));
    EXPECT_EQ(days[1].date, QStringLiteral("2024-03-31T12:00:00+02:00"));
    EXPECT_EQ(days[2].date, QStringLiteral("2024-04-01T12:00:00+02:00"));

    // A target before the start leaves no day: the target's date without states.
    const NewState before = test::waitFor(served.service.inferDay({plan(false)}, start, start.addDays(-1)));
    // The day before the start gives a count of zero, and the call returns an empty day instead of
    // failing.
    EXPECT_EQ(before, (NewState{QStringLiteral("2024-03-29T12:00:00+01:00"), {}, std::nullopt}));
}

TEST(PlanInferService, ServerErrorCarriesItsDetailAndStatus)
{
    Served served(answer(500, R"({"detail":"engine exploded"})"));
    // The "detail" text of the JSON body becomes the message as it is, while the status is kept
    // separately.
    const auto e = failureOf<InferRequestError>(served.service.inferStates({plan(true)}, 1, DateTime::now(berlin)));
    EXPECT_EQ(e.message(), QStringLiteral("engine exploded"));
    EXPECT_EQ(e.statusCode(), 500);
    EXPECT_EQ(e.kind(), net::HttpErrorKind::badResponse);
}

TEST(PlanInferService, ErrorWithoutDetailCarriesTheClientsMessage)
{
    Served served(answer(404, "<html>not here</html>"));
    const auto e = failureOf<InferRequestError>(served.service.inferStates({plan(true)}, 1, DateTime::now(berlin)));
    // The body is HTML, so there is no detail to read, and the message has to come from the HTTP
    // client.
    EXPECT_TRUE(e.message().contains(QStringLiteral("Not Found"))) << e.what();
    EXPECT_EQ(e.statusCode(), 404);
}

TEST(PlanInferService, ConnectionFailureHasNoStatus)
{
    // A port that was just given up: nothing listens there any more.
    QUrl closed;
    {
        FakeHttpServer gone;
        gone.start();
        closed = gone.url();
    }
    // The address was copied out before the inner scope closed the server, so it names a port that
    // refuses connections.
    PlanInferService service(closed, settings());
    const auto e = failureOf<InferRequestError>(service.inferStates({plan(true)}, 1, DateTime::now(berlin)));
    EXPECT_FALSE(e.message().isEmpty());
    EXPECT_EQ(e.statusCode(), std::nullopt);
    EXPECT_EQ(e.kind(), net::HttpErrorKind::connectionError);
}

TEST(PlanInferService, ServerThatNeverAnswersEndsAtItsLimit)
{
    FakeHttpServer server;
    server.postNeverAnswering("/infer_state/");
    server.start();
    // Declared before the service, which is handed a pointer to it. Timers queued here fire only
    // on runAll.
    ManualScheduler scheduler;
    PlanInferService service(server.url(), settings(), {}, &scheduler);
    service.setConnectTimeout(std::chrono::milliseconds(1000));
    service.setTransferTimeout(std::chrono::milliseconds(30000));

    auto running = service.inferStates({plan(true)}, 1, DateTime::now(berlin));
    // Time may run out only once the server has seen the request; otherwise the test would end a
    // request that was never sent, not one left unanswered.
    ASSERT_TRUE(test::spinUntil([&] { return !server.requests().empty(); }));
    // Both limits wait on the scheduler: the time runs out when the test says so.
    EXPECT_EQ(scheduler.delays(), (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000),
                                                                          std::chrono::milliseconds(30000)}));
    scheduler.runAll();
    const auto e = failureOf<InferRequestError>(std::move(running));
    // Both limits have fired by now, so the check asks for some timeout kind and not for a
    // particular one.
    EXPECT_TRUE(net::isTimeoutKind(e.kind())) << net::httpErrorKindName(e.kind()).toStdString();
    EXPECT_EQ(e.statusCode(), std::nullopt);
}

// A server that took the request and says nothing more is given up after a limit that fits the request: seconds
// for a day of a few plans, more for a larger request, never the half minute of a general limit.
TEST(PlanInferService, TheLimitOfARequestFitsItsSize)
{
    using std::chrono::milliseconds;
    // The three figures fit 3000 ms plus 1 ms per plan plus plans times days / 100, rounded down.
    // One plan for one day gives 3000 + 1 + 0; 50 plans for one day give 3000 + 50 + 0; 6000 plans
    // for 333 days give 1,998,000 / 100 = 19980 on top of 9000.
    EXPECT_EQ(inferenceTransferLimit(1, 1), milliseconds(3001));
    EXPECT_EQ(inferenceTransferLimit(50, 1), milliseconds(3050));
    // The largest request our server takes (2,000,000 plans times days) still has room.
    EXPECT_EQ(inferenceTransferLimit(6000, 333), milliseconds(3000 + 6000 + 19980));

    FakeHttpServer server;
    server.postNeverAnswering("/infer_state/");
    server.start();
    ManualScheduler scheduler;
    PlanInferService service(server.url(), settings(), {}, &scheduler);
    // No transfer timeout is set here, unlike in the test before, so the service works out the
    // limit from the request: two plans, three days.
    service.setConnectTimeout(milliseconds(1000));
    auto running = service.inferStates({plan(true), plan(true)}, 3, DateTime::now(berlin));
    ASSERT_TRUE(test::spinUntil([&] { return !server.requests().empty(); }));
    EXPECT_EQ(scheduler.delays(), (std::vector<milliseconds>{milliseconds(1000), inferenceTransferLimit(2, 3)}));
    scheduler.runAll();
    EXPECT_TRUE(net::isTimeoutKind(failureOf<InferRequestError>(std::move(running)).kind()));
}

TEST(PlanInferService, RepliesOfTheWrongShapeFailTheCall)
{
    struct Case
    {
        // An empty message means that just the type of the failure is checked, not its wording.
        const char *name;
        std::string reply;
        QString message;
    };
    // Deep enough that a parser recursing once per bracket without a limit could exhaust the
    // stack; the reader has to stop at its own limit first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each reply answers a request of two plans for two days, so replyOf(1, 2) and replyOf(3, 2)
    // are wrong in the number of days alone.
    const Case formatCases[] = {
        {"not JSON", "days", QString()},
        {"nested too deep", deep, QStringLiteral("The inference reply is no JSON: JSON text nests deeper than 256 levels")},
        {"not a list", R"({"date":"d"})", QStringLiteral("Inference reply is not a list of days")},
        {"fewer days", replyOf(1, 2), QStringLiteral("Inference reply holds 1 days for 2 days asked")},
        {"more days", replyOf(3, 2), QStringLiteral("Inference reply holds 3 days for 2 days asked")},
        {"day without date", R"([{"plan_states":[]},{"date":"d","plan_states":[]}])", QString()},
        {"state without code",
         R"([{"date":"d","plan_states":[{"status":0,"content":""}]},{"date":"e","plan_states":[]}])", QString()},
        {"state without content",
         R"([{"date":"d","plan_states":[{"status":0,"code":0}]},{"date":"e","plan_states":[]}])", QString()},
        {"too few states",
         R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":""}]},{"date":"e","plan_states":[]}])",
         QStringLiteral("Inference reply day 0 holds 1 plan states for 2 plans")},
        {"too many states",
         R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":""},{"status":1,"code":0,"content":""},)"
         R"({"status":0,"code":0,"content":""}]},{"date":"e","plan_states":[]}])",
         QStringLiteral("Inference reply day 0 holds 3 plan states for 2 plans")},
    };
    for (const Case &c : formatCases) {
        SCOPED_TRACE(c.name);
        // A new server and service for each case, since the reply is fixed when the handler is
        // made.
        Served served(answer(200, c.reply));
        // An answer that cannot be read is an error of its own, which the day view tells in the user's words.
        const auto e =
            failureOf<InferReplyError>(served.service.inferStates({plan(true), plan(true)}, 2, DateTime::now(berlin)));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(e.message(), c.message);
        }
    }

    // One day asked: a status given as a text; two days asked: an empty list.
    Served served([](const httplib::Request &req, httplib::Response &res) {
        // One handler serves both calls below and tells them apart by the number of days asked
        // for.
        const bool oneDay = Json::parse(req.body)["range"]["last_for_days"] == 1;
        res.set_content(oneDay ? R"([{"date":"d","plan_states":[{"status":"1","code":0,"content":""}]}])" : "[]",
                        "application/json");
    });
    // The text "1" is not taken for the number 1, though 1 is a valid status. This failure is
    // caught as ArgumentError.
    EXPECT_EQ(failureOf<ArgumentError>(served.service.inferStates({plan(true)}, 1, DateTime::now(berlin))).message(),
              QStringLiteral("Invalid PlanStatus value: 1"));
    // An empty list is caught as StateError with "No element"; it does not get the day-count
    // message that replies of one or three days get.
    EXPECT_EQ(failureOf<StateError>(served.service.inferStates({plan(true)}, 2, DateTime::now(berlin))).message(),
              QStringLiteral("No element"));
}

TEST(PlanInferService, RefusedTokenIsRefreshedOnceAndTheRequestRepeated)
{
    FakeHttpServer server;
    server.post("/infer_state/", [](const httplib::Request &req, httplib::Response &res) {
        // Everything but the fresh token is refused, so a repeat with the old token would fail
        // again.
        if (req.get_header_value("Authorization") != "Bearer fresh") {
            res.status = 401;
            res.set_content(R"({"detail":"token expired"})", "application/json");
            return;
        }
        answerAsAsked(req, res);
    });
    server.start();

    int refreshes = 0;
    PlanInferService service(server.url(), settings(),
                             tokens(QStringLiteral("stale"), QStringLiteral("fresh"), &refreshes));
    EXPECT_EQ(test::waitFor(service.inferStates({plan(true)}, 1, DateTime::now(berlin))).size(), 1);
    EXPECT_EQ(refreshes, 1);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer stale");
    EXPECT_EQ(seen[1].header("Authorization"), "Bearer fresh");

    // A refresh that gives nothing passes the first refusal on; nothing is repeated.
    PlanInferService refused(server.url(), settings(), tokens(QStringLiteral("stale"), std::nullopt, &refreshes));
    const auto e = failureOf<InferRequestError>(refused.inferStates({plan(true)}, 1, DateTime::now(berlin)));
    EXPECT_EQ(e.message(), QStringLiteral("token expired"));
    EXPECT_EQ(e.statusCode(), 401);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(PlanInferClient, InfersFromStoredPlansAndIsMadeOnlyWithAnAddress)
{
    // The test keeps its own hold on the sink, to read the records that the logger writes to it.
    auto memory = std::make_shared<MemoryLogSink>();
    Logger logger;
    logger.addSink(memory);
    // An address of blanks counts as none: the result is a null pointer and one logged warning,
    // not an exception, so callers have to check for null.
    EXPECT_EQ(createPlanInferClient(QStringLiteral("  "), settings(), {}, &logger), nullptr);
    ASSERT_EQ(memory->records().size(), 1);
    EXPECT_EQ(memory->records().front().level, LogLevel::warning);
    EXPECT_EQ(memory->records().front().message, QStringLiteral("Infer Server URL is not configured"));

    FakeHttpServer server;
    server.post("/infer_state/", answerAsAsked);
    server.start();
    const auto client = createPlanInferClient(server.url().toString(), settings(), {}, &logger);
    ASSERT_NE(client, nullptr);
    const InferencePlanView stored{Uuid::random(), LinkModel{},
                                   PlanModel::fromJson(js(R"({"desc":"secret text","trigger":[{"pattern":"DateRP"}],
                                       "tag":[],"off":false,"comment":"private"})"))};
    const DateTime start = DateTime::fromCivil(berlin, 2024, 5, 1, 8);
    // The target is the day after the start, so two days are asked for and the second, "day 1",
    // comes back.
    const NewState day = test::waitFor(client->infer({stored}, start, start.addDays(1)));
    EXPECT_EQ(day.date, QStringLiteral("day 1"));
    ASSERT_EQ(server.requests().size(), 1u);
    // The description and comment stay on this side.
    EXPECT_EQ(server.requests().front().body.find("secret"), std::string::npos);
    EXPECT_EQ(server.requests().front().body.find("private"), std::string::npos);
}
