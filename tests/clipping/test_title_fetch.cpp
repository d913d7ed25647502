/*
 * Tests the fetching of web page titles against local HTTP and HTTPS servers, and the passes that
 * store those titles for clippings in a database. A test adds routes to its server, starts it, and
 * then fetches by path. Failed fetches are compared as one string of message and status, so a
 * wrong status shows up as well as a wrong text. The pass tests run the fetcher over real rows and
 * judge it by the stored status and info, and by how many requests the server counted.
 */
#include "clipping/clipping_store.h"
#include "clipping/page_title.h"
#include "clipping/title_fetcher.h"
#include "database/db_fixture.h"
#include "platform/sql/sql_error.h"
#include "support/fake_https_server.h"
#include "support/qt_app_environment.h"
#include "support/record_printing.h"
#include "support/wait.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <atomic>

using namespace zmk;
using namespace zmk::test;
using namespace std::chrono_literals;

namespace {

FakeHttpServer::Handler page(std::string body, std::string contentType = "text/html; charset=utf-8", int status = 200)
{
    // Captured by value, because the handler is called after this function's parameters are gone.
    return [body, contentType, status](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_content(body, contentType.c_str());
    };
}

FakeHttpServer::Handler redirectTo(std::string location, int status = 302)
{
    // The location goes out unchanged, so a test can pass a relative path, another server's
    // address or a different scheme.
    return [location, status](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_header("Location", location);
    };
}

// Fast limits for the tests that wait for one.
PageFetchLimits shortLimits()
{
    // Whatever else the limits hold keeps its default value.
    PageFetchLimits limits;
    limits.headers = 300ms;
    limits.silence = 300ms;
    return limits;
}

// A server with the routes a test adds, and a client of the test's own.
class PageTitle : public ::testing::Test
{
protected:
    // An exception from the fetch passes through, so a test that expects a title also fails when
    // the fetch does.
    QString title(const QString &path, FakeHttpServer &server)
    {
        return test::waitFor(fetchPageTitle(m_network, server.url(path).toString(), m_limits));
    }
    QString title(const QString &path) { return title(path, m_server); }
    // The failure of fetching `address`, as "message (status)".
    std::string failureOf(const QString &address)
    {
        // Only the fetch's own exception type is turned into text. Anything else escapes and fails
        // the test.
        try {
            test::waitFor(fetchPageTitle(m_network, address, m_limits));
        } catch (const WebTitleFetchException &e) {
            // A 404 answer ends in "(404)", while a failure that carries no status, such as a
            // timeout, ends in "(none)".
            return e.message().toStdString() + " (" +
                   (e.statusCode() ? std::to_string(*e.statusCode()) : std::string("none")) + ")";
        }
        // Reached when the fetch succeeded. It matches no expected message, so the comparison
        // fails and shows this text.
        return "no failure";
    }
    std::string failureOf(const QString &path, FakeHttpServer &server)
    {
        return failureOf(server.url(path).toString());
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    FakeHttpServer m_server;
    QNetworkAccessManager m_network;
    PageFetchLimits m_limits = shortLimits();
};

} // namespace

// --- reading a page ------------------------------------------------------------------------------

TEST_F(PageTitle, TheTitleIsTheFirstTitleElementsWordsWithoutTags)
{
    struct Case
    {
        std::string path;
        std::string body;
        std::string contentType;
        QString title;
    };
    // Inner tags are dropped and each run of whitespace becomes one space, with none left at the
    // ends. Entities stay as written. A missing or unclosed title gives an empty string, not a
    // failure. The charset decides the bytes: 0xE9 is é under ISO-8859-1 but U+FFFD under UTF-8 or
    // us-ascii, and 0x93 and 0x94 under windows-1252 also come out as U+FFFD. Without a charset
    // the bytes are read as UTF-8.
    const std::vector<Case> cases{
        {"/plain", "<html><head><title>A page</title></head></html>", "text/html", "A page"},
        {"/split", "<head><title id=\"t\">\n  Hello <b>big</b>\n\t world  </title><title>second</title>", "text/html",
         "Hello big world"},
        {"/caps", "<TITLE lang=en>Upper &amp; lower</TiTlE>", "text/html", "Upper &amp; lower"},
        {"/none", "<html><body>no title here</body></html>", "text/html", ""},
        {"/unclosed", "<title>never closed", "text/html", ""},
        {"/latin1", "<title>Caf\xe9 cr\xe8me</title>", "text/html; charset=ISO-8859-1", "Café crème"},
        {"/cp1252", "<title>\x93quoted\x94</title>", "text/html; charset=windows-1252", "\uFFFDquoted\uFFFD"},
        {"/badutf8", "<title>Caf\xe9</title>", "text/html; charset=\"UTF-8\"", "Caf\uFFFD"},
        {"/ascii", "<title>na\xefve</title>", "text/html; charset=us-ascii", "na\uFFFDve"},
        {"/utf8", "<title>摘录 — クリップ</title>", "text/html;charset=utf-8", "摘录 — クリップ"},
        {"/nocharset", "<title>Caf\xc3\xa9</title>", "text/html", "Café"},
    };
    for (const Case &c : cases)
        m_server.get(c.path, page(c.body, c.contentType));
    m_server.start();
    for (const Case &c : cases)
        EXPECT_EQ(title(QString::fromStdString(c.path)), c.title) << c.path;
    EXPECT_EQ(m_server.requests().front().header("User-Agent"), "TitleFetcher/1.0");
}

TEST_F(PageTitle, AnswersThatAreNotAPageFail)
{
    // This page has a title of its own, which must not be used: the status decides first.
    m_server.get("/missing", page("<title>Not found</title>", "text/html", 404));
    m_server.get("/error", page("oops", "text/plain", 500));
    // An empty body is a failure, unlike a body without a title element, which gives an empty
    // title.
    m_server.get("/empty", page("", "text/html"));
    m_server.get("/twice", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<title>Two types</title>", "text/html");
        // The headers are a multimap, so emplace adds a second Content-Type beside the one from
        // set_content instead of replacing it.
        res.headers.emplace("Content-Type", "text/plain");
    });
    m_server.start();
    EXPECT_EQ(failureOf("/missing", m_server), "Cannot access the website (404)");
    EXPECT_EQ(failureOf("/error", m_server), "Cannot access the website (500)");
    EXPECT_EQ(failureOf("/empty", m_server), "Empty response body (200)");
    EXPECT_EQ(failureOf("/twice", m_server), "More than one value for header Content-Type (none)");
    // The scheme alone decides here. An attempt to connect would end in a different message.
    EXPECT_EQ(failureOf(QStringLiteral("ftp://127.0.0.1/file")), "Unsupported address (none)");
}

