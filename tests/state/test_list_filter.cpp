/*
 * Follows the search filter from its JSON form up to the notifiers that hold it. The repository
 * keeps the model's JSON text under one preference key; the filter notifier starts from that
 * stored filter, tells its listeners of updates and stores them. Reading is strict in the model,
 * where a value of the wrong type throws, and lenient in the repository, where such text loads as
 * the default filter. The query notifier is tried alone, without a store.
 */
#include "state/list_filter.h"

#include "../model/record_test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

// The key the repository itself uses, so that tests can put damaged text where it will look.
const QString filterKey = QString::fromLatin1(filterPreferenceKey);

// Every field but includeChildren differs from its default, so a field lost on the way through
// JSON or a store shows up as a difference.
SearchModel sample()
{
    return SearchModel{}.copyWith([](SearchModel &m) {
        m.keyword = QStringLiteral("100%");
        m.tags = QStringList{QStringLiteral("a"), QStringLiteral("b_c")};
        m.planPk = idOf(7);
        m.includeDeleted = true;
        m.pgrId = idOf(9);
        m.showHidden = true;
    });
}

} // namespace

TEST(SearchModel, JsonFormWritesIdsAsBase64AndReadsThemBack)
{
    // An id is 16 bytes, which base64 writes as 24 characters ending in "==". idOf(7) has 15 zero
    // bytes and then a 7, hence the run of A's before "Bw==". Comparing the dumped text also fixes
    // the order of the keys.
    const Json j = sample().toJson();
    EXPECT_EQ(dumpJson(j), QStringLiteral(R"({"keyword":"100%","tags":["a","b_c"],"planPk":"AAAAAAAAAAAAAAAAAAAABw==",)"
                                          R"("includeDeleted":true,"pgrId":"AAAAAAAAAAAAAAAAAAAACQ==",)"
                                          R"("includeChildren":false,"showHidden":true})"));
    EXPECT_EQ(SearchModel::fromJson(j), sample());
    // Unset values are written as null and not left out, so the default filter has the same keys
    // as a full one.
    EXPECT_EQ(dumpJson(SearchModel().toJson()),
              QStringLiteral(R"({"keyword":null,"tags":null,"planPk":null,"includeDeleted":false,"pgrId":null,)"
                             R"("includeChildren":false,"showHidden":false})"));
    EXPECT_EQ(SearchModel::fromJson(SearchModel().toJson()), SearchModel());
}

TEST(SearchModel, Reading)
{
    // No id: null, "", "null" and the zero id.
    for (const char *text : {R"({"planPk": null})", R"({"planPk": ""})", R"({"planPk": "null"})",
                             R"({"planPk": "AAAAAAAAAAAAAAAAAAAAAA=="})", "{}"})
        EXPECT_EQ(SearchModel::fromJson(js(text)).planPk, std::nullopt) << text;
    // A list of 16 byte values is an id.
    EXPECT_EQ(SearchModel::fromJson(js(R"({"pgrId": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,5]})")).pgrId, idOf(5));
    // An empty tag list stays a list.
    EXPECT_EQ(SearchModel::fromJson(js(R"({"tags": []})")).tags, QStringList());

    // Wrong types are not converted: the number 3 does not become the keyword "3", and a single
    // text does not become a list of one tag.
    for (const char *bad : {R"({"keyword": 3})", R"({"tags": "a"})", R"({"tags": [1]})", R"({"planPk": 12})",
                            R"({"planPk": "not base64!"})", R"({"includeDeleted": "yes"})", "[]"})
        EXPECT_ANY_THROW(SearchModel::fromJson(js(bad))) << bad;
}

TEST(SearchModel, QueryAndActive)
{
    EXPECT_FALSE(SearchModel().hasQuery());
    EXPECT_FALSE(SearchModel().isActive());
    const auto with = [](auto change) { return SearchModel{}.copyWith(change); };
    EXPECT_TRUE(with([](SearchModel &m) { m.keyword = QStringLiteral("x"); }).hasQuery());
    // A value that is set but empty counts like one that is not set: the empty keyword, the empty
    // tag list and the null id make no query.
    EXPECT_FALSE(with([](SearchModel &m) { m.keyword = QString(); }).hasQuery());
    EXPECT_FALSE(with([](SearchModel &m) { m.tags = QStringList(); }).hasQuery());
    EXPECT_FALSE(with([](SearchModel &m) { m.planPk = Uuid(); }).hasQuery());
    EXPECT_TRUE(with([](SearchModel &m) { m.pgrId = idOf(1); }).hasQuery());
    EXPECT_TRUE(with([](SearchModel &m) { m.includeChildren = true; }).isActive());
    EXPECT_TRUE(with([](SearchModel &m) { m.includeDeleted = true; }).isActive());
    // showHidden alone does not make a search.
    EXPECT_FALSE(with([](SearchModel &m) { m.showHidden = true; }).isActive());
}

