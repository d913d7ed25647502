/*
 * Builds and reads rows for data-access tests on the temporary database that DatabaseTest opens in
 * SetUp. A RowTime carries the time columns, usually made by floatingOn or absoluteAt. ptaskValues
 * and taskValues turn it into a value set that a test can still change before inserting, while
 * addPTask and addTask insert at once. uuidsWhere and allUuids give sets, so tests can compare
 * which rows remain without relying on row order.
 */
#pragma once

#include "database/dao.h"
#include "db_fixture.h"

#include <QSet>

// The time columns of a task-like row.
struct RowTime
{
    QString timeType = QStringLiteral("floating");
    // Floating rows from floatingOn keep 0 here and are placed by their local date; absoluteAt
    // puts the instant in milliseconds here.
    qint64 startAtUtc = 0;
    std::optional<QString> localDate;
    std::optional<QString> localTime;
    std::optional<QString> timezone;
};

inline RowTime floatingOn(const QString &date, std::optional<QString> time = std::nullopt)
{
    return {QStringLiteral("floating"), 0, date, std::move(time), std::nullopt};
}

inline RowTime absoluteAt(qint64 millis, const QString &zone, std::optional<QString> date = std::nullopt)
{
    return {QStringLiteral("absolute"), millis, std::move(date), std::nullopt, zone};
}

// Tests of the data-access operations on a real file, with rows written through the value sets.
class DaoTest : public DatabaseTest
{
protected:
    zmk::db::PotentialTasksCompanion ptaskValues(const zmk::Uuid &uuid, const RowTime &time, qint64 seq = 0,
                                                 const zmk::Uuid &plan = id('p'))
    {
        zmk::db::PotentialTasksCompanion c;
        c.timezone = time.timezone;
        c.timeType = time.timeType;
        c.startAtUtc = time.startAtUtc;
        c.localDate = time.localDate;
        c.localTime = time.localTime;
        c.uuid = uuid;
        c.planPk = plan;
        c.seq = seq;
        c.content = QStringLiteral("proposal");
        c.deleted = false;
        c.changed = false;
        return c;
    }

    zmk::db::IndependentTasksCompanion taskValues(const zmk::Uuid &uuid, const RowTime &time, qint64 seq = 0)
    {
        return zmk::db::IndependentTasksCompanion::forInsert(
            uuid, time.timezone, time.timeType, time.startAtUtc, time.localDate, time.localTime, seq,
            QStringLiteral("task"), zmk::db::AssignText{QStringLiteral("{}")}, QString(), false, false);
    }

    void addPTask(const zmk::Uuid &uuid, const RowTime &time, qint64 seq = 0)
    {
        m_db->insert(ptaskValues(uuid, time, seq));
    }
    void addTask(const zmk::Uuid &uuid, const RowTime &time, qint64 seq = 0)
    {
        m_db->insert(taskValues(uuid, time, seq));
    }

    // The order row gets a random uuid of its own, so one entity uuid can have several, for
    // instance one as a task and one as a potential task.
    void addOrder(zmk::db::OrderEntityType type, const zmk::Uuid &entity, qint64 seq)
    {
        m_db->insert(zmk::db::GlobalOrdersCompanion::forInsert(zmk::Uuid::randomV4(), type, entity, seq));
    }

    // A set hides repeated uuids, so a test that cares about the number of rows must count them
    // separately.
    template<typename Row> QSet<zmk::Uuid> uuidsWhere(const zmk::db::Where &where)
    {
        QSet<zmk::Uuid> out;
        for (const Row &row : m_db->selectRows<Row>(where))
            out.insert(row.uuid);
        return out;
    }
    template<typename Row> QSet<zmk::Uuid> allUuids() { return uuidsWhere<Row>({}); }
};
