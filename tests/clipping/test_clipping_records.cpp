/*
 * Checks clipping and category values on their own, with no database open: how create() fills
 * them, how they turn into JSON and text, how copies compare, and how stored rows are read back.
 * Expected JSON is spelled out in full, so a changed key order fails just as a changed value does.
 * The reading tests hand damaged text and wrong types to the lenient readers, which fall back to
 * empty values, and to the strict one, which throws. Rows are built by hand in memory and passed
 * to clippingFromRow and clippingCatgFromRow.
 */
#include "clipping/clipping.h"
#include "clipping/clipping_store.h"
#include "database/qt_printing.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

Json js(const char *text)
{
    return parseJson(QString::fromUtf8(text));
}

// Sixteen equal bytes make an id that is easy to spot in expected output: idOf('a') is 0x61
// sixteen times, which prints as 61616161-6161-6161-6161-616161616161 and is written to JSON as
// Base64.
Uuid idOf(char b)
{
    return Uuid::fromBytes(QByteArray(16, b));
}

// A stored row of clipping_items with plain values.
db::ClippingItem itemRow()
{
    // The values differ from what Clipping::create gives by default (number 1, used 0, seq 1,
    // unprocessed, pending), so a column that the reader forgets shows up as a failed comparison.
    db::ClippingItem row;
    row.uuid = idOf('a');
    row.updatedAt = 1717234200000; // 2024-06-01T09:30:00Z
    row.createdAt = 1717234200000;
    row.version = 3;
    row.syncStatus = SyncStatus::applied;
    row.lastModifiedBy = QStringLiteral("device-2");
    row.enableSync = true;
    row.content = QStringLiteral("https://example.org/a");
    row.number = 3;
    row.used = 1;
    row.categoryId = idOf('b');
    row.processedStatus = QStringLiteral("processed");
    row.info = QStringLiteral(R"({"url":"https://example.org/a","title":"A page"})");
    row.seq = 2048;
    return row;
}

} // namespace

TEST(ClippingRecords, NewRecordsStartAsTheyShould)
{
    const Clipping c = Clipping::create(idOf('b'), QStringLiteral("text"));
    // A new clipping has no uuid and no times; they are filled in when it is inserted.
    EXPECT_EQ(c.uuid, std::nullopt);
    EXPECT_EQ(c.categoryId, idOf('b'));
    EXPECT_EQ(c.number, 1);
    EXPECT_EQ(c.used, 0);
    EXPECT_EQ(c.seq, 1);
    EXPECT_FALSE(c.deleted);
    EXPECT_EQ(c.processedStatus, ProcessedStatus::unprocessed);
    EXPECT_EQ(c.info, ClippingTitleInfo{});
    EXPECT_EQ(c.sync, (SyncModel{0, SyncStatus::pending, QString(), true}));
    EXPECT_EQ(c.createdAt, std::nullopt);
    // The third argument is the number and the fourth the sync flag, so this passes number 4 with
    // syncing off.
    EXPECT_FALSE(Clipping::create(std::nullopt, QStringLiteral("x"), 4, false).sync.enableSync);
    // The zero id is no category.
    EXPECT_EQ(Clipping::create(Uuid(), QStringLiteral("x")).categoryId, std::nullopt);

    const ClippingCatg g = ClippingCatg::create();
    EXPECT_EQ(g.name, QString());
    EXPECT_TRUE(g.rules.isEmpty());
    EXPECT_TRUE(g.dedup);
    EXPECT_TRUE(g.shouldProcess);
    EXPECT_EQ(g.seq, 1);
    EXPECT_EQ(g.itemCount, 0);
    EXPECT_EQ(g.sync, (SyncModel{0, SyncStatus::pending, QString(), true}));
    // After the name come dedup, shouldProcess, itemCount and enableSync. The 5 lives in memory; a
    // category read from a row starts at 0.
    EXPECT_EQ(ClippingCatg::create(QStringLiteral("Links"), false, false, 5, false).itemCount, 5);
}

