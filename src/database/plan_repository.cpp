/*
 * Reads and writes plan_infos and enforces kPlanLimit on additions and restores, which count the
 * live rows inside the transaction that writes and throw before writing. Rows become Plan records
 * through toPlan, or through toPlanWithSubCount when the query also counts sub-plans. The watch
 * methods give the database a list of tables and a closure that repeats the matching plain read.
 * The quick form and pasted JSON both build their plans with Plan::create and end in addPlan or
 * addPlans.
 */
#include "database/plan_repository.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/plan_rows.h"
#include "database/plan_selection.h"
#include "database/row_filters.h"
#include "database/row_mapping.h"
#include "model/date_helpers.h"
#include "model/seq.h"

namespace zmk::db {

using sql::SqlValue;

namespace {

Where livePlans()
{
    return Where::equals(QStringLiteral("deleted"), false);
}

// "No category" is stored as NULL, and an SQL equality with NULL matches no row, so it needs a
// test of its own. The zero id is treated the same way.
Where categoryIs(const std::optional<Uuid> &category)
{
    if (!category || category->isZero())
        return Where::isNull(QStringLiteral("category"));
    return Where::equals(QStringLiteral("category"), category->toBytes());
}

// Pads with a leading zero, so that 7:05:09 becomes "07:05:09" in clockText.
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// "HH:MM:SS" of the date-time's time of day.
QString clockText(const DateTime &time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second());
}

// The condition's text goes into the statement while its values travel separately in where.args,
// so placeholders and values must keep the same order.
qint64 countWhere(AppDatabase &db, const Where &where)
{
    return db.connection()
        .selectValue(QStringLiteral("SELECT count(*) FROM \"plan_infos\" WHERE ") + where.sql, where.args)
        .toInt64();
}

Plan requirePlan(const PlanRepository &plans, const Uuid &uuid)
{
    std::optional<Plan> plan = plans.findPlan(uuid);
    if (!plan)
        throw StateError(QStringLiteral("Plan not found"));
    return *plan;
}

} // namespace

PlanRepository &PlanRepository::of(AppDatabase &db)
{
    return db.attached<PlanRepository>();
}

std::optional<Plan> PlanRepository::findPlan(const Uuid &uuid) const
{
    const QList<PlanInfo> rows = m_db.selectRows<PlanInfo>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return toPlan(rows.first());
}

QList<Plan> PlanRepository::allPlans() const
{
    QList<Plan> out;
    for (const PlanInfo &row : m_db.selectRows<PlanInfo>(livePlans()))
        out << toPlan(row);
    return out;
}

QList<Plan> PlanRepository::listConflicted() const
{
    QList<Plan> out;
    for (const PlanInfo &row : m_db.selectRows<PlanInfo>(conflictedRows(), QStringLiteral("rowid")))
        out << toPlan(row);
    return out;
}

qint64 PlanRepository::countLivePlans() const
{
    return countWhere(m_db, livePlans());
}

// With 99 live plans, adding 1 gives 100 and passes; adding 2 gives 101 and throws. Call it inside
// the transaction that inserts, or the count may be out of date by the time of the write.
void PlanRepository::checkLimit(qint64 adding) const
{
    if (countLivePlans() + adding > kPlanLimit)
        throw PlanLimitExceededException();
}

Uuid PlanRepository::addPlan(const Plan &plan)
{
    return m_db.transaction([&] {
        checkLimit(1);
        const PlanInfosCompanion values = planInsertCompanion(plan);
        m_db.insert(values);
        return values.uuid.value();
    });
}

QList<Uuid> PlanRepository::addPlans(const QList<Plan> &plans)
{
    if (plans.isEmpty())
        return {};
    return m_db.transaction([&] {
        checkLimit(plans.size());
        const qint64 largest =
            m_db.connection().selectValue(QStringLiteral("SELECT max(\"seq\") FROM \"plan_infos\"")).toInt64();
        // These numbers take the place of the plans' own ones. The list indexes that
        // readPlansFromJson assigns therefore do not reach the table by this path; they matter
        // just for the order of the list.
        const QList<qint64> seqs = spacedSeqValues(plans.size(), largest, 16);
        QList<Uuid> out;
        out.reserve(plans.size());
        for (qsizetype i = 0; i < plans.size(); ++i) {
            const PlanInfosCompanion values = planInsertCompanion(plans[i], seqs[i]);
            m_db.insert(values);
            out << values.uuid.value();
        }
        return out;
    });
}

