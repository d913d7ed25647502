#pragma once

#include "model/record.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>

namespace zmk {

// The user record of the account server (GET "/api/auth/user/").
struct UserInfoModel
{
    qint64 pk = 0;
    QString username;
    QString email;
    QString firstName;
    QString lastName;
    bool emailVerified = false;
    QString role = QStringLiteral("user");
    QStringList tags;
    ZMK_RECORD(UserInfoModel, pk, username, email, firstName, lastName, emailVerified, role, tags)

    // "pk" (any number, truncated), "username" and "email" are required; "first_name" and "last_name" default to
    // "", "email_verified" to false, "role" to "user" and "tags" (texts only) to an empty list when missing or null.
    static UserInfoModel fromJson(const Json &json);
    // The eight keys in the order above.
    Json toJson() const;
};

} // namespace zmk
