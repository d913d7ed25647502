/*
 * Runs the clipping and category repositories against the database of the base fixture and checks
 * the rows they leave behind. A fake clock stands still until a test moves it, so timestamps can
 * be compared exactly. Tests write through the repositories and then read the raw columns with
 * row() and catgRow(), so a mistake in reading cannot hide one in writing. markSynced() writes
 * past the repositories to give a row the state of a finished sync, which makes the next local
 * stamp visible. failStatement() injects an SQL error to check that writes of several steps roll
 * back, and the last tests subscribe to live queries and record what they emit.
 */
#include "clipping/clipping_store.h"
#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/sql/sql_error.h"

using namespace zmk;
using namespace zmk::db;

namespace {

constexpr qint64 t0 = 1717234200000; // 2024-06-01T09:30:00Z

} // namespace

// Fixture that adds a controlled clock and row helpers to DatabaseTest, from which m_db and m_dir
// are inherited. The helpers that insert go through the repositories and return the new uuid.
class ClippingStore : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // Members are constructed before SetUp() runs, so the fake clock is already installed
        // while the base prepares the database. It is then set to t0, the time the tests expect in
        // new rows.
        DatabaseTest::SetUp();
        m_clock.setMillis(t0);
    }

    ClippingRepository &clippings() { return ClippingRepository::of(*m_db); }
    ClippingCatgRepository &catgs() { return ClippingCatgRepository::of(*m_db); }

    ClippingItem row(const Uuid &uuid)
    {
        const QList<ClippingItem> rows = m_db->selectRows<ClippingItem>(Where::equals("uuid", uuid.toBytes()));
        EXPECT_EQ(rows.size(), 1);
        // value(0) returns a default-built row when nothing matched, so a missing row is reported
        // by the expectation above instead of crashing the test.
        return rows.value(0);
    }
    ClippingCategory catgRow(const Uuid &uuid)
    {
        const QList<ClippingCategory> rows = m_db->selectRows<ClippingCategory>(Where::equals("uuid", uuid.toBytes()));
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    // A stored category with the given seq and flags.
    Uuid addCatg(const QString &name, qint64 seq, QStringList rules = {}, bool deleted = false,
                 bool shouldProcess = true)
    {
        // Dedup is fixed to true. insertCatg stores the seq as given, which lets tests choose gaps
        // and orders; saveClippingCatg would pick the number of a new category itself.
        ClippingCatg g = ClippingCatg::create(name, true, shouldProcess);
        g.seq = seq;
        g.rules = std::move(rules);
        g.deleted = deleted;
        return catgs().insertCatg(g);
    }
    Uuid addClipping(const std::optional<Uuid> &category, const QString &content)
    {
        // create() sets seq 1, but insertAtEnd replaces it with the next number of the category:
        // 1024 for the first clipping, 2048 for the second.
        return clippings().insertAtEnd(Clipping::create(category, content));
    }
    // Makes a row look as sync left it: applied, version 5, changed by another device.
    void markSynced(const Uuid &uuid, const QString &by = QStringLiteral("other-device"))
    {
        // Written straight to the database, because a repository write would stamp the row as
        // pending again. The updatedAt of 1 cannot be mistaken for a time from the fake clock,
        // which stands at t0 or later during the tests.
        ClippingItemsCompanion v;
        v.syncStatus = SyncStatus::applied;
        v.version = 5;
        v.lastModifiedBy = by;
        v.updatedAt = 1;
        m_db->update(v, Where::equals("uuid", uuid.toBytes()));
    }
    QList<qint64> seqsOf(const QList<Clipping> &list)
    {
        QList<qint64> out;
        for (const Clipping &c : list)
            out << c.seq;
        return out;
    }
    QStringList contentsOf(const QList<Clipping> &list)
    {
        QStringList out;
        for (const Clipping &c : list)
            out << c.content;
        return out;
    }
    void expectStampedNow(const ClippingItem &r)
    {
        // This holds as long as the clock has not moved since the write, so check before advancing
        // it. The three columns together are the mark of a local change: current time, pending,
        // and no modifier.
        EXPECT_EQ(r.updatedAt, m_clock.nowMillis());
        EXPECT_EQ(r.syncStatus, SyncStatus::pending);
        EXPECT_EQ(r.lastModifiedBy, QString());
    }
    // Makes the first statement that starts with `prefix` fail, once `skip` earlier ones have run.
    void failStatement(const QString &prefix, int skip = 0)
    {
        // The counter is on the heap because the observer outlives this call; copies of the lambda
        // share the same count.
        auto seen = std::make_shared<int>(0);
        m_db->setStatementObserver([prefix, skip, seen](const QString &sql) {
            // The prefix is tested first, so other statements are not counted. With skip 2 the
            // matching statements see 0, 1 and 2: the third throws and later ones pass again. The
            // observer stays installed until it is replaced, which is why tests set an empty one
            // before they go on.
            if (sql.startsWith(prefix) && (*seen)++ == skip)
                throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
        });
    }

    FakeClock m_clock;
    // Declared after m_clock on purpose: it is built from that clock and, as members are destroyed
    // in reverse order, goes away before it.
    ScopedClock m_scoped{m_clock};
};

// --- the repositories of a database ---------------------------------------------------------------

TEST_F(ClippingStore, EachDatabaseSharesOneRepositoryOfEachKind)
{
    // Addresses are compared, since the point is one shared object and not two equal ones.
    EXPECT_EQ(&ClippingRepository::of(*m_db), &ClippingRepository::of(*m_db));
    EXPECT_EQ(&ClippingCatgRepository::of(*m_db), &ClippingCatgRepository::of(*m_db));
    auto other = AppDatabase::withPath(m_dir.filePath(QStringLiteral("other.db")));
    EXPECT_NE(&ClippingRepository::of(*other), &ClippingRepository::of(*m_db));
}

// --- inserting clippings --------------------------------------------------------------------------

