// The built-in sample data: each UI language's file, imported into a fresh database file, and today's tasks
// generated from its plans by the reference inference server on loopback.

#include "generation_fixture.h"

#include "database/day_repositories.h"
#include "progress/progress_repository.h"
#include "settings/data_transfer/sample_data.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

using namespace zmk;
using namespace zmk::test;

namespace {

class SampleData : public GenerationTest
{
protected:
    qint64 countWhere(const QString &table, const QString &condition)
    {
        return m_db->select(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition))
            .first()
            .at(0)
            .toInt64();
    }

    // Wednesday's stored tasks as "content" or "parent > content", by order number.
    QStringList wednesdayTasks()
    {
        QHash<Uuid, QString> contents;
        const QList<TaskWrapper> day = db::TaskRepository::of(*m_db).dayTasks(wednesdayAt(0), kBerlin, false);
        for (const TaskWrapper &w : day)
            contents.insert(*w.asTask()->task.uuid, w.asTask()->task.content);
        QStringList out;
        for (const TaskWrapper &w : day) {
            const Task &task = w.asTask()->task;
            out << (task.link.parentId ? contents.value(*task.link.parentId) + QStringLiteral(" > ") : QString()) +
                       task.content;
        }
        return out;
    }
};

} // namespace

TEST(SampleDataFile, ChineseHasItsOwnFileAndEveryOtherLanguageTheEnglishOne)
{
    const QString en = QStringLiteral("assets/zelmarik_cases_en.json");
    for (const char *language : {"en", "es", "ja", "", "zh_CN", "ZH"})
        EXPECT_EQ(sampleDataAssetPath(QString::fromLatin1(language)), en) << language;
    EXPECT_EQ(sampleDataAssetPath(QStringLiteral("zh")), QStringLiteral("assets/zelmarik_cases_zh.json"));
    EXPECT_THROW(loadTextAsset(QStringLiteral("assets/zelmarik_cases_fr.json")), StateError);
}

TEST_F(SampleData, BothFilesFillAFreshDatabaseWithRowsThatWaitForTheUpload)
{
    struct Case
    {
        const char *language;
        const char *readingPlan;
        const char *parentTask;
    };
    for (const Case &c : {Case{"en", "Read for 30 minutes", "Plan a weekend trip"},
                          Case{"zh", "阅读 30 分钟", "计划一次周末出游"}}) {
        SCOPED_TRACE(c.language);
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("fresh_%1.db").arg(QLatin1String(c.language))));
        const sync::DataSetImport written = importSampleData(*m_db, QString::fromLatin1(c.language));
        EXPECT_EQ(written.writtenOf(QStringLiteral("planInfos")).size(), count(QStringLiteral("plan_infos")));

        // Recurring plans, every one a definition the planner reads without a problem, one of them a sub-plan and
        // one counting on a progress account; all in the sample category.
        const QList<Plan> plans = db::PlanRepository::of(*m_db).allPlans();
        EXPECT_GE(plans.size(), 10);
        for (const Plan &plan : plans) {
            EXPECT_FALSE(plan.unreadableJson.has_value());
            EXPECT_TRUE(plan.model.validate().isEmpty()) << plan.model.toJsonText().toStdString();
            EXPECT_TRUE(plan.category.has_value());
        }
        EXPECT_EQ(countWhere(QStringLiteral("plan_infos"), QStringLiteral("parent_id IS NOT NULL")), 1);
        EXPECT_EQ(countWhere(QStringLiteral("plan_infos"), QStringLiteral("json LIKE '%%1%'").arg(
                                                               QString::fromUtf8(c.readingPlan))),
                  1);
        EXPECT_EQ(count(QStringLiteral("plan_categories")), 1);

        // Parent-child tasks, undated, so that they never lie in the past.
        EXPECT_GE(countWhere(QStringLiteral("independent_tasks"), QStringLiteral("parent_id IS NOT NULL")), 4);
        EXPECT_EQ(countWhere(QStringLiteral("independent_tasks"), QStringLiteral("local_date <> ''")), 0);
        EXPECT_EQ(countWhere(QStringLiteral("independent_tasks"),
                             QStringLiteral("content = '%1'").arg(QString::fromUtf8(c.parentTask))),
                  1);

        // Progress accounts of three modes with their logs.
        EXPECT_EQ(m_db->select(QStringLiteral("SELECT group_concat(mode) FROM task_progress_situations")).first().at(0)
                      .toText(),
                  QStringLiteral("time,count,custom_int"));
        EXPECT_EQ(count(QStringLiteral("task_progress_logs")), 4);

        // Local changes: pending and synced, so that they reach the server once sync is on.
        for (const char *table : {"plan_infos", "independent_tasks", "task_progress_situations", "task_progress_logs",
                                  "plan_categories", "global_orders"}) {
            EXPECT_EQ(countWhere(QString::fromLatin1(table),
                                 QStringLiteral("sync_status <> 'pending' OR enable_sync = 0")),
                      0)
                << table;
        }

        // The rows have ids of their own: a second import overwrites them.
        const qint64 tasks = count(QStringLiteral("independent_tasks"));
        importSampleData(*m_db, QString::fromLatin1(c.language));
        EXPECT_EQ(count(QStringLiteral("independent_tasks")), tasks);
        EXPECT_EQ(count(QStringLiteral("plan_infos")), qint64(plans.size()));
    }
}

TEST_F(SampleData, TodaysTasksAreGeneratedFromTheSamplePlans)
{
    struct Case
    {
        const char *language;
        QStringList tasks;
    };
    const Case cases[] = {
        {"en",
         {"Morning stretch", "Morning stretch > Drink a glass of water", "Team stand-up", "Read for 30 minutes"}},
        {"zh", {"晨间拉伸", "晨间拉伸 > 喝一杯水", "团队站会", "阅读 30 分钟"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("day_%1.db").arg(QLatin1String(c.language))));
        importSampleData(*m_db, QString::fromLatin1(c.language));
        const Uuid reading = ProgressRepository(*m_db).listAccounts().first().uuid;
        const qint64 readBefore = ProgressRepository(*m_db).findByUuid(reading)->durationSum;

        // Wednesday 6 May 2026: the daily plans, the weekday stand-up; no plants (Monday and Thursday), no gym bag
        // (the evenings before Tuesday and Friday), no month's end.
        EXPECT_EQ(zmk::test::waitFor(generateTasksForDay(*m_db, wednesdayAt(0), m_client.get(), options())), c.tasks.size());
        EXPECT_EQ(wednesdayTasks(), c.tasks);
        // The reading task counts its half hour on the Reading account.
        EXPECT_EQ(ProgressRepository(*m_db).findByUuid(reading)->durationSum, readBefore + 30 * 60 * 1000);
    }
}
