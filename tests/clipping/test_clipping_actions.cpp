/*
 * Checks saving, copying, importing and clearing clippings, and editing their categories, against
 * a real database file. The fixture builds a provider container over its own database, so code
 * that takes the container and code that takes the database work on the same rows. The page
 * actions are coroutines: a test starts one, reads the question it put to the recording page,
 * answers it, and only then waits for the end. Failures are forced through the database's
 * statement observer, which throws in place of a chosen insert.
 */
#include "clipping/clipping_actions.h"
#include "clipping/clipping_page_actions.h"
#include "clipping/clipping_store.h"
#include "database/db_fixture.h"
#include "platform/recording_screen_port.h"
#include "platform/sql/sql_error.h"
#include "state/providers.h"
#include "support/record_printing.h"
#include "support/wait.h"

using namespace zmk;

namespace {

// Keeps order and repeats, so one comparison covers both the sequence and the number of clippings.
QStringList contentsOf(const QList<Clipping> &list)
{
    QStringList out;
    for (const Clipping &c : list)
        out << c.content;
    return out;
}

} // namespace

// A scope on the test's own database file, as the clipping pages read it.
class ClippingActions : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Built after the base SetUp because it takes the address of the database opened there.
        m_scope = std::make_unique<ProviderContainer>(ContainerOptions{
            .overrides = {appDatabaseProvider.overrideWithValue(m_db.get()), loggerProvider.overrideWithValue(m_logger)}});
    }
    // The container was given the bare address of the database, so it goes first, while m_db still
    // exists.
    void TearDown() override { m_scope.reset(); }

    ClippingRepository &clippings() { return ClippingRepository::of(*m_db); }
    Uuid addCatg(bool dedup)
    {
        return ClippingCatgRepository::of(*m_db).insertCatg(ClippingCatg::create(QStringLiteral("Quotes"), dedup));
    }
    // Returns the new clipping's uuid, or nullopt when the save is refused as a duplicate. The
    // number is passed as text, as the dialog's field holds it. The defaults store one
    // uncategorised copy with sync on.
    std::optional<Uuid> save(const QString &content, const std::optional<Uuid> &category = std::nullopt,
                             const QString &number = QStringLiteral("1"), bool sync = true)
    {
        return saveNewClipping(*m_scope, {content, number, category, sync});
    }
    // Makes one matching statement fail: skip is how many statements with this prefix pass first.
    // The observer stays installed until a test sets an empty one.
    void failStatement(const QString &prefix, int skip = 0)
    {
        // Shared, so that the count goes on even if the observer is copied.
        auto seen = std::make_shared<int>(0);
        m_db->setStatementObserver([prefix, skip, seen](const QString &sql) {
            // The counter moves only on a matching prefix. With skip 1 the first match sees 0 and
            // passes, the second sees 1 and throws, and later ones pass again.
            if (sql.startsWith(prefix) && (*seen)++ == skip)
                throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
        });
    }

    std::shared_ptr<Logger> m_logger = std::make_shared<Logger>();
    std::unique_ptr<ProviderContainer> m_scope;
};

// --- the New Clipping dialog's save ---------------------------------------------------------------

TEST_F(ClippingActions, ANewClippingIsStoredTrimmedAtTheEndAndHandedToTheTitleFetch)
{
    const Uuid catg = addCatg(true);
    const std::optional<Uuid> first = save(QStringLiteral("  a thought \n"), catg, QStringLiteral("3"), false);
    ASSERT_TRUE(first);
    const Clipping stored = *clippings().findByUuid(*first);
    EXPECT_EQ(stored.content, "a thought");
    EXPECT_EQ(stored.categoryId, catg);
    EXPECT_EQ(stored.number, 3);
    EXPECT_EQ(stored.used, 0);
    // Order numbers at the end grow in steps of 1024: the first clipping gets 1024, and the one
    // saved at the end of this test 2048. The gaps let a clipping be moved between two others
    // without touching their numbers.
    EXPECT_EQ(stored.seq, 1024);
    EXPECT_FALSE(stored.sync.enableSync);
    // The title pass ran at once: a text without an address is done with.
    EXPECT_EQ(stored.processedStatus, ProcessedStatus::processed);
    EXPECT_EQ(clippings().findByUuid(*save(QStringLiteral("next"), catg))->seq, 2048);
}