void PlanRepository::updatePlan(const Plan &plan)
{
    m_db.update(fromPlanRecord(plan), uuidIs(plan.uuid));
}

void PlanRepository::deletePlans(const QList<Uuid> &uuids)
{
    m_db.planDao().softDeletePlans(uuids);
}

void PlanRepository::restorePlan(const Uuid &uuid)
{
    m_db.transaction([&] {
        // Every plan the restore brings back counts: the plan itself when it is in the trash, and
        // its direct sub-plans in the trash. A full store refuses even a restore that brings back
        // nothing.
        const qint64 live = countLivePlans();
        const qint64 comingBack =
            countWhere(m_db, (uuidIs(uuid) || parentIs(uuid)) && Where::equals(QStringLiteral("deleted"), true));
        // The first test is needed for a full store: with 100 live plans and nothing coming back,
        // 100 + 0 does not exceed 100. The second covers the rest: with 98 live, a trashed plan
        // with two trashed sub-plans makes 101 and is refused, while one with a single trashed
        // sub-plan makes 100 and passes.
        if (live >= kPlanLimit || live + comingBack > kPlanLimit)
            throw PlanLimitExceededException();
        m_db.planDao().setDeletedWithSubPlans({uuid}, false);
    });
}

void PlanRepository::deletePlanForever(const Uuid &uuid)
{
    m_db.planDao().purgePlans({uuid});
}

// The definition is validated and the parent looked up before addPlan is reached, so a refused
// form leaves nothing behind. The limit is checked last, inside addPlan.
Uuid PlanRepository::createPlan(const QuickPlanForm &form, const std::optional<Uuid> &parent)
{
    StyleModel style;
    style.timeTaken = form.timeTaken;
    style.reminder = form.reminder;
    PlanCreateArgs args;
    args.desc = zmk::toJson(form.desc);
    args.style = style;
    if (form.time)
        args.at = clockText(*form.time);
    const PlanModel model = PlanModel::create(args);
    const QStringList problems = model.validate();
    if (!problems.isEmpty())
        throw ArgumentError(problems.join(QStringLiteral("; ")));

    PlanCreateOptions options;
    options.seq = 1;
    if (parent && !parent->isZero()) {
        const std::optional<Plan> parentPlan = findPlan(*parent);
        if (!parentPlan)
            throw StateError(QStringLiteral("Parent plan not found"));
        // Derived from the parent's number alone, without looking at its existing sub-plans: a
        // parent at 256 gives 384. A missing parent or the zero id skips this block and keeps the
        // 1 set above.
        options.seq = parentPlan->seq + 128;
        options.parentId = *parent;
    }
    options.category = form.category;
    options.progressId = form.progressId;
    options.pgReason = form.pgReason;
    options.enableSync = form.enableSync;
    return addPlan(Plan::create(model, options));
}

void PlanRepository::setPlanTimeTaken(const Uuid &uuid, const std::optional<Duration> &timeTaken)
{
    // Loads the whole plan, changes one field of its style and saves it through updatePlan,
    // because the style is part of the definition and has no column of its own here.
    Plan plan = requirePlan(*this, uuid);
    if (plan.model.style) {
        plan.model.style->timeTaken = timeTaken;
    } else if (timeTaken) {
        // A style is made just to hold a value. Clearing the time on a plan without a style
        // changes nothing in the definition, yet updatePlan still runs and stamps the row as a
        // local change.
        StyleModel style;
        style.timeTaken = timeTaken;
        plan.model.style = style;
    }
    updatePlan(plan);
}