TEST(FilterRepository, MissingOrDamagedStoredFiltersLoadAsTheDefault)
{
    MemoryPreferences store;
    FilterRepository repo(store);
    EXPECT_EQ(repo.loadFilter(), SearchModel());
    for (const char *text : {"", "not json", "[1,2]", R"({"tags": "x"})", R"({"planPk": "%%%"})"}) {
        store.setString(filterKey, QString::fromUtf8(text));
        EXPECT_EQ(repo.loadFilter(), SearchModel()) << text;
        // The damaged text is left as it is.
        EXPECT_EQ(store.getString(filterKey), QString::fromUtf8(text));
    }
    // Keys the stored text lacks take their defaults, so a filter with only a keyword still loads.
    store.setString(filterKey, QStringLiteral(R"({"keyword": "k"})"));
    EXPECT_EQ(repo.loadFilter(), SearchModel().copyWith([](SearchModel &m) { m.keyword = QStringLiteral("k"); }));
}

TEST(SearchFilterNotifier, StartsFromTheStoredFilterAndStoresEveryUpdate)
{
    MemoryPreferences store;
    FilterRepository repo(store);
    // Saved before the notifier is made, because the notifier takes its first state from the
    // repository when it is constructed.
    repo.saveFilter(sample());

    SearchFilterNotifier notifier(repo);
    EXPECT_EQ(notifier.state(), sample());

    QList<SearchModel> seen;
    auto sub = notifier.changes().subscribe([&](const SearchModel &m) { seen << m; });
    const SearchModel first = SearchModel().copyWith([](SearchModel &m) { m.keyword = QStringLiteral("one"); });
    const SearchModel second = SearchModel().copyWith([](SearchModel &m) { m.keyword = QStringLiteral("two"); });
    notifier.update(first);
    notifier.update(second);
    EXPECT_EQ(seen, (QList<SearchModel>{first, second}));
    EXPECT_EQ(repo.loadFilter(), second);

    // Clears only the state in memory: the filter with "two" stays stored and would be loaded by
    // the next notifier.
    notifier.clearState();
    EXPECT_EQ(notifier.state(), SearchModel());
    EXPECT_EQ(repo.loadFilter(), second); // not stored

    // The state is already the default after clearState(), so reset() must store it even though
    // the state does not change.
    notifier.reset();
    EXPECT_EQ(repo.loadFilter(), SearchModel());
}

TEST(SearchFilterNotifier, AnUpdateMadeWhileAnotherIsToldIsTheOneStored)
{
    MemoryPreferences store;
    FilterRepository repo(store);
    SearchFilterNotifier notifier(repo);
    const SearchModel older = SearchModel().copyWith([](SearchModel &m) { m.includeDeleted = true; });
    const SearchModel newer = older.copyWith([](SearchModel &m) { m.showHidden = true; });
    // A listener that reacts to the first filter with a newer one.
    auto sub = notifier.changes().subscribe([&](const SearchModel &m) {
        // The inner update runs while the outer one is still telling its listeners. When control
        // returns to the outer update, it must not store the older filter over the newer one. The
        // comparison also ends the recursion, since the newer filter is not equal to the older.
        if (m == older)
            notifier.update(newer);
    });
    notifier.update(older);
    EXPECT_EQ(notifier.state(), newer);
    EXPECT_EQ(repo.loadFilter(), newer);
}

TEST(SearchFilterNotifier, RoundTripThroughAnIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    {
        // The inner block ends this store before the file is opened again, so the second notifier
        // can only get the filter from the file.
        IniPreferences store(path);
        FilterRepository repo(store);
        SearchFilterNotifier(repo).update(sample());
    }
    IniPreferences reopened(path);
    FilterRepository repo(reopened);
    EXPECT_EQ(SearchFilterNotifier(repo).state(), sample());
}

TEST(SearchQueryNotifier, PlanAndProgress)
{
    SearchQueryNotifier query;
    query.setPlan(idOf(3));
    query.setProgress(idOf(4));
    EXPECT_EQ(query.state().planPk, idOf(3));
    EXPECT_EQ(query.state().pgrId, idOf(4));
    // nullopt clears the progress id alone; the plan id set earlier stays.
    query.setProgress(std::nullopt);
    EXPECT_EQ(query.state().pgrId, std::nullopt);
    EXPECT_EQ(query.state().planPk, idOf(3));
}
