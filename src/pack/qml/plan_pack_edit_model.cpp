/*
 * Backs the plan pack editor and its variable editor: each holds a draft as its edit state and
 * offers it to QML as properties and row lists. The pack editor reads a stored pack in load(), and
 * each editStateChanged leads to refreshRows, which rebuilds the lists and then raises
 * rowsChanged. Saving, restoring and deleting go to the database, while import and export work on
 * the draft alone. The variable editor takes one variable out of the pack editor's draft and
 * writes it back on save, so its edits reach the database only through the pack's own save.
 */
#include "pack/qml/plan_pack_edit_model.h"

#include "database/dao.h"
#include "model/duration.h"
#include "pack/pack_save.h"
#include "pack/pack_store.h"
#include "pack/pack_templates.h"
#include "pack/pack_transfer.h"
#include "settings/data_transfer/export_delivery.h"
#include "platform/errors.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

namespace {

// An empty or malformed id gives nullopt instead of an error, so load() treats it like a pack that
// was not found.
std::optional<Uuid> idOfText(const QString &text)
{
    try {
        return text.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(text));
    } catch (const Error &) {
        return std::nullopt;
    }
}

// The template's own description: a text as it is, a list's items joined with " / ", else "".
QString packPlanRawDesc(const PlanTemplate &plan)
{
    const auto it = plan.json.find("desc");
    if (it == plan.json.end())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (!it->is_array())
        return {};
    // List items that are not texts appear as their JSON, so ["Run", 3] gives "Run / 3".
    QStringList items;
    for (const Json &item : *it)
        items << (item.is_string() ? QString::fromStdString(item.get<std::string>())
                                   : QString::fromStdString(item.dump()));
    return items.join(QStringLiteral(" / "));
}

// The import page's answer for one text; a plain function, so that the coroutine holds copies, not a lambda's
// captures.
QCoro::Task<QString> packImportAnswer(QPointer<PlanPackEditModel> self, QString text)
{
    // The page can still submit a text after the editor is gone; the guarded pointer is then null
    // and the answer is empty.
    co_return self ? self->importText(text) : QString();
}

} // namespace

// --- the pack editor -------------------------------------------------------------------------------------------

PlanPackEditModel::PlanPackEditModel(QObject *parent)
    : RecordEditModel(std::make_unique<PlanPackDraftNotifier>(newPlanPack(newPlanPackModel(QString()), true)), parent)
{
    // The base class already holds the new, empty pack at this point, so the explicit refreshRows
    // call below supplies the first rows, and the connection covers later changes.
    connect(this, &EntityEditModel::editStateChanged, this, &PlanPackEditModel::refreshRows);
    refreshRows();
}

PlanPackEditModel::~PlanPackEditModel() = default;

// The cast is unchecked. It holds because the constructor and load() put nothing but a
// PlanPackDraftNotifier into the edit state, and any further replaceState here must do the same.
const PlanPackDraftNotifier &PlanPackEditModel::draftNotifier() const
{
    return static_cast<const PlanPackDraftNotifier &>(editState());
}

PlanPackDraftNotifier &PlanPackEditModel::draftNotifier()
{
    return static_cast<PlanPackDraftNotifier &>(editState());
}

// Throws StateError when there is no scope or the scope has no database. load() turns that into
// "not found"; in the record operations it ends the task with the error.
db::AppDatabase &PlanPackEditModel::database() const
{
    db::AppDatabase *db = scope() ? scope()->read(appDatabaseProvider) : nullptr;
    if (!db)
        throw StateError(QStringLiteral("The plan pack editor has no database"));
    return *db;
}

// load() chooses between the pack and its copy by this flag, so a changed flag needs a reload.
void PlanPackEditModel::setCopy(bool copy)
{
    if (copy == m_copy)
        return;
    m_copy = copy;
    reload();
}

