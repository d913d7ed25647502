// The plans page's logic on a real database file: the plan JSON reader, the import's answers, the export of one
// category's plans, the plans by category, and the category editor's state with its save.

#include "dao_fixture.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "model/json_text.h"
#include "plan_edit/plans_page.h"
#include "platform/errors.h"
#include "platform/json.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// A definition that reads and passes its checks, with extra members (",\"match\": \"some\"" makes it invalid).
QString def(const QString &desc, const QString &extra = {})
{
    // The extra text lands right before the closing brace, so it must bring its own leading comma.
    // Both values go into one arg call, which fills them in a single pass: a "%2" inside the
    // description stays as it is. The description is not escaped, so it must not contain quotes or
    // backslashes.
    return QStringLiteral(R"({"desc": "%1", "trigger": [], "tag": [], "off": false%2})").arg(desc, extra);
}

// The items are JSON texts already and are joined as they are, which lets a test slip a bare "3"
// between two objects. An empty list gives "[]".
QString list(const QStringList &items)
{
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

class PlansPageTest : public DaoTest
{
protected:
    PlanRepository &plans() { return PlanRepository::of(*m_db); }

    // The seq is put on the finished category, since the tests of the group order need to choose
    // it themselves.
    Uuid category(const QString &name, qint64 seq = 1)
    {
        PlanCatgCreateArgs args;
        args.name = name;
        PlanCatg c = PlanCatg::create(args);
        c.seq = seq;
        return PlanCategoryRepository::of(*m_db).insertCategory(c);
    }

    // The uuid of the new row is returned, though most tests here find plans by description. The
    // deleted flag is set after create, right before storing.
    Uuid addPlan(const QString &desc, std::optional<Uuid> category = std::nullopt, qint64 seq = 0,
                 bool deleted = false)
    {
        PlanCreateArgs args;
        args.desc = zmk::toJson(desc);
        PlanCreateOptions options;
        options.seq = seq;
        options.category = category;
        Plan p = Plan::create(PlanModel::create(args), options);
        p.deleted = deleted;
        return plans().addPlan(p);
    }

    // Keeps the order of the list, so one comparison checks which plans came back and in what
    // order.
    static QStringList descs(const QList<Plan> &list)
    {
        QStringList out;
        for (const Plan &p : list)
            out << p.model.descText();
        return out;
    }
};

} // namespace

TEST_F(PlansPageTest, TheReaderTakesAnObjectOrAListOfObjectsAndRefusesEverythingElse)
{
    struct Case
    {
        QString text;
        int plans; // -1: "Invalid JSON format"; -2: the JSON reader's own format error
    } cases[] = {
        {"[]", 0},
        {def("read"), 1},
        {list({def("a"), def("b")}), 2},
        {"5", -1},
        {"not json", -2},
        {list({def("a"), "3"}), -1},
        {R"("text")", -1},
    };
    // A definition missing a field is no question of the JSON's shape: its reader's own error.
    EXPECT_THROW(readPlansFromJson(QStringLiteral(R"({"desc": "a"})"), std::nullopt), FormatError);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString &text = c.text;
        if (c.plans < 0) {
            // ADD_FAILURE is reached only if the text was read after all. An exception of another
            // type is not caught here and fails the test through the framework.
            try {
                readPlansFromJson(text, std::nullopt);
                ADD_FAILURE() << "read";
            } catch (const FormatError &e) {
                // The exact message is asked for only where the JSON is well formed but has the
                // wrong shape, such as 5 or a list holding a 3. Text that is no JSON at all
                // carries the parser's own words, so there the type of the error is enough.
                if (c.plans == -1)
                    EXPECT_EQ(e.message(), QStringLiteral("Invalid JSON format"));
            }
            continue;
        }
        EXPECT_EQ(readPlansFromJson(text, std::nullopt).size(), c.plans);
    }
}

TEST_F(PlansPageTest, TwoObjectsAreNumberedFromZeroAndTheStoreRenumbersThem)
{
    const Uuid home = category("home");
    const QList<Plan> read = readPlansFromJson(list({def("a"), def("b")}), home);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].seq, 0);
    EXPECT_EQ(read[1].seq, 1);
    EXPECT_EQ(read[0].category, home);
    // The reader gives out plans without an identity; a zero uuid marks them as not stored yet.
    EXPECT_TRUE(read[0].uuid.isZero());

    // The old plan's 500 is far above the 0 and 1 the reader assigns. Stored with those numbers, a
    // and b would sort before it; the import has to place them behind.
    addPlan("old", home, 500);
    const PlanImportAnswer answer =
        importPlansText(*m_db, list({def("a"), def("b")}), home);
    EXPECT_EQ(answer.outcome, PlanImportOutcome::success);
    const QList<Plan> stored = plans().plansOfCategory(home);
    ASSERT_EQ(descs(stored), (QStringList{"old", "a", "b"}));
    // Only the order is fixed, not the distance between the numbers.
    EXPECT_GT(stored[1].seq, 500);
    EXPECT_GT(stored[2].seq, stored[1].seq);
}

