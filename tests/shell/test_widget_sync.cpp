// The home-screen widget's add-task window's storing steps on a scope wired as the program wires it
// (sync_scope.h): the task is stored for today and announced under "lastWidgetUpdateTs", one background sync sends
// it to the sync server before the window's "finish" and "destroy" end the application.

#include "app/widget/home_widget.h"
#include "app/widget/widget_add_task.h"
#include "sync_scope.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

class WidgetAddTaskSync : public test::SyncScope
{
protected:
    WidgetAddTaskSync()
    {
        withReactions = false;
        // Without an encryption key the uploaded row shows its text.
        withKey = false;
    }
    void TearDown() override
    {
        WidgetAddTaskChannel::setHandler({});
        SyncScope::TearDown();
    }
};

} // namespace

TEST_F(WidgetAddTaskSync, TheAddedTaskReachesTheSyncServerBeforeTheWindowEnds)
{
    QStringList channel;
    std::size_t uploadsAtTheEnd = 0;
    WidgetAddTaskChannel::setHandler([&](const QString &method) {
        channel << method;
        if (method == WidgetAddTaskChannel::destroyMethod)
            uploadsAtTheEnd = server.uploads().size();
    });
    TempItemState request = TempItemState::firstTaskDraft();
    request.content = QStringLiteral("Water the plants");
    // Only the scope's immediate work runs: its time limits (the waits for the providers, the sync's and the
    // transfer's) must not pass while the real server answers.
    test::waitFor(onQuickAddClosed(*scope, request), [this] {
        while (scopeScheduler.runNextWithDelay(std::chrono::milliseconds(0))) {
        }
    });

    EXPECT_EQ(channel, (QStringList{"finish", "finish", "destroy"}));
    EXPECT_TRUE(prefs->getInt(widgetkeys::lastUpdate).has_value());
    ASSERT_EQ(uploadsAtTheEnd, 1u) << "the sync ran before the window ended";
    const std::vector<nlohmann::json> uploads = server.uploads();
    bool sent = false;
    for (const nlohmann::json &change : uploads.front()["changes"])
        sent = sent || (change["entity"] == "independentTasks" && change["data"]["content"] == "Water the plants");
    EXPECT_TRUE(sent) << uploads.front().dump();
    const auto rows = database->select(QStringLiteral("SELECT local_date, sync_status FROM independent_tasks"), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(0).toString(), widgetToday(scope->read(settingsProvider)).date().toText());
    // The server's answer came back before the window ended: the row took its verdict.
    EXPECT_EQ(rows[0].at(1).toString(), QStringLiteral("applied"));
}