TEST(ClippingRecords, ClippingJsonKeepsItsKeyOrderAndWritesInfoAsOneText)
{
    Clipping c = Clipping::create(idOf('b'), QStringLiteral("https://example.org/a"), 2);
    c.uuid = idOf('a');
    c.info = ClippingTitleInfo{QStringLiteral("https://example.org/a"), QStringLiteral("A page")};
    c.processedStatus = ProcessedStatus::processed;
    c.createdAt = DateTime::fromEpochMillis(1717234200000);
    const Json j = c.toJson();

    // Walking the object yields the keys in the order it holds them, so a reordering is reported
    // as a short list of names before the long text is compared.
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"uuid", "category_id", "content", "number", "used", "seq", "deleted",
                                 "processed_status", "info", "sync", "createdAt", "updatedAt"}));
    // The info value is JSON text inside a string, hence the escaped quotes. Times are written in
    // UTC with three digits of milliseconds, and the absent updatedAt stays as null instead of
    // being dropped.
    EXPECT_EQ(dumpJson(j),
              QStringLiteral(R"({"uuid":"YWFhYWFhYWFhYWFhYWFhYQ==","category_id":"YmJiYmJiYmJiYmJiYmJiYg==",)"
                             R"("content":"https://example.org/a","number":2,"used":0,"seq":1,"deleted":false,)"
                             R"("processed_status":"processed",)"
                             R"("info":"{\"url\":\"https://example.org/a\",\"title\":\"A page\"}",)"
                             R"("sync":{"version":0,"syncStatus":"pending","lastModifiedBy":"","enableSync":true},)"
                             R"("createdAt":"2024-06-01T09:30:00.000Z","updatedAt":null})"));
}

TEST(ClippingRecords, TrashedClippingWithoutCategoryWritesNullCategory)
{
    Clipping c = Clipping::create(std::nullopt, QStringLiteral("x"));
    c.deleted = true;
    const Json j = c.toJson();
    // Absent ids keep their key with a null value, while the info text leaves absent keys out and
    // so shrinks to "{}".
    EXPECT_TRUE(j["category_id"].is_null());
    EXPECT_TRUE(j["uuid"].is_null());
    EXPECT_EQ(j["deleted"], true);
    EXPECT_EQ(j["info"], "{}");
}

TEST(ClippingRecords, CategoryJsonKeepsItsKeyOrder)
{
    ClippingCatg g = ClippingCatg::create(QStringLiteral("Links"), true, false, 7);
    g.uuid = idOf('b');
    g.rules = {QStringLiteral("http"), QStringLiteral("www")};
    g.seq = 3;
    // The rules are a real JSON array here, unlike a clipping's info, and the in-memory itemCount
    // is written too.
    EXPECT_EQ(dumpJson(g.toJson()),
              QStringLiteral(R"({"uuid":"YmJiYmJiYmJiYmJiYmJiYg==","name":"Links","rules":["http","www"],)"
                             R"("dedup":true,"should_process":false,"seq":3,"deleted":false,)"
                             R"("sync":{"version":0,"syncStatus":"pending","lastModifiedBy":"","enableSync":true},)"
                             R"("itemCount":7,"createdAt":null,"updatedAt":null})"));
}

TEST(ClippingRecords, CategoryRuleTextAndJson)
{
    const CategoryRule none{QStringLiteral("http"), std::nullopt};
    EXPECT_EQ(none.toString(), QStringLiteral("CategoryRule(contain: http, category: null)"));
    EXPECT_EQ(dumpJson(none.toJson()), QStringLiteral(R"({"contain":"http","category":null})"));

    ClippingCatg g = ClippingCatg::create(QStringLiteral("Links"));
    const CategoryRule rule{QStringLiteral("http"), g};
    // The category's own text is embedded whole, so the expectation is built from g.toString().
    EXPECT_EQ(rule.toString(), QStringLiteral("CategoryRule(contain: http, category: ") + g.toString() + ")");
    const Json j = rule.toJson();
    // An empty object has no first key to read, so a wrong size ends the test before begin() is
    // used.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.begin().key(), "contain");
    EXPECT_EQ(j["category"], g.toJson());
}

TEST(ClippingRecords, TextForms)
{
    EXPECT_EQ(ClippingTitleInfo{}.toString(), QStringLiteral("ClippingTitleInfo(url: null, title: null)"));
    Clipping c = Clipping::create(std::nullopt, QStringLiteral("x"));
    c.uuid = idOf('a');
    // Text prints ids as dashed hexadecimal where JSON uses Base64. An empty lastModifiedBy leaves
    // nothing between its colon and the comma.
    EXPECT_EQ(
        c.toString(),
        QStringLiteral("Clipping(uuid: 61616161-6161-6161-6161-616161616161, categoryId: null, content: x, "
                       "number: 1, used: 0, seq: 1, deleted: false, processedStatus: ProcessedStatus.unprocessed, "
                       "info: ClippingTitleInfo(url: null, title: null), sync: SyncModel(version: 0, "
                       "syncStatus: SyncStatus.pending, lastModifiedBy: , enableSync: true), createdAt: null, "
                       "updatedAt: null)"));
    EXPECT_TRUE(ClippingCatg::create().toString().startsWith(
        QStringLiteral("ClippingCatg(uuid: null, name: , rules: [], dedup: true, shouldProcess: true, seq: 1, ")));
    EXPECT_EQ(WebTitleFetchException(QStringLiteral("Not found"), 404).toString(),
              QStringLiteral("WebTitleFetchException(Not found, 404)"));
    EXPECT_EQ(WebTitleFetchException(QStringLiteral("Timed out")).toString(),
              QStringLiteral("WebTitleFetchException(Timed out, null)"));
}

