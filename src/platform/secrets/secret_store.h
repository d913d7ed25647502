#pragma once

// Where the program keeps its secrets: the account token, the sync access and refresh tokens and the end-to-end
// master key. Nothing else keeps them: not the preferences file, not a log line, not an error text.
//
// One small interface with three stores: the desktop keyring through the Secret Service (keyring_secret_store.h,
// the one library that reaches it over D-Bus), an owner-only file where no keyring answers (file_secret_store.h),
// and a recording store for tests (recording_secret_store.h). Operations wait (a keyring answers over D-Bus); they
// raise SecretStoreError when the store cannot do them.

#include "platform/errors.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zmk {

// A store that could not read, write or remove. The message names the store and the key, never a value.
class SecretStoreError : public Error
{
public:
    using Error::Error;
};

class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The kind of store, for the log: "keyring", "file", "memory".
    virtual QString kind() const = 0;

    // The text kept under `key`, none when nothing is.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Keeps `value` under `key`, replacing what was there.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Forgets `key`; a key that holds nothing is no failure.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace zmk
