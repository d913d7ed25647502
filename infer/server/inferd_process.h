#pragma once

// zelmarik-inferd started as a child process on a free loopback port, for the programs that need a real
// server beside them (the server tests and the benchmarks). The child is ended when this object goes, and
// the kernel ends it too when its parent dies in any other way (a crash, an abort, a kill), so no server is
// left behind on any exit path.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

namespace zmk::infer {

class InferdProcess
{
public:
    // Starts the server at `program` with "--port 0" and waits for the port it prints; port() is 0 when it
    // did not start.
    explicit InferdProcess(const QString &program, const QStringList &extraArguments = {})
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_port = m_process.readLine().trimmed().toInt();
    }

    ~InferdProcess() { stop(); }

    InferdProcess(const InferdProcess &) = delete;
    InferdProcess &operator=(const InferdProcess &) = delete;

    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace zmk::infer
