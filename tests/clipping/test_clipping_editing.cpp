// The clipping editors' drafts, the new category of the "Add Category" sheet and the reordering of a category
// page's list, on a database file.
#include "clipping/clipping_actions.h"
#include "clipping/clipping_drafts.h"
#include "clipping/clipping_store.h"
#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <algorithm>

using namespace zmk;
using namespace zmk::db;

namespace {

constexpr qint64 t0 = 1717234200000; // 2024-06-01T09:30:00Z

// A stored-looking clipping whose page title was fetched.
Clipping fetchedClipping()
{
    // The address in the content is the one the title was fetched for, which is what lets an edit
    // keep the title. Two copies with one used differ from a new clipping's values, so a field
    // that falls back to its default shows.
    Clipping c = Clipping::create(std::nullopt, QStringLiteral("read https://a.example/x later"), 2);
    c.uuid = Uuid::fromBytes(QByteArray(16, 'c'));
    c.used = 1;
    c.processedStatus = ProcessedStatus::processed;
    c.info = ClippingTitleInfo{QStringLiteral("https://a.example/x"), QStringLiteral("Page A")};
    return c;
}

} // namespace

// --- the clipping draft ---------------------------------------------------------------------------------------

TEST(ClippingDraft, EditingOnlyTheNumberKeepsTheFetchedTitle)
{
    ClippingDraftNotifier draft(fetchedClipping());
    draft.setNumberText(QStringLiteral("3"));
    // The built clipping still contains the address kept in its info, so the title stays valid and
    // no new fetch is needed.
    const Clipping built = draft.buildClipping();
    EXPECT_EQ(built.number, 3);
    EXPECT_EQ(built.processedStatus, ProcessedStatus::processed);
    EXPECT_EQ(built.info.title, QStringLiteral("Page A"));
    EXPECT_TRUE(draft.isDirty());
}

TEST(ClippingDraft, AnotherOrNoLinkSendsTheClippingBackToTheTitleFetch)
{
    // One text with a different address and one with none. In both, the old title no longer
    // belongs to the content, so the info is emptied along with the status going back.
    for (const char *content : {"read https://b.example/y later", "no link any more"}) {
        ClippingDraftNotifier draft(fetchedClipping());
        draft.setContent(QString::fromUtf8(content));
        const Clipping built = draft.buildClipping();
        EXPECT_EQ(built.processedStatus, ProcessedStatus::unprocessed) << content;
        EXPECT_EQ(built.info, ClippingTitleInfo()) << content;
    }
    // The same link with other words around it keeps the title.
    ClippingDraftNotifier draft(fetchedClipping());
    // What counts is the address, not the text: the words around it change and the ends are
    // trimmed, yet the clipping stays processed.
    draft.setContent(QStringLiteral("  see https://a.example/x \n"));
    EXPECT_EQ(draft.buildClipping().content, QStringLiteral("see https://a.example/x"));
    EXPECT_EQ(draft.buildClipping().processedStatus, ProcessedStatus::processed);
    EXPECT_EQ(draft.trimmedContent(), QStringLiteral("see https://a.example/x"));
}

TEST(ClippingDraft, TheNumberAndUsedFieldsReadWholeNumbersWithinTheirBounds)
{
    struct Case
    {
        const char *text;
        qint64 number;
        qint64 used;
    };
    // Text that can't be read and values that are too low fall to the field's lower bound, 1 for
    // the number and 0 for the used count. The draft starts with 2 and 1, so "abc" must really
    // replace the old values and not just leave them alone.
    for (const Case &c : {Case{"abc", 1, 0}, Case{"", 1, 0}, Case{"0", 1, 0}, Case{"-3", 1, 0}, Case{" 12 ", 12, 12}}) {
        ClippingDraftNotifier draft(fetchedClipping());
        draft.setNumberText(QString::fromUtf8(c.text));
        draft.setUsedText(QString::fromUtf8(c.text));
        EXPECT_EQ(draft.draft().number, c.number) << c.text;
        EXPECT_EQ(draft.draft().used, c.used) << c.text;
    }
}

TEST(ClippingDraft, BlankContentIsAProblem)
{
    ClippingDraftNotifier draft(fetchedClipping());
    EXPECT_TRUE(draft.validationProblems().isEmpty());
    draft.setContent(QStringLiteral("  \n\t "));
    EXPECT_EQ(draft.validationProblems(), QStringList{QStringLiteral("Clipping content cannot be empty")});
}