TEST_F(PlansPageTest, TheImportAnswersByOutcomeAndStoresAllOrNothing)
{
    // The last member is the number of rows the import adds, not the number in the database
    // afterwards.
    struct Case
    {
        QString text;
        PlanImportOutcome outcome;
        int stored;
    } cases[] = {
        {"", PlanImportOutcome::nothing, 0},
        {"[]", PlanImportOutcome::success, 0},
        {"5", PlanImportOutcome::invalidJson, 0},
        {"not json", PlanImportOutcome::invalidJson, 0},
        {list({def("a"), "7"}), PlanImportOutcome::invalidJson, 0},
        // The second definition has a problem: none of the three is stored.
        {list({def("a"), def("b", R"(, "match": "some")"), def("c")}), PlanImportOutcome::failed, 0},
        {R"([{"desc": "a"}])", PlanImportOutcome::failed, 0},
        {def("one"), PlanImportOutcome::success, 1},
    };
    // A text nested 100,000 deep is refused before it is read, with the reason, and stores nothing.
    const QString deep = QStringLiteral(R"({"desc": "a", "comment": )") + QString(100000, QLatin1Char('[')) +
                         QString(100000, QLatin1Char(']')) + QLatin1Char('}');
    // Counted before the call, so the check below does not depend on the database being empty.
    const qsizetype stored = plans().allPlans().size();
    const PlanImportAnswer tooDeep = importPlansText(*m_db, deep, std::nullopt);
    // Too deep a text is reported as failed with a reason, not as invalid JSON: its brackets are
    // balanced, and it is the depth of over 100,000 against 256 that refuses it.
    EXPECT_EQ(tooDeep.outcome, PlanImportOutcome::failed);
    EXPECT_EQ(tooDeep.detail, QStringLiteral("JSON text nests deeper than 256 levels"));
    EXPECT_EQ(plans().allPlans().size(), stored);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The rows of a successful case stay for the cases after it, so each case measures the
        // difference and not the total.
        const qsizetype before = plans().allPlans().size();
        const PlanImportAnswer answer = importPlansText(*m_db, c.text, std::nullopt);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(plans().allPlans().size() - before, c.stored);
        if (c.outcome == PlanImportOutcome::failed) {
            // Two rows of the table end here: the plan b with its bad match, which is named by its
            // description, and the object without a trigger. Either text is accepted for either
            // row; on a mismatch the detail is printed.
            EXPECT_TRUE(answer.detail.startsWith(QStringLiteral("Invalid plan \"b\"")) ||
                        answer.detail.contains(QStringLiteral("\"trigger\" is missing")))
                << answer.detail.toStdString();
        }
    }
}

TEST_F(PlansPageTest, TheLimitRefusesTheImportWithItsText)
{
    // One place is left free. A single plan would still fit, so the refusal shows that the limit
    // is held against the whole list of two.
    for (int i = 0; i < kPlanLimit - 1; ++i)
        addPlan(QStringLiteral("p%1").arg(i));
    const PlanImportAnswer answer =
        importPlansText(*m_db, list({def("a"), def("b")}), std::nullopt);
    EXPECT_EQ(answer.outcome, PlanImportOutcome::failed);
    EXPECT_EQ(answer.detail, QStringLiteral("PlanLimitExceededException: exceeded limit"));
}

TEST_F(PlansPageTest, TheExportHoldsTheLivePlansOfTheCategoryBySeqOnOneLine)
{
    const Uuid home = category("home");
    // The plans are added against their seq, 20 before 10, so the order in the export can come
    // only from sorting. The trashed plan's 15 lies between the two and would show up in the
    // middle.
    addPlan("second", std::nullopt, 20);
    addPlan("first", std::nullopt, 10);
    addPlan("gone", std::nullopt, 15, true);
    addPlan("elsewhere", home, 5);
    const QString text = exportCategoryPlansJson(*m_db, std::nullopt);
    // Without line breaks the export of a category stays a single line of text.
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    const Json value = parseJson(text);
    ASSERT_TRUE(value.is_array());
    ASSERT_EQ(value.size(), 2u);
    // Each entry is read back through the model's own reader, which proves it to be a complete
    // definition and not just an object with a description.
    EXPECT_EQ(PlanModel::fromJson(value[0]).descText(), QStringLiteral("first"));
    EXPECT_EQ(PlanModel::fromJson(value[1]).descText(), QStringLiteral("second"));
    // The definitions, not the stored records.
    EXPECT_FALSE(value[0].contains("uuid"));
    // A category without plans gives an empty list instead of an empty text. The import takes "[]"
    // as a success with no plans, while an empty text counts as nothing to import.
    EXPECT_EQ(exportCategoryPlansJson(*m_db, category("empty")), QStringLiteral("[]"));
}

