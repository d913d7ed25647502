/*
 * Adds, deletes and copies the encryption key through the token repository it is handed. Adding
 * and deleting wait for a dialog, check again what may have changed meanwhile, change the key and
 * then invalidate the repository provider. The invalidation comes last, so the rebuilt repository
 * reads the state after the change.
 */
#include "account/master_key_actions.h"

#include "credentials/master_key.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace zmk {

namespace {

QString invalidKeyText()
{
    return QCoreApplication::translate("MasterKeyField", "Invalid key format");
}

// False both for a destroyed page, where the guarded pointer is null, and for one that exists but
// is no longer shown.
bool stillShown(const QPointer<ScreenPort> &port)
{
    return port && port->isShown();
}

} // namespace

QCoro::Task<void> enterOrGenerateMasterKey(ScreenPort *screen, ProviderContainer &scope,
                                           std::shared_ptr<TokenRepository> tokens)
{
    const QPointer<ScreenPort> port(screen);
    if (!tokens || !stillShown(port))
        co_return;
    const QString keySet =
        QCoreApplication::translate("MasterKeyActions", "A key is already set. Delete it before adding another one.");
    // Checked before the dialog opens, so the user isn't asked for a key that would be refused.
    if (tokens->masterKey()) {
        port->showMessage(keySet);
        co_return;
    }
    QString dialog = addKeyDialogLocation;
    const QVariant answer = co_await port->openPage(std::move(dialog));
    if (!answer.isValid() || answer.isNull() || !stillShown(port))
        co_return;
    const QString text = answer.toString();
    // Another page may have added a key while the dialog was open.
    if (tokens->masterKey()) {
        port->showMessage(keySet);
        co_return;
    }
    // Carries the outcome out of the try block: it turns true only after making or storing the key
    // has finished, so any exception leaves it false.
    bool stored = false;
    try {
        // The reserved answer must be compared before the field check, which is meant for typed
        // key text.
        if (text == generateKeyAnswer) {
            co_await tokens->createMasterKey();
        } else {
            // The dialog checks the field; the same check here guards every other caller.
            if (checkMasterKeyField(text))
                throw FormatError(QStringLiteral("not a 32-byte key text"));
            QByteArray key = parseMasterKey(text.trimmed());
            co_await tokens->setMasterKey(std::move(key));
        }
        stored = true;
    } catch (...) {
    }
    // A stored key invalidates the provider even if the page has closed by now, since other parts
    // depend on it; only the error message needs the page.
    if (stored) {
        scope.invalidate(tokenRepositoryProvider);
    } else if (stillShown(port)) {
        port->showMessage(invalidKeyText());
    }
}

QCoro::Task<void> confirmDeleteMasterKey(ScreenPort *screen, ProviderContainer &scope,
                                         std::shared_ptr<TokenRepository> tokens)
{
    const QPointer<ScreenPort> port(screen);
    if (!tokens || !stillShown(port))
        co_return;
    ConfirmQuestion question{
        QCoreApplication::translate("MasterKeyActions", "Delete Key"),
        QCoreApplication::translate("MasterKeyActions",
                                    "After deletion, encrypted data cannot be decrypted. Are you sure you want to "
                                    "delete?"),
        QCoreApplication::translate("MasterKeyActions", "Delete"), true, true};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // A dismissed question gives an empty answer, which also differs from true, so only an
    // explicit confirmation goes on.
    if (answer != true || !stillShown(port))
        co_return;
    try {
        co_await tokens->clearMasterKey();
    } catch (...) {
        // The key is forgotten in memory even when the store could not remove it; the new repository shows what
        // the store still holds.
    }
    // Runs after success and failure alike.
    scope.invalidate(tokenRepositoryProvider);
}

void copyMasterKey(ScreenPort &port, const TokenRepository &tokens)
{
    if (!tokens.masterKey())
        return;
    // The clipboard gets the display form of the key; the message names only the fact of copying,
    // not the key.
    port.clipboard().setText(formatMasterKeyForDisplay(*tokens.masterKey()));
    port.showMessage(QCoreApplication::translate("MasterKeyActions", "Copied to clipboard"));
}

} // namespace zmk
