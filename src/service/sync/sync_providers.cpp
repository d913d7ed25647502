#include "service/sync/sync_providers.h"

#include "state/providers.h"

namespace zmk {

const Provider<std::shared_ptr<const sync::EncryptionHelper>>
    secHelperProvider(QStringLiteral("secHelperProvider"), [](Ref &ref) -> std::shared_ptr<const sync::EncryptionHelper> {
        const AsyncValue<std::shared_ptr<TokenRepository>> tokens = ref.watch(tokenRepositoryProvider);
        if (!tokens.hasData() || !tokens.requireValue())
            return nullptr;
        const std::optional<QByteArray> &key = tokens.requireValue()->masterKey();
        if (!key)
            return nullptr;
        return std::make_shared<const sync::EncryptionHelper>(*key);
    });

} // namespace zmk