TEST_F(ClippingActions, ADuplicateIsRefusedOnlyWhereTheCategoryDeduplicates)
{
    const Uuid dedup = addCatg(true);
    const Uuid open = addCatg(false);
    ASSERT_TRUE(save(QStringLiteral("same"), dedup));
    // Trimming comes before the duplicate check, so the blanks around the word don't make it a new
    // clipping.
    EXPECT_EQ(save(QStringLiteral(" same "), dedup), std::nullopt);
    EXPECT_EQ(clippings().countOfCategory(dedup), 1);

    // Without a category clippings always de-duplicate.
    ASSERT_TRUE(save(QStringLiteral("same")));
    // The uncategorised save just above went through although the de-duplicating category already
    // held the same text: duplicates are looked for within one category only.
    EXPECT_EQ(save(QStringLiteral("same")), std::nullopt);

    ASSERT_TRUE(save(QStringLiteral("same"), open));
    ASSERT_TRUE(save(QStringLiteral("same"), open));
    EXPECT_EQ(clippings().countOfCategory(open), 2);

    // A clipping in the trash is no duplicate.
    clippings().trashByFilter(dedup);
    EXPECT_TRUE(save(QStringLiteral("same"), dedup));
}

TEST_F(ClippingActions, TheNumberFieldGivesAtLeastOneCopy)
{
    // Text that is no number, and any number below 1, gives 1. The last case has twenty digits and
    // doesn't fit in 64 bits; it counts as unreadable and also gives 1, not the largest value.
    const QList<std::pair<QString, qint64>> cases{
        {"", 1}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"12", 12}, {" 7 ", 7}, {"99999999999999999999", 1}};
    for (const auto &[text, number] : cases) {
        EXPECT_EQ(clippingNumberOf(text), number) << text.toStdString();
        // The text is put into the content to make each one different. These clippings have no
        // category and so de-duplicate; equal contents would be refused from the second case on.
        const std::optional<Uuid> saved = save(QStringLiteral("n ") + text, std::nullopt, text);
        ASSERT_TRUE(saved);
        EXPECT_EQ(clippings().findByUuid(*saved)->number, number);
    }
}

TEST_F(ClippingActions, AFailedInsertStoresNothing)
{
    failStatement(QStringLiteral("INSERT INTO \"clipping_items\""));
    EXPECT_THROW(save(QStringLiteral("lost")), sql::SqlError);
    m_db->setStatementObserver({});
    EXPECT_EQ(count(QStringLiteral("clipping_items")), 0);
    // Nothing half-done stands in the way of the next try.
    EXPECT_TRUE(save(QStringLiteral("lost")));
}

// --- the clipboard text ------------------------------------------------------------------------------------

TEST_F(ClippingActions, TheClipboardTextHasOneLinePerCopyNotYetUsed)
{
    struct Case
    {
        qint64 number;
        qint64 used;
        QStringList lines;
    };
    // The lines run from copy used + 1 up to number, so 3 copies with 1 used give 2/3 and 3/3. The
    // counter is left out when there is just one copy. A used count above the number gives no
    // lines.
    const QList<Case> cases{
        {1, 0, {"X"}},
        {1, 1, {}},
        {1, 3, {}},
        {3, 0, {"X 1/3", "X 2/3", "X 3/3"}},
        {3, 1, {"X 2/3", "X 3/3"}},
        {3, 3, {}},
    };
    for (const Case &c : cases) {
        // Empties the table, trash included, since the clipboard text covers all uncategorised
        // clippings and would otherwise show those of the earlier cases too.
        m_db->deleteWhere<db::ClippingItem>({});
        Clipping clipping = Clipping::create(std::nullopt, QStringLiteral("X"), c.number);
        clipping.used = c.used;
        clippings().insertAtEnd(clipping);
        EXPECT_EQ(clippingsClipboardText(clippings(), std::nullopt), c.lines.join('\n'))
            << c.number << " used " << c.used;
    }
}