void PlanPackEditModel::load()
{
    // Any failure while reading counts as "not found": the draft held so far then stays in place
    // and only the found flag tells the page.
    std::optional<PlanPack> stored;
    try {
        if (const std::optional<Uuid> id = idOfText(recordId()))
            stored = findPlanPack(database(), *id);
    } catch (const std::exception &) {
        stored.reset();
    }
    setFound(stored.has_value());
    if (stored) {
        PlanPackDraftNotifier loaded(*stored);
        replaceState(m_copy ? std::make_unique<PlanPackDraftNotifier>(copyPlanPackDraft(loaded))
                            : std::make_unique<PlanPackDraftNotifier>(loaded));
        // Read back from the state just installed, so with m_copy set the sync rows describe the
        // copy and not the stored pack.
        const PlanPack &pack = draftNotifier().pack();
        SyncInfo sync;
        sync.version = pack.sync.version;
        sync.syncStatus = enumName(pack.sync.syncStatus);
        sync.lastModifiedBy = pack.sync.lastModifiedBy;
        sync.enableSync = pack.sync.enableSync;
        // "Last Modified By" names a device the sync repository lists; any other id is shown as it is.
        QList<SyncDevice> devices;
        // Dereferencing the scope is valid here: a pack was found only if database() succeeded,
        // and that needs a scope.
        for (const sync::Client &client : knownSyncDevices(*scope()))
            devices.append(SyncDevice{client.clientId, client.name});
        m_syncRows.setRows(syncInfoRows(sync, devices));
    }
    // Raised for a missing pack too, so that the text fields take the draft's texts anew in either
    // case.
    bumpRevision();
    Q_EMIT loadedChanged();
}

void PlanPackEditModel::bumpRevision()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}

// Rebuilds all rows from the current draft and signals once at the end, so a reader of rowsChanged
// finds lists, flags and features that belong together.
void PlanPackEditModel::refreshRows()
{
    const PlanPackDraftNotifier &notifier = draftNotifier();
    const PlanPackModel &draft = notifier.draft();
    PackRenderings &renderings = notifier.renderings();

    m_variableRows.clear();
    for (const PlanPackVariable &variable : draft.variables)
        m_variableRows << QVariantMap{{QStringLiteral("varName"), variable.varName.trimmed()},
                                      {QStringLiteral("name"), variable.name.trimmed()},
                                      {QStringLiteral("type"), int(variable.type)},
                                      {QStringLiteral("defaultText"), variable.defaultText().trimmed()}};

    m_planRows.clear();
    for (const PlanTemplate &plan : draft.plans) {
        const PlanRenderResult &result = renderings.defaultRender(plan);
        QString title;
        QStringList parts;
        QStringList features;
        // Without a model the template could not be rendered with default values. Its row then has
        // only the raw description as title, template markup included, with no parts or features.
        if (result.model) {
            const PlanModel &m = *result.model;
            title = m.descText();
            if (title.isEmpty())
                title = packPlanRawDesc(plan);
            // A time taken of zero is left out like a missing one, so the subtitle does not start
            // with an empty duration.
            if (m.style && m.style->timeTaken && m.style->timeTaken->count() > 0)
                parts << formatDurationCompact(*m.style->timeTaken);
            if (const QString comment = m.comment.trimmed(); !comment.isEmpty())
                parts << comment;
            parts << m.tag;
            features = nonIdempotentFeatures(m);
        } else {
            title = packPlanRawDesc(plan);
        }
        m_planRows << QVariantMap{{QStringLiteral("title"), title.trimmed()},
                                  {QStringLiteral("parts"), parts},
                                  {QStringLiteral("features"), features},
                                  {QStringLiteral("rendered"), result.ok()}};
    }

    m_publicTagNames.clear();
    for (const PlanPackPublicTag &tag : draft.publicTags)
        m_publicTagNames << tag.name.trimmed();

    m_idempotent = notifier.isIdempotent();
    // The feature list stays empty when the renderings report too many booleans; the idempotent
    // flag is still taken from the notifier.
    m_features = renderings.tooManyBooleans() ? QStringList() : notifier.defaultFeatures();
    m_bindingWarning = !packPlansHaveNoFixedDates(draft);
    Q_EMIT rowsChanged();
}

