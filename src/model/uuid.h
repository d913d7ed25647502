#pragma once

#include "platform/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace zmk {

// The 16-byte identifier of every record. Immutable; the bytes are owned and copied in and out.
// Text forms, each with one use:
//  - toBase64: standard base64, 24 characters (JSON forms of records)
//  - toUrlText: URL-safe base64 without padding, 22 characters (routes, notification and widget payloads)
//  - toCanonicalText: lowercase 8-4-4-4-12 hex, 36 characters (sync entity paths, readable texts)
class Uuid
{
public:
    // The zero value (16 zero bytes): "no id".
    Uuid() = default;

    static Uuid fromBytes(const QByteArray &bytes);
    static Uuid fromBytes(const uint8_t *data, size_t size);
    // A time-ordered version 7 id: 48 bits of epoch milliseconds, then secure random bits.
    static Uuid random();
    // A random version 4 id.
    static Uuid randomV4();
    static const Uuid &defaultValue();

    QByteArray toBytes() const;
    const std::array<uint8_t, 16> &bytes() const { return m_bytes; }
    bool isZero() const;

    QString toBase64() const;
    QString toUrlText() const;
    QString toCanonicalText() const;
    // The readable text is the canonical one.
    QString toString() const { return toCanonicalText(); }

    static Uuid fromUrlText(const QString &text);
    static Uuid parse(const QString &text);
    static std::optional<Uuid> tryParse(const QString &text);
    // The lenient reader of JSON id fields: null, "" and "null" give the zero value; never "no value". A text is
    // standard base64 and a list holds the byte values; either must give 16 bytes (ArgumentError "UUID must be 16
    // bytes, got N"). Other kinds give the zero value.
    static Uuid fromJsonValue(const Json &value);
    Json toJson() const { return zmk::toJson(toBase64()); }

    // Bytes 12..15 as a big-endian signed 32-bit number (a task's notification id).
    int32_t tailInt32() const;

    friend bool operator==(const Uuid &a, const Uuid &b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const Uuid &a, const Uuid &b) { return !(a == b); }
    friend bool operator<(const Uuid &a, const Uuid &b) { return a.m_bytes < b.m_bytes; }
    // Equal to a plain byte array of the same 16 bytes.
    friend bool operator==(const Uuid &a, const QByteArray &b);
    friend bool operator==(const QByteArray &b, const Uuid &a) { return a == b; }

    size_t hash() const;

private:
    std::array<uint8_t, 16> m_bytes{};
};

// The writer of every id field in the records' JSON forms: null for no value.
Json uuidToBase64(const std::optional<Uuid> &id);

// A Uuid inside a JSON value is written through its JSON form (standard base64).
inline void to_json(Json &j, const Uuid &id)
{
    j = id.toJson();
}

// The id, or none when it is absent or the zero value (stored rows write "no id" as zeros).
inline std::optional<Uuid> idOrNone(const std::optional<Uuid> &id)
{
    return id && !id->isZero() ? id : std::nullopt;
}

inline size_t qHash(const Uuid &id, size_t seed = 0)
{
    return id.hash() ^ seed;
}

} // namespace zmk

template<>
struct std::hash<zmk::Uuid>
{
    size_t operator()(const zmk::Uuid &id) const noexcept { return id.hash(); }
};
