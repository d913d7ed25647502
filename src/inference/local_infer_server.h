#pragma once

// The inference server that comes with the program: zelmarik-inferd, installed beside the executable. When the
// inference address is a loopback address of this machine (the default row "http://127.0.0.1:8631", or a
// "server_infer_url" / ZMK_INFER_SERVER naming 127.0.0.1, localhost or ::1) and nothing answers there, the
// inference service asks this object to start it: bound to that address and port only, its standard error
// appended to an owner-only log in the program's data folder. The start is done once the server listens (it
// prints its port when it does), within `startLimit`. The server is stopped when this object goes (the program
// quits), and the kernel ends it too if the program dies any other way; a server this object did not start is
// never touched, so a second instance of the program uses the first one's server.

#include "model/record.h"
#include "platform/errors.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QProcess;

namespace zmk {

class Logger;

// Where the bundled server would listen for an inference address: the address to bind and the port. Only plain
// HTTP to a loopback host has one ("localhost" binds 127.0.0.1); a port left out is HTTP's 80.
struct LoopbackEndpoint
{
    QString host;
    int port = 0;
    ZMK_RECORD(LoopbackEndpoint, host, port)

    // "127.0.0.1:8631", "[::1]:8631".
    QString text() const;
};
std::optional<LoopbackEndpoint> loopbackEndpointOf(const QUrl &address);

// Why the bundled server could not be started.
enum class InferServerStartFailure {
    missing,  // the program file is not there (or cannot be run)
    portTaken, // the address is held by another program that does not answer as an inference server
    exited,   // it ended at once for another reason
    noAnswer, // it did not listen within the start limit
};

// A failed start, with a message for the user that says what to do (in the interface's language).
class InferServerStartError : public Error
{
public:
    InferServerStartError(InferServerStartFailure failure, QString message)
        : Error(std::move(message)), m_failure(failure)
    {}
    InferServerStartFailure failure() const { return m_failure; }

private:
    InferServerStartFailure m_failure;
};

class LocalInferServer
{
public:
    // How long a start may take until the server listens.
    static constexpr std::chrono::milliseconds startLimit{8000};
    // A log grown beyond this is started afresh at the next start.
    static constexpr qint64 logLimitBytes = 1024 * 1024;

    // `program`: the server's executable; `logPath`: the file its standard error is appended to.
    LocalInferServer(QString program, QString logPath, std::shared_ptr<Logger> logger = nullptr);
    ~LocalInferServer();
    LocalInferServer(const LocalInferServer &) = delete;
    LocalInferServer &operator=(const LocalInferServer &) = delete;

    // zelmarik-inferd in the folder of the running executable.
    static QString bundledProgram();
    // "zelmarik-inferd.log" in `dataFolder`.
    static QString logPathIn(const QString &dataFolder);

    const QString &program() const { return m_program; }
    const QString &logPath() const { return m_logPath; }

    // Makes the server listen at `endpoint`, after the caller found nothing answering there: when the server it
    // started for that endpoint is running, at once; else it starts one (stopping one it started for another
    // endpoint) and waits until it listens. When the new server cannot bind the address but something accepts
    // connections there by then (another instance's server, started meanwhile), that one is taken. Starts asked
    // for while one is under way wait for it. InferServerStartError when it cannot be made to listen.
    QCoro::Task<void> start(LoopbackEndpoint endpoint);

    // Whether the server this object started is running, and its process id (0 when none).
    bool isRunning() const;
    qint64 processId() const;
    // Stops the server this object started, if any.
    void stop();

private:
    QCoro::Task<void> launch(LoopbackEndpoint endpoint);
    bool openLog();

    QString m_program;
    QString m_logPath;
    std::shared_ptr<Logger> m_logger;
    std::unique_ptr<QProcess> m_process;
    std::optional<LoopbackEndpoint> m_endpoint;
    bool m_starting = false;
};

} // namespace zmk
