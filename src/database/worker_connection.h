#pragma once

// Long database work off the window's thread: a worker thread with a connection of its own to the same database
// file (a connection belongs to the thread that opened it), awaited on the caller's event loop so that the window
// keeps drawing meanwhile. The callers link QCoro; this header only needs it where it is included.

#include "database/app_database.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroThread>
#include <QString>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace zmk::db {

// Runs `work` on a thread of its own over a connection of its own to the database file `databasePath`, closed when
// the work ends, also when it raises. Only values should cross into `work`: the caller's objects belong to the
// caller's thread. Raises what opening the file or the work raised.
inline QCoro::Task<void> onOwnConnection(QString databasePath, std::function<void(AppDatabase &)> work)
{
    auto failure = std::make_shared<std::exception_ptr>();
    std::unique_ptr<QThread> worker(QThread::create([failure, databasePath, work = std::move(work)] {
        try {
            const std::unique_ptr<AppDatabase> own = AppDatabase::withPath(databasePath);
            try {
                work(*own);
            } catch (...) {
                own->close();
                throw;
            }
            own->close();
        } catch (...) {
            *failure = std::current_exception();
        }
    }));
    worker->start();
    co_await qCoro(worker.get()).waitForFinished();
    worker->wait();
    if (*failure)
        std::rethrow_exception(*failure);
}

} // namespace zmk::db
