#pragma once

// Damaged data pages of the database file must not go unnoticed: the open reads only the schema, so a file whose
// other pages are damaged opens, the day view looks normal and only the log would say "database disk image is
// malformed". The watch hears of every such failure of any statement in the process (the SQL layer's damage
// listener) and runs SQLite's quick check of the whole file on a worker thread, with a connection of its own, once
// start-up has drawn its first frame. The first damage found, either way, makes `damaged` true and keeps what was
// found; the program tells the user once (where the file is, and that a full export may save what can be read).

#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

namespace zmk::db {

class DamageWatch : public QObject
{
    Q_OBJECT

public:
    // A watch that listens from now on (the process's listener is this one until it goes).
    explicit DamageWatch(QObject *parent = nullptr);
    ~DamageWatch() override;

    // The program's watch, made (and listening) on first use, on the thread that first asks: the main thread.
    static DamageWatch &instance();

    // Damage was found.
    bool damaged() const { return m_damaged; }
    // What was found first: SQLite's message, or the quick check's first lines.
    const QString &detail() const { return m_detail; }
    // The quick check runs.
    bool checking() const { return m_worker != nullptr; }

    // Starts SQLite's quick check of the file at `path` on a worker thread (nothing while one runs, or for a path
    // that names no file); `checked` follows it, with the damage reported first when it found any.
    void startQuickCheck(const QString &path);

Q_SIGNALS:
    // Once, when damage is first found.
    void damageFound();
    // The quick check ended (ok: it found nothing wrong).
    void checked(bool ok);

private:
    // On this object's thread: the first damage is kept and told.
    void found(const QString &detail);

    bool m_damaged = false;
    QString m_detail;
    std::unique_ptr<QThread> m_worker;
    // Whether this watch still exists, for the calls that come from other threads.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zmk::db
