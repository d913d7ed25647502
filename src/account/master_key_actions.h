#pragma once

// The encryption key section's three actions, each on the page's screen port and the scope's token repository:
// adding a key (typed in, or a new one made on "Generate"), deleting it after a confirmation, and copying its text
// to the clipboard. Adding and deleting end by building the token repository anew from the stored state, so that the
// section, the sync card, the encryption helper and the sync connection follow the new key.
//
// The key text never goes to a log line or a message: failures show only "Invalid key format".

#include "credentials/token_repository.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace zmk {

// The Add Key dialog's answer for "Generate" (a reserved text no key text can equal: it has no "ZMKA-" prefix).
inline const QString generateKeyAnswer = QStringLiteral("__generate__");
// The Add Key dialog: answers the trimmed key text for a valid "OK", generateKeyAnswer for "Generate", none when
// cancelled or dismissed.
inline const QString addKeyDialogLocation = QStringLiteral("qrc:/Zelmarik/Account/AddKeyDialog.qml");

// "Add Key": the dialog, then a new key or the typed one (only a 32-byte key) kept and stored, and the token
// repository invalidated. A key that is already set is never replaced: the records encrypted with it would no longer
// read; the user deletes it first ("A key is already set. Delete it before adding another one."). Any failure of
// parsing, making or storing shows "Invalid key format" and changes nothing.
QCoro::Task<void> enterOrGenerateMasterKey(ScreenPort *port, ProviderContainer &scope,
                                           std::shared_ptr<TokenRepository> tokens);
// "Delete Key": the confirmation, then, only on "Delete" and while the page is shown, the key forgotten and removed
// from the store and the token repository invalidated. Nothing is decrypted or re-encrypted.
QCoro::Task<void> confirmDeleteMasterKey(ScreenPort *port, ProviderContainer &scope,
                                         std::shared_ptr<TokenRepository> tokens);
// "Copy Key": the key's text on the port's clipboard and "Copied to clipboard"; nothing without a key.
void copyMasterKey(ScreenPort &port, const TokenRepository &tokens);

} // namespace zmk
