/*
 * Generates, parses, prints and hashes 16-byte ids. Decoded base64 and raw bytes end in the
 * size-checked fromBytes, while parse and the two generators fill the array themselves. A wrong
 * length raises ArgumentError and malformed characters raise FormatError. Equality, ordering and
 * hashing work on the bytes, so the text form an id came from makes no difference.
 */
#include "model/uuid.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <cstring>

namespace zmk {

Uuid Uuid::fromBytes(const QByteArray &bytes)
{
    return fromBytes(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

Uuid Uuid::fromBytes(const uint8_t *data, size_t size)
{
    // Checked before the copy, so a short buffer is never read past its end.
    if (size != 16)
        throw ArgumentError(QStringLiteral("UUID must be 16 bytes, got %1").arg(size));
    Uuid id;
    std::memcpy(id.m_bytes.data(), data, 16);
    return id;
}

Uuid Uuid::random()
{
    const qint64 millis = appClock().nowMillis();
    Uuid id;
    // Most significant byte first: i = 0 takes bits 40 to 47, i = 5 bits 0 to 7. Since operator<
    // compares bytes from the front, ids then sort by millisecond; within one millisecond their
    // order is random.
    for (int i = 0; i < 6; ++i)
        id.m_bytes[size_t(i)] = uint8_t((uint64_t(millis) >> (8 * (5 - i))) & 0xff);
    uint8_t rnd[16];
    RandomSource &source = secureRandom();
    // Four draws fill sixteen bytes, low byte first; only the first ten are copied into the id.
    for (int i = 0; i < 4; ++i) {
        const uint32_t r = source.nextUint32();
        for (int b = 0; b < 4; ++b)
            rnd[i * 4 + b] = uint8_t((r >> (8 * b)) & 0xff);
    }
    std::memcpy(id.m_bytes.data() + 6, rnd, 10);
    // Has to come after the copy, which would overwrite these bits. The high half of byte 6
    // becomes 7 and the top two bits of byte 8 become 10, so 0xff turns into 0x7f and 0xbf. That
    // leaves 74 random bits.
    id.m_bytes[6] = uint8_t((id.m_bytes[6] & 0x0f) | 0x70);
    id.m_bytes[8] = uint8_t((id.m_bytes[8] & 0x3f) | 0x80);
    return id;
}

Uuid Uuid::randomV4()
{
    Uuid id;
    secureRandom().fill(id.m_bytes.data(), 16);
    // Same marking for version 4: 0xff in byte 6 becomes 0x4f, leaving 122 random bits.
    id.m_bytes[6] = uint8_t((id.m_bytes[6] & 0x0f) | 0x40);
    id.m_bytes[8] = uint8_t((id.m_bytes[8] & 0x3f) | 0x80);
    return id;
}

const Uuid &Uuid::defaultValue()
{
    static const Uuid zero;
    return zero;
}

QByteArray Uuid::toBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()), 16);
}

bool Uuid::isZero() const
{
    for (auto b : m_bytes)
        if (b)
            return false;
    return true;
}

QString Uuid::toBase64() const
{
    return QString::fromLatin1(toBytes().toBase64());
}

QString Uuid::toUrlText() const
{
    return QString::fromLatin1(toBytes().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Uuid::toCanonicalText() const
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // A hyphen before bytes 4, 6, 8 and 10 gives the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += QLatin1Char('-');
        out += QLatin1Char(hex[m_bytes[size_t(i)] >> 4]);
        out += QLatin1Char(hex[m_bytes[size_t(i)] & 0xf]);
    }
    return out;
}

namespace {

// Strict base64 decoding: the decoder's format error on invalid input.
QByteArray decodeBase64Strict(const QString &text, QByteArray::Base64Options options)
{
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), options | QByteArray::AbortOnBase64DecodingErrors);
    bool asciiOnly = true;
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            asciiOnly = false;
    // The ASCII test looks at the original text because toLatin1 has already replaced what it
    // cannot represent. The length test makes padding compulsory: 22 characters are refused, 24
    // pass.
    if (!result || !asciiOnly || (text.size() % 4) != 0)
        throw FormatError(QStringLiteral("Invalid base64 text"), text);
    return result.decoded;
}

} // namespace

