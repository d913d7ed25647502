#include "database/damage_watch.h"

#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace zmk::db {

namespace {

// The quick check's findings, at most a few lines of them; empty when it found nothing.
QString quickCheckFindings(const QString &path)
{
    sql::Connection connection(path);
    connection.setBusyTimeout(5000);
    QStringList lines;
    for (const sql::SqlRow &row : connection.select(QStringLiteral("PRAGMA quick_check(5)"))) {
        const QString line = row.at(0).toText();
        if (line != QLatin1String("ok"))
            lines << line;
    }
    connection.close();
    return lines.join(QStringLiteral("; "));
}

} // namespace

DamageWatch::DamageWatch(QObject *parent) : QObject(parent)
{
    // Called on any thread: only the weak hold on `alive` is read there; the watch is used on its own thread, once
    // the queued call arrives, and only while it is still there.
    DamageWatch *watch = this;
    std::weak_ptr<bool> alive = m_alive;
    sql::setDamageListener([watch, alive](const sql::SqlError &error) {
        const QString detail = error.message();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [watch, alive, detail] {
                if (const std::shared_ptr<bool> here = alive.lock(); here && *here)
                    watch->found(detail);
            },
            Qt::QueuedConnection);
    });
}

DamageWatch::~DamageWatch()
{
    *m_alive = false;
    sql::setDamageListener({});
    if (m_worker)
        m_worker->wait();
}

DamageWatch &DamageWatch::instance()
{
    static DamageWatch *watch = new DamageWatch(QCoreApplication::instance());
    return *watch;
}

void DamageWatch::found(const QString &detail)
{
    if (m_damaged)
        return;
    m_damaged = true;
    m_detail = detail;
    Q_EMIT damageFound();
}

void DamageWatch::startQuickCheck(const QString &path)
{
    if (m_worker || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    auto findings = std::make_shared<QString>();
    auto failure = std::make_shared<QString>();
    // Only the path crosses into the worker.
    m_worker.reset(QThread::create([path, findings, failure] {
        try {
            *findings = quickCheckFindings(path);
        } catch (const sql::SqlError &e) {
            // A damaged file may fail the check itself; the listener heard of that already.
            if (sql::isDamage(e))
                *findings = e.message();
            else
                *failure = e.message();
        } catch (const std::exception &e) {
            *failure = QString::fromUtf8(e.what());
        }
    }));
    connect(m_worker.get(), &QThread::finished, this, [this, findings, failure] {
        m_worker->wait();
        m_worker.reset();
        if (!findings->isEmpty())
            found(*findings);
        Q_EMIT checked(findings->isEmpty() && failure->isEmpty());
    });
    m_worker->start();
}

} // namespace zmk::db
