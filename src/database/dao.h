#pragma once

namespace zmk::db {

class AppDatabase;

// The data-access object of the tasks (independent_tasks).
class TaskDao
{
public:
    explicit TaskDao(AppDatabase &db) : m_db(db) {}
    AppDatabase &database() const { return m_db; }

    // Reports an insert of tasks without writing anything, so that every live list of tasks
    // reloads: the home-screen widget's context writes the same file, and its writes wake no
    // watcher here.
    void notifyTasksInserted();

private:
    AppDatabase &m_db;
};

} // namespace zmk::db
