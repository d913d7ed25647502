/*
 * Checks how an answer gets back to a coroutine waiting for it, at three levels: a single pending
 * value, a page pushed on the router, and a question put to the recording screen port. Typically a
 * test starts the waiting task, then supplies the answer or takes the page away, and last calls
 * test::waitFor to collect the result. A page or port that goes away unanswered has to end the
 * wait with an empty value instead of leaving it hanging.
 */
#include "platform/pending.h"
#include "platform/recording_screen_port.h"
#include "platform/router/router.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

RouteDefinition route(const char *pattern, const char *name)
{
    const QString component = QString::fromLatin1(pattern);
    return RouteDefinition{component, QString::fromLatin1(name),
                           [component](const RouteMatch &) { return RoutePage{component, {}}; }, {}, {}};
}

// The router comes back standing on the root, so a pushed page lands at depth 2 and can be popped.
// Holding it by pointer lets a test destroy it while a task still waits.
std::unique_ptr<Router> makeRouter()
{
    auto router = std::make_unique<Router>();
    router->addRoute(route("/", "home"));
    router->addRoute(route("/plan/:planPk/edit", "planEdit"));
    // An unbound route has a pattern and a name but no page builder.
    router->addUnboundRoute(QStringLiteral("/me/sync-resolve/:type/:uuid"), QStringLiteral("syncResolve"));
    router->setNotFoundComponent(QStringLiteral("NotFound.qml"));
    router->go(QStringLiteral("/"));
    return router;
}

// Expects only the root page on the stack. The leave callback must take the pushed page away, or
// the wait has nothing to end it. An invalid QVariant means no answer.
QVariant pushAndLeave(Router &router, const std::function<void(Router &)> &leave)
{
    // The task starts running at the call, so the page is already on the stack before anything
    // awaits the result.
    QCoro::Task<QVariant> result = router.pushForResult(QStringLiteral("/plan/x/edit"));
    EXPECT_EQ(router.depth(), 2);
    leave(router);
    return test::waitFor(std::move(result));
}

} // namespace

TEST(Pending, TheFirstAnswerWinsAndTheWaiterResumesOnTheLoop)
{
    PendingPtr<int> pending = makePending<int>();
    bool resumed = false;
    std::optional<int> got;
    // The closure is a named variable because the coroutine reaches its captures through it; a
    // temporary would be gone before the coroutine resumes.
    auto wait = [&]() -> QCoro::Task<void> {
        got = co_await awaitPending(pending);
        resumed = true;
    };
    QCoro::Task<void> waiting = wait();
    // The first resolve returns true and its 7 is kept; the later 8 is refused with false. The
    // waiter has not run in between, and resumes once waitFor turns the event loop.
    EXPECT_TRUE(pending->resolve(7));
    EXPECT_FALSE(resumed) << "resumed inside resolve";
    EXPECT_FALSE(pending->resolve(8));
    test::waitFor(std::move(waiting));
    EXPECT_EQ(got, 7);

    // Awaiting what has already come returns at once.
    PendingPtr<int> done = makePending<int>();
    // An empty value is an answer too, so a later await has nothing left to wait for.
    done->resolve(std::nullopt);
    auto late = [&]() -> QCoro::Task<std::optional<int>> { co_return co_await awaitPending(done); };
    EXPECT_EQ(test::waitFor(late()), std::nullopt);
}

TEST(RouterResults, APushedPageAnswersTheValueItClosesWith)
{
    const auto router = makeRouter();
    EXPECT_EQ(pushAndLeave(*router, [](Router &r) { r.popWithResult(true); }), QVariant(true));
    EXPECT_EQ(router->depth(), 1);
    // False arrives as a valid QVariant, which keeps a "no" apart from a page left without an
    // answer.
    EXPECT_EQ(pushAndLeave(*router, [](Router &r) { r.popWithResult(false); }), QVariant(false));
}

TEST(RouterResults, APageLeftAnotherWayAnswersNone)
{
    const auto router = makeRouter();
    EXPECT_FALSE(pushAndLeave(*router, [](Router &r) { r.pop(); }).isValid()) << "a plain back";
    EXPECT_FALSE(pushAndLeave(*router, [](Router &r) { r.go(QStringLiteral("/")); }).isValid()) << "a new stack";
    EXPECT_FALSE(pushAndLeave(*router, [](Router &r) { r.popWithResult(QVariant()); }).isValid()) << "closed with none";
    EXPECT_FALSE(pushAndLeave(*router, [](Router &r) { r.replace(QStringLiteral("/plan/y/edit")); }).isValid())
        << "replaced";
    // Replacing ended the wait but left /plan/y/edit on the stack, so it is popped to get back to
    // the root for the next part.
    EXPECT_EQ(router->depth(), 2);
    router->pop();

    // Only the pushed page answers: a page pushed above it and popped says nothing for it.
    QCoro::Task<QVariant> result = router->pushForResult(QStringLiteral("/plan/a/edit"));
    router->push(QStringLiteral("/plan/b/edit"));
    // The 5 closes the page for "b", which nobody waits on; the 6 closes the page for "a" and
    // reaches its waiter.
    router->popWithResult(5);
    router->popWithResult(6);
    EXPECT_EQ(test::waitFor(std::move(result)), QVariant(6));

    // A router that goes away answers none.
    auto doomed = makeRouter();
    QCoro::Task<QVariant> orphan = doomed->pushForResult(QStringLiteral("/plan/c/edit"));
    doomed.reset();
    EXPECT_FALSE(test::waitFor(std::move(orphan)).isValid());
}

