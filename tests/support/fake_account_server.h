#pragma once

// A fake account server for tests, on FakeHttpServer: the sign-in, registration, user, sign-out and account deletion
// endpoints under "/api/auth/" with account tokens ("Authorization: Token <key>"), and the sync tokens under
// "/api/token/": JWT access tokens with an "exp" of the test's choosing and rotating refresh tokens.
//
// It fails on demand, request by request, for one endpoint: a status with a body (5xx, 401 with a "detail"), a
// reply held until the test opens the gate (or the server stops), or a token reply without "access". It also
// tells whether an access token it issued is still good, for the fake resource servers of the tests.

#include "support/fake_http_server.h"

#include <QByteArray>
#include <deque>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

namespace zmk::test {

class FakeAccountServer
{
public:
    struct User
    {
        std::string username;
        std::string email;
        std::string password;
        bool active = true;
    };

    // What the next request of an endpoint gets instead of its answer.
    struct Failure
    {
        int status = 0;             // a status with `body`
        std::string body;           //
        bool hold = false;          // no answer until the gate opens (then `status`, or the real answer)
        bool withoutAccess = false; // a token reply without "access"
    };

    FakeAccountServer()
    {
        m_server.post("/api/auth/login/", guarded("/api/auth/login/", [this](const Request &req, Response &res) {
            const nlohmann::json body = parse(req.body);
            const User *user = find(body.value("username", ""));
            if (!user || user->password != body.value("password", "")) {
                reply(res, 400, R"({"non_field_errors":["Unable to log in with provided credentials."]})");
                return;
            }
            reply(res, 200, nlohmann::json{{"key", newAccountKey(user->username)}}.dump());
        }));
        m_server.post("/api/auth/registration/",
                      guarded("/api/auth/registration/", [this](const Request &req, Response &res) {
                          const nlohmann::json body = parse(req.body);
                          const std::string name = body.value("username", "");
                          if (find(name)) {
                              reply(res, 400, R"({"username":["A user with that username already exists."]})");
                              return;
                          }
                          if (body.value("password1", "") != body.value("password2", "")) {
                              reply(res, 400, R"({"password2":["The two password fields didn't match."]})");
                              return;
                          }
                          m_users.push_back({name, body.value("email", ""), body.value("password1", ""), true});
                          reply(res, 201, nlohmann::json{{"key", newAccountKey(name)}}.dump());
                      }));
        m_server.get("/api/auth/user/", guarded("/api/auth/user/", [this](const Request &req, Response &res) {
            const User *user = accountUser(req);
            if (!user) {
                reply(res, 401, R"({"detail":"Invalid token."})");
                return;
            }
            if (!user->active) {
                reply(res, 401, R"({"detail":"User inactive or deleted."})");
                return;
            }
            reply(res, 200,
                  nlohmann::json{{"pk", 1},
                                 {"username", user->username},
                                 {"email", user->email},
                                 {"first_name", nullptr},
                                 {"last_name", "Doe"},
                                 {"email_verified", true}}
                      .dump());
        }));
        m_server.post("/api/auth/logout/", guarded("/api/auth/logout/", [this](const Request &req, Response &res) {
            m_accountKeys.erase(tokenOf(req, "Token "));
            reply(res, 200, R"({"detail":"Successfully logged out."})");
        }));
        m_server.del("/api/auth/delete-account/",
                     guarded("/api/auth/delete-account/", [this](const Request &req, Response &res) {
                         const User *user = accountUser(req);
                         const nlohmann::json body = parse(req.body);
                         if (!user) {
                             reply(res, 401, R"({"detail":"Invalid token."})");
                             return;
                         }
                         if (user->password != body.value("password", "")) {
                             reply(res, 400, R"({"password":["Wrong password."]})");
                             return;
                         }
                         const std::string name = user->username;
                         std::erase_if(m_users, [&](const User &u) { return u.username == name; });
                         res.status = 204;
                     }));
        m_server.post("/api/token/", guarded("/api/token/", [this](const Request &req, Response &res) {
            const nlohmann::json body = parse(req.body);
            const User *user = find(body.value("username", ""));
            if (!user || user->password != body.value("password", "")) {
                reply(res, 401, R"({"detail":"No active account found with the given credentials"})");
                return;
            }
            reply(res, 200, newTokenPair(user->username, consumeWithoutAccess("/api/token/")));
        }));
        m_server.post("/api/token/refresh/", guarded("/api/token/refresh/", [this](const Request &req, Response &res) {
            const nlohmann::json body = parse(req.body);
            const auto it = m_refreshTokens.find(body.value("refresh", ""));
            if (it == m_refreshTokens.end()) {
                reply(res, 401, R"({"detail":"Token is invalid or expired","code":"token_not_valid"})");
                return;
            }
            const std::string name = it->second;
            m_refreshTokens.erase(it);
            reply(res, 200, newTokenPair(name, consumeWithoutAccess("/api/token/refresh/")));
        }));
        m_server.start();
    }

    // Held requests are let through first, so that the server can stop.
    ~FakeAccountServer()
    {
        openGate();
        m_server.stop();
    }

    FakeHttpServer &http() { return m_server; }
    QUrl url(const QString &path = QStringLiteral("/")) const { return m_server.url(path); }

    void addUser(const std::string &name, const std::string &email, const std::string &password)
    {
        std::lock_guard lock(m_mutex);
        m_users.push_back({name, email, password, true});
    }
    void deactivate(const std::string &name)
    {
        std::lock_guard lock(m_mutex);
        for (User &user : m_users)
            if (user.username == name)
                user.active = false;
    }
    bool hasUser(const std::string &name)
    {
        std::lock_guard lock(m_mutex);
        return find(name) != nullptr;
    }

    // The "exp" of the access tokens issued from now on, and the time before which the server honours one.
    void setAccessExpiry(qint64 seconds)
    {
        std::lock_guard lock(m_mutex);
        m_accessExpiry = seconds;
    }
    void setNow(qint64 seconds)
    {
        std::lock_guard lock(m_mutex);
        m_now = seconds;
    }
    // Whether `token` is an access token this server issued whose "exp" lies after its now.
    bool isGoodAccess(const std::string &token) { return userOfGoodAccess(token).has_value(); }
    // The user of an access token this server issued whose "exp" lies after its now; none otherwise. For the
    // fake resource servers that keep data per user.
    std::optional<std::string> userOfGoodAccess(const std::string &token)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_accessTokens.find(token);
        if (it == m_accessTokens.end() || it->second <= m_now)
            return std::nullopt;
        return m_accessOwners[token];
    }
    // A pair of tokens for a user, as a sign-in to sync would give, without a request.
    std::pair<std::string, std::string> issueTokens(const std::string &name)
    {
        std::lock_guard lock(m_mutex);
        const nlohmann::json pair = nlohmann::json::parse(newTokenPair(name, false));
        return {pair["access"], pair["refresh"]};
    }
    std::string issueAccountKey(const std::string &name)
    {
        std::lock_guard lock(m_mutex);
        return newAccountKey(name);
    }