TEST(ClippingDraft, AnswersTheFrameForItsClipping)
{
    Clipping c = fetchedClipping();
    c.deleted = true;
    c.sync.syncStatus = SyncStatus::conflict;
    ClippingDraftNotifier draft(c);
    EXPECT_EQ(draft.kind(), EditorEntityKind::clipping);
    EXPECT_EQ(draft.uuid(), c.uuid);
    EXPECT_TRUE(draft.isDeleted());
    EXPECT_TRUE(draft.isInConflict());
    EXPECT_FALSE(draft.canCopy());
    // The chooser's category is the draft's at once.
    draft.setCategory(Uuid::fromBytes(QByteArray(16, 'g')));
    EXPECT_EQ(draft.draft().categoryId, Uuid::fromBytes(QByteArray(16, 'g')));
    // Setting the category back to its first value makes the draft clean again: dirty is a
    // comparison with the clipping the draft was given, not a flag that any setter raises.
    draft.setCategory(std::nullopt);
    EXPECT_FALSE(draft.isDirty());
}

TEST(ClippingDraft, TheCopyOfADeletedClippingIsNotDeletedAndHasNoUuid)
{
    Clipping c = fetchedClipping();
    c.deleted = true;
    ClippingDraftNotifier source(c);
    // Copies start from what the editor was given, not from unsaved edits.
    source.setContent(QStringLiteral("edited"));
    const ClippingDraftNotifier copy = copyClippingDraft(source);
    // Everything else is carried over, including the fetched title, the processed status and the
    // used count. The content is the original one, not "edited".
    Clipping expected = c;
    expected.uuid.reset();
    expected.deleted = false;
    EXPECT_EQ(copy.draft(), expected);
    EXPECT_TRUE(copy.isCopyMode());
}

// --- the category draft ---------------------------------------------------------------------------------------

TEST(ClippingCatgDraft, AStoredCategoryOffersACopyThatCountsAsUnsaved)
{
    ClippingCatg g = ClippingCatg::create(QStringLiteral("Videos"));
    g.uuid = Uuid::fromBytes(QByteArray(16, 'g'));
    g.rules = {QStringLiteral("youtube")};
    ClippingCatgDraftNotifier stored(g);
    EXPECT_TRUE(stored.canCopy());
    EXPECT_FALSE(stored.isDirty());

    // The editor frame gets the copy as the general edit state, so the test has to cast it back
    // further down to reach the category's own fields.
    const std::unique_ptr<EntityEditState> copy = stored.copyModeState();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isCopyMode());
    EXPECT_EQ(copy->uuid(), std::nullopt);
    // Saved even without an edit, and never copied again before that.
    EXPECT_TRUE(copy->isDirty());
    EXPECT_FALSE(copy->canCopy());
    EXPECT_EQ(static_cast<const ClippingCatgDraftNotifier &>(*copy).draft().rules, g.rules);

    // A category that is not stored has nothing to copy.
    EXPECT_FALSE(ClippingCatgDraftNotifier(ClippingCatg::create(QStringLiteral("New"))).canCopy());
}

TEST(ClippingCatgDraft, FieldsFollowTheirRules)
{
    ClippingCatg g = ClippingCatg::create(QStringLiteral("Videos"));
    g.uuid = Uuid::fromBytes(QByteArray(16, 'g'));
    g.seq = 4;
    ClippingCatgDraftNotifier draft(g);
    // Each line is one rule, trimmed, and blank lines are dropped: the five lines here leave two
    // rules. rulesText joins them again with single line breaks, so the text shown afterwards can
    // be tidier than what was typed.
    draft.setRulesText(QStringLiteral("  youtube \n\n\n vimeo\t\n   \n"));
    EXPECT_EQ(draft.draft().rules, (QStringList{QStringLiteral("youtube"), QStringLiteral("vimeo")}));
    EXPECT_EQ(ClippingCatgDraftNotifier::rulesText(draft.draft().rules), QStringLiteral("youtube\nvimeo"));
    // Unreadable text sets 0; it doesn't keep the 4 from before.
    draft.setSeqText(QStringLiteral("abc"));
    EXPECT_EQ(draft.draft().seq, 0);
    draft.setSeqText(QStringLiteral("7"));
    EXPECT_EQ(draft.draft().seq, 7);
    draft.setName(QStringLiteral("  Films "));
    EXPECT_EQ(draft.draft().name, QStringLiteral("Films"));
    EXPECT_EQ(draft.kind(), EditorEntityKind::category);
    EXPECT_TRUE(draft.canCopy());
    EXPECT_FALSE(copyClippingCatgDraft(draft).draft().uuid.has_value());
    // As with clippings, the copy comes from the category the editor opened, so the name is still
    // "Videos" although the draft now says "Films".
    EXPECT_EQ(copyClippingCatgDraft(draft).draft().name, QStringLiteral("Videos"));
}

