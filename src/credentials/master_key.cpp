/*
 * Makes master keys and converts them between raw bytes and the text that users see and type.
 * Formatting encodes to base32, strips the padding and groups the characters; parsing undoes this
 * through decodeBase32. The field checks build on the parser and add the length rule that it
 * leaves out.
 */
#include "credentials/master_key.h"

#include "platform/errors.h"
#include "platform/random.h"

#include <QCoreApplication>

namespace zmk {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
const QString prefix = QStringLiteral("ZMKA-");

// The inverse of the alphabet: "A" or "a" gives 0, "Z" 25, "2" 26 and "7" 31. The digits 0, 1, 8
// and 9 are not in it and give -1.
int alphabetIndex(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'2' && u <= u'7')
        return 26 + (u - u'2');
    return -1;
}

} // namespace

QByteArray generateMasterKey()
{
    return secureRandom().bytes(32);
}

QString base32Encode(const QByteArray &bytes)
{
    QString out;
    out.reserve((bytes.size() + 4) / 5 * 8);
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // High bits shifted out of the buffer are already written: at most 4 bits wait from
        // before, so no more than 12 are in use.
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out += QLatin1Char(alphabet[(buffer >> bits) & 0x1f]);
        }
    }
    // Leftover bits are filled with zeros on the right. The single byte 0xFF gives "7" and leaves
    // 111, which becomes 11100 = 28, "4"; the padded result is "74======".
    if (bits > 0)
        out += QLatin1Char(alphabet[(buffer << (5 - bits)) & 0x1f]);
    while (out.size() % 8 != 0)
        out += QLatin1Char('=');
    return out;
}

QByteArray decodeBase32(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('='))
            continue;
        const int index = alphabetIndex(c);
        if (index < 0) {
            // Name the whole character, also one outside the basic plane.
            const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            throw FormatError(QStringLiteral("Invalid base32 character: ") + text.mid(i, length));
        }
        buffer = (buffer << 5) | quint32(index);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xff);
        }
    }
    // The 52 characters of a 32-byte key carry 260 bits: 256 make the bytes, and the last 4 are
    // dropped here unchecked.
    return out;
}

QString formatMasterKeyForDisplay(const QByteArray &key)
{
    QString body = base32Encode(key);
    body.remove(QLatin1Char('='));
    QString out = prefix;
    for (qsizetype i = 0; i < body.size(); i += 4) {
        // The prefix already ends in "-", so the first group gets none.
        if (i > 0)
            out += QLatin1Char('-');
        out += body.mid(i, 4);
    }
    return out;
}

QByteArray parseMasterKey(const QString &text)
{
    if (!text.toLower().startsWith(prefix.toLower()))
        throw FormatError(QStringLiteral("Invalid format: missing ZMKA- prefix"));
    QString body = text.mid(prefix.size());
    body.remove(QLatin1Char('-'));
    while (body.size() % 8 != 0)
        body += QLatin1Char('=');
    return decodeBase32(body);
}

std::optional<MasterKeyFieldProblem> checkMasterKeyField(const std::optional<QString> &text)
{
    const QString candidate = text ? text->trimmed() : QString();
    if (candidate.isEmpty())
        return MasterKeyFieldProblem::empty;
    QByteArray key;
    try {
        key = parseMasterKey(candidate);
    } catch (const Error &) {
        return MasterKeyFieldProblem::invalidFormat;
    }
    // The parser accepts any length, even "ZMKA-" alone, which gives no bytes, so the size has to
    // be tested here.
    if (key.size() != 32)
        return MasterKeyFieldProblem::wrongLength;
    return std::nullopt;
}

std::optional<QString> validateMasterKeyField(const std::optional<QString> &text)
{
    const std::optional<MasterKeyFieldProblem> problem = checkMasterKeyField(text);
    if (!problem)
        return std::nullopt;
    switch (*problem) {
    case MasterKeyFieldProblem::empty:
        return QCoreApplication::translate("MasterKeyField", "Enter a key or tap Generate");
    case MasterKeyFieldProblem::invalidFormat:
        return QCoreApplication::translate("MasterKeyField", "Invalid key format");
    case MasterKeyFieldProblem::wrongLength:
        return QCoreApplication::translate("MasterKeyField", "Key must be 32 bytes");
    }
    return std::nullopt;
}

} // namespace zmk
