/*
 * Starts the inference server as a child process, waits until it reports its port, and ends it
 * again. A start goes through launch, which keeps the new process in a local variable and hands it
 * to m_process, together with m_endpoint, only after the right port was read; stop clears both.
 * The waits are coroutine suspensions during which other calls can run, so m_starting marks a
 * start under way. A launch that fails throws InferServerStartError with a reason and a translated
 * message.
 */
#include "inference/local_infer_server.h"

#include "platform/logger.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

namespace zmk {

namespace {

const QString kLogKey = QStringLiteral("inference");
// The server's exit status when it cannot bind its address (infer/server/server.h).
constexpr int kExitCannotBind = 3;

// The user's side of each failure: what happened and what to do.
QString missingMessage(const QString &program)
{
    return QCoreApplication::translate("LocalInferServer", "The inference server could not be started: %1 was not "
                                                           "found. Install Zelmarik again to bring it back.")
        .arg(QDir::toNativeSeparators(program));
}

QString portTakenMessage(const QString &address)
{
    return QCoreApplication::translate("LocalInferServer", "The inference server could not be started: another "
                                                           "program is using %1. Close that program and try again.")
        .arg(address);
}

QString noAnswerMessage(qint64 seconds, const QString &log)
{
    return QCoreApplication::translate("LocalInferServer", "The inference server was started but did not answer "
                                                           "within %1 seconds. Try again; its log is in %2.")
        .arg(seconds)
        .arg(QDir::toNativeSeparators(log));
}

QString exitedMessage(int status, const QString &log)
{
    return QCoreApplication::translate("LocalInferServer", "The inference server stopped as soon as it started "
                                                           "(exit status %1). Its log is in %2.")
        .arg(status)
        .arg(QDir::toNativeSeparators(log));
}

// Whether something accepts connections at the endpoint now (a loopback connection is accepted or refused at
// once; a second is the bound).
QCoro::Task<bool> accepts(LoopbackEndpoint endpoint)
{
    QTcpSocket socket;
    QTimer wake;
    wake.setSingleShot(true);
    // Success, error and the time limit all end in the same timer, so one await covers the three.
    // The coroutine resumes from the timer, not from inside a signal of the socket.
    const auto poke = [&wake] { wake.start(0); };
    QObject::connect(&socket, &QTcpSocket::connected, &wake, poke);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &wake, poke);
    socket.connectToHost(QHostAddress(endpoint.host), quint16(endpoint.port));
    wake.start(1000);
    // Awaiting the timer itself (QCoro's timer awaiter) rather than its signal, whose private argument the signal
    // awaiter binds through a null pointer.
    co_await &wake;
    // Read before abort(), which puts the socket back to unconnected.
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}

} // namespace

QString LoopbackEndpoint::text() const
{
    // An IPv6 host contains colons itself; the brackets keep the port apart from it.
    return (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') +
           QString::number(port);
}

std::optional<LoopbackEndpoint> loopbackEndpointOf(const QUrl &address)
{
    if (!address.isValid() || address.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const int port = address.port(80);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    const QString host = address.host();
    // Compared as text because QHostAddress reads only numeric addresses and looks up no names.
    // Any other host name becomes a null address below and has no endpoint.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return LoopbackEndpoint{QStringLiteral("127.0.0.1"), port};
    const QHostAddress ip(host);
    if (ip.isNull() || !ip.isLoopback())
        return std::nullopt;
    // A mapped IPv4 address ("::ffff:127.0.0.1") binds as the IPv4 address it names.
    bool v4 = false;
    // v4 is true for plain and mapped IPv4 addresses alike; "::1" leaves it false and keeps its
    // IPv6 text.
    const quint32 mapped = ip.toIPv4Address(&v4);
    return LoopbackEndpoint{v4 ? QHostAddress(mapped).toString() : ip.toString(), port};
}

LocalInferServer::LocalInferServer(QString program, QString logPath, std::shared_ptr<Logger> logger)
    : m_program(std::move(program)), m_logPath(std::move(logPath)), m_logger(std::move(logger))
{}

LocalInferServer::~LocalInferServer()
{
    stop();
}

QString LocalInferServer::bundledProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zelmarik-inferd"));
}

QString LocalInferServer::logPathIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("zelmarik-inferd.log"));
}

bool LocalInferServer::isRunning() const
{
    // m_process may still hold a server that has ended by itself, until the next stop() or launch,
    // so the pointer alone does not tell.
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 LocalInferServer::processId() const
{
    return isRunning() ? m_process->processId() : 0;
}

void LocalInferServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // A polite end first, then a forced one. Both waits block the calling thread, the
        // destructor's included, for up to 3 seconds each.
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
        if (m_logger)
            m_logger->info(QStringLiteral("Stopped the inference server it started on %1").arg(m_endpoint->text()),
                           kLogKey);
    }
    // Cleared together, and only after the log line above has used the endpoint. A process that
    // had already ended is dropped here too.
    m_process.reset();
    m_endpoint.reset();
}