TEST(ClippingRecords, EqualityTakesEveryFieldAndRulesInOrder)
{
    const Clipping a = Clipping::create(idOf('b'), QStringLiteral("x"));
    EXPECT_EQ(a, a.copyWith());
    // Equal values must hash alike, or QSet and QHash would take them for different keys.
    EXPECT_EQ(qHash(a), qHash(a.copyWith()));
    EXPECT_NE(a, a.copyWith([](Clipping &c) { c.used = 1; }));
    EXPECT_NE(a, a.copyWith([](Clipping &c) { c.info.title = QStringLiteral("t"); }));
    EXPECT_NE(a, a.copyWith([](Clipping &c) { c.updatedAt = DateTime::fromEpochMillis(1); }));
    // Optional fields can be set back to absent.
    const Clipping stored = a.copyWith([](Clipping &c) { c.uuid = idOf('a'); });
    // Clearing the uuid undoes the single change made to the copy, so the result equals the
    // original again.
    EXPECT_EQ(stored.copyWith([](Clipping &c) { c.uuid = absent; }), a);

    ClippingCatg g = ClippingCatg::create(QStringLiteral("n"));
    g.rules = {QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(g, g.copyWith([](ClippingCatg &c) { c.rules = QStringList{"a", "b"}; }));
    EXPECT_NE(g, g.copyWith([](ClippingCatg &c) { c.rules = QStringList{"b", "a"}; }));
    // The count takes part in equality, so two readings of one category with different counts are
    // unequal.
    EXPECT_NE(g, g.copyWith([](ClippingCatg &c) { c.itemCount = 1; }));
}

TEST(ClippingTitleInfo, JsonWritesOnlyPresentKeys)
{
    EXPECT_EQ(ClippingTitleInfo{}.toJsonText(), QStringLiteral("{}"));
    // The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments; the preprocessor respects parentheses but not braces.
    EXPECT_EQ(ClippingTitleInfo({QStringLiteral("u"), std::nullopt}).toJsonText(), QStringLiteral(R"({"url":"u"})"));
    EXPECT_EQ(ClippingTitleInfo({std::nullopt, QStringLiteral("t")}).toJsonText(), QStringLiteral(R"({"title":"t"})"));
}

TEST(ClippingTitleInfo, ContentNeedsANonEmptyUrlOrTitle)
{
    EXPECT_FALSE(ClippingTitleInfo{}.hasContent());
    // Both strings are present here, yet being empty they count as no content, just like absent
    // ones.
    EXPECT_FALSE(ClippingTitleInfo({QString(), QString()}).hasContent());
    EXPECT_TRUE(ClippingTitleInfo({QStringLiteral("u"), std::nullopt}).hasContent());
    EXPECT_TRUE(ClippingTitleInfo({QString(), QStringLiteral("t")}).hasContent());
}

TEST(ClippingTitleInfo, StoredTextsReadLeniently)
{
    struct Case
    {
        const char *stored;
        ClippingTitleInfo expected;
    };
    const ClippingTitleInfo empty;
    // A text is accepted if it decodes to an object with string values that has content.
    // {"title":""} has none and gives the empty value, whereas {"url":"","title":"T"} passes
    // because of its title and keeps the empty url as present, not absent.
    const QList<Case> cases{
        {"", empty},
        {"{}", empty},
        {"[1, 2]", empty},
        {"not json", empty},
        {"\"text\"", empty},
        {R"({"title":""})", empty},
        {R"({"url":5})", empty},
        {R"({"url":"https://a.example"})", {QStringLiteral("https://a.example"), std::nullopt}},
        {R"({"url":"u","title":"T"})", {QStringLiteral("u"), QStringLiteral("T")}},
        {R"({"url":"","title":"T"})", {QString(), QStringLiteral("T")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClippingTitleInfo::from(QString::fromUtf8(c.stored)), c.expected) << c.stored;
    // parse() reports a text without content as nullopt, where from() gives an empty value.
    EXPECT_EQ(ClippingTitleInfo::parse(QStringLiteral("{}")), std::nullopt);
}

TEST(ClippingTitleInfo, AnyValueReadsLeniently)
{
    EXPECT_EQ(ClippingTitleInfo::from(js(R"({"title":"T"})")), ClippingTitleInfo({std::nullopt, QStringLiteral("T")}));
    // An object is read as it is, without the content test of stored texts.
    EXPECT_EQ(ClippingTitleInfo::from(js(R"({"title":""})")), ClippingTitleInfo({std::nullopt, QString()}));
    // The raw text is a JSON string whose contents are again an object, so js() yields a string
    // and from() has to decode a second time.
    EXPECT_EQ(ClippingTitleInfo::from(js(R"("{\"url\":\"u\"}")")),
              ClippingTitleInfo({QStringLiteral("u"), std::nullopt}));
    EXPECT_EQ(ClippingTitleInfo::from(Json(nullptr)), ClippingTitleInfo{});
    EXPECT_EQ(ClippingTitleInfo::from(Json(3)), ClippingTitleInfo{});
    EXPECT_EQ(ClippingTitleInfo::from(js(R"({"title":3})")), ClippingTitleInfo{});
    // The strict reader names the record and the key.
    try {
        // The lenient reader turns a number into an empty value; this one must throw. FAIL() is
        // reached when nothing was thrown, and it ends the test.
        ClippingTitleInfo::fromJson(js(R"({"url":3})"));
        FAIL();
    } catch (const FormatError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ClippingTitleInfo"))) << e.message().toStdString();
    }
}

TEST(ClippingRows, ClippingFromRow)
{
    const Clipping c = clippingFromRow(itemRow());
    EXPECT_EQ(c.uuid, idOf('a'));
    EXPECT_EQ(c.categoryId, idOf('b'));
    EXPECT_EQ(c.content, QStringLiteral("https://example.org/a"));
    EXPECT_EQ(c.number, 3);
    EXPECT_EQ(c.used, 1);
    EXPECT_EQ(c.seq, 2048);
    EXPECT_FALSE(c.deleted);
    EXPECT_EQ(c.processedStatus, ProcessedStatus::processed);
    // The row holds the info as text, so this also covers decoding it.
    EXPECT_EQ(c.info, ClippingTitleInfo({QStringLiteral("https://example.org/a"), QStringLiteral("A page")}));
    EXPECT_EQ(c.sync, (SyncModel{3, SyncStatus::applied, QStringLiteral("device-2"), true}));
    // An empty optional must not be dereferenced, so the test stops here if the time is missing.
    ASSERT_TRUE(c.createdAt);
    EXPECT_EQ(c.createdAt->epochMillis(), 1717234200000);
    EXPECT_EQ(c.updatedAt->epochMillis(), 1717234200000);
}

TEST(ClippingRows, ProcessedStatusNeedsItsExactName)
{
    // The comparison is case-sensitive, and a name that matches nothing, the empty one included,
    // reads as unprocessed instead of raising an error.
    const QList<QPair<QString, ProcessedStatus>> cases{
        {"processed", ProcessedStatus::processed},     {"failed", ProcessedStatus::failed},
        {"unprocessed", ProcessedStatus::unprocessed}, {"PROCESSED", ProcessedStatus::unprocessed},
        {"Failed", ProcessedStatus::unprocessed},      {"", ProcessedStatus::unprocessed},
    };
    for (const auto &[stored, expected] : cases) {
        db::ClippingItem row = itemRow();
        row.processedStatus = stored;
        EXPECT_EQ(clippingFromRow(row).processedStatus, expected) << stored.toStdString();
    }
}

TEST(ClippingRows, CategoryFromRowDecodesRules)
{
    db::ClippingCategory row;
    row.uuid = idOf('b');
    row.name = QStringLiteral("Links");
    row.dedup = true;
    row.seq = 4;
    row.createdAt = 1000;
    row.updatedAt = 2000;
    // Elements that are not strings are dropped, so ["http", 3, "www"] gives two rules. Text that
    // is no JSON array gives no rules, and the other columns must still be read.
    const QList<QPair<QString, QStringList>> cases{
        {R"(["http", 3, "www"])", {"http", "www"}}, {"[]", {}}, {"http", {}}, {R"({"a":"b"})", {}}, {"", {}},
    };
    for (const auto &[stored, rules] : cases) {
        row.rules = stored;
        const ClippingCatg g = clippingCatgFromRow(row);
        EXPECT_EQ(g.rules, rules) << stored.toStdString();
        EXPECT_EQ(g.itemCount, 0);
        EXPECT_EQ(g.name, QStringLiteral("Links"));
        EXPECT_TRUE(g.dedup);
        // The row above never sets this flag, so false is what an untouched row gives, unlike
        // ClippingCatg::create, which starts with true.
        EXPECT_FALSE(g.shouldProcess);
        EXPECT_EQ(g.seq, 4);
        EXPECT_EQ(g.createdAt->epochMillis(), 1000);
        EXPECT_EQ(g.updatedAt->epochMillis(), 2000);
    }
}