void PlanRepository::setSeq(const Uuid &uuid, qint64 seq)
{
    // updatePlan leaves the order number out of its columns, so moving a plan takes this separate
    // write. With one field assigned, the definition and the links are not rewritten.
    PlanInfosCompanion values;
    values.seq = seq;
    m_db.update(asLocalWrite(values), uuidIs(uuid));
}

RowSelect plansQuery(AppDatabase &db, const std::optional<Uuid> &category, bool includeDeleted)
{
    Where where = categoryIs(category);
    if (!includeDeleted)
        where = where && livePlans();
    // The alias "sub" keeps the counted rows apart from the outer plan. The count leaves out
    // trashed sub-plans even when includeDeleted is set: three sub-plans with one in the trash
    // give 2. The one arg call fills the three places in a single pass, so a percent mark inside
    // the inserted condition is not taken for a place. The placeholders all come from the
    // condition, which is why where.args can be passed on unchanged.
    const QString sql =
        QStringLiteral("SELECT %1, (SELECT count(*) FROM \"plan_infos\" AS sub WHERE sub.\"parent_id\" = "
                       "\"plan_infos\".\"uuid\" AND sub.\"deleted\" = 0) AS %2 FROM \"plan_infos\" WHERE %3 "
                       "ORDER BY \"seq\" ASC")
            .arg(db.planInfos().selectColumns(), quoteIdentifier(QString::fromLatin1(subPlanCountColumn)), where.sql);
    return {sql, where.args, {planInfosTable().name}};
}

// The first sort key is 0 for a plan without a category number and 1 otherwise, which puts the
// former in front. The last "seq" stands outside the subqueries and is the plan's own. A plan
// without category at 50, one at 900 in category 1 and one at 10 in category 2 come out in that
// order. Plans of two categories with equal numbers mix by their own number.
QList<Plan> PlanRepository::plansOfProgress(const Uuid &progressId) const
{
    // A plan whose category is gone sorts with those of no category.
    static const QString listOrder = QStringLiteral(
        "(SELECT c.\"seq\" FROM \"plan_categories\" AS c WHERE c.\"uuid\" = \"plan_infos\".\"category\") "
        "IS NOT NULL, (SELECT c.\"seq\" FROM \"plan_categories\" AS c WHERE c.\"uuid\" = "
        "\"plan_infos\".\"category\") ASC, \"seq\" ASC");
    QList<Plan> out;
    for (const PlanInfo &row :
         m_db.selectRows<PlanInfo>(Where::equals(QStringLiteral("progress_id"), progressId.toBytes()) && livePlans(),
                                   listOrder))
        out << toPlan(row);
    return out;
}

Stream<QList<Plan>> PlanRepository::watchPlansOfProgress(const Uuid &progressId) const
{
    AppDatabase *db = &m_db;
    // plan_categories is watched too because the sort order depends on its numbers. The closure
    // holds the database's address and fetches the repository when it runs, so the database must
    // still exist then.
    return m_db.watch<QList<Plan>>({planInfosTable().name, QStringLiteral("plan_categories")}, [db, progressId] {
        return PlanRepository::of(*db).plansOfProgress(progressId);
    });
}

QList<Plan> PlanRepository::plansOfCategory(const std::optional<Uuid> &category, bool includeDeleted) const
{
    const RowSelect query = plansQuery(m_db, category, includeDeleted);
    QList<Plan> out;
    for (const sql::SqlRow &row : m_db.select(query.sql, query.args))
        out << toPlanWithSubCount(row);
    return out;
}

Stream<QList<Plan>> PlanRepository::watchPlansOfCategory(const std::optional<Uuid> &category,
                                                         bool includeDeleted) const
{
    // Built here for its table list; the closure goes through plansOfCategory, which builds the
    // query again for the actual read.
    const RowSelect query = plansQuery(m_db, category, includeDeleted);
    AppDatabase *db = &m_db;
    return m_db.watch<QList<Plan>>(query.tables, [db, category, includeDeleted] {
        return PlanRepository::of(*db).plansOfCategory(category, includeDeleted);
    });
}