QCoro::Task<void> LocalInferServer::start(LoopbackEndpoint endpoint)
{
    // Another start under way (two requests found nothing at once): its outcome is this one's too.
    if (m_starting) {
        QDeadlineTimer limit(startLimit);
        while (m_starting && !limit.hasExpired())
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
    // Checked after the wait, so a second request for the same endpoint finds the server that the
    // first one started. A request for another endpoint goes on to launch its own.
    if (isRunning() && m_endpoint == endpoint)
        co_return;
    m_starting = true;
    // The exception is held so that m_starting is cleared on success and failure alike. Left set,
    // it would make later calls wait out the whole start limit.
    std::exception_ptr failure;
    try {
        co_await launch(std::move(endpoint));
    } catch (...) {
        failure = std::current_exception();
    }
    m_starting = false;
    if (failure)
        std::rethrow_exception(failure);
}

bool LocalInferServer::openLog()
{
    QFileInfo info(m_logPath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile log(m_logPath);
    // A log of exactly 1048576 bytes is still appended to; one byte more and it is emptied.
    // Opening the file here also creates it, so the permissions are in place before the child
    // opens it. On false, launch sends the server's errors to the null device and starts it all
    // the same.
    const bool fresh = !info.exists() || info.size() > logLimitBytes;
    if (!log.open(fresh ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
        return false;
    // Owner-only before the server writes a line into it.
    log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QCoro::Task<void> LocalInferServer::launch(LoopbackEndpoint endpoint)
{
    // The earlier server has to go first: it may hold the very port the new one is to bind, and
    // m_process has room for one.
    stop();
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable())
        throw InferServerStartError(InferServerStartFailure::missing, missingMessage(m_program));

    // Owned locally until it listens, so isRunning() stays false during the wait and a throw
    // leaves no half-started process in m_process.
    auto process = std::make_unique<QProcess>();
    process->setProgram(m_program);
    process->setArguments({QStringLiteral("--host"), endpoint.host, QStringLiteral("--port"),
                           QString::number(endpoint.port)});
    process->setStandardInputFile(QProcess::nullDevice());
    if (openLog())
        process->setStandardErrorFile(m_logPath, QIODevice::Append);
    else
        process->setStandardErrorFile(QProcess::nullDevice());
    // The server ends with the program, however the program ends.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });

    // Woken at once by anything the process does, else at the start limit.
    QTimer wake;
    // The timer is the context object of the connections below. It is destroyed before this
    // function is left, which ends them even when the process lives on in m_process.
    wake.setSingleShot(true);
    const auto poke = [&wake] { wake.start(0); };
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, &wake, poke);
    QObject::connect(process.get(), &QProcess::finished, &wake, poke);
    QObject::connect(process.get(), &QProcess::errorOccurred, &wake, poke);

    process->start();
    const QDeadlineTimer limit(startLimit);
    // It prints its port on the first line once it listens.
    while (!process->canReadLine() && process->state() != QProcess::NotRunning && !limit.hasExpired()) {
        // Output without a full line only leads to another round, so the timer is set to what is
        // left of the limit: 3 seconds into the 8, at most 5000 ms.
        wake.start(int(std::max<qint64>(1, limit.remainingTime())));
        co_await &wake;
    }

    // The first line must be exactly the port asked for. Text that is no number reads as 0, which
    // loopbackEndpointOf never gives, and falls through to the failures below.
    if (process->canReadLine() && process->readLine().trimmed().toInt() == endpoint.port) {
        m_process = std::move(process);
        m_endpoint = endpoint;
        if (m_logger)
            m_logger->info(QStringLiteral("Started the inference server %1 on %2 (process %3), its log in %4")
                               .arg(m_program, endpoint.text())
                               .arg(m_process->processId())
                               .arg(m_logPath),
                           kLogKey);
        co_return;
    }

    // State, error and exit status are read before the kill, which would change them and make a
    // server that did not answer look like one that ended by itself.
    const bool running = process->state() != QProcess::NotRunning;
    const bool failedToStart = process->error() == QProcess::FailedToStart;
    const int status = running ? 0 : process->exitCode();
    if (running) {
        process->kill();
        process->waitForFinished(3000);
    }
    // The file passed the check above, yet the system could not run it; to the user this is the
    // same as a missing program.
    if (failedToStart)
        throw InferServerStartError(InferServerStartFailure::missing, missingMessage(m_program));
    if (!running && status == kExitCannotBind) {
        // Another instance of the program may have started its server there in the meantime.
        if (co_await accepts(endpoint)) {
            if (m_logger)
                m_logger->info(QStringLiteral("An inference server answers on %1 already").arg(endpoint.text()),
                               kLogKey);
            // Returns normally with m_process empty: isRunning() stays false, and stop() will not
            // touch the server of the other instance.
            co_return;
        }
        throw InferServerStartError(InferServerStartFailure::portTaken, portTakenMessage(endpoint.text()));
    }
    // Covers the limit running out and a first line with another port; the process was killed
    // above in both cases.
    if (running)
        throw InferServerStartError(InferServerStartFailure::noAnswer,
                                    noAnswerMessage(startLimit.count() / 1000, m_logPath));
    throw InferServerStartError(InferServerStartFailure::exited, exitedMessage(status, m_logPath));
}

} // namespace zmk