TEST_F(ClippingActions, TheClipboardTextFollowsTheOrderLeavesOutTheTrashAndChangesNothing)
{
    const Uuid catg = addCatg(true);
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("first"), 2));
    const Uuid gone = clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("gone")));
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("last")));
    clippings().insertAtEnd(Clipping::create(std::nullopt, QStringLiteral("elsewhere")));
    clippings().moveToTrash(gone);
    // Taken after the trashing, right before the text is built. The clippings themselves are
    // compared below, not just their contents, so building the text must not count the copies as
    // used.
    const QList<Clipping> before = clippings().listClippings(catg);
    EXPECT_EQ(clippingsClipboardText(clippings(), catg), "first 1/2\nfirst 2/2\nlast");
    EXPECT_EQ(clippings().listClippings(catg), before);
}

// --- the batch import --------------------------------------------------------------------------------------

TEST_F(ClippingActions, ABatchImportStoresTheNewLinesOnceEach)
{
    const Uuid catg = addCatg(true);
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("beta")));
    // Four lines come down to one: "beta" is already stored once trimmed, the empty line is
    // dropped, and the second "alpha" repeats the first within the same text.
    const ClippingImport imported =
        importClippingsText(*m_db, QStringLiteral("alpha\n  beta  \n\nalpha"), catg, false);
    EXPECT_EQ(imported.count, 1);
    EXPECT_EQ(imported.answer, "success");
    const QList<Clipping> list = clippings().listClippings(catg);
    EXPECT_EQ(contentsOf(list), (QStringList{"beta", "alpha"}));
    EXPECT_EQ(list.last().number, 1);
    EXPECT_EQ(list.last().seq, 2048);
    // This import gets just the database and runs no title pass, so the clipping stays
    // unprocessed. The import from the page, tested further down, does run it.
    EXPECT_EQ(list.last().processedStatus, ProcessedStatus::unprocessed);
    EXPECT_FALSE(list.last().sync.enableSync);

    // Windows line ends must not defeat the duplicate check: the carriage return left on "alpha"
    // is trimmed away before comparing.
    const ClippingImport again = importClippingsText(*m_db, QStringLiteral("alpha\r\n beta\n\n"), catg, true);
    EXPECT_EQ(again.count, 0);
    EXPECT_EQ(again.answer, "Nothing to import.");
    EXPECT_EQ(importClippingsText(*m_db, QStringLiteral(" \n\n"), catg, true).answer, "Nothing to import.");
}

TEST_F(ClippingActions, WithoutDeduplicationEveryLineIsStored)
{
    const Uuid catg = addCatg(false);
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("b")));
    // Blank lines are dropped and lines trimmed even here. What falls away is the duplicate check,
    // so "a", "a" and a second "b" are all added.
    EXPECT_EQ(importClippingLines(*m_db, QStringLiteral("a\n\n a \nb"), catg, true), 3);
    EXPECT_EQ(contentsOf(clippings().listClippings(catg)), (QStringList{"b", "a", "a", "b"}));
    // The uncategorised clippings de-duplicate.
    EXPECT_EQ(dedupeClippingLines(*m_db, {"x", "y", "x"}, std::nullopt), (QStringList{"x", "y"}));
}

TEST_F(ClippingActions, AFailedBatchStoresNoneOfItsLines)
{
    // Lets the first line's insert through and fails the second. The count of 0 below therefore
    // shows that an insert already made was undone, which needs all lines to be in one
    // transaction.
    failStatement(QStringLiteral("INSERT INTO \"clipping_items\""), 1);
    EXPECT_THROW(importClippingLines(*m_db, QStringLiteral("one\ntwo\nthree"), std::nullopt, true), sql::SqlError);
    m_db->setStatementObserver({});
    EXPECT_EQ(count(QStringLiteral("clipping_items")), 0);
}

// --- the category page's actions, on its screen port ------------------------------------------------------

TEST_F(ClippingActions, CopyingPutsTheLinesOnTheClipboardAndSaysSo)
{
    const Uuid catg = addCatg(true);
    RecordingScreenPort page;
    test::waitFor(copyClippingsToClipboard(&page, *m_db, catg));
    // Counts writes instead of reading the text: writing an empty string would leave the clipboard
    // looking just as empty, but would wipe what the user had there.
    EXPECT_EQ(static_cast<MemoryClipboard &>(page.clipboard()).writeCount(), 0); // nothing to copy, nothing said
    EXPECT_TRUE(page.messages().isEmpty());

    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("X"), 2));
    test::waitFor(copyClippingsToClipboard(&page, *m_db, catg));
    EXPECT_EQ(page.clipboard().text(), "X 1/2\nX 2/2");
    EXPECT_EQ(page.messages(), QStringList{"Copied to clipboard"});
}