// Gives the name as the draft holds it, untrimmed, unlike publicTagNames. An index out of range
// gives an empty map.
QVariantMap PlanPackEditModel::publicTagAt(int index) const
{
    const QList<PlanPackPublicTag> &tags = draftNotifier().draft().publicTags;
    if (index < 0 || index >= tags.size())
        return {};
    return {{QStringLiteral("name"), tags[index].name}, {QStringLiteral("description"), tags[index].description}};
}

void PlanPackEditModel::applyPublicTagAnswer(int index, const QVariant &answer)
{
    PlanPackDraftNotifier &notifier = draftNotifier();
    // Any index outside the list, not only -1, stands for a new tag.
    const bool existing = index >= 0 && index < notifier.draft().publicTags.size();
    // The type is checked first, so only a plain text means deletion; a tag that is itself named
    // "delete" arrives inside a map and is kept.
    if (answer.typeId() == QMetaType::QString && answer.toString() == QLatin1String("delete")) {
        if (existing)
            notifier.removePublicTag(index);
        return;
    }
    // An undefined answer, as from a cancelled dialog, converts to an empty map and changes
    // nothing.
    const QVariantMap entry = answer.toMap();
    if (entry.isEmpty())
        return;
    const QString name = entry.value(QStringLiteral("name")).toString().trimmed();
    if (name.isEmpty())
        return;
    const PlanPackPublicTag tag{name, entry.value(QStringLiteral("description")).toString()};
    // addPublicTag runs only for a new tag and only after the name was checked, so a rejected
    // answer leaves no blank tag behind. With index -1 and the name " home ", a tag is added and
    // then filled with "home".
    notifier.replacePublicTag(existing ? index : notifier.addPublicTag(), tag);
}

QCoro::Task<void> PlanPackEditModel::saveRecord()
{
    savePlanPackEdits(database(), draftNotifier());
    // Raised by hand after storing, so that the saved property and the rows are read again. It is
    // not reached when saving throws.
    Q_EMIT editStateChanged();
    co_return;
}

// A draft without a uuid has no stored row, so the task ends normally without touching the
// database.
QCoro::Task<void> PlanPackEditModel::deleteRecord()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid())
        database().planPackDao().softDelete(*id);
    co_return;
}

// Nothing of the model is used after the wait, only the page's answer. A page closed without an
// answer gives false.
QCoro::Task<bool> PlanPackEditModel::copyRecord(ScreenPort &port)
{
    const std::optional<Uuid> id = draftNotifier().uuid();
    if (!id)
        co_return false;
    QString page = QStringLiteral("qrc:/Zelmarik/Pack/PlanPackCopyPage.qml");
    QVariantMap properties{{QStringLiteral("packId"), id->toUrlText()}};
    const QVariant answer = co_await port.openPage(std::move(page), std::move(properties));
    co_return answer.toBool();
}

QCoro::Task<void> PlanPackEditModel::restoreRecord()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid())
        PlanPackRepository::of(database()).restore(*id);
    co_return;
}

QCoro::Task<void> PlanPackEditModel::deleteRecordForever()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid())
        PlanPackRepository::of(database()).deleteForever(*id);
    co_return;
}

// A null port or an object of another type makes the cast null, and the choice is dropped.
void PlanPackEditModel::menuSelected(const QString &value, QObject *port)
{
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (!typed)
        return;
    if (value == QLatin1String("import"))
        openImport(*typed);
    else if (value == QLatin1String("export"))
        exportPack(*typed);
}

void PlanPackEditModel::openImport(ScreenPort &port)
{
    TextImportQuestion question;
    question.title = tr("Import Plan Pack");
    question.hint = tr("Paste plan pack JSON or YAML here");
    question.confirmLabel = tr("Import");
    question.monospace = true;
    question.offerFromFile = true;
    question.fileExtensions = {QStringLiteral("json"), QStringLiteral("yaml"), QStringLiteral("yml")};
    QPointer<PlanPackEditModel> self(this);
    question.submit = [self](QString text) { return packImportAnswer(self, std::move(text)); };
    // The bool is ignored because the text has already been applied through submit by the time the
    // page closes.
    QCoro::connect(port.importText(std::move(question)), this, [](bool) {});
}

