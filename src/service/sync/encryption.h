#pragma once

// End-to-end encryption of record fields with the user's 32-byte master key.
//
// Each text value under one of `encryptedFieldNames` is replaced, before a record leaves the device, by an envelope:
// "v1." followed by the standard base64 text of nonce (12 bytes) | cipher text | tag (16 bytes), made with
// AES-256-GCM under the master key, a fresh nonce from the secure random source for every value, and no additional
// authenticated data. Other devices read this exact form, so it stays as it is; its known weakness is that nothing
// binds an envelope to its field or record, so a server could swap two envelopes unnoticed.
//
// The key lives only in the helper (never in a text form, a log line or an error message); a helper is made only
// from exactly 32 bytes.

#include "platform/errors.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace zmk::sync {

// A cipher operation that failed: an envelope that does not verify under the key (another key, altered data), or
// the cipher library refusing an operation.
class CryptoError : public Error
{
public:
    using Error::Error;
};

// The wire keys whose text values are encrypted, in the order they are processed; the same for every table.
const QStringList &encryptedFieldNames();

class EncryptionHelper
{
public:
    // StateError "Key must be 32 bytes" for any other length.
    explicit EncryptionHelper(const QByteArray &key);
    // Wipes the key bytes.
    ~EncryptionHelper();
    EncryptionHelper(const EncryptionHelper &other) = default;
    EncryptionHelper &operator=(const EncryptionHelper &other) = default;

    // The envelope of a text (UTF-8 encoded): "v1." and 3 + 4 * ceil((n + 28) / 3) characters in all for n bytes.
    QString encryptValue(const QString &plain) const;
    // The plain text of an envelope. FormatError "Unsupported format" unless the text is two parts split at "."
    // with the first "v1"; FormatError for a second part that is no base64 or shorter than 28 bytes, or a plain
    // text that is no UTF-8; CryptoError when the tag does not verify under this key.
    QString decryptValue(const QString &envelope) const;

private:
    std::array<unsigned char, 32> m_key{};
};

// Replaces, in place, every non-empty text under a key of encryptedFieldNames by its envelope, in that order.
// Absent, null, empty and non-text values stay; an envelope is not recognised, so encrypting twice gives two layers.
// A cipher failure ends the operation with it.
void encryptRecordFields(Json &record, const EncryptionHelper &helper);

// Replaces, in place, every non-empty text under a key of encryptedFieldNames that decrypts under the helper's key
// by its plain text. A value that does not decrypt (plain text, another key's envelope, a damaged envelope) is kept
// exactly as it was; the result is how many were kept, for the caller's log line (with the entity and uuid, never a
// value). Never fails.
int decryptRecordFields(Json &record, const EncryptionHelper &helper);

} // namespace zmk::sync
