/*
 * Keeps the buttons' state in step with two sources: the running actions, whose signals are passed
 * on as this model's own, and the repository's connection, from which follow() derives
 * m_suspended. The upload, download and pause buttons start nothing while busy() holds.
 */
#include "account/sync_actions_model.h"

#include "service/sync/sync_providers.h"

namespace zmk {

SyncActionsModel::SyncActionsModel(QObject *parent) : DecryptSectionModel(parent)
{
    // busy() also counts decrypting(), which has a signal of its own; without this link the
    // buttons would not be told when a decryption starts or ends.
    connect(this, &DecryptSectionModel::decryptingChanged, this, &SyncActionsModel::busyChanged);
}

SyncActionsModel::~SyncActionsModel() = default;

void SyncActionsModel::subscribe(ProviderContainer &scope, SyncActions &actions)
{
    connect(&actions, &SyncActions::busyChanged, this, [this] {
        Q_EMIT busyChanged();
        follow();
    });
    connect(&actions, &SyncActions::transferProgressChanged, this, &SyncActionsModel::transferProgressChanged);
    m_repository = scope.listen(
        syncRepositoryBaseProvider, [this](const std::shared_ptr<sync::SyncRepository> &) { follow(); }, true);
}

void SyncActionsModel::follow()
{
    const std::shared_ptr<sync::SyncRepository> repository =
        scope() ? scope()->read(syncRepositoryBaseProvider) : nullptr;
    // The callback holds the repository weakly, so that following its connection does not keep a
    // replaced repository alive. Without a repository m_suspended is false.
    const auto update = [this, weak = std::weak_ptr<sync::SyncRepository>(repository)] {
        const std::shared_ptr<sync::SyncRepository> current = weak.lock();
        const bool suspended = current && current->connectionState().isPausedOrClosed();
        if (suspended != m_suspended) {
            m_suspended = suspended;
            Q_EMIT suspendedChanged();
        }
    };
    followConnection(repository, update);
    // Run once by hand, so that the flag fits the repository just taken up without waiting for its
    // next change.
    update();
}

void SyncActionsModel::fullUpload()
{
    if (actions() && !busy())
        actions()->fullUpload(screenPort());
}

void SyncActionsModel::fullDownload()
{
    if (actions() && !busy())
        actions()->fullDownload(screenPort());
}

void SyncActionsModel::cancelTransfer()
{
    // No busy() test here: a transfer to cancel makes busy() true, so the test would block every
    // cancel.
    if (actions())
        actions()->cancelTransfer();
}

void SyncActionsModel::togglePause()
{
    if (actions() && !busy())
        actions()->togglePause(screenPort());
}

} // namespace zmk
