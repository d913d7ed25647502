#pragma once

// A fake sync server for tests, on FakeHttpServer: the account and device endpoints of the sync server ("/v1/me",
// "/v1/clients", "/v1/clients/<id>"), behind bearer tokens. The sync endpoints join it as the sync engine grows;
// each adds its route in the constructor and keeps what it needs in `State`, the one place the server's data lives
// (under one lock, so that a handler sees and leaves it whole).
//
// Tokens: a token belongs to the user the authenticator names (the fake account server's good access tokens, or
// the tokens a test accepts by hand); any other token, or none, gets 401 with a "detail".
//
// Failures on demand, request by request, for one route: a status with a body (5xx, 403, 401), a reply held until
// the test opens the gate or the server stops (past a client's time-out), or the real reply announced whole and cut
// off half-way. `refuseSeenTokens` answers 401 to every token seen so far, until a client brings a fresh one.

#include "support/fake_http_server.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zmk::test {

class FakeSyncServer
{
public:
    // The user a bearer token belongs to; none for a token the server refuses.
    using Authenticator = std::function<std::optional<std::string>(const std::string &token)>;

    struct Account
    {
        std::string role = "user";
        std::optional<std::vector<std::string>> tags; // none: "tags" is left out of the reply
        long long maxDevices = 3;
        long long storageQuota = 102400; // KB
        long long usedStorageKb = 0;
    };

    struct Device
    {
        std::string user;
        std::string clientId;
        std::string name;
        nlohmann::json registration; // the body it registered with
    };

    // What the next request of a route gets instead of its answer.
    struct Failure
    {
        int status = 0;        // a reply of this status with `body`
        std::string body;      //
        bool hold = false;     // no reply until the gate opens (then `status`, or the real reply) or the server stops
        bool cutShort = false; // the real reply, its full length announced, its body cut off half-way
    };

    // Without an authenticator, the tokens accepted with acceptToken() are the good ones.
    explicit FakeSyncServer(Authenticator authenticate = {}) : m_authenticate(std::move(authenticate))
    {
        route("GET", "/v1/me", [this](const httplib::Request &, httplib::Response &res, const std::string &user) {
            const Account &account = m_state.accounts[user];
            nlohmann::json body = {{"success", true}, {"role", account.role}};
            if (account.tags)
                body["tags"] = *account.tags;
            body["max_devices"] = account.maxDevices;
            body["storage_quota"] = account.storageQuota;
            body["used_storage_kb"] = account.usedStorageKb;
            body["client_count"] = devicesOf(user).size();
            body["clients"] = clientList(user);
            reply(res, 200, body.dump());
        });
        route("GET", "/v1/clients", [this](const httplib::Request &, httplib::Response &res, const std::string &user) {
            reply(res, 200, nlohmann::json{{"success", true}, {"clients", clientList(user)}}.dump());
        });
        route("POST", "/v1/clients", [this](const httplib::Request &req, httplib::Response &res, const std::string &user) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("app_version")) {
                reply(res, 422, R"({"detail":"app_version is required"})");
                return;
            }
            if ((long long)devicesOf(user).size() >= m_state.accounts[user].maxDevices) {
                reply(res, 403, R"({"detail":"Device limit reached"})");
                return;
            }
            const std::string id = newClientId();
            std::string name = body.value("name", "");
            if (name.empty())
                name = "Device " + id;
            m_state.devices.push_back({user, id, name, body});
            reply(res, 201,
                  nlohmann::json{{"client_id", id}, {"server_time", m_state.serverTime}, {"cursor", m_state.cursor}}
                      .dump());
        });
        route("DELETE", "/v1/clients/", [this](const httplib::Request &req, httplib::Response &res,
                                                 const std::string &user) {
            const std::string id = req.matches[1];
            const auto before = m_state.devices.size();
            std::erase_if(m_state.devices, [&](const Device &d) { return d.user == user && d.clientId == id; });
            if (m_state.devices.size() == before) {
                reply(res, 404, R"({"detail":"Not found."})");
                return;
            }
            reply(res, 200, R"({"success":true})");
        });
        m_server.start();
    }

    // Held requests are let through first, so that the server can stop.
    ~FakeSyncServer()
    {
        openGate();
        m_server.stop();
    }

    FakeHttpServer &http() { return m_server; }
    QUrl url(const QString &path = QStringLiteral("/")) const { return m_server.url(path); }

    // --- the server's data ---

    void acceptToken(const std::string &token, const std::string &user)
    {
        std::lock_guard lock(m_mutex);
        m_state.acceptedTokens[token] = user;
    }
    // Every token seen so far gets 401 from now on; a token not seen yet is judged as before.
    void refuseSeenTokens()
    {
        std::lock_guard lock(m_mutex);
        m_state.refusedTokens.insert(m_state.seenTokens.begin(), m_state.seenTokens.end());
    }
    void setAccount(const std::string &user, Account account)
    {
        std::lock_guard lock(m_mutex);
        m_state.accounts[user] = std::move(account);
    }
    // A device the user registered earlier; its client id.
    std::string addDevice(const std::string &user, const std::string &name)
    {
        std::lock_guard lock(m_mutex);
        const std::string id = newClientId();
        m_state.devices.push_back({user, id, name, nlohmann::json::object()});
        return id;
    }
    std::vector<Device> devices(const std::string &user)
    {
        std::lock_guard lock(m_mutex);
        return devicesOf(user);
    }

    // --- failures ---

    // The next `times` requests of a route ("GET", "/v1/me"; a route with an id by its prefix, "/v1/clients/") get
    // `failure`.
    void failNext(const std::string &method, const std::string &route, Failure failure, int times = 1)
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < times; ++i)
            m_state.failures[method + " " + route].push_back(failure);
    }
    void failNext(const std::string &method, const std::string &route, int status, std::string body, int times = 1)
    {
        failNext(method, route, Failure{status, std::move(body)}, times);
    }
    // Lets the held requests through.
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_state.gateOpen = true;
        }
        m_gate.notify_all();
    }
    // Holds the requests that are to be held again, until the next openGate().
    void closeGate()
    {
        std::lock_guard lock(m_mutex);
        m_state.gateOpen = false;
    }
    // How many requests of a route arrived (held ones included).
    int countOf(const std::string &method, const std::string &route) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_state.arrived.find(method + " " + route);
        return it == m_state.arrived.end() ? 0 : it->second;
    }

private:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &, const std::string &user)>;

    // Everything the server knows, in one place.
    struct State
    {
        std::map<std::string, Account> accounts; // by user; made with the defaults on first use
        std::vector<Device> devices;
        std::map<std::string, std::string> acceptedTokens; // token -> user, without an authenticator
        std::set<std::string> seenTokens;
        std::set<std::string> refusedTokens;
        std::map<std::string, std::deque<Failure>> failures; // by "METHOD route"
        std::map<std::string, int> arrived;                  // by "METHOD route"
        bool gateOpen = false;
        long long serverTime = 1'700'000'000'000;
        long long cursor = 0;
        int counter = 0;
    };

    // Adds a route: counts the request, runs the failure asked for, checks the token, then the handler, all under
    // the lock (a held request waits without it).
    void route(const std::string &method, const std::string &path, Handler handler)
    {
        const std::string key = method + " " + path;
        const bool withId = path.back() == '/';
        FakeHttpServer::Handler guarded = [this, key, handler = std::move(handler)](const httplib::Request &req,
                                                                                      httplib::Response &res) {
            std::unique_lock lock(m_mutex);
            ++m_state.arrived[key];
            std::optional<Failure> failure;
            if (auto &queue = m_state.failures[key]; !queue.empty()) {
                failure = queue.front();
                queue.pop_front();
            }
            if (failure && failure->hold)
                m_gate.wait(lock, [this] { return m_state.gateOpen; });
            if (failure && failure->status != 0) {
                reply(res, failure->status, failure->body);
                return;
            }
            const std::optional<std::string> user = userOf(req);
            if (!user) {
                reply(res, 401, R"({"detail":"Given token not valid for any token type"})");
                return;
            }
            handler(req, res, *user);
            if (failure && failure->cutShort)
                cutShort(res);
        };
        const std::string pattern = withId ? path + "(.+)" : path;
        if (method == "GET")
            m_server.get(pattern, std::move(guarded));
        else if (method == "POST")
            m_server.post(pattern, std::move(guarded));
        else
            m_server.del(pattern, std::move(guarded));
    }

    // The user of the request's bearer token; none without a good one. Under the lock.
    std::optional<std::string> userOf(const httplib::Request &req)
    {
        const std::string header = req.get_header_value("Authorization");
        if (header.rfind("Bearer ", 0) != 0)
            return std::nullopt;
        const std::string token = header.substr(7);
        m_state.seenTokens.insert(token);
        if (m_state.refusedTokens.count(token))
            return std::nullopt;
        if (m_authenticate)
            return m_authenticate(token);
        const auto it = m_state.acceptedTokens.find(token);
        return it == m_state.acceptedTokens.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::vector<Device> devicesOf(const std::string &user) const
    {
        std::vector<Device> out;
        for (const Device &d : m_state.devices)
            if (d.user == user)
                out.push_back(d);
        return out;
    }
    nlohmann::json clientList(const std::string &user) const
    {
        nlohmann::json list = nlohmann::json::array();
        for (const Device &d : devicesOf(user))
            list.push_back({{"client_id", d.clientId}, {"name", d.name}});
        return list;
    }
    std::string newClientId() { return "client-" + std::to_string(++m_state.counter); }

    static void reply(httplib::Response &res, int status, const std::string &body)
    {
        res.status = status;
        res.set_content(body, "application/json");
    }
    // Announces the whole body but sends only its first half, then drops the connection.
    static void cutShort(httplib::Response &res)
    {
        const std::string whole = std::move(res.body);
        res.body.clear();
        res.headers.erase("Content-Type");
        res.set_content_provider(whole.size(), "application/json",
                                 [half = whole.substr(0, whole.size() / 2)](size_t, size_t, httplib::DataSink &sink) {
                                     sink.write(half.data(), half.size());
                                     return false;
                                 });
    }

    Authenticator m_authenticate;
    mutable std::mutex m_mutex;
    std::condition_variable m_gate;
    State m_state;
    FakeHttpServer m_server;
};

} // namespace zmk::test
