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
//
// The delta endpoints ("/v1/sync/delta"): the server keeps, per user, a version for every record (by entity and
// uuid) and a log of the changes it accepted, each with its cursor. An uploaded change whose version is lower
// than the stored one is a conflict (new_version: the stored one); any other is applied with the next version and
// logged under the sender's client id. The download serves the changes after the cursor that other devices made,
// at most `limit` (and at most 100, or the page size a test sets), with has_more. On demand: a status per uuid
// ("rejected", "ignore") answered instead of applying, a reply with reset true, changes a test adds to the log by
// hand (so a page can hold two changes of one uuid, or data of any shape).
//
// The event stream ("/v1/events/"): each GET is held open as a chunked reply; what a test sends with sendEvents()
// reaches every open stream, one write per piece (so a line can arrive split), until endStreams() ends them (the
// server itself ends them when it stops). An upload that applied changes sends "sync_required" to the streams of
// the user's other devices. The earliest-deleted report ("/v1/sync/report-earliest-deleted") is kept
// with the sender's client id.
//
// The full copy ("/v1/sync/full"): per user one data set, which GET serves ("data" left out while none was stored,
// an empty server) with the current cursor, and POST replaces with the body's "data" (kept in `fullUploads`), moving
// the cursor on. A reply with success false comes from failNext with status 200 and its body.
// Settling a conflict ("/v1/sync/entities/<table>/<uuid>", "/v1/sync/resolve"): the copy of a record is the body a
// test set for it (404 without one); the resolve call answers what the test queued, else every item applied.

