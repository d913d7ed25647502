/*
 * Turns plans, plan states and day records into rows and back. planColumns gathers what plan
 * inserts and updates share, and the two callers add the identity, order number and sync fields
 * that differ. A plan whose definition could not be read carries its stored text along, so that
 * saving it does not replace that text with the placeholder shown in its stead.
 */
#include "database/plan_rows.h"

#include "database/record_rows.h"
#include "database/schema.h"
#include "model/date_helpers.h"

namespace zmk::db {

namespace {

QString pgReasonText(const LinkModel &link)
{
    return link.pgReason == PgReason::proposed ? QStringLiteral("proposed") : QStringLiteral("planned");
}

// The columns every write of a plan carries.
PlanInfosCompanion planColumns(const Plan &plan)
{
    PlanInfosCompanion c;
    c.timezone = plan.timezone;
    c.json = plan.definitionJsonText();
    // For kept text the model is just the placeholder, so its tags, off flag and comment say
    // nothing about the row. Left unset, they stay out of an update; planInsertCompanion has to
    // fill them itself.
    if (!plan.keepsUnreadableJson()) {
        c.tagsJoined = plan.model.tag.join(QLatin1Char(','));
        c.off = plan.model.off;
        c.comment = plan.model.comment;
    }
    c.category = plan.category;
    c.deleted = plan.deleted;
    c.packPlanPath = plan.packPlanPath;
    c.progressId = plan.link.progressId;
    c.parentId = plan.link.parentId;
    c.pgReason = pgReasonText(plan.link);
    c.lastModifiedBy = QString();
    return c;
}

} // namespace

Plan toPlan(const PlanInfo &row)
{
    Plan p;
    // Catching here keeps one bad definition from failing the read of a whole list. Both broken
    // JSON and valid JSON that is no plan definition end up in the handler.
    try {
        p.model = PlanModel::fromJson(parseJson(row.json));
    } catch (const std::exception &) {
        p.model = unreadablePlanModel();
        p.unreadableJson = row.json;
    }
    p.uuid = row.uuid;
    p.seq = row.seq;
    p.link = linkFromRow(row);
    p.deleted = row.deleted;
    p.updatedAt = DateTime::fromEpochMillis(row.updatedAt, Zone::local());
    p.createdAt = DateTime::fromEpochMillis(row.createdAt, Zone::local());
    p.category = row.category;
    p.timezone = row.timezone;
    p.packPlanPath = row.packPlanPath;
    // Filled by position, so the order must follow the fields of SyncModel.
    p.sync = SyncModel{row.version, row.syncStatus, row.lastModifiedBy, row.enableSync};
    return p;
}

PlanInfosCompanion fromPlanRecord(const Plan &plan)
{
    PlanInfosCompanion c = planColumns(plan);
    c.uuid = plan.uuid;
    return asLocalWrite(c);
}

PlanInfosCompanion planInsertCompanion(const Plan &plan, std::optional<qint64> seq)
{
    PlanInfosCompanion c = planColumns(plan);
    if (plan.keepsUnreadableJson()) {
        // A new row needs these columns; the placeholder is all that can be said of them.
        c.tagsJoined = QString();
        c.off = false;
        c.comment = QString();
    }
    c.uuid = Uuid::randomV4();
    // A given 0 counts as a number and is used; the plan's own number steps in when no argument
    // was passed.
    c.seq = seq.value_or(plan.seq);
    c.enableSync = plan.sync.enableSync;
    return c;
}

PlanState planStateFromRow(const PlanStateInDay &row)
{
    PlanState s;
    s.status = planStatusFromCode(Json(row.status));
    s.needDel = row.needDel;
    // A NULL diff stays absent. Text that does not parse is not caught here, unlike in toPlan, and
    // the error reaches the caller.
    if (row.diff)
        s.diff = parseJson(*row.diff);
    return s;
}

PlanStateInDaysCompanion planStateForPlanDay(const QString &date, const Uuid &planUuid, const PlanState &state)
{
    PlanStateInDaysCompanion c;
    c.timezone = std::optional<QString>(QString());
    c.planPk = planUuid;
    c.date = date;
    c.status = qint64(planStatusCode(state.status));
    c.needDel = state.needDel.value_or(false);
    // An absent diff is assigned as none rather than left unset, so the column is part of the
    // write either way.
    c.diff = state.diff ? std::optional<QString>(dumpJson(*state.diff)) : std::nullopt;
    return c;
}

EventsInDayCompanion newDayRecordValues(const DateTime &date)
{
    EventsInDayCompanion c = EventsInDayCompanion::forInsert(Uuid::randomV4(), std::optional<QString>(QString()),
                                                             formatLocalDate(date), false);
    c.enableSync = true;
    return asLocalWrite(c);
}

} // namespace zmk::db