Stream<QList<Plan>> PlanRepository::watchSubPlans(const Uuid &parent) const
{
    AppDatabase *db = &m_db;
    return m_db.watch<QList<Plan>>({planInfosTable().name},
                                   [db, parent] { return db->planDao().listPlans(parent, false); });
}

PlansWithStates PlanRepository::plansChangedOnDay(const DateTime &date) const
{
    const QString &states = planStateInDaysTable().name;
    // The inner join drops plans without a stored state for the date, which is bound as
    // formatLocalDate text. Both tables have a timezone column, so the columns are qualified here
    // and the two records are read back by table name below.
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM \"plan_infos\" INNER JOIN %3 ON %4 = \"plan_infos\".\"uuid\" AND "
                       "%5 = ? AND %6 = '' WHERE \"plan_infos\".\"deleted\" = 0 ORDER BY \"plan_infos\".\"seq\" ASC")
            .arg(m_db.planInfos().selectColumns(), m_db.planStateInDays().selectColumns(), quoteIdentifier(states),
                 qualifiedColumn(states, QStringLiteral("plan_pk")), qualifiedColumn(states, QStringLiteral("date")),
                 qualifiedColumn(states, QStringLiteral("timezone")));
    PlansWithStates out;
    for (const sql::SqlRow &row : m_db.select(sql, {formatLocalDate(date)})) {
        const std::optional<PlanStateInDay> stored = readJoinedRow<PlanStateInDay>(row, states);
        if (!stored)
            continue;
        PlanState state = planStateFromRow(*stored);
        // A plan its day left as it was is not read: its definition is the costly part of the row.
        if (state.status == PlanStatus::beenHandled && !state.hasChanges())
            continue;
        // Plan and state are added together, after both skips, which keeps the two lists equal in
        // length and matched by index.
        out.plans << toPlan(readRow<PlanInfo>(row, planInfosTable().name));
        out.states << std::move(state);
    }
    return out;
}

QString exportPlanJson(AppDatabase &db, const Uuid &uuid)
{
    // The text carries the definition alone. Uuid, order number, category and parent link are
    // fields of Plan outside the model, so importing the text makes a separate plan.
    return requirePlan(PlanRepository::of(db), uuid).model.toJsonText();
}

QList<Plan> readPlansFromJson(const QString &text, const std::optional<Uuid> &category)
{
    const Json value = parseJson(text);
    // The items are collected and checked before the first plan is built, so a list with one wrong
    // item throws instead of giving part of its plans.
    QList<Json> objects;
    if (value.is_object()) {
        objects << value;
    } else if (value.is_array()) {
        for (const Json &item : value) {
            if (!item.is_object())
                throw FormatError(QStringLiteral("Invalid JSON format"), text);
            objects << item;
        }
    } else {
        throw FormatError(QStringLiteral("Invalid JSON format"), text);
    }

    QList<Plan> plans;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        PlanCreateOptions options;
        // This time is for the returned record; planInsertCompanion does not write it, and the
        // stored row takes the column default.
        options.createdAt = DateTime::now(Zone::local());
        options.category = category;
        if (value.is_array())
            options.seq = i;
        plans << Plan::create(PlanModel::fromJson(objects[i]), options);
    }
    return plans;
}

void importPlansFromJson(AppDatabase &db, const QString &text, const std::optional<Uuid> &category)
{
    const QList<Plan> plans = readPlansFromJson(text, category);
    for (const Plan &plan : plans) {
        const QStringList problems = plan.model.validate();
        if (!problems.isEmpty())
            throw ArgumentError(QStringLiteral("Invalid plan \"%1\": %2")
                                    .arg(plan.model.descText(), problems.join(QStringLiteral("; "))));
    }
    PlanRepository &repository = PlanRepository::of(db);
    // The count decides, not the shape of the JSON: a list with one object also goes through
    // addPlan and keeps its index 0 as order number. From two plans up, addPlans numbers them
    // after the largest stored one. An empty list takes neither branch and stores nothing.
    if (plans.size() == 1)
        repository.addPlan(plans.first());
    else if (plans.size() > 1)
        repository.addPlans(plans);
}

} // namespace zmk::db
