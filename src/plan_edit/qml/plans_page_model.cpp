/*
 * Feeds the plans page, its selection page and the category editor, copying provider values into
 * members and emitting the signals QML binds to. The first two models get their provider scope
 * through attach, and without one their database actions do nothing. The selected category
 * provider is the state all three share: the page sets it from its route, both list models follow
 * it, and deleting a category resets it. Failed writes come back as text or are shown on the port,
 * which has to be on screen for that.
 */
#include "plan_edit/qml/plans_page_model.h"

#include "database/app_database.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "pack/pack_categories.h"
#include "pack/pack_store.h"
#include "plan_edit/qml/category_plan_list_model.h"
#include "plan_edit/qml/category_values.h"
#include "platform/errors.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "task/selection.h"
#include "task/task_providers.h"

#include <QQmlEngine>

namespace zmk {

namespace {

// Null and objects of another type both give null, so a setter handed either one clears the port.
ScreenPort *asPort(QObject *port)
{
    return qobject_cast<ScreenPort *>(port);
}

QString errorLine(const std::exception_ptr &error)
{
    return PlansPageModel::tr("Error") + QStringLiteral(": ") + describeError(error);
}

// The message of a refused write: the plan limit's own text, any other failure as "Error: " and its text.
QString refusalText(const std::exception_ptr &error)
{
    // Rethrowing is how the type behind an exception_ptr is told; the limit's handler stands first
    // because catch (...) takes everything.
    try {
        std::rethrow_exception(error);
    } catch (const db::PlanLimitExceededException &limit) {
        return limit.message();
    } catch (...) {
        return errorLine(error);
    }
}

// Empty text, "uncategorized" and text whose parsing throws all mean no category, so a malformed
// route leaves the selection as it is.
std::optional<Uuid> idFromText(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("uncategorized"))
        return std::nullopt;
    try {
        return idOrNone(Uuid::fromUrlText(text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

// ---- PlansPageModel ------------------------------------------------------------------------------------------------

PlansPageModel::PlansPageModel(QObject *parent) : QObject(parent) {}

PlansPageModel::~PlansPageModel() = default;

// QML calls this once the element's initial properties are assigned, so m_routeCategoryId is ready
// when attach uses it. A scope attached earlier is kept, which avoids subscribing twice.
void PlansPageModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

db::AppDatabase *PlansPageModel::database() const
{
    return m_scope ? m_scope->read(appDatabaseProvider) : nullptr;
}

void PlansPageModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    // Runs before the subscriptions, so that they start out with the route's category already
    // selected.
    selectRouteCategory();
    m_categoriesSub = scope.listen(
        planCatgProvider,
        [this](const AsyncValue<QList<PlanCatg>> &value) {
            // A reload that still carries the earlier list does not count as loading, so the page
            // keeps its content.
            m_loading = value.isLoading() && !value.valueOrNull();
            m_errorText = value.hasError() ? errorLine(value.error()) : QString();
            // Without a value, as after a plain error, m_categories keeps its last list.
            if (const QList<PlanCatg> *list = value.valueOrNull())
                m_categories = *list;
            Q_EMIT stateChanged();
        },
        true);
    m_selectedSub = scope.listen(
        selectedCatgProvider,
        [this](const std::optional<PlanCatg> &selected) {
            // Must precede listenList, which builds its provider key from m_selected through
            // selectedKey.
            m_selected = selected;
            Q_EMIT stateChanged();
            listenList();
        },
        true);
    m_combinedSub = scope.listen(
        combinedProvider,
        [this](const AsyncValue<PlansCombined> &value) {
            m_groupsLoaded = value.hasData();
            m_groupsError = value.hasError() ? errorLine(value.error()) : QString();
            m_groups = value.hasData() ? value.requireValue().plans : PlansByCategory();
            Q_EMIT groupsChanged();
        },
        true);
    m_filterSub = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            m_filterActive = filter.isActive();
            Q_EMIT filterChanged();
        },
        true);
}

void PlansPageModel::selectRouteCategory()
{
    const std::optional<Uuid> id = idFromText(m_routeCategoryId);
    db::AppDatabase *db = database();
    if (!id || !db)
        return;
    const std::optional<PlanCatg> current = m_scope->read(selectedCatgProvider);
    if (current && current->uuid == *id)
        return;
    // The route names the category: a link from elsewhere selects it first, so that its plans are the ones shown.
    if (const std::optional<PlanCatg> category = findPlanCatg(*db, *id))
        m_scope->notifier(selectedCatgProvider)->plain().setState(category);
}

void PlansPageModel::listenList()
{
    if (!m_scope)
        return;
    m_listSub = m_scope->listen(
        plansOfCatgProvider({selectedKey(), true}),
        [this](const AsyncValue<QList<Plan>> &value) {
            // A list that is loading or has failed counts as having no plans, which removes
            // "select_multiple" and "export" from the menu.
            const bool has = value.hasData() && !value.requireValue().isEmpty();
            if (has == m_listHasPlans)
                return;
            m_listHasPlans = has;
            Q_EMIT listChanged();
        },
        true);
    // Emitted even when m_listHasPlans stayed the same: the first menu entry depends on the
    // selected category, and listChanged is the only notify signal of menuEntries.
    Q_EMIT listChanged();
}

void PlansPageModel::setPort(QObject *port)
{
    if (asPort(port) == m_port)
        return;
    m_port = asPort(port);
    Q_EMIT portChanged();
}

std::optional<Uuid> PlansPageModel::selectedKey() const
{
    return m_selected ? std::optional<Uuid>(m_selected->uuid) : std::nullopt;
}

QString PlansPageModel::title() const
{
    const QString myPlans = tr("My Plans");
    return m_selected ? myPlans + QStringLiteral(" (") + m_selected->name + QLatin1Char(')') : myPlans;
}

QVariantList PlansPageModel::categories() const
{
    QVariantList out;
    for (const PlanCatg &c : m_categories)
        out << QVariantMap{{QStringLiteral("id"), c.uuid.toUrlText()}, {QStringLiteral("name"), c.name}};
    return out;
}

// With categories A, B, C and B selected, the loop stops at i = 1 and gives 2. A selected category
// that is not in the list, for instance because the list has not arrived, gives 0 like no
// selection.
int PlansPageModel::shownIndex() const
{
    if (!m_selected)
        return 0;
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].uuid == m_selected->uuid)
            return int(i) + 1;
    return 0;
}