TEST_F(ClippingStore, InsertWritesTheClippingAndLeavesTheSyncColumnsToTheirDefaults)
{
    Clipping c = Clipping::create(id('b'), QStringLiteral("https://example.org"), 3, false);
    c.used = 1;
    c.seq = 77;
    c.processedStatus = ProcessedStatus::failed;
    c.info = ClippingTitleInfo{QStringLiteral("https://example.org"), std::nullopt};
    // Version, status and modifier are set to values that must not arrive. An insert takes the
    // sync flag from the clipping and leaves the other three to the column defaults, as the checks
    // below show.
    c.sync = SyncModel{9, SyncStatus::conflict, QStringLiteral("x"), false};
    const Uuid uuid = clippings().insertClipping(c);

    EXPECT_FALSE(uuid.isZero());
    // The upper four bits of byte 6 hold the version of a UUID.
    EXPECT_EQ(uuid.toBytes()[6] >> 4, 4); // a random version 4 id
    const ClippingItem r = row(uuid);
    EXPECT_EQ(r.content, c.content);
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(r.used, 1);
    EXPECT_EQ(r.categoryId, id('b'));
    EXPECT_EQ(r.processedStatus, QStringLiteral("failed"));
    EXPECT_EQ(r.info, QStringLiteral(R"({"url":"https://example.org"})"));
    EXPECT_EQ(r.seq, 77);
    EXPECT_FALSE(r.deleted);
    EXPECT_FALSE(r.enableSync);
    EXPECT_EQ(r.createdAt, t0);
    EXPECT_EQ(r.updatedAt, t0);
    EXPECT_EQ(r.version, 0);
    EXPECT_EQ(r.syncStatus, SyncStatus::pending);
    EXPECT_EQ(r.lastModifiedBy, QString());

    // Read back, the clipping is the stored one.
    const Clipping expected = c.copyWith([&](Clipping &x) {
        x.uuid = uuid;
        x.sync = SyncModel{0, SyncStatus::pending, QString(), false};
        x.createdAt = DateTime::fromEpochMillis(t0, Zone::local());
        x.updatedAt = x.createdAt;
    });
    EXPECT_EQ(clippings().findByUuid(uuid), expected);
    EXPECT_EQ(clippings().findByUuid(id('z')), std::nullopt);

    // A clipping's own uuid is kept.
    EXPECT_EQ(clippings().insertClipping(c.copyWith([&](Clipping &x) { x.uuid = id('c'); })), id('c'));
    EXPECT_EQ(row(id('c')).content, c.content);
}

TEST_F(ClippingStore, AppendedClippingsFollowTheLargestSeqOfTheirCategory)
{
    struct Case
    {
        qint64 largest; // the seq already in the category, 0 for none
        qint64 appended;
    };
    // The usual step is 1024 as long as the result stays below 2^32: 4294966271 + 1024 =
    // 4294967295. One higher and the sum would reach 2^32, so the remaining gap is halved:
    // (4294966272 + 4294967296) / 2 = 4294966784.
    const QList<Case> cases{
        {0, 1024},
        {1, 1025},
        {4294966271, 4294967295},
        // From 2^32 - 1024 on, the midpoint between the largest seq and 2^32.
        {4294966272, 4294966784},
        {4294967000, 4294967148},
    };
    char category = 'A';
    for (const Case &c : cases) {
        // A fresh category for each case keeps the rows of earlier cases from raising its largest
        // seq.
        const Uuid catg = id(category++);
        if (c.largest > 0) {
            Clipping existing = Clipping::create(catg, QStringLiteral("first"));
            existing.seq = c.largest;
            clippings().insertClipping(existing);
        }
        const Uuid uuid = addClipping(catg, QStringLiteral("next"));
        EXPECT_EQ(row(uuid).seq, c.appended) << c.largest;
    }
}

TEST_F(ClippingStore, CategoriesAreNumberedApartAndDeletedClippingsCount)
{
    const Uuid a = addClipping(id('b'), QStringLiteral("a"));
    const Uuid none = addClipping(std::nullopt, QStringLiteral("none"));
    EXPECT_EQ(row(a).seq, 1024);
    EXPECT_EQ(row(none).seq, 1024);
    clippings().moveToTrash(a);
    // The trashed clipping still holds 1024, so the next one gets 2048 and the two never share a
    // number.
    EXPECT_EQ(clippings().maxSeq(id('b')), 1024);
    EXPECT_EQ(row(addClipping(id('b'), QStringLiteral("b"))).seq, 2048);
    EXPECT_EQ(row(addClipping(std::nullopt, QStringLiteral("n2"))).seq, 2048);
    EXPECT_EQ(clippings().maxSeq(id('q')), 0);
    // The zero id is the uncategorised list.
    EXPECT_EQ(clippings().maxSeq(Uuid()), 2048);
}

TEST_F(ClippingStore, ACategoryWithEverythingInTheTrashCountsNothingButKeepsItsNumbers)
{
    const Uuid catg = addCatg(QStringLiteral("Links"), 1);
    const Uuid a = addClipping(catg, QStringLiteral("a"));
    const Uuid b = addClipping(catg, QStringLiteral("b"));
    EXPECT_EQ(clippings().countOfCategory(catg), 2);
    // Trashing empties the count but leaves the rows, with 2048 as the largest seq. The next
    // clipping therefore gets 3072: the count looks at live rows, the numbering at all of them.
    clippings().trashByFilter(catg);
    EXPECT_EQ(clippings().countOfCategory(catg), 0);
    EXPECT_EQ(clippings().countOfCategory(id('q')), 0);
    const Uuid c = addClipping(catg, QStringLiteral("c"));
    EXPECT_GT(row(c).seq, row(b).seq);
    EXPECT_GT(row(b).seq, row(a).seq);
    EXPECT_EQ(clippings().countOfCategory(catg), 1);
}

TEST_F(ClippingStore, ABatchContinuesTheNumbersInOneTransaction)
{
    addClipping(id('b'), QStringLiteral("old"));
    // An empty batch is allowed and returns an empty list.
    EXPECT_TRUE(clippings().insertClippings({}).isEmpty());

    // Numbers run on separately for each category within the batch. With "old" at 1024, the three
    // clippings of 'b' get 2048, 3072 and 4096, and the loose one between them starts its own list
    // at 1024 without using up a number. The uuids come back in input order, which the indexed
    // checks rely on.
    const QList<Uuid> uuids = clippings().insertClippings(
        {Clipping::create(id('b'), QStringLiteral("one")), Clipping::create(id('b'), QStringLiteral("two")),
         Clipping::create(std::nullopt, QStringLiteral("loose")), Clipping::create(id('b'), QStringLiteral("three"))});
    ASSERT_EQ(uuids.size(), 4);
    EXPECT_EQ(row(uuids[0]).seq, 2048);
    EXPECT_EQ(row(uuids[1]).seq, 3072);
    EXPECT_EQ(row(uuids[2]).seq, 1024);
    EXPECT_EQ(row(uuids[3]).seq, 4096);
    EXPECT_EQ(contentsOf(clippings().listClippings(id('b'))), (QStringList{"old", "one", "two", "three"}));

    // A failure in the middle leaves none of the batch stored.
    Clipping clash = Clipping::create(id('b'), QStringLiteral("clash"));
    // Reusing a stored uuid makes the second insert of the batch fail. "fresh" was acceptable by
    // itself and must vanish with it, which leaves five rows: "old" and the four of the first
    // batch.
    clash.uuid = uuids[0];
    EXPECT_THROW(clippings().insertClippings({Clipping::create(id('b'), QStringLiteral("fresh")), clash}),
                 sql::SqlError);
    EXPECT_EQ(count("clipping_items"), 5);
    EXPECT_FALSE(clippings().hasClippingWithContent(QStringLiteral("fresh"), id('b')));
}

// --- duplicates and de-duplication ------------------------------------------------------------------

TEST_F(ClippingStore, DuplicateTestMatchesExactContentOfLiveClippingsOfTheCategory)
{
    const Uuid catg = id('b');
    addClipping(catg, QStringLiteral("50%_off"));
    const Uuid trashed = addClipping(catg, QStringLiteral("gone"));
    clippings().moveToTrash(trashed);
    addClipping(std::nullopt, QStringLiteral("loose"));

    struct Case
    {
        QString content;
        std::optional<Uuid> category;
        bool found;
    };
    // The characters % and _ stand for themselves here, and "50%_OFF" misses because of its case.
    // Trashed text does not count as a duplicate, and the zero id is looked up among the
    // uncategorised clippings.
    const QList<Case> cases{
        {"50%_off", catg, true},       {"50%_of", catg, false}, {"50X_off", catg, false},
        {"50%_OFF", catg, false},      {"gone", catg, false},   {"50%_off", std::nullopt, false},
        {"loose", std::nullopt, true}, {"loose", catg, false},  {"loose", Uuid(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clippings().hasClippingWithContent(c.content, c.category), c.found) << c.content.toStdString();

    // "gone" is missing from the set because its clipping is in the trash.
    EXPECT_EQ(clippings().contentsOfCategory(catg), QSet<QString>{"50%_off"});
    EXPECT_EQ(clippings().contentsOfCategory(std::nullopt), QSet<QString>{"loose"});
}

TEST_F(ClippingStore, DedupHoldsWithoutCategoryAndForUnknownOnes)
{
    // The second argument is the dedup flag, so this is the one category here that permits
    // duplicates.
    ClippingCatg open = ClippingCatg::create(QStringLiteral("Open"), false);
    const Uuid openId = catgs().insertCatg(open);
    const Uuid strict = addCatg(QStringLiteral("Strict"), 2);
    // Without a category, or with an id that finds none, the answer is true; it takes a stored
    // category with the flag off to get false.
    EXPECT_TRUE(isCatgDedup(catgs(), std::nullopt));
    EXPECT_TRUE(isCatgDedup(catgs(), id('q')));
    EXPECT_TRUE(isCatgDedup(catgs(), strict));
    EXPECT_FALSE(isCatgDedup(catgs(), openId));
}

// --- reading lists ---------------------------------------------------------------------------------------

TEST_F(ClippingStore, ListsAreByOrderNumberWithDeletedOnesOnRequest)
{
    const Uuid catg = id('b');
    const Uuid a = addClipping(catg, QStringLiteral("a"));
    const Uuid b = addClipping(catg, QStringLiteral("b"));
    const Uuid c = addClipping(catg, QStringLiteral("c"));
    addClipping(std::nullopt, QStringLiteral("loose"));
    // Appending gave this clipping 3072. The 10 moves it ahead of "a" at 1024, while the trashed
    // "b" keeps 2048 and appears where deleted clippings are asked for.
    clippings().setSeq(c, 10);
    clippings().moveToTrash(b);

    EXPECT_EQ(contentsOf(clippings().listClippings(catg)), (QStringList{"c", "a"}));
    // selectClippings returns a query: get() runs it once, while watch(), used further down, keeps
    // it live. Both ways of reading must agree with listClippings.
    EXPECT_EQ(contentsOf(clippings().selectClippings(catg).get()), (QStringList{"c", "a"}));
    EXPECT_EQ(contentsOf(clippings().selectClippings(catg, true).get()), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(contentsOf(clippings().listClippings(std::nullopt)), (QStringList{"loose"}));
    EXPECT_EQ(clippings().listClippings(catg).first(), clippings().findByUuid(c));
    EXPECT_TRUE(clippings().listClippings(id('q')).isEmpty());
    Q_UNUSED(a);
}

TEST_F(ClippingStore, ClippingAtCountsLiveClippingsByOrderNumber)
{
    const Uuid catg = id('b');
    addClipping(catg, QStringLiteral("a"));
    // This clipping sits between the others with seq 2048, but being in the trash it takes up no
    // index, so index 1 is "c".
    clippings().moveToTrash(addClipping(catg, QStringLiteral("trashed")));
    addClipping(catg, QStringLiteral("c"));
    EXPECT_EQ(clippings().clippingAt(catg, 0)->content, QStringLiteral("a"));
    EXPECT_EQ(clippings().clippingAt(catg, 1)->content, QStringLiteral("c"));
    // An index past the end, a negative one and an empty list all give nullopt, so a caller must
    // test the result before using it.
    EXPECT_EQ(clippings().clippingAt(catg, 2), std::nullopt);
    EXPECT_EQ(clippings().clippingAt(catg, -1), std::nullopt);
    EXPECT_EQ(clippings().clippingAt(std::nullopt, 0), std::nullopt);
}

// --- changing clippings ----------------------------------------------------------------------------------

TEST_F(ClippingStore, UpdateWritesTheEditAndMarksItForSync)
{
    const Uuid uuid = addClipping(id('b'), QStringLiteral("before"));
    markSynced(uuid);
    // Moving the clock lets the new updatedAt be told apart from the insertion time.
    m_clock.setMillis(t0 + 5000);

    // updateClipping writes the fields of the record it is given, not a difference, so an edit
    // starts from the stored record. One built from older data would put old values back.
    Clipping edited = *clippings().findByUuid(uuid);
    edited.content = QStringLiteral("after");
    edited.number = 4;
    edited.used = 2;
    edited.categoryId = std::nullopt;
    edited.processedStatus = ProcessedStatus::processed;
    edited.info = ClippingTitleInfo{std::nullopt, QStringLiteral("Title")};
    edited.seq = 99;
    edited.deleted = true;
    edited.sync.enableSync = false;
    edited.sync.version = 42;                                     // the version is not the edit's
    edited.createdAt = DateTime::fromEpochMillis(7, Zone::utc()); // nor the creation time
    clippings().updateClipping(edited);

    const ClippingItem r = row(uuid);
    EXPECT_EQ(r.content, QStringLiteral("after"));
    EXPECT_EQ(r.number, 4);
    EXPECT_EQ(r.used, 2);
    EXPECT_EQ(r.categoryId, std::nullopt);
    EXPECT_EQ(r.processedStatus, QStringLiteral("processed"));
    EXPECT_EQ(r.info, QStringLiteral(R"({"title":"Title"})"));
    EXPECT_EQ(r.seq, 99);
    EXPECT_TRUE(r.deleted);
    EXPECT_FALSE(r.enableSync);
    // The 5 comes from markSynced and survives the 42 in the edit.
    EXPECT_EQ(r.version, 5);
    EXPECT_EQ(r.createdAt, t0);
    expectStampedNow(r);
}

TEST_F(ClippingStore, UpdatingAnUnsavedClippingFailsAndWritesNothing)
{
    addClipping(std::nullopt, QStringLiteral("x"));
    QStringList seen;
    // Installed after the first insert, so the list holds just what updateClipping runs. The error
    // has to come before any SQL, and the stored clipping with the same content must not be hit
    // instead.
    m_db->setStatementObserver([&](const QString &sql) { seen << sql; });
    try {
        clippings().updateClipping(Clipping::create(std::nullopt, QStringLiteral("x")));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot update an unsaved clipping"));
    }
    EXPECT_TRUE(seen.isEmpty()) << seen.join('\n').toStdString();
}

TEST_F(ClippingStore, SoftDeleteRestoreAndDeleteForever)
{
    const Uuid uuid = addClipping(id('b'), QStringLiteral("x"));
    markSynced(uuid);
    m_clock.setMillis(t0 + 1000);
    clippings().moveToTrash(uuid);
    EXPECT_TRUE(row(uuid).deleted);
    expectStampedNow(row(uuid));

    // Marked as synced again, because the pending status left by moveToTrash would hide a restore
    // that fails to stamp the row.
    markSynced(uuid);
    m_clock.setMillis(t0 + 2000);
    clippings().restore(uuid);
    EXPECT_FALSE(row(uuid).deleted);
    expectStampedNow(row(uuid));

    // Unlike moveToTrash, this removes the row itself, so the table ends up empty.
    clippings().deleteForever(uuid);
    EXPECT_EQ(clippings().findByUuid(uuid), std::nullopt);
    EXPECT_EQ(count("clipping_items"), 0);
}

TEST_F(ClippingStore, OperationsOnAnUnknownClippingChangeNothingAndTellNobody)
{
    const Uuid kept = addClipping(id('b'), QStringLiteral("x"));
    markSynced(kept);
    int emitted = 0;
    // Subscribing delivers the current list at once, so the count starts at 1. Deleted clippings
    // are included so that a wrong move to the trash would still appear as a changed list.
    Subscription sub =
        clippings().selectClippings(id('b'), true).watch().subscribe([&](const QList<Clipping> &) { ++emitted; });
    ASSERT_EQ(emitted, 1);
    // Comparing the whole row also catches a stray stamp: had one of the calls below touched this
    // clipping, its status would no longer be applied.
    const ClippingItem before = row(kept);

    clippings().moveToTrash(id('q'));
    clippings().restore(id('q'));
    clippings().setProcessed(id('q'), ProcessedStatus::processed, {});
    clippings().setSeq(id('q'), 5);
    clippings().deleteForever(id('q'));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(row(kept), before);
}

TEST_F(ClippingStore, ProcessingStatusAndInfoAreWrittenTogether)
{
    const Uuid uuid = addClipping(std::nullopt, QStringLiteral("https://a.example"));
    m_clock.setMillis(t0 + 10);
    clippings().setProcessed(uuid, ProcessedStatus::processed,
                             ClippingTitleInfo{QStringLiteral("https://a.example"), QStringLiteral("A")});
    ClippingItem r = row(uuid);
    EXPECT_EQ(r.processedStatus, QStringLiteral("processed"));
    EXPECT_EQ(r.info, QStringLiteral(R"({"url":"https://a.example","title":"A"})"));
    expectStampedNow(r);

    // The info is replaced, not merged: passing an empty one wipes the url and title of the
    // earlier success.
    clippings().setProcessed(uuid, ProcessedStatus::failed, {});
    r = row(uuid);
    EXPECT_EQ(r.processedStatus, QStringLiteral("failed"));
    EXPECT_EQ(r.info, QStringLiteral("{}"));
    EXPECT_EQ(clippings().findByUuid(uuid)->processedStatus, ProcessedStatus::failed);
}

TEST_F(ClippingStore, ClearingACategoryTrashesOnlyItsLiveClippings)
{
    const Uuid catg = id('b');
    const Uuid a = addClipping(catg, QStringLiteral("a"));
    const Uuid old = addClipping(catg, QStringLiteral("old"));
    const Uuid loose = addClipping(std::nullopt, QStringLiteral("loose"));
    const Uuid other = addClipping(id('c'), QStringLiteral("other"));
    clippings().moveToTrash(old);
    // With this row marked as applied, a second trashing would show, because it would turn the
    // status back to pending.
    markSynced(old);
    m_clock.setMillis(t0 + 100);

    clippings().trashByFilter(catg);
    EXPECT_TRUE(row(a).deleted);
    expectStampedNow(row(a));
    EXPECT_EQ(row(old).syncStatus, SyncStatus::applied); // already in the trash: untouched
    EXPECT_FALSE(row(loose).deleted);
    EXPECT_FALSE(row(other).deleted);

    // No category means the uncategorised list, not all clippings, so the one in 'c' stays live.
    clippings().trashByFilter(std::nullopt);
    EXPECT_TRUE(row(loose).deleted);
    EXPECT_FALSE(row(other).deleted);
}

// --- order numbers ------------------------------------------------------------------------------------------

TEST_F(ClippingStore, RenumberGivesTheValuesInListOrder)
{
    const Uuid catg = id('b');
    for (const char *content : {"a", "b", "c"})
        addClipping(catg, QString::fromUtf8(content));
    const QList<Clipping> shown = clippings().selectClippings(catg).get();
    // Starting from a synced state proves that renumbering stamps the rows, as new rows are
    // pending anyway.
    for (const Clipping &c : shown)
        markSynced(*c.uuid);
    m_clock.setMillis(t0 + 3);

    // Values are matched to clippings by position: "a" gets 300, "b" 200 and "c" 100. Read by
    // number, the list is therefore reversed.
    clippings().renumber(shown, {300, 200, 100});
    EXPECT_EQ(contentsOf(clippings().listClippings(catg)), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(seqsOf(clippings().listClippings(catg)), (QList<qint64>{100, 200, 300}));
    for (const Clipping &c : shown)
        expectStampedNow(row(*c.uuid));
}

TEST_F(ClippingStore, RenumberRefusesBadInputAndLeavesNoSeqChangedOnFailure)
{
    const Uuid catg = id('b');
    for (const char *content : {"a", "b", "c"})
        addClipping(catg, QString::fromUtf8(content));
    const QList<Clipping> shown = clippings().listClippings(catg);
    const QList<qint64> before = seqsOf(shown);

    // Three clippings against two values: the lengths must match, or a clipping would be left
    // without a number.
    EXPECT_THROW(clippings().renumber(shown, {1, 2}), ArgumentError);
    QList<Clipping> withUnsaved = shown;
    // Four clippings and four values, so the lengths agree and the missing uuid is what gets
    // refused. The check after it shows that the stored clippings before it were not renumbered
    // either.
    withUnsaved << Clipping::create(catg, QStringLiteral("unsaved"));
    EXPECT_THROW(clippings().renumber(withUnsaved, {1, 2, 3, 4}), ArgumentError);
    EXPECT_EQ(seqsOf(clippings().listClippings(catg)), before);

    // The third row's write fails: the first two are rolled back with it.
    failStatement(QStringLiteral("UPDATE \"clipping_items\""), 2);
    EXPECT_THROW(clippings().renumber(shown, {5, 6, 7}), sql::SqlError);
    m_db->setStatementObserver({});
    EXPECT_EQ(seqsOf(clippings().listClippings(catg)), before);
}

// --- the title fetch's next clipping ---------------------------------------------------------------------------

TEST_F(ClippingStore, NextUnprocessedTakesTheNewestClippingThatMayBeFetched)
{
    const Uuid fetched = addCatg(QStringLiteral("Fetched"), 1);
    const Uuid quiet = addCatg(QStringLiteral("Quiet"), 2, {}, false, false);
    auto add = [&](const std::optional<Uuid> &category, const char *content) {
        // One second between insertions gives each clipping its own time, so which is newest does
        // not depend on how ties are broken.
        m_clock.advanceMicros(1000000);
        return addClipping(category, QString::fromUtf8(content));
    };
    const Uuid loose = add(std::nullopt, "loose");
    const Uuid inFetched = add(fetched, "in fetched");
    const Uuid failed = add(fetched, "failed");
    clippings().setProcessed(failed, ProcessedStatus::failed, {});
    const Uuid done = add(fetched, "done");
    clippings().setProcessed(done, ProcessedStatus::processed, {});
    const Uuid synced = add(std::nullopt, "from another device");
    // An applied row came from sync and is left out, although this one is unprocessed and newer
    // than the expected results.
    markSynced(synced);
    const Uuid trashed = add(std::nullopt, "trashed");
    clippings().moveToTrash(trashed);
    // The newest of all, yet it is not picked in any case, since its category has shouldProcess
    // off.
    const Uuid inQuiet = add(quiet, "in quiet");

    struct Case
    {
        const char *name;
        std::optional<Uuid> category;
        QSet<Uuid> skip;
        bool retryFailed;
        bool restrict;
        std::optional<Uuid> expected;
    };
    // `restrict` decides whether the category is used at all: with it off, nullopt searches all
    // categories, and with it on, nullopt means the uncategorised list. A retry lets failed
    // clippings in, and since "failed" was added after "in fetched", it wins there. Skipping "in
    // fetched" leaves "loose" as the next candidate, and skipping both leaves none.
    const QList<Case> cases{
        {"newest first", std::nullopt, {}, false, false, inFetched},
        {"failed ones on a retry", std::nullopt, {}, true, false, failed},
        {"skipped ones", std::nullopt, {inFetched}, false, false, loose},
        {"everything skipped", std::nullopt, {inFetched, loose}, false, false, std::nullopt},
        {"restricted to a category", fetched, {}, false, true, inFetched},
        {"restricted to the uncategorised", std::nullopt, {}, false, true, loose},
        {"restricted to a quiet category", quiet, {}, false, true, std::nullopt},
        {"restricted with a retry", fetched, {inFetched}, true, true, failed},
    };
    for (const Case &c : cases) {
        const std::optional<Clipping> next = clippings().nextUnprocessed(c.category, c.skip, c.retryFailed, c.restrict);
        EXPECT_EQ(next ? next->uuid : std::nullopt, c.expected) << c.name;
    }
    Q_UNUSED(inQuiet);
}

// A retry pass over a large category has handled more clippings than one statement may bind: the handled ones stay
// out of the SQL, and the next one is still found behind pages of them.
TEST_F(ClippingStore, NextUnprocessedSkipsMoreHandledClippingsThanAStatementBinds)
{
    const Uuid catg = addCatg(QStringLiteral("Links"), 1);
    QList<Clipping> batch;
    for (int i = 0; i < 600; ++i) {
        Clipping c = Clipping::create(catg, QStringLiteral("https://%1.example").arg(i));
        c.processedStatus = ProcessedStatus::failed;
        batch << c;
    }
    // All made in the same millisecond but one, the oldest: the order among equals is by row.
    const Uuid oldest = addClipping(catg, QStringLiteral("https://oldest.example"));
    clippings().setProcessed(oldest, ProcessedStatus::failed, {});
    // 1000 microseconds are one millisecond, the unit of the stored times, so the first clipping
    // is strictly older than the 600 that follow.
    m_clock.advanceMicros(1000);
    QSet<Uuid> handled;
    for (const Clipping &c : batch) {
        const Uuid uuid = clippings().insertAtEnd(c);
        clippings().setProcessed(uuid, ProcessedStatus::failed, {});
        handled.insert(uuid);
    }
    // Ids of clippings that were handled and have gone since: more than SQLite's bound-value limit (32,766 by
    // default, 250,000 as Debian builds it).
    while (handled.size() < 300000)
        handled.insert(Uuid::randomV4());

    // All 600 newer rows are in the handled set, so the search has to get past them before it
    // reaches the oldest. Retry is on because every row here has failed.
    const std::optional<Clipping> next = clippings().nextUnprocessed(catg, handled, true, true);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->uuid, oldest);
    EXPECT_EQ(next->content, QStringLiteral("https://oldest.example"));
    // With the last candidate handled as well, the search must come to an end and return nothing.
    handled.insert(oldest);
    EXPECT_EQ(clippings().nextUnprocessed(catg, handled, true, true), std::nullopt);
}

TEST_F(ClippingStore, AClippingFromAnotherDeviceWaitsUntilItIsEditedHere)
{
    const Uuid uuid = addClipping(std::nullopt, QStringLiteral("https://a.example"));
    markSynced(uuid);
    // Even a retry does not pick it up: the applied status blocks it, not the processing status.
    EXPECT_EQ(clippings().nextUnprocessed(std::nullopt, {}, true, false), std::nullopt);
    Clipping c = *clippings().findByUuid(uuid);
    c.content = QStringLiteral("https://b.example");
    // The edit stamps the row as pending, which lifts the block. The clipping was still
    // unprocessed, so it is found without a retry.
    clippings().updateClipping(c);
    EXPECT_EQ(clippings().nextUnprocessed(std::nullopt, {}, false, false)->uuid, uuid);
}

// --- categories ------------------------------------------------------------------------------------------------

TEST_F(ClippingStore, InsertedCategoriesKeepTheirFieldsAndTakeColumnDefaults)
{
    ClippingCatg g = ClippingCatg::create(QStringLiteral("Links"), false, false, 9, false);
    g.rules = {QStringLiteral("http"), QStringLiteral("www")};
    g.seq = 4;
    const Uuid uuid = catgs().insertCatg(g);
    // As with clippings, a category without a uuid gets a random version 4 id, and one that has a
    // uuid keeps it.
    EXPECT_EQ(uuid.toBytes()[6] >> 4, 4);
    const ClippingCategory r = catgRow(uuid);
    EXPECT_EQ(r.name, QStringLiteral("Links"));
    EXPECT_EQ(r.rules, QStringLiteral(R"(["http","www"])"));
    EXPECT_FALSE(r.dedup);
    EXPECT_FALSE(r.shouldProcess);
    EXPECT_EQ(r.seq, 4);
    EXPECT_FALSE(r.enableSync);
    EXPECT_EQ(r.createdAt, t0);
    EXPECT_EQ(r.syncStatus, SyncStatus::pending);

    // The itemCount of 9 is not stored and comes back as 0; real counts are taken from the
    // clippings, as countOfCategory and watchItemCounts do.
    const ClippingCatg expected = g.copyWith([&](ClippingCatg &x) {
        x.uuid = uuid;
        x.itemCount = 0;
        x.createdAt = DateTime::fromEpochMillis(t0, Zone::local());
        x.updatedAt = x.createdAt;
    });
    EXPECT_EQ(catgs().findByUuid(uuid), expected);
    EXPECT_EQ(catgs().insertCatg(g.copyWith([&](ClippingCatg &x) { x.uuid = id('k'); })), id('k'));
}

TEST_F(ClippingStore, CategoriesAreListedLiveByOrderNumberAndFoundWhenDeleted)
{
    // Added in the reverse of their order numbers, so a list in insertion order would fail.
    const Uuid b = addCatg(QStringLiteral("B"), 7);
    const Uuid a = addCatg(QStringLiteral("A"), 3);
    const Uuid gone = addCatg(QStringLiteral("Gone"), 1, {}, true);
    QStringList names;
    for (const ClippingCatg &g : catgs().listCatgs())
        names << g.name;
    EXPECT_EQ(names, (QStringList{"A", "B"}));
    // Looking up by uuid still returns a deleted category, so callers have to check the flag
    // themselves.
    EXPECT_TRUE(catgs().findByUuid(gone)->deleted);
    EXPECT_EQ(catgs().findByUuid(id('q')), std::nullopt);
    Q_UNUSED(a);
    Q_UNUSED(b);
}

TEST_F(ClippingStore, NewCategoriesFollowTheLiveOnes)
{
    // Without a uuid, saveClippingCatg inserts a new row. With no live category to follow, it gets
    // number 1.
    const Uuid first = saveClippingCatg(catgs(), ClippingCatg::create(QStringLiteral("First")));
    EXPECT_EQ(catgRow(first).seq, 1);

    catgs().updateCatg(catgs().findByUuid(first)->copyWith([](ClippingCatg &g) { g.seq = 3; }));
    addCatg(QStringLiteral("Seven"), 7);
    addCatg(QStringLiteral("Deleted"), 9, {}, true);
    // Live categories hold 3 and 7, and the deleted one with 9 is ignored, so the new number is 8.
    // Clippings differ on both counts: they step by 1024, and those in the trash are included.
    const Uuid next = saveClippingCatg(catgs(), ClippingCatg::create(QStringLiteral("Next")));
    EXPECT_EQ(catgRow(next).seq, 8);
}

TEST_F(ClippingStore, SavingAStoredCategoryUpdatesItsRowButNotItsSyncFlag)
{
    const Uuid uuid = addCatg(QStringLiteral("Links"), 2);
    // The category counterpart of markSynced: written past the repository so that the status and
    // modifier checked below must come from the save.
    ClippingCategoriesCompanion synced;
    synced.syncStatus = SyncStatus::applied;
    synced.lastModifiedBy = QStringLiteral("other");
    synced.version = 3;
    m_db->update(synced, Where::equals("uuid", uuid.toBytes()));
    m_clock.setMillis(t0 + 50);

    ClippingCatg edited = *catgs().findByUuid(uuid);
    edited.name = QStringLiteral("Web");
    edited.rules = {QStringLiteral("https://")};
    edited.dedup = false;
    edited.shouldProcess = false;
    edited.seq = 5;
    // An update does not carry this flag to the row, although an insert does, and the count set
    // next is not stored either.
    edited.sync.enableSync = false;
    edited.itemCount = 12;
    // Having a uuid, the category is updated in place and the same id is returned. The row count
    // at the end rules out a second insert.
    EXPECT_EQ(saveClippingCatg(catgs(), edited), uuid);

    const ClippingCategory r = catgRow(uuid);
    EXPECT_EQ(r.name, QStringLiteral("Web"));
    EXPECT_EQ(r.rules, QStringLiteral(R"(["https://"])"));
    EXPECT_FALSE(r.dedup);
    EXPECT_FALSE(r.shouldProcess);
    EXPECT_EQ(r.seq, 5);
    EXPECT_TRUE(r.enableSync);
    EXPECT_EQ(r.version, 3);
    EXPECT_EQ(r.updatedAt, t0 + 50);
    EXPECT_EQ(r.syncStatus, SyncStatus::pending);
    EXPECT_EQ(r.lastModifiedBy, QString());
    EXPECT_EQ(count("clipping_categories"), 1);
}

TEST_F(ClippingStore, UpdatingAnUnsavedCategoryFails)
{
    try {
        // updateCatg refuses a category without a uuid and must not insert it instead; choosing
        // between insert and update is left to saveClippingCatg.
        catgs().updateCatg(ClippingCatg::create(QStringLiteral("x")));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot update an unsaved clipping category"));
    }
    EXPECT_EQ(count("clipping_categories"), 0);
}

TEST_F(ClippingStore, DeletingACategoryMovesItsClippingsToTheUncategorised)
{
    const Uuid catg = addCatg(QStringLiteral("Links"), 1);
    const Uuid live = addClipping(catg, QStringLiteral("live"));
    const Uuid trashed = addClipping(catg, QStringLiteral("trashed"));
    const Uuid other = addClipping(id('c'), QStringLiteral("other"));
    clippings().moveToTrash(trashed);
    // Marked as synced so that the stamp checked below can come only from the deletion of the
    // category.
    markSynced(live);
    m_clock.setMillis(t0 + 70);

    // Both clippings of the category lose it, the trashed one too, and each keeps its deleted
    // flag. The category's own row stays, flagged as deleted and pending, while the clipping in
    // 'c' is not touched.
    catgs().deleteCatg(catg);
    EXPECT_EQ(row(live).categoryId, std::nullopt);
    EXPECT_FALSE(row(live).deleted);
    expectStampedNow(row(live));
    EXPECT_EQ(row(trashed).categoryId, std::nullopt);
    EXPECT_TRUE(row(trashed).deleted);
    EXPECT_EQ(row(other).categoryId, id('c'));
    const ClippingCategory r = catgRow(catg);
    EXPECT_TRUE(r.deleted);
    EXPECT_EQ(r.updatedAt, t0 + 70);
    EXPECT_EQ(r.syncStatus, SyncStatus::pending);
    EXPECT_EQ(contentsOf(clippings().listClippings(std::nullopt)), (QStringList{"live"}));
    EXPECT_TRUE(catgs().listCatgs().isEmpty());
}

TEST_F(ClippingStore, AFailedCategoryDeletionLeavesBothTablesAsTheyWere)
{
    const Uuid catg = addCatg(QStringLiteral("Links"), 1);
    const Uuid live = addClipping(catg, QStringLiteral("live"));
    // The error strikes the update of the category row. Any change the same call has made to the
    // clippings by then has to be undone, or they would be left uncategorised while their category
    // still exists.
    failStatement(QStringLiteral("UPDATE \"clipping_categories\""));
    EXPECT_THROW(catgs().deleteCatg(catg), sql::SqlError);
    m_db->setStatementObserver({});
    EXPECT_EQ(row(live).categoryId, catg);
    EXPECT_FALSE(catgRow(catg).deleted);
}

// --- auto-filing -------------------------------------------------------------------------------------------------

TEST_F(ClippingStore, TextIsFiledIntoTheFirstCategoryWithAMatchingRule)
{
    // The order numbers differ from the insertion order, so the search has to go by seq. Every
    // text contains the empty string, so an empty rule must be skipped, or Links would take "plain
    // text" as well. The deleted category has the lowest seq and a matching rule, yet Links gets
    // the https text.
    addCatg(QStringLiteral("Videos"), 5, {"", "youtube"});
    addCatg(QStringLiteral("Links"), 2, {"", "https://"});
    addCatg(QStringLiteral("Deleted"), 1, {"https"}, true);
    addCatg(QStringLiteral("Notes"), 9, {"TODO"});

    struct Case
    {
        QString text;
        std::optional<QString> category;
    };
    const QList<Case> cases{
        {"https://youtube.com/x", "Links"}, // both rules match: Links comes first by seq
        {"see youtube", "Videos"},
        {"TODO buy milk", "Notes"},
        {"todo buy milk", std::nullopt}, // case-sensitive
        {"plain text", std::nullopt},    // empty rules never match
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        // The result is the whole category or nullopt; the text itself is not stored by this call.
        const std::optional<ClippingCatg> found = findCategoryForText(catgs(), c.text);
        EXPECT_EQ(found ? std::optional<QString>(found->name) : std::nullopt, c.category) << c.text.toStdString();
    }
}

// --- live lists ----------------------------------------------------------------------------------------------------

TEST_F(ClippingStore, LiveListsEmitAfterACommittedWrite)
{
    // Declared before the subscriptions, so these lists are destroyed after them; the callbacks
    // write to them by reference.
    QList<QStringList> clippingLists;
    QList<QStringList> categoryLists;
    QList<ClippingCounts> countMaps;
    Subscription a = clippings().selectClippings(std::nullopt).watch().subscribe([&](const QList<Clipping> &list) {
        clippingLists << contentsOf(list);
    });
    Subscription b = catgs().watchCatgs().subscribe([&](const QList<ClippingCatg> &list) {
        QStringList names;
        for (const ClippingCatg &g : list)
            names << g.name;
        categoryLists << names;
    });
    Subscription c = clippings().watchItemCounts().subscribe([&](const ClippingCounts &m) { countMaps << m; });
    // Each subscription has already delivered once, with the current and still empty result.
    EXPECT_EQ(clippingLists, QList<QStringList>{QStringList()});
    EXPECT_EQ(categoryLists, QList<QStringList>{QStringList()});
    EXPECT_EQ(countMaps, QList<ClippingCounts>{ClippingCounts()});

    addClipping(std::nullopt, QStringLiteral("one"));
    EXPECT_EQ(clippingLists.last(), (QStringList{"one"}));
    const Uuid catg = addCatg(QStringLiteral("Links"), 1);
    EXPECT_EQ(categoryLists.last(), (QStringList{"Links"}));
    // These two get 1024 and 2048 in their own category. "one" holds 1024 among the uncategorised
    // and "two" will get 2048 there, so deleting the category later brings equal numbers together.
    addClipping(catg, QStringLiteral("in links"));
    addClipping(catg, QStringLiteral("in links 2"));
    // Counts are keyed by category, with nullopt standing for the uncategorised clippings.
    EXPECT_EQ(countMaps.last(), (ClippingCounts{{std::nullopt, 1}, {catg, 2}}));

    // Inside a transaction the lists wait for the commit; a rollback tells nobody.
    const qsizetype before = clippingLists.size();
    m_db->transaction([&] {
        addClipping(std::nullopt, QStringLiteral("two"));
        EXPECT_EQ(clippingLists.size(), before);
    });
    // The whole transaction causes one emission, after the commit.
    EXPECT_EQ(clippingLists.size(), before + 1);
    EXPECT_EQ(clippingLists.last(), (QStringList{"one", "two"}));
    // The exception leaves through transaction(), which rolls back and passes it on, so "three" is
    // never stored or shown.
    EXPECT_THROW(m_db->transaction([&] {
        addClipping(std::nullopt, QStringLiteral("three"));
        throw StateError(QStringLiteral("stop"));
    }),
                 StateError);
    EXPECT_EQ(clippingLists.size(), before + 1);

    // Deleting the category reaches every list at once.
    catgs().deleteCatg(catg);
    EXPECT_EQ(categoryLists.last(), QStringList{});
    // The moved clippings keep their numbers; equal numbers stay in the order they were written.
    EXPECT_EQ(clippingLists.last(), (QStringList{"one", "in links", "in links 2", "two"}));
    // The four are "one", "two" and the two moved clippings; the deleted category has no entry
    // left, not even a zero.
    EXPECT_EQ(countMaps.last(), (ClippingCounts{{std::nullopt, 4}}));
}

TEST_F(ClippingStore, DistinctWatchesDropEqualResults)
{
    // The first emission comes from subscribing.
    int emitted = 0;
    Subscription sub =
        clippings().selectClippings(id('b')).watch(WatchMode::DistinctResults).subscribe([&](const QList<Clipping> &) {
            ++emitted;
        });
    // This changes the watched table but not the list of 'b', which is still empty. The equal
    // result is dropped, so the count stays at 1 until a clipping lands in 'b'.
    addClipping(std::nullopt, QStringLiteral("elsewhere"));
    EXPECT_EQ(emitted, 1);
    addClipping(id('b'), QStringLiteral("here"));
    EXPECT_EQ(emitted, 2);
}
