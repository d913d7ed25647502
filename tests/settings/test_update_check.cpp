// The update check against a fake document server on 127.0.0.1 and a fake clock: which versions are announced, the
// 24-hour cache in the preferences store, and the documents and stored times that announce nothing.
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "settings/qml/update_check.h"
#include "support/fake_http_server.h"
#include "support/wait.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <mutex>

using namespace zmk;
using zmk::test::FakeHttpServer;

namespace {

const QString current = QStringLiteral("0.8.27");
constexpr qint64 minuteMicros = 60LL * 1000 * 1000;
constexpr qint64 hourMicros = 60 * minuteMicros;

class UpdateCheckTest : public ::testing::Test
{
protected:
    UpdateCheckTest()
    {
        m_server.get("/zelmarik/latest/android-arm64.json", [this](const httplib::Request &, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            res.status = m_status;
            res.set_content(m_document, "application/json");
        });
        m_server.start();
    }

    void serve(std::string document, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_document = std::move(document);
        m_status = status;
    }
    QUrl address() const { return m_server.url(QStringLiteral("/zelmarik/latest/android-arm64.json")); }
    int requests() const { return m_server.countOf("/zelmarik/latest/android-arm64.json"); }
    std::optional<QString> check(const QUrl &url)
    {
        UpdateChecker checker(m_store, url, current);
        return test::waitFor(checker.latestVersion());
    }
    std::optional<QString> check() { return check(address()); }

