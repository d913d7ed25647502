#pragma once

#include "model/record.h"
#include "platform/json.h"
#include "platform/logger.h"
#include "platform/preferences.h"

#include <QList>
#include <functional>
#include <QString>
#include <optional>

namespace zmk {

// Which outside servers the program talks to. No field is ever absent: an empty text means "not configured".
struct ServerConfig
{
    // Base address of the inference server; while empty no inference client is made.
    QString inferServerUrl;
    // Base address of the sync server; empty when sync is not set up.
    QString syncServerUrl;
    // The application identifier registered with the sync server, and the server's display name.
    QString syncServerAppId;
    QString syncServerName;
    // Base address of the account server; empty when there is none.
    QString accountServerUrl;
    ZMK_RECORD(ServerConfig, inferServerUrl, syncServerUrl, syncServerAppId, syncServerName, accountServerUrl)

    Json toJson() const;
};

inline void to_json(Json &j, const ServerConfig &v)
{
    j = v.toJson();
}

// The identities of the three server rows of the devices table.
namespace serveridentity {
inline constexpr auto inferServer = "inferServer";
inline constexpr auto syncServer = "syncServer";
inline constexpr auto accountServer = "accountServer";
} // namespace serveridentity

// One row of the devices table, as far as the server configuration reads it (absent stands for a NULL column).
struct ServerRow
{
    QString identity;
    std::optional<QString> appId;
    std::optional<QString> name;
    std::optional<QString> uri;
    ZMK_RECORD(ServerRow, identity, appId, name, uri)
};

// The configuration of the devices table's rows: the addresses of the three server rows, and the sync server's
// application identifier and name. A missing row or value gives the empty text; rows of other identities ("me",
// "client") are ignored, and of two rows with one identity the first one counts.
ServerConfig serverConfigFromRows(const QList<ServerRow> &rows);

// Server addresses given from outside the database, for the start-up step that writes them into the server rows.
// Each present value replaces the row's; an empty one clears it ("not configured").
struct ServerAddressChanges
{
    std::optional<QString> inferServerUrl;
    std::optional<QString> syncServerUrl;
    std::optional<QString> syncServerAppId;
    std::optional<QString> accountServerUrl;
    ZMK_RECORD(ServerAddressChanges, inferServerUrl, syncServerUrl, syncServerAppId, accountServerUrl)

    bool isEmpty() const { return !inferServerUrl && !syncServerUrl && !syncServerAppId && !accountServerUrl; }
};

namespace serveraddresskeys {
// The preferences that set the server rows at start-up.
inline const QString accountPreference = QStringLiteral("server_account_url");
inline const QString syncPreference = QStringLiteral("server_sync_url");
inline const QString syncAppIdPreference = QStringLiteral("server_sync_app_id");
inline const QString inferPreference = QStringLiteral("server_infer_url");
// The environment variables that win over them (tests, development).
inline const QString accountVariable = QStringLiteral("ZMK_ACCOUNT_SERVER");
inline const QString syncVariable = QStringLiteral("ZMK_SYNC_SERVER");
inline const QString syncAppIdVariable = QStringLiteral("ZMK_SYNC_APP_ID");
inline const QString inferVariable = QStringLiteral("ZMK_INFER_SERVER");
} // namespace serveraddresskeys

// The addresses to write at start-up: for each server, the environment variable when it is set, else the
// preference when it holds a text, else nothing (the row stays). Values are trimmed; an empty one clears.
// `environment` gives a variable's value, none when it is not set.
ServerAddressChanges serverAddressChanges(const PreferencesStore &preferences,
                                          const std::function<std::optional<QString>(const QString &)> &environment);

// Whether the inference server is on the host of the sync or the account server (host names compared without
// regard to case): only then does it get the signed-in user's sync token.
bool inferServerSharesAccountHost(const ServerConfig &config);

// The address the inference client is made on: none while the configuration is not there; none, with the warning
// "Infer Server URL is not configured", while its address is empty.
std::optional<QString> inferServerAddress(const std::optional<ServerConfig> &config, Logger &logger);

} // namespace zmk