QString PlanPackEditModel::importText(const QString &text)
{
    const QString answer = importPlanPackText(draftNotifier(), text);
    // Only a taken text changes the draft, so only then must the fields be refilled; any other
    // answer goes back to the import page as it is.
    if (answer == QLatin1String("success"))
        bumpRevision();
    return answer;
}

void PlanPackEditModel::exportPack(ScreenPort &port)
{
    try {
        // The export works on a cleaned model of its own, so the draft being edited keeps its
        // contents.
        const PlanPackModel cleaned = draftNotifier().cleanModel();
        deliverExportText(port, cleaned.toJsonText(), planPackExportFileName(cleaned, QDateTime::currentDateTime()));
    } catch (const std::exception &e) {
        port.showMessage(exportFailureText(e));
    }
}

// --- the variable editor ---------------------------------------------------------------------------------------

PackVariableEditModel::PackVariableEditModel(QObject *parent)
    : EntityEditModel(std::make_unique<PlanPackVariableDraftNotifier>(PlanPackVariable{}), parent)
{}

PackVariableEditModel::~PackVariableEditModel() = default;

const PlanPackVariableDraftNotifier &PackVariableEditModel::draftNotifier() const
{
    return static_cast<const PlanPackVariableDraftNotifier &>(editState());
}

PlanPackVariableDraftNotifier &PackVariableEditModel::draftNotifier()
{
    return static_cast<PlanPackVariableDraftNotifier &>(editState());
}

// QML may set packEditor and index in either order: both setters call load(), which does nothing
// until both are usable.
void PackVariableEditModel::setPackEditor(QObject *editor)
{
    auto *pack = qobject_cast<PlanPackEditModel *>(editor);
    if (pack == m_packEditor)
        return;
    m_packEditor = pack;
    load();
}

void PackVariableEditModel::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    load();
}

void PackVariableEditModel::load()
{
    if (!m_packEditor || m_index < 0)
        return;
    const QList<PlanPackVariable> &variables = m_packEditor->draftNotifier().draft().variables;
    // An index past the end leaves the current state and the loaded flag as they were.
    if (m_index >= variables.size())
        return;
    replaceState(std::make_unique<PlanPackVariableDraftNotifier>(variables[m_index]));
    m_loaded = true;
    Q_EMIT loadedChanged();
}

void PackVariableEditModel::setType(int type)
{
    // date is the last type, so the accepted range is 0 to 5 and the cast below yields a named
    // type; other values are ignored.
    if (type < 0 || type > int(PlanPackVariableType::date))
        return;
    draftNotifier().setType(PlanPackVariableType(type));
}

QString PackVariableEditModel::defaultJson() const
{
    return QString::fromStdString(draftNotifier().draft().defaultValue.dump());
}

QCoro::Task<void> PackVariableEditModel::saveRecord()
{
    // Throws instead of returning, because finishing normally would report a save although the
    // edits had nowhere to go. Deleting without a pack editor just ends, as there is nothing left
    // to remove from.
    if (!m_packEditor)
        throw StateError(QStringLiteral("The plan pack editor is gone"));
    // The variable is addressed by position alone, so the pack's variables must keep their order
    // while this editor is open.
    m_packEditor->draftNotifier().replaceVariable(m_index, draftNotifier().draft());
    co_return;
}

QCoro::Task<void> PackVariableEditModel::deleteRecord()
{
    if (m_packEditor)
        m_packEditor->draftNotifier().removeVariable(m_index);
    co_return;
}

QCoro::Task<bool> PackVariableEditModel::copyRecord(ScreenPort &)
{
    if (!m_packEditor)
        throw StateError(QStringLiteral("The plan pack editor is gone"));
    // The copy is made from the pack's variable at this index, so edits not yet saved here are not
    // in it. Index 0 is a valid result, hence the comparison with zero.
    co_return m_packEditor->draftNotifier().copyVariable(m_index) >= 0;
}

} // namespace zmk
