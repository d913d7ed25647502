/*
 * Converts the account server's user record between JSON and the struct; both directions use the
 * same eight keys, so `fromJson` can read what `toJson` writes.
 */
#include "credentials/user_info.h"

#include "model/json_fields.h"

namespace zmk {

UserInfoModel UserInfoModel::fromJson(const Json &json)
{
    const JsonFields f(json, "UserInfoModel");
    UserInfoModel user;
    user.pk = f.requiredInteger("pk");
    user.username = f.requiredText("username");
    user.email = f.requiredText("email");
    user.firstName = f.optionalText("first_name").value_or(QString());
    user.lastName = f.optionalText("last_name").value_or(QString());
    user.emailVerified = f.boolOr("email_verified", false);
    // The fallback repeats the struct's initial value, because this assignment replaces that value
    // in any case.
    user.role = f.optionalText("role").value_or(QStringLiteral("user"));
    user.tags = f.textList("tags");
    return user;
}

Json UserInfoModel::toJson() const
{
    Json j = Json::object();
    j["pk"] = pk;
    // Qualified because inside the class the member `toJson` hides the free functions of that
    // name.
    j["username"] = zmk::toJson(username);
    j["email"] = zmk::toJson(email);
    j["first_name"] = zmk::toJson(firstName);
    j["last_name"] = zmk::toJson(lastName);
    j["email_verified"] = emailVerified;
    j["role"] = zmk::toJson(role);
    j["tags"] = textListToJson(tags);
    return j;
}

} // namespace zmk