#include "support/fake_http_server.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <algorithm>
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

    // One change in the server's log.
    struct LoggedChange
    {
        long long cursor = 0;
        std::string entity;
        std::string operation;
        std::string uuid; // the wire text
        nlohmann::json data = nlohmann::json::object();
        long long version = 0;
        std::string lastModifiedBy; // the sender's client id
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
        route("POST", "/v1/sync/delta", [this](const httplib::Request &req, httplib::Response &res,
                                                 const std::string &user) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("changes") || !body["changes"].is_array() ||
                !body.contains("request_id")) {
                reply(res, 422, R"({"detail":"changes and request_id are required"})");
                return;
            }
            m_state.uploads.push_back(body);
            const std::string sender = req.get_header_value("Client-Id");
            nlohmann::json results = nlohmann::json::object();
            bool applied = false;
            for (const nlohmann::json &change : body["changes"]) {
                const std::string entity = change.value("entity", "");
                const std::string uuid = change.value("uuid", "");
                const long long sent = change.value("version", 0LL);
                long long &stored = m_state.versions[user][entity + "/" + uuid];
                std::string status;
                long long newVersion = stored;
                if (const auto forced = m_state.forcedStatus.find(uuid); forced != m_state.forcedStatus.end()) {
                    status = forced->second;
                } else if (stored > 0 && sent < stored) {
                    status = "conflict";
                } else {
                    status = "applied";
                    newVersion = stored = std::max(stored, sent) + 1;
                    m_state.log[user].push_back({++m_state.cursor, entity, change.value("operation", ""), uuid,
                                                 change.value("data", nlohmann::json::object()), newVersion, sender});
                }
                results[entity].push_back({{"uuid", uuid}, {"status", status}, {"new_version", newVersion}});
                applied = applied || status == "applied";
            }
            // The other devices' streams hear that changes wait for them.
            if (applied && m_state.announceUploads) {
                for (const auto &stream : m_state.streams)
                    if (!stream->ended && stream->clientId != sender)
                        stream->pieces.push_back("event: sync_required\n\n");
                m_streamWake.notify_all();
            }
            reply(res, 200,
                  nlohmann::json{{"success", true},
                                 {"server_time", m_state.serverTime},
                                 {"last_cursor", m_state.cursor},
                                 {"request_id", body["request_id"]},
                                 {"results", results},
                                 {"reset", m_state.reset}}
                      .dump());
        });
        route("GET", "/v1/sync/delta", [this](const httplib::Request &req, httplib::Response &res,
                                                const std::string &user) {
            const long long after = std::stoll(req.get_param_value("cursor").empty() ? "0"
                                                                                       : req.get_param_value("cursor"));
            long long limit = req.get_param_value("limit").empty() ? 100 : std::stoll(req.get_param_value("limit"));
            limit = std::min({limit, 100LL, m_state.pageSize});
            const std::string reader = req.get_header_value("Client-Id");
            m_state.downloadQueries.push_back({req.get_param_value("cursor"), req.get_param_value("limit")});
            nlohmann::json changes = nlohmann::json::array();
            long long next = after;
            bool more = false;
            for (const LoggedChange &c : m_state.log[user]) {
                if (c.cursor <= after || c.lastModifiedBy == reader)
                    continue;
                if ((long long)changes.size() == limit) {
                    more = true;
                    break;
                }
                changes.push_back({{"entity", c.entity},
                                   {"operation", c.operation},
                                   {"uuid", c.uuid},
                                   {"data", c.data},
                                   {"version", c.version},
                                   {"last_modified_by", c.lastModifiedBy}});
                next = c.cursor;
            }
            if (!more)
                next = std::max(next, m_state.cursor);
            reply(res, 200,
                  nlohmann::json{{"success", true},
                                 {"changes", changes},
                                 {"next_cursor", next},
                                 {"has_more", more},
                                 {"reset", m_state.reset}}
                      .dump());
        });
        route("POST", "/v1/sync/report-earliest-deleted", [this](const httplib::Request &req, httplib::Response &res,
                                                                   const std::string &) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("entity") || !body.contains("uuid")) {
                reply(res, 422, R"({"detail":"entity and uuid are required"})");
                return;
            }
            m_state.reports.push_back({req.get_header_value("Client-Id"), body});
            reply(res, 200, R"({"success":true,"updated":true})");
        });
        route("GET", "/v1/sync/full", [this](const httplib::Request &, httplib::Response &res, const std::string &user) {
            nlohmann::json body = {{"success", true}, {"cursor", m_state.cursor}};
            if (const auto it = m_state.fullData.find(user); it != m_state.fullData.end())
                body["data"] = it->second;
            reply(res, 200, body.dump());
        });
        route("POST", "/v1/sync/full", [this](const httplib::Request &req, httplib::Response &res,
                                                const std::string &user) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) {
                reply(res, 422, R"({"detail":"data is required"})");
                return;
            }
            m_state.fullData[user] = body["data"];
            m_state.fullUploads.push_back(body["data"]);
            reply(res, 200, nlohmann::json{{"success", true}, {"cursor", ++m_state.cursor}}.dump());
        });
        route("GET", "/v1/events/", [this](const httplib::Request &req, httplib::Response &res, const std::string &) {
            const auto stream = std::make_shared<EventStream>();
            stream->clientId = req.get_header_value("Client-Id");
            m_state.streams.push_back(stream);
            ++m_state.streamsOpened;
            res.status = 200;
            res.set_chunked_content_provider("text/event-stream", [this, stream](size_t, httplib::DataSink &sink) {
                std::unique_lock lock(m_mutex);
                m_streamWake.wait(lock, [&] { return !stream->pieces.empty() || stream->ended || m_stopping; });
                if (stream->pieces.empty()) {
                    lock.unlock();
                    sink.done();
                    return true;
                }
                const std::string piece = std::move(stream->pieces.front());
                stream->pieces.pop_front();
                lock.unlock();
                return sink.write(piece.data(), piece.size());
            });
        });
        // Settling a conflict: the server's copy of one record, and the resolve call.
        route("GET", "/v1/sync/entities/", [this](const httplib::Request &req, httplib::Response &res,
                                                    const std::string &) {
            const std::string key = req.matches[1];
            m_state.entityQueries.push_back(key);
            const auto it = m_state.entityReplies.find(key);
            if (it == m_state.entityReplies.end()) {
                reply(res, 404, R"({"detail":"Not found."})");
                return;
            }
            reply(res, 200, it->second.dump());
        });
        route("POST", "/v1/sync/resolve", [this](const httplib::Request &req, httplib::Response &res,
                                                   const std::string &) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("changes") || !body["changes"].is_array()) {
                reply(res, 422, R"({"detail":"changes are required"})");
                return;
            }
            m_state.resolveRequests.push_back(body);
            if (!m_state.resolveReplies.empty()) {
                nlohmann::json answer = std::move(m_state.resolveReplies.front());
                m_state.resolveReplies.pop_front();
                answer["request_id"] = body.value("request_id", "");
                reply(res, 200, answer.dump());
                return;
            }
            // Every item applied, one version above the one it was sent with.
            nlohmann::json results = nlohmann::json::object();
            for (const nlohmann::json &change : body["changes"])
                results[change.value("entity", "")].push_back({{"uuid", change.value("uuid", "")},
                                                                {"status", "applied"},
                                                                {"base_version", change.value("base_version", 0LL) + 1},
                                                                {"last_modified_by", "server"}});
            reply(res, 200,
                  nlohmann::json{{"success", true}, {"request_id", body.value("request_id", "")}, {"results", results}}
                      .dump());
        });
        m_server.start();
    }

    // Held requests are let through first, so that the server can stop.
    ~FakeSyncServer()
    {
        openGate();
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_streamWake.notify_all();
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

    // --- the delta data ---

    // Appends a change to the user's log as if a device `by` had uploaded it (its record's version follows); its
    // cursor.
    long long addChange(const std::string &user, LoggedChange change)
    {
        std::lock_guard lock(m_mutex);
        change.cursor = ++m_state.cursor;
        m_state.versions[user][change.entity + "/" + change.uuid] =
            std::max(m_state.versions[user][change.entity + "/" + change.uuid], change.version);
        m_state.log[user].push_back(change);
        return change.cursor;
    }
    std::vector<LoggedChange> changeLog(const std::string &user)
    {
        std::lock_guard lock(m_mutex);
        return m_state.log[user];
    }
    // The bodies of the delta uploads received, in order.
    std::vector<nlohmann::json> uploads()
    {
        std::lock_guard lock(m_mutex);
        return m_state.uploads;
    }
    long long cursor() const
    {
        std::lock_guard lock(m_mutex);
        return m_state.cursor;
    }
    // The "cursor" and "limit" parameters of the delta downloads received, in order.
    std::vector<std::pair<std::string, std::string>> downloadQueries()
    {
        std::lock_guard lock(m_mutex);
        return m_state.downloadQueries;
    }
    // Uploads of this uuid are answered with `status` ("rejected", "ignore", "conflict") and not applied.
    void answerUploadOf(const std::string &uuid, const std::string &status)
    {
        std::lock_guard lock(m_mutex);
        m_state.forcedStatus[uuid] = status;
    }
    // Delta replies carry reset true from now on.
    void setReset(bool reset)
    {
        std::lock_guard lock(m_mutex);
        m_state.reset = reset;
    }
    // Download pages hold at most this many changes (a page cut short).
    void setPageSize(long long size)
    {
        std::lock_guard lock(m_mutex);
        m_state.pageSize = size;
    }

    // --- the full copy ---

    // The data set a full download of the user gets.
    void setFullData(const std::string &user, nlohmann::json data)
    {
        std::lock_guard lock(m_mutex);
        m_state.fullData[user] = std::move(data);
    }
    // The data sets of the full uploads received, in order.
    std::vector<nlohmann::json> fullUploads()
    {
        std::lock_guard lock(m_mutex);
        return m_state.fullUploads;
    }

    // --- the event stream and the report ---

    // Writes the pieces, one write each, to every open event stream.
    void sendEvents(const std::vector<std::string> &pieces)
    {
        {
            std::lock_guard lock(m_mutex);
            for (const auto &stream : m_state.streams)
                if (!stream->ended)
                    stream->pieces.insert(stream->pieces.end(), pieces.begin(), pieces.end());
        }
        m_streamWake.notify_all();
    }
    // Ends every open event stream once what was sent has been written.
    void endStreams()
    {
        {
            std::lock_guard lock(m_mutex);
            for (const auto &stream : m_state.streams)
                stream->ended = true;
            m_state.streams.clear();
        }
        m_streamWake.notify_all();
    }
    // How many event streams were opened so far (each GET that got through the token check).
    int streamsOpened() const
    {
        std::lock_guard lock(m_mutex);
        return m_state.streamsOpened;
    }
    struct Report
    {
        std::string clientId;
        nlohmann::json body;
    };
    std::vector<Report> reports()
    {
        std::lock_guard lock(m_mutex);
        return m_state.reports;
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

    // --- settling a conflict ---
    // The body of GET "/v1/sync/entities/<table>/<canonical uuid>"; without one the answer is 404.
    // (Any JSON type with dump(): the program's ordered JSON too.)
    template<typename J> void setEntityReply(const std::string &table, const std::string &canonicalUuid, const J &body)
    {
        std::lock_guard lock(m_mutex);
        m_state.entityReplies[table + "/" + canonicalUuid] = nlohmann::json::parse(body.dump());
    }
    // The next resolve calls' answers, in order (their request_id is the request's); after them every item is
    // applied with its base_version + 1 and last_modified_by "server".
    template<typename J> void queueResolveReply(const J &body)
    {
        std::lock_guard lock(m_mutex);
        m_state.resolveReplies.push_back(nlohmann::json::parse(body.dump()));
    }
    std::vector<nlohmann::json> resolveRequests() const
    {
        std::lock_guard lock(m_mutex);
        return m_state.resolveRequests;
    }
    std::vector<std::string> entityQueries() const
    {
        std::lock_guard lock(m_mutex);
        return m_state.entityQueries;
    }

private:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &, const std::string &user)>;

    struct EventStream
    {
        std::string clientId;
        std::deque<std::string> pieces;
        bool ended = false;
    };

    // Everything the server knows, in one place.
    struct State
    {
        std::vector<std::shared_ptr<EventStream>> streams; // the open ones
        int streamsOpened = 0;
        bool announceUploads = true;
        std::vector<Report> reports;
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
        // The delta endpoints, by user.
        std::map<std::string, std::map<std::string, long long>> versions; // "entity/uuid" -> version
        std::map<std::string, std::vector<LoggedChange>> log;
        std::vector<nlohmann::json> uploads;
        std::map<std::string, std::string> forcedStatus; // uuid -> status
        bool reset = false;
        long long pageSize = 100;
        std::vector<std::pair<std::string, std::string>> downloadQueries; // "cursor", "limit"
        // The full copy, by user.
        std::map<std::string, nlohmann::json> fullData;
        std::vector<nlohmann::json> fullUploads;
        // Settling a conflict.
        std::map<std::string, nlohmann::json> entityReplies; // "table/uuid" -> reply body
        std::vector<std::string> entityQueries;              // "table/uuid", as asked
        std::deque<nlohmann::json> resolveReplies;
        std::vector<nlohmann::json> resolveRequests;
    };

    // Adds a route: counts the request, runs the failure asked for, checks the token, then the handler, all under
    // the lock (a held request waits without it).
    void route(const std::string &method, const std::string &path, Handler handler)
    {
        const std::string key = method + " " + path;
        const bool withId = path.back() == '/' && path != "/v1/events/";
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
    std::condition_variable m_streamWake;
    bool m_stopping = false;
    State m_state;
    FakeHttpServer m_server;
};

} // namespace zmk::test
