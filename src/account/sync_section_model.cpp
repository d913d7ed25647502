/*
 * Ties a page's model to the sync engine for as long as the page lives. Attaching a scope makes
 * the actions and hands them to the subclass's `subscribe`, from where `followConnection` can be
 * called again whenever the repository changes. The decryption runs as a coroutine that may
 * outlast its model, so after the wait it goes through a guarded pointer.
 */
#include "account/sync_section_model.h"

#include "database/app_database.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

SyncSectionModel::SyncSectionModel(QObject *parent) : ScreenModel(parent) {}

SyncSectionModel::~SyncSectionModel()
{
    disconnect(m_stateConnection);
}

void SyncSectionModel::attached(ProviderContainer &scope)
{
    // Made before `subscribe`, which receives them by reference.
    m_actions = std::make_unique<SyncActions>(scope);
    subscribe(scope, *m_actions);
}

void SyncSectionModel::followConnection(const std::shared_ptr<sync::SyncRepository> &repository,
                                        std::function<void()> changed)
{
    // Dropped even when `repository` is null, so at most one repository is heard at a time.
    disconnect(m_stateConnection);
    if (repository)
        m_stateConnection =
            connect(&repository->connectionState(), &sync::SyncConnectionState::changed, this, std::move(changed));
}

DecryptSectionModel::DecryptSectionModel(QObject *parent) : SyncSectionModel(parent) {}

DecryptSectionModel::~DecryptSectionModel() = default;

void DecryptSectionModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

void DecryptSectionModel::decrypt()
{
    // A second press while one decryption runs does nothing.
    if (scope() && screenPort() && !decryptBlocked())
        runDecrypt();
}

QCoro::Task<void> DecryptSectionModel::runDecrypt()
{
    // The model can be destroyed while the coroutine is suspended; `self` then turns null, and
    // both the busy callback and the code after the wait leave the members alone.
    const QPointer<DecryptSectionModel> self(this);
    // Followed across the run: leaving the page destroys its port while the worker decrypts.
    const QPointer<ScreenPort> port = screenPort();
    db::AppDatabase &database = *scope()->read(appDatabaseProvider);
    std::shared_ptr<const sync::EncryptionHelper> helper = scope()->read(secHelperProvider);
    QString language = this->language();
    std::function<void(bool)> setBusy = [self](bool on) {
        if (self)
            self->setDecrypting(on);
    };
    co_await sync::decryptAllRecordsWithBusyFlag(port.data(), database, std::move(helper), std::move(language),
                                                 std::move(setBusy));
    // Does nothing if the callback already cleared the flag, since `setDecrypting` signals real
    // changes only.
    if (self)
        setDecrypting(false);
}

void DecryptSectionModel::setDecrypting(bool on)
{
    if (on == m_decrypting)
        return;
    m_decrypting = on;
    Q_EMIT decryptingChanged();
}

} // namespace zmk
