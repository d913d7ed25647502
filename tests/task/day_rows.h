#pragma once

// Rows of one database for the tests of the day lists: stored tasks, proposals with their plans, order rows and day
// records, each written in a line through the value sets.

#include "database/app_database.h"
#include "database/plan_rows.h"
#include "database/row_records.h"
#include "plan/task_wrapper.h"

#include <QStringList>
#include <optional>

namespace zmk::testing {

// The 16-byte id whose every byte is `b`.
inline Uuid rowId(char b)
{
    return Uuid::fromBytes(QByteArray(16, b));
}

// Where a row lies in time: floating on a date text, absolute at an instant in a zone, or undated.
struct RowDay
{
    QString timeType = QStringLiteral("floating");
    qint64 startAtUtc = 0;
    QString localDate;
    std::optional<QString> timezone;

    static RowDay on(const QString &date) { return {QStringLiteral("floating"), 0, date, std::nullopt}; }
    static RowDay at(const DateTime &instant)
    {
        return {QStringLiteral("absolute"), instant.epochMillis(), QString(), instant.zone().name()};
    }
    static RowDay undated() { return {}; }
};

class DayRows
{
public:
    explicit DayRows(db::AppDatabase &db) : m_db(db) {}

    void task(char id, const char *content, const RowDay &day, std::optional<qint64> order = std::nullopt,
              bool deleted = false, std::optional<char> parent = std::nullopt, bool done = false)
    {
        db::IndependentTasksCompanion c = db::IndependentTasksCompanion::forInsert(
            rowId(id), day.timezone, day.timeType, day.startAtUtc, day.localDate, std::nullopt, 0,
            QString::fromUtf8(content), db::AssignText{QStringLiteral("{}")}, QString(), done, deleted);
        if (parent)
            c.parentId = std::optional<Uuid>(rowId(*parent));
        m_db.insert(c);
        if (order)
            this->order(db::OrderEntityType::task, id, *order);
    }

    void plan(char id, const char *desc = "plan")
    {
        PlanModel model = PlanModel::create();
        model.desc = zmk::toJson(QString::fromUtf8(desc));
        db::PlanInfosCompanion c = db::planInsertCompanion(Plan::create(model));
        c.uuid = rowId(id);
        m_db.insert(c);
    }

    void proposal(char id, const char *content, const RowDay &day, char plan, std::optional<qint64> order,
                  bool deleted = false, bool abandoned = false, std::optional<char> parent = std::nullopt)
    {
        db::PotentialTasksCompanion c;
        c.timezone = day.timezone;
        c.timeType = day.timeType;
        c.startAtUtc = day.startAtUtc;
        c.localDate = std::optional<QString>(day.localDate);
        c.localTime = std::optional<QString>(QString());
        c.uuid = rowId(id);
        c.planPk = rowId(plan);
        c.seq = 0;
        c.content = QString::fromUtf8(content);
        c.deleted = deleted;
        c.abandoned = abandoned;
        c.changed = false;
        if (parent)
            c.parentId = std::optional<Uuid>(rowId(*parent));
        m_db.insert(c);
        if (order)
            this->order(db::OrderEntityType::pTask, id, *order);
    }

    void order(db::OrderEntityType type, char entity, qint64 seq)
    {
        m_db.insert(db::GlobalOrdersCompanion::forInsert(Uuid::randomV4(), type, rowId(entity), seq));
    }

    void dayRecord(const QString &date, bool planIsUpdated)
    {
        m_db.insert(db::EventsInDayCompanion::forInsert(Uuid::randomV4(), QString(), date, planIsUpdated));
    }

private:
    db::AppDatabase &m_db;
};

// "content@seq" of each item, sub-items in brackets: "a@1", "b@2[c@0]".
inline QStringList itemTexts(const QList<TaskWrapper> &items)
{
    QStringList out;
    for (const TaskWrapper &item : items) {
        QString text = item.content() + QLatin1Char('@') + QString::number(item.seq());
        if (item.subs() && !item.subs()->isEmpty())
            text += QLatin1Char('[') + itemTexts(*item.subs()).join(QLatin1Char(' ')) + QLatin1Char(']');
        out << text;
    }
    return out;
}

} // namespace zmk::testing
