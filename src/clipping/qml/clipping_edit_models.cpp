/*
 * Loads a clipping or a category into a draft for its editor and writes the result back to the
 * database. Each load() looks the record up by its id, replaces the draft state when it is found
 * and emits loadedChanged either way. Saving takes the draft, while the clipping's trash, restore
 * and final deletion need only its uuid. runConfirmed() puts a question before those three and
 * closes the page afterwards. It and copyRecord() wait for another page or dialog, so the objects
 * they use may be gone when they resume.
 */
#include "clipping/qml/clipping_edit_models.h"

#include "clipping/clipping_page_actions.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "clipping/title_fetcher.h"
#include "service/sync/sync_providers.h"
#include "platform/errors.h"
#include "state/providers.h"

#include <QDesktopServices>
#include <QUrl>

namespace zmk {

namespace {

// An empty text and an unreadable one both give none, which load() then treats as a record not
// found.
std::optional<Uuid> idOfText(const QString &text)
{
    try {
        return text.isEmpty() ? std::nullopt : idOrNone(Uuid::fromUrlText(text));
    } catch (const Error &) {
        return std::nullopt;
    }
}

} // namespace

// --- the clipping editor ---------------------------------------------------------------------------------------

ClippingEditModel::ClippingEditModel(QObject *parent)
    : RecordEditModel(std::make_unique<ClippingDraftNotifier>(Clipping::create(std::nullopt, {})), parent)
{}

ClippingEditModel::~ClippingEditModel() = default;

const ClippingDraftNotifier &ClippingEditModel::draftNotifier() const
{
    // The cast is unchecked. It holds because the constructor and load() put only a
    // ClippingDraftNotifier into the edit state; another type there would break each use of the
    // draft.
    return static_cast<const ClippingDraftNotifier &>(editState());
}

ClippingDraftNotifier &ClippingEditModel::draftNotifier()
{
    return static_cast<ClippingDraftNotifier &>(editState());
}

void ClippingEditModel::attached(ProviderContainer &scope)
{
    m_choices.attach(scope, [this] { Q_EMIT categoriesChanged(); });
    // The chosen entry depends on the draft's category as well as on the list, so an edit also
    // announces the categories. The unique connection keeps a second attach from doubling the
    // signal.
    connect(this, &EntityEditModel::editStateChanged, this, &ClippingEditModel::categoriesChanged,
            Qt::UniqueConnection);
}

// Null without a scope. The save and the three row actions test for that; load() counts on the
// scope being there.
db::AppDatabase *ClippingEditModel::database() const
{
    return scope() ? scope()->read(appDatabaseProvider) : nullptr;
}

void ClippingEditModel::load()
{
    const std::optional<Uuid> id = idOfText(recordId());
    std::optional<Clipping> stored;
    try {
        if (id)
            stored = ClippingRepository::of(*database()).findByUuid(*id);
    } catch (const std::exception &) {
        // A failing read ends like a missing record: found is false and the draft state stays as
        // it was.
        stored.reset();
    }
    setFound(stored.has_value());
    if (stored)
        replaceState(std::make_unique<ClippingDraftNotifier>(*stored));
    // Comes after replaceState(), because the details are read from the notifier now in place.
    showDetails();
    Q_EMIT loadedChanged();
}

void ClippingEditModel::showDetails()
{
    // Taken from the record as loaded, not from the draft, so edits do not change the details
    // before a new load.
    const Clipping &c = draftNotifier().initial();
    SyncInfo sync;
    sync.version = c.sync.version;
    sync.syncStatus = enumName(c.sync.syncStatus);
    sync.lastModifiedBy = c.sync.lastModifiedBy;
    sync.enableSync = c.sync.enableSync;
    QList<SyncDevice> devices;
    if (scope())
        for (const sync::Client &client : knownSyncDevices(*scope()))
            devices.append(SyncDevice{client.clientId, client.name});
    m_details.setRows(clippingDetailsRows(c.updatedAt, c.createdAt, sync, devices));
}

void ClippingEditModel::setPort(QObject *port)
{
    // An object of another type casts to null and so clears the port, as null itself does.
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

QString ClippingEditModel::link() const
{
    // Reads the draft, so the link follows text that is not saved yet.
    return firstUrlOf(draftNotifier().draft().content).value_or(QString());
}

void ClippingEditModel::pickCategory(int index)
{
    // Without this check an entry out of range would clear the category, since categoryAt()
    // answers none for it. With two categories, -1 and 3 are ignored, while 0 does set none.
    if (m_choices.valid(index))
        draftNotifier().setCategory(m_choices.categoryAt(index));
}

void ClippingEditModel::openLink() const
{
    const QString address = link();
    // An address that does not look valid is handed over as it is: the platform decides.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

QCoro::Task<void> ClippingEditModel::saveRecord()
{
    db::AppDatabase *db = database();
    if (!db)
        throw StateError(QStringLiteral("The clipping editor has no database"));
    ClippingRepository::of(*db).updateClipping(draftNotifier().buildClipping());
    // Started after the update, so that the pass finds the new content stored. The scope is there,
    // as database() would have been null without it.
    startClippingTitleFetch(*scope());
    co_return;
}

QCoro::Task<void> ClippingEditModel::deleteRecord()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid(); id && database())
        ClippingRepository::of(*database()).moveToTrash(*id);
    co_return;
}

QCoro::Task<void> ClippingEditModel::restoreRecord()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid(); id && database())
        ClippingRepository::of(*database()).restore(*id);
    co_return;
}