QString PlansPageModel::selectedCategoryId() const
{
    return m_selected ? m_selected->uuid.toUrlText() : QString();
}

QStringList PlansPageModel::menuEntries() const
{
    QStringList out{m_selected ? QStringLiteral("edit_category") : QStringLiteral("add_category")};
    if (m_listHasPlans)
        out << QStringLiteral("select_multiple");
    out << QStringLiteral("import");
    if (m_listHasPlans)
        out << QStringLiteral("export");
    return out;
}

void PlansPageModel::fillGroup(QObject *listModel, int group) const
{
    auto *list = qobject_cast<CategoryPlanListModel *>(listModel);
    if (!list)
        return;
    std::optional<Uuid> key;
    if (group >= 0) {
        // An index past the list empties the model instead of leaving another group's plans in it.
        if (group >= m_categories.size()) {
            list->setPlans({});
            return;
        }
        key = m_categories[group].uuid;
    }
    list->setPlans(plansOfGroup(m_groups, key));
}

// The description comes from the trimmed argument, the other fields from the draft held by
// tempPlanProvider, which is reset only once the plan is stored.
QString PlansPageModel::addPlan(const QString &content)
{
    db::AppDatabase *db = database();
    if (!db)
        return {};
    auto &draft = m_scope->notifier(tempPlanProvider)->plain();
    const TempItemState request = draft.state();
    db::QuickPlanForm form;
    form.desc = content.trimmed();
    form.timeTaken = request.timeTaken;
    form.time = request.selectedTime;
    form.reminder = request.reminder;
    form.category = request.categoryUuid;
    form.progressId = idOrNone(request.progressId);
    form.pgReason = request.pgReason;
    form.enableSync = request.enableSync;
    try {
        createPlanInCategory(*db, form, selectedKey());
    } catch (...) {
        // The draft stays, so that nothing typed is lost.
        return refusalText(std::current_exception());
    }
    draft.reset();
    return {};
}

