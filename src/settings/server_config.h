#pragma once

#include "model/record.h"
#include "platform/json.h"
#include "platform/logger.h"

#include <QList>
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

// The address the inference client is made on: none while the configuration is not there; none, with the warning
// "Infer Server URL is not configured", while its address is empty.
std::optional<QString> inferServerAddress(const std::optional<ServerConfig> &config, Logger &logger);

} // namespace zmk