QCoro::Task<void> ClippingEditModel::deleteRecordForever()
{
    if (const std::optional<Uuid> id = draftNotifier().uuid(); id && database())
        ClippingRepository::of(*database()).deleteForever(*id);
    co_return;
}

QCoro::Task<void> ClippingEditModel::runConfirmed(Action action)
{
    // m_asking keeps a second tap from opening another question while the first one waits.
    if (m_asking || !m_port || !m_port->isShown() || !found())
        co_return;
    // The page can be destroyed while the question is open. Both pointers are locals of the
    // coroutine, so they can still be tested after the wait, before a member is touched.
    QPointer<ClippingEditModel> self(this);
    QPointer<ScreenPort> port(m_port);
    m_asking = true;
    ConfirmQuestion question;
    question.confirmText = tr("Confirm");
    switch (action) {
    case Action::trash:
        question.title = tr("Delete");
        question.message = tr("Are you sure you want to delete \"%1\"?").arg(trimmedContent());
        break;
    case Action::restore:
        question.title = tr("Restore");
        question.message = trimmedContent();
        break;
    case Action::deleteForever:
        question.title = tr("Del Forever");
        question.message = trimmedContent();
        break;
    }
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    if (!self)
        co_return;
    // Reset before the answer is looked at, so that the user can ask again after a refusal.
    m_asking = false;
    // The answer is optional: none, from a question left without a choice, stops here just as
    // false does.
    if (answer != true || !port || !port->isShown())
        co_return;
    // The stored row is changed by its id; edits not saved stay unsaved.
    try {
        QCoro::Task<void> acting = action == Action::trash     ? deleteRecord()
                                   : action == Action::restore ? restoreRecord()
                                                               : deleteRecordForever();
        // An exception from the action is kept in its task and thrown again by this await, so the
        // await has to stand inside the try. After it only locals are used, no members.
        co_await acting;
    } catch (...) {
        if (port && port->isShown())
            port->showMessage(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
        co_return;
    }
    if (port && port->isShown())
        port->close(action == Action::trash ? QVariant(false) : QVariant());
}

// --- the category editor -----------------------------------------------------------------------------------------

ClippingCatgEditModel::ClippingCatgEditModel(QObject *parent)
    : RecordEditModel(std::make_unique<ClippingCatgDraftNotifier>(ClippingCatg::create()), parent)
{}

ClippingCatgEditModel::~ClippingCatgEditModel() = default;

const ClippingCatgDraftNotifier &ClippingCatgEditModel::draftNotifier() const
{
    return static_cast<const ClippingCatgDraftNotifier &>(editState());
}

ClippingCatgDraftNotifier &ClippingCatgEditModel::draftNotifier()
{
    return static_cast<ClippingCatgDraftNotifier &>(editState());
}

void ClippingCatgEditModel::setCopy(bool copy)
{
    if (copy == m_copy)
        return;
    m_copy = copy;
    // Whether the draft is a copy is decided in load(), so a flag set after the record was loaded
    // needs another load. The order in which id and flag are set then does not matter.
    reload();
}

void ClippingCatgEditModel::load()
{
    const std::optional<Uuid> id = idOfText(recordId());
    std::optional<ClippingCatg> stored;
    try {
        if (id)
            stored = ClippingCatgRepository::of(*scope()->read(appDatabaseProvider)).findByUuid(*id);
    } catch (const std::exception &) {
        // A failing load shows "Error" as a missing category does.
        stored.reset();
    }
    setFound(stored.has_value());
    if (stored) {
        ClippingCatgDraftNotifier loaded(*stored);
        // In copy mode the stored category only serves as the source, and the draft becomes what
        // copyClippingCatgDraft() makes of it.
        replaceState(m_copy ? std::make_unique<ClippingCatgDraftNotifier>(copyClippingCatgDraft(loaded))
                            : std::make_unique<ClippingCatgDraftNotifier>(std::move(loaded)));
    }
    Q_EMIT loadedChanged();
}

QCoro::Task<void> ClippingCatgEditModel::saveRecord()
{
    if (!scope())
        throw StateError(QStringLiteral("The category editor has no database"));
    saveEditedClippingCatg(*scope()->read(appDatabaseProvider), draftNotifier().draft());
    co_return;
}

QCoro::Task<void> ClippingCatgEditModel::deleteRecord()
{
    // Without a scope this does nothing, unlike saveRecord(), which throws so that a lost save is
    // noticed.
    if (scope())
        deleteEditedClippingCatg(*scope()->read(appDatabaseProvider), draftNotifier().draft());
    co_return;
}

QCoro::Task<bool> ClippingCatgEditModel::copyRecord(ScreenPort &port)
{
    QString page = clippingCatgEditorPage;
    // The new page loads the category from the database by this id, so edits not saved here are
    // not part of the copy.
    QVariantMap properties{{QStringLiteral("category"), recordId()}, {QStringLiteral("copy"), true}};
    const QVariant answer = co_await port.openPage(std::move(page), std::move(properties));
    // The type is tested first because QVariant::toBool() also turns other types, such as the text
    // "yes", into true. A page closed without an answer gives false.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

} // namespace zmk
