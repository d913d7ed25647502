/*
 * Checks how server rows become a ServerConfig, how that value is written as JSON and as text, and
 * how the inference address is read from it. Rows are built by a helper, turned into a config and
 * compared field by field. The tests share no state, so they can run in any order.
 */
#include "settings/server_config.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Keeps an absent value (std::nullopt) apart from an empty one (QString()), so a test can pass
// either.
ServerRow row(const char *identity, std::optional<QString> appId, std::optional<QString> name,
              std::optional<QString> uri)
{
    return ServerRow{QString::fromLatin1(identity), std::move(appId), std::move(name), std::move(uri)};
}

} // namespace

TEST(ServerConfig, FromTheThreeServerRows)
{
    // Two rows carry the identity inferServer. The first one's address is expected below, so a
    // later duplicate must not replace it.
    const QList<ServerRow> rows = {
        row("me", QStringLiteral("client-1"), QStringLiteral("This Device"), QString()),
        row("inferServer", QStringLiteral("infer"), QStringLiteral("Infer Server"),
            QStringLiteral("http://127.0.0.1:8631")),
        row("syncServer", QStringLiteral("zelmarik"), QStringLiteral("Sync Server"), std::nullopt),
        row("accountServer", QStringLiteral("acc"), QStringLiteral("Account Server"),
            QStringLiteral("https://a.example")),
        row("inferServer", QStringLiteral("second"), QStringLiteral("Other"), QStringLiteral("http://ignored")),
    };
    const ServerConfig config = serverConfigFromRows(rows);
    EXPECT_EQ(config.inferServerUrl, QStringLiteral("http://127.0.0.1:8631"));
    // A sync server row without an address gives the empty text.
    EXPECT_EQ(config.syncServerUrl, QString());
    EXPECT_EQ(config.syncServerAppId, QStringLiteral("zelmarik"));
    EXPECT_EQ(config.syncServerName, QStringLiteral("Sync Server"));
    EXPECT_EQ(config.accountServerUrl, QStringLiteral("https://a.example"));

    EXPECT_EQ(serverConfigFromRows({}), ServerConfig());
}

TEST(ServerConfig, JsonAndTextForms)
{
    // The values are given by position, so reordering the members of ServerConfig would shift
    // them.
    const ServerConfig config{QStringLiteral("http://i"), QStringLiteral("http://s"), QStringLiteral("app"),
                              QStringLiteral("Sync"), QString()};
    // The comparison is on text, so key order counts, and an empty address is written as "" rather
    // than left out.
    EXPECT_EQ(dumpJson(config.toJson()),
              QStringLiteral(R"({"inferServerUrl":"http://i","syncServerUrl":"http://s","syncServerAppId":"app",)"
                             R"("syncServerName":"Sync","accountServerUrl":""})"));
    EXPECT_EQ(config.toString(), QStringLiteral("ServerConfig(inferServerUrl: http://i, syncServerUrl: http://s, "
                                                "syncServerAppId: app, syncServerName: Sync, accountServerUrl: )"));
    EXPECT_EQ(config, config.copyWith());
    EXPECT_NE(config, config.copyWith([](ServerConfig &c) { c.accountServerUrl = QStringLiteral("x"); }));
}

TEST(ServerConfig, InferServerAddress)
{
    Logger logger(LogLevel::verbose);
    auto sink = std::make_shared<MemoryLogSink>();
    logger.addSink(sink);

    // No config at all gives no address and stays silent, while a config with an empty address
    // also logs a warning.
    EXPECT_EQ(inferServerAddress(std::nullopt, logger), std::nullopt);
    EXPECT_TRUE(sink->records().isEmpty());

    EXPECT_EQ(inferServerAddress(ServerConfig{}, logger), std::nullopt);
    EXPECT_EQ(inferServerAddress(ServerConfig{}, logger), std::nullopt);
    // The count is asserted because the records are indexed right after it.
    const auto records = sink->records();
    ASSERT_EQ(records.size(), 2); // one warning per computation
    EXPECT_EQ(records[0].level, LogLevel::warning);
    EXPECT_EQ(records[0].message, QStringLiteral("Infer Server URL is not configured"));

    EXPECT_EQ(inferServerAddress(
                  ServerConfig().copyWith([](ServerConfig &c) { c.inferServerUrl = "http://127.0.0.1:8631"; }), logger),
              QStringLiteral("http://127.0.0.1:8631"));
}
