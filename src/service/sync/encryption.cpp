/*
 * Wraps text values in AES-256-GCM envelopes through OpenSSL, unwraps them, and applies both to
 * the listed fields of a JSON record. The two record functions walk one shared name list and pass
 * each non-empty string to the helper, which holds the key and handles one value per call with its
 * own cipher context. A failure in the helper is an exception: the encrypting walk lets it
 * through, the decrypting walk counts it and moves on.
 */
#include "service/sync/encryption.h"

#include "platform/random.h"

#include <QStringDecoder>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace zmk::sync {

namespace {

constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
const QString envelopePrefix = QStringLiteral("v1.");

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

CipherContext newContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw CryptoError(QStringLiteral("The cipher could not be set up"));
    return ctx;
}

const unsigned char *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytesOf(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// Standard base64 with "=" padding and nothing else: Qt's decoder alone accepts a missing padding.
std::optional<QByteArray> strictBase64(QStringView text)
{
    // Refuses "QQ", which Qt would read like "QQ=="; empty text passes here and fails the caller's
    // size check.
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding |
                                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

const QStringList &encryptedFieldNames()
{
    static const QStringList names{
        QStringLiteral("json"),           QStringLiteral("tags_joined"), QStringLiteral("comment"),
        QStringLiteral("name"),           QStringLiteral("desc"),        QStringLiteral("description"),
        QStringLiteral("content"),        QStringLiteral("info"),        QStringLiteral("variables_json"),
        QStringLiteral("plans_json"),     QStringLiteral("public_tags_json"), QStringLiteral("value"),
    };
    return names;
}

EncryptionHelper::EncryptionHelper(const QByteArray &key)
{
    // The copy below has no bound of its own: a longer key would run past m_key, a shorter one
    // would leave zero bytes in it.
    if (key.size() != keySize)
        throw StateError(QStringLiteral("Key must be 32 bytes"));
    std::copy(key.cbegin(), key.cend(), m_key.begin());
}

EncryptionHelper::~EncryptionHelper()
{
    // A plain memset on an object about to die may be optimised away; this call is not. Each copy
    // of a helper wipes its own bytes.
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

QString EncryptionHelper::encryptValue(const QString &plain) const
{
    const QByteArray text = plain.toUtf8();
    // One buffer holds nonce, cipher text and tag, and the steps below fill all of it. A 3-byte
    // text takes 12 + 3 + 16 = 31 bytes, so 44 base64 characters and 47 with the prefix.
    QByteArray out(nonceSize + text.size() + tagSize, Qt::Uninitialized);
    // GCM breaks down when a nonce repeats under one key, so this must stay a new random draw per
    // value.
    secureRandom().fill(reinterpret_cast<uint8_t *>(out.data()), nonceSize);

    const CipherContext ctx = newContext();
    int written = 0;
    int finalWritten = 0;
    // The order matters: cipher, nonce length, key and nonce, data, and the tag only after the
    // final step. GCM output is as long as its input, so the tag starts right behind the cipher
    // text.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), bytesOf(out)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), bytesOf(out) + nonceSize, &written, bytesOf(text), int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytesOf(out) + nonceSize + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, bytesOf(out) + nonceSize + text.size()) != 1)
        throw CryptoError(QStringLiteral("Encryption failed"));
    return envelopePrefix + QString::fromLatin1(out.toBase64());
}

QString EncryptionHelper::decryptValue(const QString &envelope) const
{
    const qsizetype dot = envelope.indexOf(QLatin1Char('.'));
    if (dot != 2 || !envelope.startsWith(envelopePrefix) || envelope.indexOf(QLatin1Char('.'), dot + 1) >= 0)
        throw FormatError(QStringLiteral("Unsupported format"));
    const std::optional<QByteArray> data = strictBase64(QStringView(envelope).mid(dot + 1));
    if (!data)
        throw FormatError(QStringLiteral("Invalid envelope: the data is no base64 text"));
    if (data->size() < nonceSize + tagSize)
        throw FormatError(QStringLiteral("Invalid envelope: too short"));

    const qsizetype cipherSize = data->size() - nonceSize - tagSize;
    const unsigned char *nonce = bytesOf(*data);
    const unsigned char *cipher = nonce + nonceSize;
    QByteArray tag = data->right(tagSize);
    QByteArray plain(cipherSize, Qt::Uninitialized);

    const CipherContext ctx = newContext();
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &written, cipher, int(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytesOf(tag)) != 1)
        throw CryptoError(QStringLiteral("Decryption failed"));
    // This step compares the tag. Until it succeeds the bytes in `plain` are unauthenticated, so
    // on failure they are wiped and not returned.
    if (EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + written, &finalWritten) != 1) {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        throw CryptoError(QStringLiteral("The envelope does not verify under this key"));
    }

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Must be stored as a QString before hasError() is asked: decode() is lazy and converts on
    // assignment. The stateless flag makes a character cut off at the end an error.
    QString text = utf8.decode(plain);
    if (utf8.hasError())
        throw FormatError(QStringLiteral("Invalid envelope: the plain text is no UTF-8"));
    return text;
}

void encryptRecordFields(Json &record, const EncryptionHelper &helper)
{
    if (!record.is_object())
        return;
    // A field is overwritten only once its envelope exists; if a later one throws, the earlier
    // fields of the record are already encrypted.
    for (const QString &name : encryptedFieldNames()) {
        const auto it = record.find(name.toStdString());
        if (it == record.end() || !it->is_string() || it->get_ref<const std::string &>().empty())
            continue;
        *it = toJson(helper.encryptValue(jsonToQString(*it)));
    }
}

int decryptRecordFields(Json &record, const EncryptionHelper &helper)
{
    if (!record.is_object())
        return 0;
    int kept = 0;
    for (const QString &name : encryptedFieldNames()) {
        const auto it = record.find(name.toStdString());
        if (it == record.end() || !it->is_string() || it->get_ref<const std::string &>().empty())
            continue;
        // Decryption finishes before the assignment, so a throw leaves the value untouched.
        try {
            *it = toJson(helper.decryptValue(jsonToQString(*it)));
        } catch (const std::exception &) {
            ++kept;
        }
    }
    return kept;
}

} // namespace zmk::sync
