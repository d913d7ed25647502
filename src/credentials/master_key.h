#pragma once

// The end-to-end master key: its making and its text form, which the user sees, copies, types and the secret store
// keeps: "ZMKA-" followed by the key's base32 text (RFC 4648, "=" removed) in groups of four characters joined by
// "-". A 32-byte key gives 52 characters in 13 groups, 69 characters in all.

#include <QByteArray>
#include <QString>
#include <optional>

namespace zmk {

// A new master key: 32 bytes from the secure random source. No key is ever derived from a password.
QByteArray generateMasterKey();

// RFC 4648 base32 (alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567") with "=" padding to a multiple of 8 characters.
QString base32Encode(const QByteArray &bytes);
// The bytes of a base32 text: every "=" is ignored, letters of either case are read, bits left over at the end
// (fewer than 8) are dropped. FormatError "Invalid base32 character: " and the character as it stands otherwise.
QByteArray decodeBase32(const QString &text);

// The display form of key bytes.
QString formatMasterKeyForDisplay(const QByteArray &key);
// The bytes of a key text, of any length. The "ZMKA-" prefix is tested without regard to case; the rest has its
// "-" removed and is read by decodeBase32. The text is not trimmed. FormatError "Invalid format: missing ZMKA-
// prefix" or "Invalid base32 character: …".
QByteArray parseMasterKey(const QString &text);

// What is wrong with the text of the "Key" field of the dialog that adds a key, in this order of checks.
enum class MasterKeyFieldProblem {
    empty,         // nothing but white space
    invalidFormat, // the trimmed text does not parse
    wrongLength,   // it parses to other than 32 bytes
};
// The problem of a field text (none: acceptable). White space at both ends never makes a key invalid.
std::optional<MasterKeyFieldProblem> checkMasterKeyField(const std::optional<QString> &text);
// The message of the field in the current UI language, none when the text is acceptable. It never shows the key.
std::optional<QString> validateMasterKeyField(const std::optional<QString> &text);

} // namespace zmk
