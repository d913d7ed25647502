#pragma once

// A session bus of a test's own, so that D-Bus tests never meet the user's desktop services.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace zmk::test {

inline constexpr int kBusWaitMillis = 5000;

// A session bus of the test's own: a dbus-daemon listening in a temporary folder, with a configuration
// that lets anyone own any name and starts no services. Its address becomes this process's session bus.
class PrivateSessionBus
{
public:
    // False when the bus could not be started; `error` says why.
    bool start(QString &error)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            error = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString config = m_dir.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write the bus configuration");
            return false;
        }
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();

        m_daemon.setProgram(daemon);
        m_daemon.setArguments(
            {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(kBusWaitMillis)) {
            error = QStringLiteral("dbus-daemon did not start");
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kBusWaitMillis)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty()) {
            error =
                QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        return true;
    }

    ~PrivateSessionBus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(kBusWaitMillis))
                m_daemon.kill();
        }
    }

    const QString &address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

} // namespace zmk::test