// --- on the database --------------------------------------------------------------------------------------------

class ClippingEditing : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The fake clock is already installed while the base class opens the database; only its
        // time is set here, so rows added by a test are stamped with t0.
        m_clock.setMillis(t0);
    }

    ClippingRepository &clippings() { return ClippingRepository::of(*m_db); }

    // Adds the letters a to e in this order and reads them back, because the reordering needs the
    // uuids and order numbers of the stored rows.
    QList<Clipping> addFive(const std::optional<Uuid> &category)
    {
        for (const char *content : {"a", "b", "c", "d", "e"})
            clippings().insertAtEnd(Clipping::create(category, QString::fromUtf8(content)));
        return clippings().listClippings(category);
    }
    // Reads from the database each time, so it shows what a move stored and not the list that was
    // passed in.
    QStringList order(const std::optional<Uuid> &category)
    {
        QStringList out;
        for (const Clipping &c : clippings().listClippings(category))
            out << c.content;
        return out;
    }

    FakeClock m_clock;
    // Declared after m_clock on purpose: members are built in order and destroyed in reverse, so
    // the clock exists for as long as it is installed.
    ScopedClock m_scoped{m_clock};
};

TEST_F(ClippingEditing, ANewCategoryIsStoredAfterTheOthersWithItsChoices)
{
    const Uuid first = createClippingCatg(*m_db, QStringLiteral("Quotes"), true, true, true);
    const Uuid second = createClippingCatg(*m_db, QStringLiteral("Links"), false, false, false);
    const QList<ClippingCatg> listed = ClippingCatgRepository::of(*m_db).listCatgs();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].uuid, first);
    // Categories are numbered 1, 2 and so on, without the wide steps that clippings get.
    EXPECT_EQ(listed[0].seq, 1);
    EXPECT_TRUE(listed[0].dedup && listed[0].shouldProcess && listed[0].sync.enableSync);
    EXPECT_EQ(listed[1].uuid, second);
    EXPECT_EQ(listed[1].seq, 2);
    EXPECT_FALSE(listed[1].dedup || listed[1].shouldProcess || listed[1].sync.enableSync);
    EXPECT_TRUE(listed[1].rules.isEmpty());
}

TEST_F(ClippingEditing, MovingDownAndUpLandsBetweenTheRightNeighbours)
{
    const Uuid catg = createClippingCatg(*m_db, QStringLiteral("Quotes"), true, true, true);
    const QList<Clipping> before = addFive(catg);
    // Moves time on by 5 ms, so that the updatedAt of the move can be told from that of the
    // insert.
    m_clock.setMillis(t0 + 5);
    // The target is the index in the finished list. Moving b from 1 to 3 puts it after d and
    // before e, so when moving down its new neighbours are the old entries 3 and 4. Only b gets a
    // new order number.
    reorderClipping(*m_db, before, 1, 3, {catg, false});
    const Clipping moved = *clippings().findByUuid(*before[1].uuid);
    EXPECT_GT(moved.seq, before[3].seq);
    EXPECT_LT(moved.seq, before[4].seq);
    EXPECT_EQ(order(catg), (QStringList{"a", "c", "d", "b", "e"}));
    const QList<ClippingItem> rows = m_db->selectRows<ClippingItem>(Where::equals("uuid", before[1].uuid->toBytes()));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].updatedAt, t0 + 5);
    EXPECT_EQ(rows[0].syncStatus, SyncStatus::pending);

    const QList<Clipping> shown = clippings().listClippings(catg);
    // Moving up, the neighbours are the entries just before and at the target: b goes from 3 to 1,
    // between a at 0 and c at 1.
    reorderClipping(*m_db, shown, 3, 1, {catg, false});
    const Clipping back = *clippings().findByUuid(*shown[3].uuid);
    EXPECT_GT(back.seq, shown[0].seq);
    EXPECT_LT(back.seq, shown[1].seq);
    EXPECT_EQ(order(catg), (QStringList{"a", "b", "c", "d", "e"}));

    // To the end and to the top.
    reorderClipping(*m_db, clippings().listClippings(catg), 0, 4, {catg, false});
    EXPECT_EQ(order(catg), (QStringList{"b", "c", "d", "e", "a"}));
    reorderClipping(*m_db, clippings().listClippings(catg), 4, 0, {catg, false});
    EXPECT_EQ(order(catg), (QStringList{"a", "b", "c", "d", "e"}));
}

