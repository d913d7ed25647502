#pragma once

// A fake HTTP server for tests: cpp-httplib on 127.0.0.1 with a port of the system's choosing, serving on a thread
// of its own while the test's event loop talks to it. It records every request its routes receive.
// (fake_https_server.h serves the same over TLS.)

#include <QString>
#include <QUrl>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmk::test {

class FakeHttpServer
{
public:
    struct Seen
    {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;

        std::string header(const char *name) const
        {
            const auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    FakeHttpServer() : FakeHttpServer(std::make_unique<httplib::Server>(), QStringLiteral("http")) {}

    virtual ~FakeHttpServer() { stop(); }

    // Routes are added before start(). A path may be a regular expression (cpp-httplib's rule). Every request a
    // route receives is recorded before its handler runs.
    void post(const std::string &path, Handler handler) { m_server->Post(path, recording(std::move(handler))); }
    void get(const std::string &path, Handler handler) { m_server->Get(path, recording(std::move(handler))); }
    void del(const std::string &path, Handler handler) { m_server->Delete(path, recording(std::move(handler))); }
    // Routes that never answer: their handler waits until the server stops.
    void postNeverAnswering(const std::string &path)
    {
        post(path, [this](const httplib::Request &, httplib::Response &) { holdUntilStopped(); });
    }
    void getNeverAnswering(const std::string &path)
    {
        get(path, [this](const httplib::Request &, httplib::Response &) { holdUntilStopped(); });
    }
    // For a handler that must not answer: waits until the server stops.
    void holdUntilStopped()
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return m_stopping; });
    }

    // Returns once the server accepts requests, so that stop() always finds it running.
    void start()
    {
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running())
            std::this_thread::yield();
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_released.notify_all();
        m_server->stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    int port() const { return m_port; }
    // The address of `path` on this server ("http://127.0.0.1:port/…", "https://…" over TLS).
    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_port).arg(path));
    }

    std::vector<Seen> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    // How many requests reached `path`.
    int countOf(const std::string &path) const
    {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const Seen &s : m_seen)
            n += s.path == path ? 1 : 0;
        return n;
    }

protected:
    // Every connection serves one request: a client that outlives the server never keeps a worker waiting for its
    // next request when the server stops.
    FakeHttpServer(std::unique_ptr<httplib::Server> server, QString scheme)
        : m_server(std::move(server)), m_scheme(std::move(scheme))
    {
        m_server->set_keep_alive_max_count(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
    }

private:
    httplib::Server::Handler recording(Handler handler)
    {
        return [this, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back({req.method, req.path, req.body, req.headers});
            }
            handler(req, res);
        };
    }

    std::unique_ptr<httplib::Server> m_server;
    QString m_scheme;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
    std::vector<Seen> m_seen;
};

} // namespace zmk::test
