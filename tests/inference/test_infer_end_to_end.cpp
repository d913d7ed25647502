// The application's inference client against the reference server zelmarik-inferd, over real HTTP on loopback.

#include "inference/plan_infer_service.h"

#include "model/record_test_helpers.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

// Each test gets its own fixture object and so its own server process and port. No server state
// passes from one test to the next.
class InferEndToEnd : public ::testing::Test
{
protected:
    // Port 0 lets the system pick a free port. The server prints the port it got as its first line
    // of output, which is the only way the test learns it.
    void SetUp() override
    {
        m_server.setProgram(QStringLiteral(ZMK_INFERD_PATH));
        m_server.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_server.start();
        ASSERT_TRUE(m_server.waitForStarted(10000));
        // One wait may end with only part of the line delivered, so it repeats until a whole line
        // is there. A timeout or a server that exits ends the loop too. The text read then gives
        // no port, toInt yields 0 and the assertion below fails.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);
    }

    // Runs even when an assertion in SetUp failed. Waiting after the kill lets the process end
    // before QProcess is destroyed.
    void TearDown() override
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

    QProcess m_server;
    int m_port = 0;
};

InferPlan plan(const char *json)
{
    return InferPlan::fromModel(PlanModel::fromJson(js(json)));
}

} // namespace

TEST_F(InferEndToEnd, DailyAndWeeklyPlansOverAWeekInAZone)
{
    PlanInferService service(address(), {QStringLiteral("jsonv1"), QStringLiteral("Asia/Shanghai"), std::nullopt});
    service.setTransferTimeout(std::chrono::seconds(20));
    const Zone shanghai = Zone::named(QStringLiteral("Asia/Shanghai"));
    // Monday 6 May 2024.
    const DateTime start = DateTime::fromCivil(shanghai, 2024, 5, 6, 8, 30);
    // The order matters: the checks below address plans by their index in this list.
    const QList<InferPlan> plans = {
        plan(R"({"desc":"every day, twice","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false,
                 "max_count":2})"),
        plan(R"({"desc":"no rule","trigger":[],"tag":[],"off":false})"),
        plan(R"({"desc":"Wednesdays","trigger":[{"pattern":"DateRP","every":"Wed"}],"tag":[],"off":false})"),
    };
    const QList<NewState> days = test::waitFor(service.inferStates(plans, 7, start));
    ASSERT_EQ(days.size(), 7);
    // Three states, although only two plans are sent: the client fills in the one it left out. The
    // assertion also guards the indexing below.
    for (const NewState &day : days)
        ASSERT_EQ(day.planStates.size(), 3);

    auto outputs = [&](int day, int planIndex) {
        return days[day].planStates[planIndex].status == PlanStatus::shouldOutput;
    };
    // The counted plan outputs on its first two days only, and asks to be removed after the last.
    EXPECT_TRUE(outputs(0, 0));
    EXPECT_TRUE(outputs(1, 0));
    EXPECT_FALSE(outputs(2, 0));
    // The plan without triggers is never sent and reads as handled every day.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(days[d].planStates[1].status, PlanStatus::beenHandled) << d;
    // Wednesday is the third day.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(outputs(d, 2), d == 2) << d;
}

TEST_F(InferEndToEnd, TheTargetDayOfADayInference)
{
    PlanInferService service(address(), {QStringLiteral("jsonv1"), QStringLiteral("Europe/Berlin"), std::nullopt});
    service.setTransferTimeout(std::chrono::seconds(20));
    const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));
    // Across the change to summer time on 31 March 2024.
    const DateTime start = DateTime::fromCivil(berlin, 2024, 3, 29, 12);
    const DateTime target = DateTime::fromCivil(berlin, 2024, 4, 1, 0);
    // Start and target are 59 hours apart, as noon to midnight also loses the hour of the clock
    // change. Whole 24-hour spans would count 2 days, but the target is 3 calendar days on, a
    // Monday.
    const NewState state = test::waitFor(service.inferDay(
        {plan(R"({"desc":"Mondays","trigger":[{"pattern":"DateRP","every":"Mon"}],"tag":[],"off":false})")}, start,
        target));
    ASSERT_EQ(state.planStates.size(), 1);
    EXPECT_EQ(state.planStates[0].status, PlanStatus::shouldOutput);
    // Only the date part is compared, since the text may go on with a time and an offset.
    EXPECT_TRUE(state.date.startsWith(QStringLiteral("2024-04-01"))) << state.date.toStdString();
}