TEST_F(ClippingActions, ClearingAsksFirstAndOnlyAConfirmationTrashes)
{
    const Uuid catg = addCatg(true);
    RecordingScreenPort page;
    // An empty category: no question at all.
    test::waitFor(confirmClearClippings(&page, *m_db, catg, QStringLiteral("Quotes")));
    EXPECT_TRUE(page.questions().isEmpty());

    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("one")));
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("two")));
    // False is a refusal, an invalid QVariant a dialog closed without an answer. Only true may
    // trash.
    for (const QVariant &answer : {QVariant(false), QVariant()}) {
        // The coroutine runs up to its question as soon as it is called, so the question can be
        // read at once. The answer has to be given before waitFor, as the task can't finish
        // without it.
        QCoro::Task<> clear = confirmClearClippings(&page, *m_db, catg, QStringLiteral("Quotes"));
        const QVariantMap question = page.lastQuestion();
        EXPECT_EQ(question.value("kind"), "confirm");
        EXPECT_EQ(question.value("title"), "Clear");
        EXPECT_EQ(question.value("message"), "Move all clippings in \"Quotes\" to deleted? You can still restore them.");
        EXPECT_EQ(question.value("confirmText"), "Confirm");
        page.answerNext(answer);
        test::waitFor(std::move(clear));
        EXPECT_EQ(clippings().countOfCategory(catg), 2);
    }
    // The page left before the answer: nothing changes.
    QCoro::Task<> left = confirmClearClippings(&page, *m_db, catg, QStringLiteral("Quotes"));
    // The question is still open here. The task must end by itself when the page goes away,
    // otherwise the wait below would never succeed.
    page.setShown(false);
    test::waitFor(std::move(left));
    EXPECT_EQ(clippings().countOfCategory(catg), 2);
    page.reset();

    QCoro::Task<> confirmed = confirmClearClippings(&page, *m_db, catg, QStringLiteral("Quotes"));
    page.answerNext(true);
    test::waitFor(std::move(confirmed));
    EXPECT_EQ(clippings().countOfCategory(catg), 0);
    // The second argument includes the trashed clippings, which countOfCategory leaves out.
    EXPECT_EQ(clippings().selectClippings(catg, true).get().size(), 2); // in the trash, not gone

    // Without a name the question names the uncategorised clippings.
    clippings().insertAtEnd(Clipping::create(std::nullopt, QStringLiteral("loose")));
    QCoro::Task<> loose = confirmClearClippings(&page, *m_db, std::nullopt, std::nullopt);
    EXPECT_EQ(page.lastQuestion().value("message"),
              "Move all clippings in \"Uncategorized\" to deleted? You can still restore them.");
    page.answerNext(true);
    test::waitFor(std::move(loose));
    EXPECT_EQ(clippings().countOfCategory(std::nullopt), 0);
}

TEST_F(ClippingActions, DeletingTheCategoryInItsEditorClosesItsPage)
{
    const Uuid catg = addCatg(true);
    const Uuid clipping = clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("kept")));
    RecordingScreenPort page;

    // Leaving the editor with anything but false keeps the page.
    for (const QVariant &answer : {QVariant(true), QVariant()}) {
        // The dialog's answer decides about the page behind it: false means that the category is
        // gone and closes the page, while true or no answer leaves it open.
        QCoro::Task<> edit = showClippingCatgDialog(&page, catg);
        page.answerNext(answer);
        test::waitFor(std::move(edit));
    }
    EXPECT_TRUE(page.closes().isEmpty());

    QCoro::Task<> edit = showClippingCatgDialog(&page, catg);
    const QVariantMap question = page.lastQuestion();
    EXPECT_EQ(question.value("kind"), "page");
    EXPECT_EQ(question.value("page"), clippingCatgEditorPage);
    EXPECT_EQ(question.value("properties").toMap().value("category"), catg.toUrlText());
    // The editor deletes the category and answers false.
    const ClippingCatg draft = *ClippingCatgRepository::of(*m_db).findByUuid(catg);
    // Done before the answer, in the order of the real editor: by the time the page closes, the
    // category is already marked as deleted.
    deleteEditedClippingCatg(*m_db, draft);
    page.answerNext(false);
    test::waitFor(std::move(edit));
    EXPECT_EQ(page.closes().size(), 1);
    EXPECT_FALSE(page.isShown());
    EXPECT_TRUE(ClippingCatgRepository::of(*m_db).findByUuid(catg)->deleted);
    // Deleting a category doesn't take its clippings along; they become uncategorised.
    EXPECT_EQ(clippings().findByUuid(clipping)->categoryId, std::nullopt);
}