Uuid Uuid::fromUrlText(const QString &text)
{
    QString padded = text;
    // The usual 22 characters gain two "=" and decode to 16 bytes. Empty text stays empty and then
    // fails the size check in fromBytes.
    while (padded.size() % 4 != 0)
        padded += QLatin1Char('=');
    return fromBytes(decodeBase64Strict(padded, QByteArray::Base64UrlEncoding));
}

Uuid Uuid::parse(const QString &text)
{
    QString hex = text;
    // Hyphens are dropped wherever they stand, so 32 bare digits are accepted too.
    hex.remove(QLatin1Char('-'));
    if (hex.size() != 32)
        throw ArgumentError(QStringLiteral("Invalid UUID string: ") + text);
    Uuid id;
    for (int i = 0; i < 16; ++i) {
        bool ok = false;
        const QString pair = hex.mid(i * 2, 2);
        // toUInt would accept a sign or spaces; a pair must be two hex digits.
        const bool digits = std::all_of(pair.begin(), pair.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        });
        // When a character is no hex digit, ok stays false and the same error below is raised.
        const uint v = digits ? pair.toUInt(&ok, 16) : 0;
        if (!ok)
            throw FormatError(QStringLiteral("Invalid radix-16 number"), pair);
        id.m_bytes[size_t(i)] = uint8_t(v);
    }
    return id;
}

std::optional<Uuid> Uuid::tryParse(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    try {
        return parse(text);
    } catch (const Error &) {
        return std::nullopt;
    }
}

Uuid Uuid::fromJsonValue(const Json &value)
{
    if (value.is_null())
        return defaultValue();
    if (value.is_binary()) {
        const auto &bin = value.get_binary();
        return fromBytes(bin.data(), bin.size());
    }
    if (value.is_string()) {
        const QString text = jsonToQString(value);
        // "null" is itself well-formed base64 for three bytes, so without this test it would fail
        // on its length.
        if (text.isEmpty() || text == QLatin1String("null"))
            return defaultValue();
        return fromBytes(decodeBase64Strict(text, QByteArray::Base64Encoding));
    }
    if (value.is_array()) {
        // Some writers send the bytes themselves.
        QByteArray bytes;
        for (const Json &b : value) {
            // The range is checked before the narrowing cast, which would turn 256 into 0.
            if (!b.is_number_integer() || b.get<qint64>() < 0 || b.get<qint64>() > 255)
                throw FormatError(QStringLiteral("UUID bytes must be whole numbers from 0 to 255"));
            bytes.append(char(b.get<qint64>()));
        }
        return fromBytes(bytes);
    }
    return defaultValue();
}

int32_t Uuid::tailInt32() const
{
    // Widened before shifting, so a high bit in byte 12 does not shift into the sign of an int.
    // Bytes ff ff ff fe give -2.
    const uint32_t v = uint32_t(m_bytes[12]) << 24 | uint32_t(m_bytes[13]) << 16 | uint32_t(m_bytes[14]) << 8 |
                       uint32_t(m_bytes[15]);
    return static_cast<int32_t>(v);
}

bool operator==(const Uuid &a, const QByteArray &b)
{
    // The size test comes first, so memcmp never reads beyond a shorter array.
    return b.size() == 16 && std::memcmp(a.m_bytes.data(), b.constData(), 16) == 0;
}

size_t Uuid::hash() const
{
    // Each byte is mixed in before the multiplication, so byte order affects the result. Overflow
    // wraps, as the arithmetic is unsigned.
    uint64_t h = 1469598103934665603ULL;
    for (auto b : m_bytes) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    return size_t(h);
}

Json uuidToBase64(const std::optional<Uuid> &id)
{
    // Only a missing id becomes null; a zero id is written as base64 text.
    return id ? id->toJson() : Json(nullptr);
}

} // namespace zmk
