#include "infer/server/server.h"

#include "infer/engine/answer.h"
#include "infer/engine/request.h"

#include <httplib.h>

#include <cstdio>

namespace zmk::infer {

namespace {

void answerJson(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, "application/json");
}

} // namespace

int serve(const std::string &host, int port)
{
    httplib::Server server;
    server.set_payload_max_length(64u * 1024u * 1024u);
    // Answers go out at once: with Nagle's algorithm a reply written in two parts waits for the client's
    // delayed acknowledgement, tens of milliseconds on every request.
    server.set_tcp_nodelay(true);
    const auto infer = [](const httplib::Request &req, httplib::Response &res) {
        const HttpAnswer a = answerInferState(req.body);
        answerJson(res, a.status, a.body);
    };
    server.Post("/infer_state/", infer);
    server.Post("/infer_state", infer);
    server.Get("/", [](const httplib::Request &, httplib::Response &res) {
        Json about = Json::object();
        about["name"] = "zelmarik-inferd";
        about["version"] = kProtocolVersion;
        answerJson(res, 200, about.dump());
    });
    // Every failure the server itself produces (unknown path, wrong method, oversized body) carries a
    // JSON detail too, so a client can always show what went wrong.
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty())
            return;
        QString detail;
        switch (res.status) {
        case 404:
            detail = QStringLiteral("Not found: this server answers POST /infer_state/");
            break;
        case 405:
            detail = QStringLiteral("Method not allowed: this server answers POST /infer_state/");
            break;
        case 413:
            detail = QStringLiteral("The request body is too large");
            break;
        default:
            detail = QStringLiteral("The request could not be read");
        }
        answerJson(res, res.status, detailBody(detail));
    });
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        answerJson(res, 500, detailBody(QStringLiteral("The engine could not evaluate this request")));
    });

    int bound = port;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
        if (bound <= 0) {
            std::fprintf(stderr, "zelmarik-inferd: cannot bind %s\n", host.c_str());
            return 1;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "zelmarik-inferd: cannot bind %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("%d\n", bound);
    std::fflush(stdout);
    std::fprintf(stderr, "zelmarik-inferd: serving POST /infer_state/ on http://%s:%d\n", host.c_str(), bound);
    return server.listen_after_bind() ? 0 : 1;
}

} // namespace zmk::infer
