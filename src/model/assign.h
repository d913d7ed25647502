#pragma once

#include "model/enums.h"
#include "model/record.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// Who carries a task out and how it reaches them. `auth` is a credential: the JSON form keeps it
// (peers and stored files rely on it), every text form shows "***".
struct Assign
{
    AssignTarget to = AssignTarget::myself;
    AssignChannel via = AssignChannel::app;
    std::optional<QString> url;
    // A map from text to any JSON value; compared regardless of key order.
    std::optional<Json> data;
    std::optional<Secret> auth;
    ZMK_RECORD(Assign, to, via, url, data, auth)

    Json toJson() const;
    // Absent keys read as myself via app with no url, data or credential.
    static Assign fromJson(const Json &map);
};

inline void to_json(Json &j, const Assign &v)
{
    j = v.toJson();
}

} // namespace zmk