TEST(RouterResults, ARouteWithoutAPageStillHasALocation)
{
    const auto router = makeRouter();
    const RouteParameters parameters{{QStringLiteral("type"), QStringLiteral("task")},
                                     {QStringLiteral("uuid"), QStringLiteral("AAECAwQFBgcICQoLDA0ODw")}};
    EXPECT_EQ(router->namedLocation(QStringLiteral("syncResolve"), parameters),
              QStringLiteral("/me/sync-resolve/task/AAECAwQFBgcICQoLDA0ODw"));
    // With no builder to call, the not-found page is pushed instead. Popping it ends the wait like
    // any plain back.
    QCoro::Task<QVariant> result = router->pushNamedForResult(QStringLiteral("syncResolve"), parameters);
    EXPECT_EQ(router->pageStack().entries().back().page.component, QStringLiteral("NotFound.qml"));
    router->pop();
    EXPECT_FALSE(test::waitFor(std::move(result)).isValid());
}

TEST(RecordingScreenPort, OnlyExactlyTrueConfirms)
{
    struct Case
    {
        const char *name;
        QVariant answer;
        // Empty stands for no decision, which is distinct from an explicit false.
        std::optional<bool> expected;
    };
    // The text "true" and the number 1 would both become true through QVariant::toBool, so the
    // answer's type has to be checked before its value.
    const Case cases[] = {
        {"true", QVariant(true), true},
        {"false", QVariant(false), false},
        {"dismissed", QVariant(), std::nullopt},
        {"a text", QVariant(QStringLiteral("true")), std::nullopt},
        {"a number", QVariant(1), std::nullopt},
    };
    for (const Case &c : cases) {
        RecordingScreenPort port;
        QCoro::Task<std::optional<bool>> asked = port.confirm({QStringLiteral("Delete"), QStringLiteral("It?"), {}, true});
        ASSERT_EQ(port.pendingCount(), 1) << c.name;
        EXPECT_EQ(port.lastQuestion().value(QStringLiteral("title")), QStringLiteral("Delete"));
        port.answerNext(c.answer);
        EXPECT_EQ(test::waitFor(std::move(asked)), c.expected) << c.name;
    }
}

TEST(RecordingScreenPort, APageThatIsGoneAnswersNothingMore)
{
    RecordingScreenPort port;
    QCoro::Task<std::optional<bool>> open = port.askUnsavedChanges(false);
    // The id is taken while the question is open, so that it can be answered late, after the
    // close.
    const int id = port.firstOpenQuestion();
    port.close(true);
    EXPECT_FALSE(port.isShown());
    EXPECT_EQ(test::waitFor(std::move(open)), std::nullopt);
    // The late answer finds nothing open.
    port.answer(id, true);
    EXPECT_EQ(port.pendingCount(), 0);
    EXPECT_EQ(port.closes(), QVariantList{true});

    // Once gone, the page is asked nothing.
    const qsizetype asked = port.questions().size();
    // The closed port answers none at once and does not record the question, so the size stays as
    // it was.
    EXPECT_EQ(test::waitFor(port.pickDate({})), std::nullopt);
    EXPECT_EQ(port.questions().size(), asked);
}

TEST(RecordingScreenPort, TextPageSubmitsThroughTheQuestion)
{
    RecordingScreenPort port;
    QStringList submitted;
    TextImportQuestion question;
    question.title = QStringLiteral("Import Tasks");
    // Stands in for the import itself: the returned text is the reply shown to the user, "Empty
    // input" for an empty text and "success" otherwise.
    question.submit = [&](QString text) -> QCoro::Task<QString> {
        submitted << text;
        co_return text.isEmpty() ? QStringLiteral("Empty input") : QStringLiteral("success");
    };
    QCoro::Task<bool> imported = port.importText(std::move(question));
    const int id = port.firstOpenQuestion();
    QStringList replies;
    QObject::connect(&port, &ScreenPort::textSubmitted, [&](int answered, const QString &reply) {
        EXPECT_EQ(answered, id);
        replies << reply;
    });
    // Submitting does not close the question. The first text is turned down and a second can
    // follow under the same id, each reply coming back through textSubmitted.
    port.submitText(id, QString());
    port.submitText(id, QStringLiteral("Water the plants"));
    EXPECT_EQ(replies, (QStringList{QStringLiteral("Empty input"), QStringLiteral("success")}));
    // Only this answer ends the wait, and "success" makes the import return true.
    port.answer(id, QStringLiteral("success"));
    EXPECT_TRUE(test::waitFor(std::move(imported)));
    EXPECT_EQ(submitted.size(), 2);
}