TEST_F(PageTitle, ACommaInsideAQuotedParameterIsOneValue)
{
    // Repeated HTTP headers may be joined with commas, so a comma can mean a second value. Inside
    // quotes it must not count as one, or this single header would be refused.
    m_server.get("/quoted", page("<title>Quoted</title>", "text/html; charset=utf-8; note=\"a, b\""));
    m_server.start();
    EXPECT_EQ(title(QStringLiteral("/quoted")), "Quoted");
}

TEST_F(PageTitle, RedirectsAreFollowedFiveTimesAtMost)
{
    // Two different redirect statuses in one chain, both with a relative location.
    m_server.get("/r1", redirectTo("/r2", 301));
    m_server.get("/r2", redirectTo("/target", 307));
    m_server.get("/target", page("<title>Arrived</title>"));
    // Each answer points to the next number, /loop/0 to /loop/1 and so on, so the chain never ends
    // by itself.
    m_server.get(R"(/loop/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        res.status = 302;
        res.set_header("Location", "/loop/" + std::to_string(std::stoi(req.matches[1]) + 1));
    });
    // A redirect target must pass the same scheme check as an address given directly, and fails
    // with the same message.
    m_server.get("/elsewhere", redirectTo("file:///etc/passwd"));
    m_server.start();
    EXPECT_EQ(title(QStringLiteral("/r1")), "Arrived");
    EXPECT_EQ(m_server.countOf("/target"), 1);
    // Five redirects lead to /loop/5, which redirects once more.
    EXPECT_EQ(failureOf("/loop/0", m_server), "Redirect limit exceeded (none)");
    EXPECT_EQ(m_server.countOf("/loop/5"), 1);
    // The limit is checked before the next request goes out, so the sixth address is never asked
    // for.
    EXPECT_EQ(m_server.countOf("/loop/6"), 0);
    EXPECT_EQ(failureOf("/elsewhere", m_server), "Unsupported address (none)");
}