    // The next `times` requests of `path` get `failure`.
    void failNext(const std::string &path, Failure failure, int times = 1)
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < times; ++i)
            m_failures[path].push_back(failure);
    }
    void failNext(const std::string &path, int status, std::string body, int times = 1)
    {
        failNext(path, Failure{status, std::move(body), false, false}, times);
    }
    // Lets the held requests through to their real answers.
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_gate.notify_all();
    }

    // Holds the requests asked to be held again.
    void closeGate()
    {
        std::lock_guard lock(m_mutex);
        m_gateOpen = false;
    }

    // How many requests `path` received, and the order in which requests arrived and were answered, as
    // "> path" and "< path".
    int countOf(const std::string &path) const
    {
        int n = 0;
        for (const auto &seen : m_server.requests())
            n += seen.path == path;
        return n;
    }
    std::vector<std::string> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    // A JWT whose payload carries `exp` (unsigned: the program reads only the payload).
    static std::string jwt(qint64 exp, const std::string &subject = "user")
    {
        const nlohmann::json payload = {{"exp", exp}, {"sub", subject}};
        return base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64Url(payload.dump()) + ".c2lnbmF0dXJl";
    }
    static std::string base64Url(const std::string &text)
    {
        return QByteArray::fromStdString(text)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    }

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    // Runs the failures asked for this path first; the handler itself under the lock.
    FakeHttpServer::Handler guarded(std::string path, std::function<void(const Request &, Response &)> handler)
    {
        return [this, path, handler = std::move(handler)](const Request &req, Response &res) {
            std::unique_lock lock(m_mutex);
            m_events.push_back("> " + path);
            auto &queue = m_failures[path];
            if (!queue.empty() && !queue.front().withoutAccess) {
                const Failure failure = queue.front();
                queue.pop_front();
                if (failure.hold)
                    m_gate.wait(lock, [this] { return m_gateOpen; });
                if (!failure.hold || failure.status != 0) {
                    reply(res, failure.status, failure.body);
                    m_events.push_back("< " + path);
                    return;
                }
            }
            handler(req, res);
            m_events.push_back("< " + path);
        };
    }

    bool consumeWithoutAccess(const std::string &path)
    {
        auto &queue = m_failures[path];
        if (queue.empty() || !queue.front().withoutAccess)
            return false;
        queue.pop_front();
        return true;
    }

    static nlohmann::json parse(const std::string &body)
    {
        nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }
    static void reply(Response &res, int status, const std::string &body)
    {
        res.status = status;
        res.set_content(body, "application/json");
    }
    static std::string tokenOf(const Request &req, const std::string &scheme)
    {
        const std::string header = req.get_header_value("Authorization");
        return header.rfind(scheme, 0) == 0 ? header.substr(scheme.size()) : std::string();
    }

    User *find(const std::string &name)
    {
        for (User &user : m_users)
            if (user.username == name)
                return &user;
        return nullptr;
    }
    const User *accountUser(const Request &req)
    {
        const auto it = m_accountKeys.find(tokenOf(req, "Token "));
        return it == m_accountKeys.end() ? nullptr : find(it->second);
    }
    std::string newAccountKey(const std::string &name)
    {
        const std::string key = "key-" + std::to_string(++m_counter);
        m_accountKeys[key] = name;
        return key;
    }
    std::string newTokenPair(const std::string &name, bool withoutAccess)
    {
        const std::string access = jwt(m_accessExpiry, name + "-" + std::to_string(++m_counter));
        const std::string refresh = "refresh-" + std::to_string(++m_counter);
        m_accessTokens[access] = m_accessExpiry;
        m_accessOwners[access] = name;
        m_refreshTokens[refresh] = name;
        nlohmann::json pair = {{"access", access}, {"refresh", refresh}};
        if (withoutAccess)
            pair.erase("access");
        return pair.dump();
    }

    FakeHttpServer m_server;
    mutable std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_gateOpen = false;
    std::vector<User> m_users;
    std::map<std::string, std::string> m_accountKeys;   // key -> user name
    std::map<std::string, qint64> m_accessTokens;       // access token -> its exp
    std::map<std::string, std::string> m_accessOwners;  // access token -> user name
    std::map<std::string, std::string> m_refreshTokens; // refresh token -> user name
    std::map<std::string, std::deque<Failure>> m_failures;
    std::vector<std::string> m_events;
    qint64 m_accessExpiry = 4'000'000'000;
    qint64 m_now = 0;
    int m_counter = 0;
};

} // namespace zmk::test