TEST_F(PlansPageTest, PlansByCategoryPutTheUncategorisedFirstThenTheCategoriesBySeq)
{
    // The category with seq 2 is inserted first and also comes first by name, so neither insertion
    // order nor the alphabet can pass for the order by seq.
    const Uuid later = category("later", 2), sooner = category("sooner", 1);
    // The seq of the plans runs against the order of the groups: the uncategorised plan has the
    // highest, 40, and still leads. Within a group it decides, so l1 with 10 comes before l2 with
    // 20.
    addPlan("l2", later, 20);
    addPlan("l1", later, 10);
    addPlan("s1", sooner, 30);
    addPlan("u1", std::nullopt, 40);
    addPlan("trashed", sooner, 1, true);
    const PlansByCategory groups = allCategoriesWithPlans(*m_db, SearchModel());
    // The default search leaves the trash out, so sooner holds only s1, although the trashed plan
    // has the lowest seq of all.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].first, std::nullopt);
    EXPECT_EQ(descs(groups[0].second), QStringList{"u1"});
    EXPECT_EQ(groups[1].first, sooner);
    EXPECT_EQ(descs(groups[1].second), QStringList{"s1"});
    EXPECT_EQ(groups[2].first, later);
    EXPECT_EQ(descs(groups[2].second), (QStringList{"l1", "l2"}));

    SearchModel withTrash;
    withTrash.includeDeleted = true;
    // Of the five descriptions only "trashed" contains this keyword.
    withTrash.keyword = QStringLiteral("trash");
    const PlansByCategory trash = allCategoriesWithPlans(*m_db, withTrash);
    // Groups without a match are left out entirely, so one remains instead of three.
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(descs(plansOfGroup(trash, sooner)), QStringList{"trashed"});
    // Asking for a category that has no group gives an empty list, so callers need not look for
    // the group first.
    EXPECT_TRUE(plansOfGroup(trash, later).isEmpty());
}

TEST_F(PlansPageTest, TheCategoryDraftNeedsANameAndSavesByInsertOrUpdate)
{
    PlanCatgEditState fresh(PlanCatg::create());
    EXPECT_TRUE(fresh.isNew());
    EXPECT_EQ(fresh.validationProblems(), QStringList{"Category name cannot be empty"});
    fresh.setName(QStringLiteral("  "));
    EXPECT_TRUE(fresh.validationProblems().isEmpty()) << "blanks count as a name";
    fresh.setName(QStringLiteral("Home"));
    // On a new category the sync choice is still open, unlike on the existing one further down.
    fresh.setEnableSync(false);
    fresh.setVariable(QStringLiteral("city"), QStringLiteral("Paris"));
    // The draft is new, so this inserts the category and returns the uuid of its row.
    const Uuid id = saveCategoryDraft(*m_db, fresh);
    PlanCatg stored = PlanCategoryRepository::of(*m_db).findByUuid(id).value();
    EXPECT_EQ(stored.name, QStringLiteral("Home"));
    EXPECT_FALSE(stored.sync.enableSync);
    EXPECT_EQ(stored.variables.value(QStringLiteral("city")), QStringLiteral("Paris"));

    // An existing category keeps its sync choice, and one in conflict keeps its status.
    m_db->runStatement(QStringLiteral("UPDATE plan_categories SET sync_status = 'conflict'"));
    // Loaded after the status was changed in the table, so the draft itself carries the conflict.
    // The UPDATE needs no condition because this test has one category.
    PlanCatgEditState existing(PlanCategoryRepository::of(*m_db).findByUuid(id).value());
    EXPECT_FALSE(existing.isNew());
    EXPECT_TRUE(existing.isInConflict());
    // The setter is ignored on a stored category: the draft stays at the false it was created
    // with.
    existing.setEnableSync(true);
    EXPECT_FALSE(existing.draft().sync.enableSync);
    existing.setClosed(true);
    existing.setSeq(7);
    EXPECT_TRUE(existing.isDirty());
    // The same uuid comes back, as the save now updates the row instead of inserting a second one.
    EXPECT_EQ(saveCategoryDraft(*m_db, existing), id);
    stored = PlanCategoryRepository::of(*m_db).findByUuid(id).value();
    EXPECT_TRUE(stored.closed);
    EXPECT_EQ(stored.seq, 7);
    EXPECT_FALSE(stored.sync.enableSync);
    // The user's edits to closed and seq are written, but saving them must not settle the conflict
    // as a side effect.
    EXPECT_EQ(stored.sync.syncStatus, SyncStatus::conflict);
}