    FakeHttpServer m_server;
    std::mutex m_mutex;
    std::string m_document;
    int m_status = 200;
    std::shared_ptr<MemoryPreferences> m_store = std::make_shared<MemoryPreferences>();
    // 1 June 2026, 09:30 UTC.
    FakeClock m_clock{QDateTime(QDate(2026, 6, 1), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch() * 1000};
    ScopedClock m_installed{m_clock};
};

} // namespace

TEST(VersionComparison, NewerOlderAndEqualVersions)
{
    const std::vector<std::pair<const char *, int>> cases{
        {"0.8.28", -1}, {"0.9", -1}, {"1.0.0", -1}, {"0.8.27", 0}, {"0.8.27.5", 0}, {"0.8", 1}, {"0.8.26", 1},
        {"0.7.99", 1}};
    for (const auto &[version, sign] : cases) {
        const int result = compareWithCurrentVersion(version, current);
        EXPECT_EQ((result > 0) - (result < 0), sign) << version;
    }
    for (const char *version : {"v0.9.0", "0.9.0-beta", "", "0..1", "1.+2", " 1.0"})
        EXPECT_THROW(compareWithCurrentVersion(version, current), FormatError) << version;
}

TEST_F(UpdateCheckTest, OnlyANewerVersionIsAnnounced)
{
    struct Case
    {
        const char *version;
        bool announced;
    };
    const std::vector<Case> cases{{"0.8.28", true},    {"0.9", true},      {"1.0.0", true},
                                  {"0.8.27", false},   {"0.8.26", false},  {"0.8.27.5", false},
                                  {"v0.9.0", false},   {"0.9.0-beta", false}};
    for (const Case &c : cases) {
        serve(std::string(R"({"version": ")") + c.version + R"(", "url": "https://example.org/app"})");
        const std::optional<QString> latest = test::waitFor(fetchLatestVersion(address(), current));
        EXPECT_EQ(latest, c.announced ? std::optional<QString>(c.version) : std::nullopt) << c.version;
    }
}

TEST_F(UpdateCheckTest, DocumentsThatAnnounceNothing)
{
    const std::vector<std::pair<std::string, int>> cases{
        {R"({"version": "0.9.0"})", 200},                  // no address
        {R"({"version": "0.9.0", "url": 12})", 200},       // a numeric address
        {R"({"version": 9, "url": "https://x"})", 200},    // a numeric version
        {R"(["0.9.0"])", 200},                             // no object
        {"0.9.0", 200},                                    // no JSON
        {R"({"version": "0.9.0", "url": "https://x"})", 500}, // an error status
    };
    for (const auto &[document, status] : cases) {
        serve(document, status);
        EXPECT_EQ(test::waitFor(fetchLatestVersion(address(), current)), std::nullopt) << document;
    }
    // Nobody listening.
    const QUrl closed = QUrl(QStringLiteral("http://127.0.0.1:1/zelmarik/latest/android-arm64.json"));
    EXPECT_EQ(test::waitFor(fetchLatestVersion(closed, current)), std::nullopt);
}

TEST_F(UpdateCheckTest, TheAnswerIsCachedFor24Hours)
{
    serve(R"({"version": "0.9.0", "url": "https://example.org/app"})");
    EXPECT_EQ(check(), "0.9.0");
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(m_store->getString(lastVersionCheckResultKey), "0.9.0");
    const QString stored = m_store->getString(lastVersionCheckTimeKey).value_or(QString());
    // Local time without a zone.
    EXPECT_EQ(QDateTime::fromString(stored, Qt::ISODateWithMs).toMSecsSinceEpoch(), m_clock.nowMillis());
    EXPECT_EQ(stored.size(), 23) << stored.toStdString();

    // 23 h 59 min later the stored answer comes back without a request, even though the server changed its mind.
    serve(R"({"version": "0.8.27", "url": "https://example.org/app"})");
    m_clock.advanceMicros(23 * hourMicros + 59 * minuteMicros);
    EXPECT_EQ(check(), "0.9.0");
    EXPECT_EQ(requests(), 1);

    // 24 hours after the check the server is asked again, and "nothing newer" removes the stored result.
    m_clock.advanceMicros(minuteMicros);
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(requests(), 2);
    EXPECT_FALSE(m_store->contains(lastVersionCheckResultKey));
    // Within the next day "nothing" is answered from the cache.
    serve(R"({"version": "1.0.0", "url": "https://example.org/app"})");
    m_clock.advanceMicros(hourMicros);
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(requests(), 2);
}

TEST_F(UpdateCheckTest, AFailedCheckIsNotRepeatedWithinADay)
{
    serve("{}", 503);
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(m_store->contains(lastVersionCheckTimeKey));
    serve(R"({"version": "0.9.0", "url": "https://example.org/app"})");
    m_clock.advanceMicros(2 * hourMicros);
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(requests(), 1);
}

TEST_F(UpdateCheckTest, AClockSetBackOrAnUnreadableTimeChecksAgain)
{
    serve(R"({"version": "0.8.30", "url": "https://example.org/app"})");
    EXPECT_EQ(check(), "0.8.30");
    // The clock set back by a day: the stored time lies ahead, which would hold the answer for two days; it is
    // taken as no check, and the new time replaces it.
    m_clock.advanceMicros(-24 * hourMicros);
    EXPECT_EQ(check(), "0.8.30");
    EXPECT_EQ(requests(), 2);
    m_clock.advanceMicros(hourMicros);
    EXPECT_EQ(check(), "0.8.30");
    EXPECT_EQ(requests(), 2);

    m_store->setString(lastVersionCheckTimeKey, QStringLiteral("yesterday at noon"));
    EXPECT_EQ(check(), "0.8.30");
    EXPECT_EQ(requests(), 3);
    EXPECT_TRUE(QDateTime::fromString(m_store->getString(lastVersionCheckTimeKey).value_or(QString()),
                                      Qt::ISODateWithMs)
                    .isValid());
}

TEST_F(UpdateCheckTest, AnEmptyAddressSendsNothing)
{
    serve(R"({"version": "0.9.0", "url": "https://example.org/app"})");
    EXPECT_EQ(check(QUrl()), std::nullopt);
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(m_store->keys().isEmpty());
    // The build's address is empty: only the environment names one.
    qunsetenv("ZMK_UPDATE_URL");
    EXPECT_TRUE(updateDocumentUrl().isEmpty());
    qputenv("ZMK_UPDATE_URL", address().toString().toUtf8());
    EXPECT_EQ(updateDocumentUrl(), address());
    qunsetenv("ZMK_UPDATE_URL");
}