QString PlansPageModel::importText(const QString &text)
{
    db::AppDatabase *db = database();
    if (!db)
        return {};
    const PlanImportAnswer answer = importPlansText(*db, text, selectedKey());
    // Only the failed outcome leaves the switch, to reach the line that adds the detail.
    switch (answer.outcome) {
    case PlanImportOutcome::nothing:
        return {};
    case PlanImportOutcome::success:
        return QStringLiteral("success");
    case PlanImportOutcome::invalidJson:
        return tr("Invalid JSON format");
    case PlanImportOutcome::failed:
        break;
    }
    return tr("Import failed") + QStringLiteral(": ") + answer.detail;
}

void PlansPageModel::openImport()
{
    if (!m_port || !m_port->isShown())
        return;
    TextImportQuestion question;
    question.title = tr("Import Plan");
    question.hint = tr("Paste plan JSON here");
    question.confirmLabel = tr("Import");
    question.monospace = true;
    question.offerFromFile = true;
    question.fileExtensions = {QStringLiteral("json")};
    // The callback handed to the port can run after this model is gone, so it holds a QPointer and
    // then answers with empty text.
    QPointer<PlansPageModel> self(this);
    question.submit = [self](QString text) -> QCoro::Task<QString> {
        co_return self ? self->importText(text) : QString();
    };
    m_port->importText(std::move(question));
}

void PlansPageModel::exportPlans()
{
    db::AppDatabase *db = database();
    if (!db || !m_port || !m_port->isShown())
        return;
    // The JSON is built before setText runs, so a failed export leaves the clipboard as it was and
    // shows the error instead.
    try {
        m_port->clipboard().setText(exportCategoryPlansJson(*db, selectedKey()));
        m_port->showMessage(tr("Copied to clipboard"));
    } catch (...) {
        m_port->showMessage(errorLine(std::current_exception()));
    }
}

// ---- PlanSelectionModel --------------------------------------------------------------------------------------------

PlanSelectionModel::PlanSelectionModel(QObject *parent) : QObject(parent) {}

PlanSelectionModel::~PlanSelectionModel() = default;

void PlanSelectionModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void PlanSelectionModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_selectionSub = scope.listen(
        selectedPlansProvider,
        [this](const QSet<Uuid> &selection) {
            m_count = int(selection.size());
            Q_EMIT selectionChanged();
        },
        true);
    m_allSub = scope.listen(
        isAllPlansSelectedProvider,
        [this](bool all) {
            m_all = all;
            Q_EMIT selectionChanged();
        },
        true);
    m_selectedCatgSub = scope.listen(
        selectedCatgProvider,
        [this](const std::optional<PlanCatg> &category) {
            const std::optional<Uuid> key = category ? std::optional<Uuid>(category->uuid) : std::nullopt;
            // The callback is empty because only the subscription matters: it keeps a listener on
            // the provider that listed() reads with the same key. Assigning it replaces the one
            // for the previous category.
            m_listSub = m_scope->listen(plansOfCatgProvider({key, true}), [](const auto &) {}, true);
            // categoryId reads the provider directly, so a change of category has to be announced
            // here.
            Q_EMIT selectionChanged();
        },
        true);
}

void PlanSelectionModel::setPort(QObject *port)
{
    if (asPort(port) == m_port)
        return;
    m_port = asPort(port);
    Q_EMIT portChanged();
}

QString PlanSelectionModel::categoryId() const
{
    const std::optional<PlanCatg> category = m_scope ? m_scope->read(selectedCatgProvider) : std::nullopt;
    return category ? category->uuid.toUrlText() : QStringLiteral("uncategorized");
}

