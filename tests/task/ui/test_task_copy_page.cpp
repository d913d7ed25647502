// The task editor's copy page on a real database file: its "Save" stores the copy as a new task.
#include "database/db_fixture.h"
#include "platform/errors.h"
#include "state/providers.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "task/qml/task_edit_model.h"

using namespace zmk;

// Puts the base fixture's database into a provider container, which is how an attached page
// reaches the table the tests read back.
class TaskCopyPage : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the override below takes the raw pointer out
        // of m_db.
        DatabaseTest::SetUp();
        m_scope = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = {appDatabaseProvider.overrideWithValue(m_db.get())}});
    }
    // The container goes while the database it points to still exists.
    void TearDown() override { m_scope.reset(); }

    // The copy page of a stored task of 2024-06-03, numbered 1000 (its copy one above).
    static Task copyOfStored()
    {
        Task source = Task::create(DateTime::fromCivil(Zone::local(), 2024, 6, 3), {.content = "Buy milk"});
        source.seq = 1000;
        Task copy = source.clone(false);
        copy.seq = 1001;
        return copy;
    }

    std::unique_ptr<ProviderContainer> m_scope;
};

TEST_F(TaskCopyPage, SaveStoresTheEditedCopyAsANewTaskTwoAbove)
{
    TaskEditModel page(copyOfStored(), true);
    page.attach(*m_scope);
    // setDraft() takes a whole task, so the change is made on a copy of the current draft and the
    // other fields, seq included, stay as they were.
    page.state().setDraft(page.state().draft().copyWith([](Task &t) { t.content = QStringLiteral("Buy oat milk"); }));
    ASSERT_TRUE(page.dirty());
    test::waitFor(page.saveRecord());

    const auto rows = m_db->select(QStringLiteral("SELECT content, seq FROM independent_tasks"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().read<QString>("content"), QStringLiteral("Buy oat milk"));
    // The copy came in with 1001 and saving adds two, giving 1003; neither the source's 1000 nor
    // the copy's own number is stored.
    EXPECT_EQ(rows.first().read<qint64>("seq"), 1003);
}

TEST_F(TaskCopyPage, WithoutADatabaseTheSaveFailsAndStoresNothing)
{
    TaskEditModel page(copyOfStored(), true);
    // attach() is left out on purpose: the draft can still be edited, but saving has no container
    // to get a database from. The error surfaces through waitFor().
    page.state().setDraft(page.state().draft().copyWith([](Task &t) { t.content = QStringLiteral("Buy oat milk"); }));
    EXPECT_THROW(test::waitFor(page.saveRecord()), StateError);
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);
}