TEST_F(PageTitle, AServerThatKeepsSilentTimesOut)
{
    // This route tests the wait for headers, and the next one the wait between pieces of the body.
    m_server.getNeverAnswering("/silent");
    m_server.get("/stalls", [](const httplib::Request &, httplib::Response &res) {
        res.set_chunked_content_provider("text/html", [](size_t offset, httplib::DataSink &sink) {
            // The provider is called again with the number of bytes written so far: 0 at first,
            // then 11, the length of "<title>Slow".
            if (offset == 0) {
                sink.write("<title>Slow", 11);
                return true;
            }
            // Headers and the first bytes have arrived; then nothing for longer than the silence limit.
            std::this_thread::sleep_for(1s);
            // Ends the chunked body, so the server's thread can finish with this request.
            sink.done();
            return true;
        });
    });
    m_server.start();
    EXPECT_EQ(failureOf("/silent", m_server), "Request timed out (none)");
    EXPECT_EQ(failureOf("/stalls", m_server), "Request timed out (none)");
}

TEST_F(PageTitle, NobodyListeningIsAConnectionFailure)
{
    // Listening without a port number makes the system pick a free one. Once closed, that port has
    // no listener, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(failureOf(QStringLiteral("http://127.0.0.1:%1/page").arg(port)), "Connection failed (none)");
}