// Reads the providers at the time of the call, so the ids belong to the category selected now.
// Gives an empty list without a scope or while the plans have no data.
QList<Uuid> PlanSelectionModel::listed() const
{
    QList<Uuid> out;
    if (!m_scope)
        return out;
    const std::optional<PlanCatg> category = m_scope->read(selectedCatgProvider);
    const std::optional<Uuid> key = category ? std::optional<Uuid>(category->uuid) : std::nullopt;
    const AsyncValue<QList<Plan>> plans = m_scope->read(plansOfCatgProvider({key, true}));
    if (plans.hasData())
        for (const Plan &plan : plans.requireValue())
            out << plan.uuid;
    return out;
}

void PlanSelectionModel::toggleAll()
{
    if (m_scope)
        m_scope->notifier(selectedPlansProvider)->plain().toggleAll(listed());
}

void PlanSelectionModel::clearSelection()
{
    if (m_scope)
        m_scope->notifier(selectedPlansProvider)->plain().clear();
}

QString PlanSelectionModel::countText(int n) const
{
    // Every language served takes the one-form for 1 only (Japanese gives the number alone).
    //: the count of selected plans inside a question
    return n == 1 ? tr("1 plan") : tr("%1 plans").arg(n);
}

QString PlanSelectionModel::deleteQuestion() const
{
    //: %1 is the count of selected plans ("3 plans"; in Japanese the number alone)
    return tr("Are you sure you want to delete %1?").arg(countText(selectedCount()));
}

void PlanSelectionModel::deleteSelected()
{
    // Dropping the task does not stop it: a QCoro coroutine starts at once and resumes without an
    // awaiter. Since nobody receives its exceptions here, runDelete reports a failed delete
    // itself.
    runDelete();
}

QCoro::Task<void> PlanSelectionModel::runDelete()
{
    // The model or the port can be destroyed while the question is open, so both are checked after
    // co_await before a member is touched.
    QPointer<PlanSelectionModel> self(this);
    QPointer<ScreenPort> port(m_port);
    if (!m_scope || !port || !port->isShown())
        co_return;
    ConfirmQuestion question{tr("Delete Plan"), deleteQuestion(), tr("Delete")};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // An answer without a value differs from true just as false does, so only an explicit yes goes
    // on.
    if (!self || !port || !port->isShown() || answer != true)
        co_return;
    const QSet<Uuid> selection = m_scope->read(selectedPlansProvider);
    try {
        // An empty selection skips the repository but still closes the page.
        if (!selection.isEmpty())
            db::PlanRepository::of(*m_scope->read(appDatabaseProvider)).deletePlans(selection.values());
    } catch (...) {
        // After a failure the page stays open with its selection intact.
        port->showMessage(errorLine(std::current_exception()));
        co_return;
    }
    clearSelection();
    port->close();
}

// ---- PlanCategoryEditModel -----------------------------------------------------------------------------------------

PlanCategoryEditModel::PlanCategoryEditModel(QObject *parent)
    : ScopedEditModel(std::make_unique<PlanCatgEditState>(PlanCatg::create()), parent)
{}

PlanCategoryEditModel::~PlanCategoryEditModel() = default;

// The unchecked cast relies on the constructor and setCategory both supplying a PlanCatgEditState;
// a replaceState with another type would break it.
const PlanCatgEditState &PlanCategoryEditModel::state() const
{
    return static_cast<const PlanCatgEditState &>(editState());
}

PlanCatgEditState &PlanCategoryEditModel::state()
{
    return static_cast<PlanCatgEditState &>(editState());
}

// Gives the draft with the edits made so far, not the category as it was handed in.
QVariant PlanCategoryEditModel::category() const
{
    return QVariant::fromValue(state().draft());
}

// Starts a fresh edit state, so earlier edits are dropped. A value of another type is ignored
// here, whereas setPack takes it as no pack.
void PlanCategoryEditModel::setCategory(const QVariant &category)
{
    if (!category.canConvert<PlanCatg>())
        return;
    replaceState(std::make_unique<PlanCatgEditState>(category.value<PlanCatg>()));
    Q_EMIT loadedChanged();
}

