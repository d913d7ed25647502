/*
 * Builds the server configuration from table rows, gathers the addresses that override those rows,
 * and answers two questions about the inference address. The functions keep no state; ServerConfig
 * is what passes between them. In it an empty text stands for a missing address, whereas
 * ServerAddressChanges keeps absent and empty apart, since absent leaves a row alone and empty
 * clears it.
 */
#include "settings/server_config.h"

#include <QUrl>

namespace zmk {

Json ServerConfig::toJson() const
{
    Json j = Json::object();
    j["inferServerUrl"] = zmk::toJson(inferServerUrl);
    j["syncServerUrl"] = zmk::toJson(syncServerUrl);
    j["syncServerAppId"] = zmk::toJson(syncServerAppId);
    j["syncServerName"] = zmk::toJson(syncServerName);
    j["accountServerUrl"] = zmk::toJson(accountServerUrl);
    return j;
}

ServerConfig serverConfigFromRows(const QList<ServerRow> &rows)
{
    // An identity without a row yields a default ServerRow, whose absent columns the value_or
    // calls below turn into empty texts.
    auto rowOf = [&rows](const char *identity) -> ServerRow {
        for (const ServerRow &row : rows)
            if (row.identity == QLatin1String(identity))
                return row;
        return {};
    };
    const ServerRow infer = rowOf(serveridentity::inferServer);
    const ServerRow sync = rowOf(serveridentity::syncServer);
    const ServerRow account = rowOf(serveridentity::accountServer);
    ServerConfig config;
    config.inferServerUrl = infer.uri.value_or(QString());
    config.syncServerUrl = sync.uri.value_or(QString());
    config.syncServerAppId = sync.appId.value_or(QString());
    config.syncServerName = sync.name.value_or(QString());
    config.accountServerUrl = account.uri.value_or(QString());
    return config;
}

ServerAddressChanges serverAddressChanges(const PreferencesStore &preferences,
                                          const std::function<std::optional<QString>(const QString &)> &environment)
{
    using namespace serveraddresskeys;
    auto given = [&](const QString &variable, const QString &preference) -> std::optional<QString> {
        std::optional<QString> value = environment(variable);
        // Tests presence, not content: a variable set to blanks still beats the preference and is
        // trimmed to a present, empty value.
        if (!value)
            value = preferences.getString(preference);
        if (value)
            return value->trimmed();
        return std::nullopt;
    };
    ServerAddressChanges changes;
    changes.inferServerUrl = given(inferVariable, inferPreference);
    changes.syncServerUrl = given(syncVariable, syncPreference);
    changes.syncServerAppId = given(syncAppIdVariable, syncAppIdPreference);
    changes.accountServerUrl = given(accountVariable, accountPreference);
    return changes;
}

bool inferServerSharesAccountHost(const ServerConfig &config)
{
    // A text without a scheme parses as a path and has no host, so the answer is then false.
    const QString infer = QUrl(config.inferServerUrl.trimmed()).host();
    if (infer.isEmpty())
        return false;
    // Only hosts are compared: two ports of one host match, a subdomain and its parent do not.
    for (const QString &other : {config.syncServerUrl, config.accountServerUrl}) {
        const QString host = QUrl(other.trimmed()).host();
        if (!host.isEmpty() && host.compare(infer, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> inferServerAddress(const std::optional<ServerConfig> &config, Logger &logger)
{
    if (!config)
        return std::nullopt;
    if (config->inferServerUrl.isEmpty()) {
        logger.warning(QStringLiteral("Infer Server URL is not configured"));
        return std::nullopt;
    }
    return config->inferServerUrl;
}

} // namespace zmk