TEST_F(PageTitle, OnlyTheFirstBytesOfAHugeBodyAreRead)
{
    constexpr size_t total = size_t(1) << 30; // a gigabyte, were it all sent
    // Shared with the server's thread, which may still be writing when the test ends.
    const auto sent = std::make_shared<std::atomic<size_t>>(0);
    m_server.get("/huge", [sent](const httplib::Request &, httplib::Response &res) {
        res.set_content_provider(total, "text/html", [sent](size_t offset, size_t length, httplib::DataSink &sink) {
            static const std::string head = "<html><head><title>Big one</title></head><body>";
            // The first chunk is the head padded with x to 64 KiB, so the title lies well within
            // the first bytes. Later chunks are x only. The length passed in caps the last chunk,
            // so no more than the announced total is written.
            std::string chunk = offset == 0 ? head : std::string();
            chunk.resize(std::min<size_t>(length, 64 * 1024), 'x');
            *sent += chunk.size();
            // Once the client has hung up the write fails, and returning false stops the provider.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    m_server.start();
    m_limits = PageFetchLimits{}; // the real limits
    EXPECT_EQ(title(QStringLiteral("/huge")), "Big one");
    // What the kernel buffered beyond the limit, but nothing near the whole body.
    EXPECT_LT(sent->load(), size_t(64) << 20);
}

// --- over TLS ------------------------------------------------------------------------------------

class SecurePageTitle : public PageTitle
{
protected:
    // Trusts the server's self-signed certificate for the test's duration.
    void trustServer()
    {
        // Starting from the saved configuration keeps the authorities it already holds.
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificates(QSslCertificate::fromData(m_secure.certificatePem()));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // The default configuration belongs to the whole process. Without this, later tests would go
    // on trusting the certificate.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(m_saved); }

    FakeHttpsServer m_secure;
    // Read while the fixture is constructed, before a test body can call trustServer().
    QSslConfiguration m_saved = QSslConfiguration::defaultConfiguration();
};

TEST_F(SecurePageTitle, ASelfSignedCertificateIsRefused)
{
    m_secure.get("/page", page("<title>Secret</title>"));
    m_secure.start();
    EXPECT_EQ(failureOf("/page", m_secure), "Certificate validation failed (none)");
    // The certificate is refused during the handshake, before a request is sent, so the route is
    // never reached.
    EXPECT_EQ(m_secure.countOf("/page"), 0);
}

TEST_F(SecurePageTitle, ATrustedServerIsReadButNeverLeftForPlainHttp)
{
    m_server.get("/page", page("<title>Plain</title>"));
    // Started before the secure routes are added, because this server's address becomes the target
    // of /down.
    m_server.start();
    m_secure.get("/page", page("<title>Secure</title>"));
    m_secure.get("/down", redirectTo(m_server.url(QStringLiteral("/page")).toString().toStdString()));
    m_secure.start();
    trustServer();
    EXPECT_EQ(title(QStringLiteral("/page"), m_secure), "Secure");
    EXPECT_EQ(failureOf("/down", m_secure), "Redirect from HTTPS to HTTP refused (none)");
    // The refusal comes before the plain server is contacted, not after its page has been read.
    EXPECT_EQ(m_server.countOf("/page"), 0);
}

// --- finding the address -------------------------------------------------------------------------

TEST(FirstUrlOf, TheFirstAddressWithoutTrailingPunctuation)
{
    struct Case
    {
        QString content;
        std::optional<QString> url;
    };
    // The scheme may be in capitals and is kept as written, and only http and https count. The
    // address ends at whitespace, including the ideographic space U+3000. Trailing punctuation is
    // then cut, both ASCII and full-width: "b=1)." loses two characters. A closing corner bracket
    // is not cut, so "x」…" loses only the ellipsis.
    const QList<Case> cases{
        {"see (https://example.org/a?b=1).", "https://example.org/a?b=1"},
        {"HTTPS://EXAMPLE.ORG/Path and http://second.example", "HTTPS://EXAMPLE.ORG/Path"},
        {"链接：https://example.cn/文章。", "https://example.cn/文章"},
        {"「https://example.jp/x」…", "https://example.jp/x」"},
        {"https://example.org/x！？", "https://example.org/x"},
        {"https://example.org/x\u3000next", "https://example.org/x"},
        {"quote 'http://example.org/q'", "http://example.org/q"},
        {"no address here", std::nullopt},
        {"ftp://example.org/file", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstUrlOf(c.content), c.url) << c.content.toStdString();
}

// --- the fetcher's passes ------------------------------------------------------------------------

class TitleFetcher : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base must come first, because the fetcher below is built on its database.
        DatabaseTest::SetUp();
        m_server.get("/page", page("<html><title>The page</title></html>"));
        m_server.get("/other", page("<title>Other page</title>"));
        m_server.get("/missing", page("gone", "text/plain", 404));
        m_server.start();
        m_fetcher = std::make_unique<ClippingTitleFetcher>(*m_db, shortLimits());
    }

    ClippingRepository &clippings() { return ClippingRepository::of(*m_db); }
    QString at(const char *path) { return m_server.url(QString::fromLatin1(path)).toString(); }
    Uuid add(const QString &content, const std::optional<Uuid> &category = std::nullopt)
    {
        return clippings().insertAtEnd(Clipping::create(category, content));
    }
    // With false, passes leave the category's clippings untouched.
    Uuid addCatg(bool shouldProcess = true)
    {
        return ClippingCatgRepository::of(*m_db).insertCatg(ClippingCatg::create(QStringLiteral("c"), true, shouldProcess));
    }
    // Reads the row again on each call, so it shows what a pass has stored. The clipping must
    // exist, since the result is dereferenced unchecked.
    Clipping stored(const Uuid &uuid) { return *clippings().findByUuid(uuid); }
    void runToEnd(TitlePassOptions options = {}) { test::waitFor(m_fetcher->run(options)); }

    // Declared before the fetcher, so the server outlives it.
    FakeHttpServer m_server;
    std::unique_ptr<ClippingTitleFetcher> m_fetcher;
};

TEST_F(TitleFetcher, APassStoresEachClippingsOutcome)
{
    // The stored address must come out without the closing ")." of this text.
    const Uuid titled = add(QStringLiteral("read this: ") + at("/page") + QStringLiteral(")."));
    const Uuid missing = add(at("/missing"));
    const Uuid plain = add(QStringLiteral("just a thought"));
    const Uuid skipped = add(at("/other"), addCatg(false));
    const Uuid inFetchingCatg = add(at("/other"), addCatg(true));
    runToEnd();

    EXPECT_EQ(stored(titled).processedStatus, ProcessedStatus::processed);
    EXPECT_EQ(stored(titled).info, (ClippingTitleInfo{at("/page"), QStringLiteral("The page")}));
    EXPECT_EQ(stored(missing).processedStatus, ProcessedStatus::failed);
    // A failed fetch still stores the address it tried, but no title.
    EXPECT_EQ(stored(missing).info, (ClippingTitleInfo{at("/missing"), std::nullopt}));
    EXPECT_EQ(stored(plain).processedStatus, ProcessedStatus::processed);
    // Text without an address counts as done, with empty info, so it is not looked at again.
    EXPECT_EQ(stored(plain).info, ClippingTitleInfo{});
    EXPECT_EQ(stored(skipped).processedStatus, ProcessedStatus::unprocessed);
    EXPECT_EQ(stored(inFetchingCatg).info.title, QStringLiteral("Other page"));
    EXPECT_EQ(m_server.countOf("/other"), 1);
    EXPECT_FALSE(m_fetcher->isRunning());

    // Nothing is open any more: a second run downloads nothing.
    runToEnd();
    // One request each for /page, /missing and /other, all from the first run.
    EXPECT_EQ(m_server.requests().size(), 3u);
}

TEST_F(TitleFetcher, AClippingReceivedBySyncIsNeverFetched)
{
    const Uuid synced = add(at("/page"));
    db::ClippingItemsCompanion v;
    // A foreign device as last modifier is what marks the clipping as received by sync.
    v.lastModifiedBy = QStringLiteral("other-device");
    m_db->update(v, db::Where::equals("uuid", synced.toBytes()));
    runToEnd();
    // Even a retrying pass over all categories must leave it alone.
    runToEnd({true, std::nullopt, true});
    EXPECT_EQ(stored(synced).processedStatus, ProcessedStatus::unprocessed);
    EXPECT_EQ(m_server.countOf("/page"), 0);
}

TEST_F(TitleFetcher, ARetriedPassTakesEachFailedClippingOnce)
{
    const Uuid catg = addCatg();
    const Uuid a = add(at("/missing"), catg);
    // The query makes the addresses differ, yet all three are counted under the same path.
    const Uuid b = add(at("/missing") + QStringLiteral("?b"), catg);
    const Uuid elsewhere = add(at("/missing") + QStringLiteral("?c"));
    runToEnd();
    EXPECT_EQ(m_server.countOf("/missing"), 3);
    // A plain pass leaves failed clippings alone.
    runToEnd();
    EXPECT_EQ(m_server.countOf("/missing"), 3);
    // The category's "Fetch title": its two failed clippings once each, the other category's not at all.
    runToEnd({true, catg, true});
    // Three from the first run plus the category's two. A pass that took its own failures again
    // would never come to an end, or would count more.
    EXPECT_EQ(m_server.countOf("/missing"), 5);
    for (const Uuid &uuid : {a, b, elsewhere})
        EXPECT_EQ(stored(uuid).processedStatus, ProcessedStatus::failed);
}

TEST_F(TitleFetcher, RequestsDuringAPassLeadToExactlyOneMorePass)
{
    const Uuid catg = addCatg();
    add(at("/missing"), catg);
    runToEnd(); // now failed
    add(at("/page"), catg);
    const TitlePassOptions retry{true, catg, true};
    // The run starts at once and returns at its first wait, so the pass is already under way
    // before the event loop turns.
    QCoro::Task<> first = m_fetcher->run(retry);
    ASSERT_TRUE(m_fetcher->isRunning()); // waiting for the first page
    for (int i = 0; i < 3; ++i) {
        QCoro::Task<> asked = m_fetcher->run(retry);
        EXPECT_TRUE(asked.isReady()); // completes at once
    }
    // The first task completes only after the additional pass, so both passes are counted below.
    test::waitFor(std::move(first));
    // The first pass and one more took the failed clipping; the new one was done in the first.
    EXPECT_EQ(m_server.countOf("/missing"), 1 + 2);
    EXPECT_EQ(m_server.countOf("/page"), 1);
    EXPECT_FALSE(m_fetcher->isRunning());
}

TEST_F(TitleFetcher, AFetchTitleRequestDuringABackgroundPassKeepsItsOwnOptions)
{
    const Uuid catg = addCatg();
    const Uuid failed = add(at("/missing"), catg);
    runToEnd();
    add(at("/page")); // open, uncategorised
    QCoro::Task<> background = m_fetcher->run();
    ASSERT_TRUE(m_fetcher->isRunning());
    // This must not be merged into the background pass, whose plain options leave failed clippings
    // alone.
    QCoro::Task<> fetchTitle = m_fetcher->run({true, catg, true});
    EXPECT_TRUE(fetchTitle.isReady());
    test::waitFor(std::move(background));
    // The retry of the category ran after the background pass.
    EXPECT_EQ(m_server.countOf("/page"), 1);
    // One from the preparing run and one from the retry. The count would stay at 1 had the retry
    // been lost.
    EXPECT_EQ(m_server.countOf("/missing"), 2);
    EXPECT_EQ(stored(failed).processedStatus, ProcessedStatus::failed);
}

TEST_F(TitleFetcher, AnOutcomeForTextEditedMeanwhileIsNotStored)
{
    const Uuid uuid = add(at("/page"));
    // The request is out, but its answer cannot be handled until waitFor() runs the event loop, so
    // the edit below always comes first.
    QCoro::Task<> run = m_fetcher->run();
    ASSERT_TRUE(m_fetcher->isRunning());
    // Edited while its page loads: the old page's title does not belong to the new text.
    clippings().updateClipping(stored(uuid).copyWith([&](Clipping &c) { c.content = at("/other"); }));
    test::waitFor(std::move(run));
    // The dropped outcome leaves the clipping open, and the same run takes it again with its new
    // text.
    EXPECT_EQ(stored(uuid).info, (ClippingTitleInfo{at("/other"), QStringLiteral("Other page")}));
}

TEST_F(TitleFetcher, ADatabaseFailureEndsTheRunAndReachesItsCaller)
{
    // Neither text holds an address, so the pass needs no network and the database is the only
    // thing that can fail.
    add(QStringLiteral("no address"));
    const Uuid later = add(QStringLiteral("another"));
    // Throwing from the observer makes the statement fail. Only updates of this table match, so
    // reading the open clippings still works.
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.startsWith(QStringLiteral("UPDATE \"clipping_items\"")))
            throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
    });
    EXPECT_THROW(runToEnd(), sql::SqlError);
    // The running state must be cleared on an exception too. Otherwise the next run would return
    // at once, as a request during a pass does, and do nothing.
    EXPECT_FALSE(m_fetcher->isRunning());
    m_db->setStatementObserver({});
    // Nothing was taken; the next run does the work.
    EXPECT_EQ(stored(later).processedStatus, ProcessedStatus::unprocessed);
    runToEnd();
    EXPECT_EQ(stored(later).processedStatus, ProcessedStatus::processed);
}
