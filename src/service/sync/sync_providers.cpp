#include "service/sync/sync_providers.h"

#include "state/providers.h"

namespace zmk {

namespace {

// The body of secHelperProvider.
std::shared_ptr<const sync::EncryptionHelper> createEncryptionHelper(Ref &ref)
{
    const AsyncValue<std::shared_ptr<TokenRepository>> tokens = ref.watch(tokenRepositoryProvider);
    if (!tokens.hasData() || !tokens.requireValue())
        return nullptr;
    const std::optional<QByteArray> &key = tokens.requireValue()->masterKey();
    if (!key)
        return nullptr;
    return std::make_shared<const sync::EncryptionHelper>(*key);
}

} // namespace

const Provider<std::shared_ptr<const sync::EncryptionHelper>> secHelperProvider(QStringLiteral("secHelperProvider"),
                                                                              &createEncryptionHelper);

const Provider<sync::SyncConnectionState *> syncConnectionStateProvider(
    QStringLiteral("syncConnectionStateProvider"), [](Ref &) { return &sync::SyncConnectionState::instance(); });

} // namespace zmk