TEST_F(ClippingActions, TheCategoryEditorSavesNewAndStoredCategories)
{
    ClippingCatg fresh = ClippingCatg::create(QStringLiteral("Links"));
    saveEditedClippingCatg(*m_db, fresh);
    const QList<ClippingCatg> stored = ClippingCatgRepository::of(*m_db).listCatgs();
    ASSERT_EQ(stored.size(), 1);
    // The category read back carries its uuid, so this save changes the stored row. The list still
    // has one entry at the end of the test.
    saveEditedClippingCatg(*m_db, stored.first().copyWith([](ClippingCatg &c) { c.rules = {"https://"}; }));
    EXPECT_EQ(ClippingCatgRepository::of(*m_db).listCatgs().first().rules, QStringList{"https://"});
    // An unsaved category has nothing to delete.
    deleteEditedClippingCatg(*m_db, fresh);
    EXPECT_EQ(ClippingCatgRepository::of(*m_db).listCatgs().size(), 1);
}

TEST_F(ClippingActions, TheBatchImportPageReportsWhatItAdded)
{
    const Uuid catg = addCatg(true);
    clippings().insertAtEnd(Clipping::create(catg, QStringLiteral("beta")));
    RecordingScreenPort page;
    QStringList replies;
    // Each submitted text gets a reply while the page stays open, apart from the final answer that
    // closes it.
    QObject::connect(&page, &ScreenPort::textSubmitted, [&](int, const QString &reply) { replies << reply; });

    QCoro::Task<qint64> import = importClippingsFromPage(&page, *m_scope, catg, true);
    const QVariantMap question = page.lastQuestion();
    EXPECT_EQ(question.value("kind"), "importText");
    EXPECT_EQ(question.value("title"), "Batch import");
    EXPECT_EQ(question.value("hint"), "One clipping per line");
    EXPECT_EQ(question.value("confirmLabel"), "Import");
    EXPECT_EQ(question.value("initialText"), "");
    EXPECT_EQ(question.value("offerFromFile"), false);
    // Both the submitted texts and the closing answer name the question they belong to by this id.
    const int id = question.value("id").toInt();
    page.submitText(id, QStringLiteral("beta\n\n"));
    page.submitText(id, QStringLiteral("alpha\n  beta  \n\nalpha"));
    EXPECT_EQ(replies, (QStringList{"Nothing to import.", "success"}));
    page.answer(id, QStringLiteral("success")); // the page closes with its answer
    // The result counts what was added while the page was open: 0 from the first text and 1 from
    // the second. It is the number in the message below.
    EXPECT_EQ(test::waitFor(std::move(import)), 1);
    EXPECT_EQ(page.messages(), QStringList{"Added 1 clippings"});
    // The title pass ran over the new clipping.
    const QList<Clipping> list = clippings().listClippings(catg);
    EXPECT_EQ(contentsOf(list), (QStringList{"beta", "alpha"}));
    EXPECT_EQ(list.last().processedStatus, ProcessedStatus::processed);

    // Left without an import: nothing is said.
    page.reset();
    QCoro::Task<qint64> left = importClippingsFromPage(&page, *m_scope, catg, true);
    page.answerNext(QVariant());
    // An invalid answer means the page was left, and with nothing submitted the count is 0.
    EXPECT_EQ(test::waitFor(std::move(left)), 0);
    EXPECT_TRUE(page.messages().isEmpty());
}