QVariant PlanCategoryEditModel::pack() const
{
    return m_pack ? QVariant::fromValue(*m_pack) : QVariant();
}

void PlanCategoryEditModel::setPack(const QVariant &pack)
{
    m_pack = pack.canConvert<PlanPack>() ? std::optional<PlanPack>(pack.value<PlanPack>()) : std::nullopt;
    // Both signals are needed: the variable lists and packName notify through loadedChanged,
    // requiredEmpty through editStateChanged.
    Q_EMIT loadedChanged();
    Q_EMIT editStateChanged();
}

void PlanCategoryEditModel::setPort(QObject *port)
{
    if (asPort(port) == m_port)
        return;
    m_port = asPort(port);
    Q_EMIT portChanged();
}

// " 12 " gives 12, while "1.5", empty text and a number too large for 64 bits leave ok false and
// give 0.
void PlanCategoryEditModel::setSeqText(const QString &text)
{
    bool ok = false;
    const qint64 seq = text.trimmed().toLongLong(&ok);
    state().setSeq(ok ? seq : 0);
}

// Checks for the key rather than for a non-empty text, so a stored empty value wins over the
// default.
QString PlanCategoryEditModel::valueOf(const PlanPackVariable &variable) const
{
    const QMap<QString, QString> &values = state().draft().variables;
    return values.contains(variable.varName) ? values.value(variable.varName) : variable.defaultText();
}

QVariantList PlanCategoryEditModel::variables(bool required) const
{
    QVariantList out;
    if (!m_pack)
        return out;
    for (const PlanPackVariable &v : m_pack->model.variables) {
        if (v.varName.trimmed().isEmpty() || v.required != required)
            continue;
        out << QVariantMap{{QStringLiteral("varName"), v.varName},
                           {QStringLiteral("name"), v.name},
                           {QStringLiteral("description"), v.description},
                           {QStringLiteral("type"), zmkEnumValueName(v.type)},
                           {QStringLiteral("required"), v.required},
                           {QStringLiteral("value"), valueOf(v)}};
    }
    return out;
}

// Skips blank names as variables() does, so a variable the editor does not list cannot count as
// empty. Spaces alone count as blank, and a required variable with a non-blank default passes
// without being filled in.
bool PlanCategoryEditModel::requiredEmpty() const
{
    if (!m_pack)
        return false;
    for (const PlanPackVariable &v : m_pack->model.variables)
        if (!v.varName.trimmed().isEmpty() && v.required && valueOf(v).trimmed().isEmpty())
            return true;
    return false;
}

// Both callers use this inside their try block, so a missing database ends in decline like a
// failed write.
db::AppDatabase &PlanCategoryEditModel::database() const
{
    db::AppDatabase *db = scope() ? scope()->read(appDatabaseProvider) : nullptr;
    if (!db)
        throw StateError(QStringLiteral("The category editor has no database"));
    return *db;
}

// The message needs a visible port, but the exception is thrown either way, so callers never
// continue past this call. In the coroutines it is stored in the task and reaches whoever awaits
// it.
void PlanCategoryEditModel::decline(std::exception_ptr error)
{
    const QString text = refusalText(error);
    if (m_port && m_port->isShown())
        m_port->showMessage(text);
    throw ActionDeclined(text);
}

QCoro::Task<void> PlanCategoryEditModel::saveRecord()
{
    try {
        saveCategoryDraft(database(), state());
    } catch (...) {
        decline(std::current_exception());
    }
    co_return;
}

QCoro::Task<void> PlanCategoryEditModel::deleteRecord()
{
    // A new category has no stored record to delete, and the selection is left alone.
    if (isNew())
        co_return;
    try {
        db::PlanCategoryRepository::of(database()).deleteCategoryWithPlans(state().initial().uuid);
    } catch (...) {
        decline(std::current_exception());
    }
    // Its plans are gone with it: the page shows the plans without category again.
    scope()->notifier(selectedCatgProvider)->plain().setState(std::nullopt);
    co_return;
}

} // namespace zmk