TEST_F(ClippingEditing, WithoutAGapTheListIsRenumberedEvenly)
{
    // Uncategorised clippings, one of them in the trash and listed because the filter includes deleted ones.
    QList<Clipping> five = addFive(std::nullopt);
    for (qsizetype i = 0; i < five.size(); ++i)
        clippings().setSeq(*five[i].uuid, i + 1); // 1, 2, 3, 4, 5: no gap anywhere
    clippings().moveToTrash(*five[2].uuid);
    const QList<Clipping> shown = clippings().selectClippings(std::nullopt, true).get();
    ASSERT_EQ(shown.size(), 5);

    // d should go between a with number 1 and b with number 2, where no whole number is free, so
    // the whole list is renumbered. The filter has to include the deleted ones just as the shown
    // list does; otherwise c in the trash would not get its place among the new numbers.
    reorderClipping(*m_db, shown, 3, 1, {std::nullopt, true});
    const QList<Clipping> after = clippings().selectClippings(std::nullopt, true).get();
    QStringList contents;
    for (const Clipping &c : after)
        contents << c.content;
    EXPECT_EQ(contents, (QStringList{"a", "d", "b", "c", "e"}));
    // The step of five numbers: the largest power of two not above 2^31 / 6.
    constexpr qint64 step = 268435456;
    for (qsizetype k = 0; k < after.size(); ++k) {
        // The random source is the normal one here, so only the range can be checked: the first
        // number lies within 32 of 268435456, the second within 32 of 536870912. The jitter is
        // tiny next to the step and can't swap two neighbours.
        EXPECT_LE(std::abs(after[k].seq - (k + 1) * step), 32) << k;
        if (k > 0)
            EXPECT_GT(after[k].seq, after[k - 1].seq);
    }
    // c keeps its place after b and stays in the trash: renumbering changes the order numbers, not
    // the deleted mark.
    EXPECT_TRUE(after[3].deleted);
}

namespace {

// Draws only zeros: every jittered number takes the lowest offset, minus the whole jitter.
class ZeroDraws final : public RandomSource
{
public:
    void fill(uint8_t *out, size_t count) override { std::fill(out, out + count, uint8_t(0)); }
};

} // namespace

TEST_F(ClippingEditing, ARenumberedListMovesEachNumberByAJitterOfUpTo32)
{
    addFive(std::nullopt);
    ZeroDraws zeros;
    // Installed after the five clippings were added, so that the renumbering is what draws the
    // zeros. The source is declared before it and so outlives it.
    ScopedRandom installed(zeros);
    clippings().renumber(std::nullopt, false);
    const QList<Clipping> after = clippings().listClippings(std::nullopt);
    ASSERT_EQ(after.size(), 5);
    // Five numbers: the step of five, each at its lowest offset.
    constexpr qint64 step = 268435456;
    // With the lowest offset the first number is 268435456 - 32 = 268435424 and the second
    // 536870912 - 32 = 536870880.
    for (qsizetype k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].seq, (k + 1) * step - 32) << k;
}

TEST_F(ClippingEditing, AMoveThatCannotApplyChangesNothing)
{
    const QList<Clipping> before = addFive(std::nullopt);
    QList<Clipping> shown = before;
    // Changes the copy only; before keeps its uuid for the later calls and the final comparison.
    shown[0].uuid.reset();
    // Four moves to be ignored without an error: a clipping without a uuid, a target equal to the
    // start, a negative start, and a target past the end of a list whose last index is 4.
    reorderClipping(*m_db, shown, 0, 2, {});
    reorderClipping(*m_db, before, 1, 1, {});
    reorderClipping(*m_db, before, -1, 2, {});
    reorderClipping(*m_db, before, 1, 9, {});
    // The order numbers must be the same as well, so an ignored move may not renumber the list
    // either.
    EXPECT_EQ(clippings().listClippings(std::nullopt), before);
}
