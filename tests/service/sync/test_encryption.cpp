/*
 * Checks that EncryptionHelper turns a text into an envelope, "v1." plus base64, and back, and
 * that it refuses wrong key sizes and envelopes it cannot read. The record tests run the same
 * helper over the fields of a JSON record, which encryptRecordFields and decryptRecordFields
 * change in place. Fixed keys come from keyOf, and a test that needs known random bytes installs
 * its source through ScopedRandom before it encrypts or makes a key.
 */
#include "service/sync/encryption.h"

#include "credentials/master_key.h"

#include "model/record_test_helpers.h"
#include "platform/random.h"

#include <QtMath>
#include <cstring>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::errorOf;
using zmk::test::js;

namespace {

// A random source that gives zero bytes, so that an envelope's nonce is known.
class ZeroRandom final : public RandomSource
{
public:
    void fill(uint8_t *out, size_t count) override { std::memset(out, 0, count); }
};

QByteArray keyOf(char byte)
{
    return QByteArray(32, byte);
}

// The envelope with one character of its base64 part changed.
QString altered(const QString &envelope)
{
    QString out = envelope;
    // Index 10 is the eighth base64 character after the three of the prefix, so the change falls
    // in the sixth byte of the data, inside the 12-byte nonce. The replacement is a base64 letter
    // too, so the envelope still decodes and fails only at the tag check.
    const qsizetype at = 10;
    out[at] = out[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return out;
}

} // namespace

TEST(EncryptionHelper, RoundTripsTextsOfAnyLength)
{
    const EncryptionHelper helper(keyOf(7));
    const QList<QString> texts{
        QString(),
        QStringLiteral("Buy milk, then call Ana."),
        QStringLiteral("买牛奶 · 牛乳を買う · 🥛"),
        QString(1024 * 1024, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        const QString envelope = helper.encryptValue(text);
        const qsizetype n = text.toUtf8().size();
        EXPECT_TRUE(envelope.startsWith(QStringLiteral("v1.")));
        // The data is a 12-byte nonce, n bytes of ciphertext and a 16-byte tag, and base64 makes
        // four characters of each started group of three bytes. For the 24-byte text that is 52
        // bytes, 18 groups, 72 characters, and 75 with the prefix. n counts UTF-8 bytes, not
        // QChars.
        EXPECT_EQ(envelope.size(), 3 + 4 * ((n + 28 + 2) / 3)) << n;
        EXPECT_EQ(helper.decryptValue(envelope), text) << n;
    }
}

TEST(EncryptionHelper, TwoEnvelopesOfOneTextDiffer)
{
    const EncryptionHelper helper(keyOf(1));
    const QString text = QStringLiteral("same text");
    const QString first = helper.encryptValue(text);
    const QString second = helper.encryptValue(text);
    EXPECT_NE(first, second);
    EXPECT_EQ(helper.decryptValue(first), text);
    EXPECT_EQ(helper.decryptValue(second), text);
}

// AES-256-GCM as other devices compute it: the published test vector with a zero key, a zero nonce and sixteen
// zero bytes of plain text.
TEST(EncryptionHelper, EnvelopeIsStandardAesGcm)
{
    ZeroRandom zeros;
    const ScopedRandom scope(zeros);
    const EncryptionHelper helper(keyOf('\0'));
    // Nonce, ciphertext and tag in this order, 12 + 16 + 16 bytes.
    const QByteArray data = QByteArray(12, '\0') + QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18") +
                            QByteArray::fromHex("d0d1c8a799996bf0265b98b5d48ab919");
    const QString expected = QStringLiteral("v1.") + QString::fromLatin1(data.toBase64());
    const QString plain(16, QChar(0));
    EXPECT_EQ(helper.encryptValue(plain), expected);
    EXPECT_EQ(helper.decryptValue(expected), plain);
}

TEST(EncryptionHelper, RefusesWhatItCannotDecrypt)
{
    const EncryptionHelper helper(keyOf(3));
    const QString envelope = helper.encryptValue(QStringLiteral("secret plan"));
    // 27 bytes is one less than nonce and tag need together, which is the data of an empty text.
    const QString tooShort = QStringLiteral("v1.") + QString::fromLatin1(QByteArray(27, 'a').toBase64());
    struct Case
    {
        QString text;
        QString message;
    };
    const QList<Case> cases{
        {altered(envelope), QStringLiteral("The envelope does not verify under this key")},
        {EncryptionHelper(keyOf(4)).encryptValue(QStringLiteral("secret plan")),
         QStringLiteral("The envelope does not verify under this key")},
        {QStringLiteral("v2.") + envelope.mid(3), QStringLiteral("Unsupported format")},
        {envelope + QStringLiteral(".extra"), QStringLiteral("Unsupported format")},
        {QStringLiteral("just a plain text"), QStringLiteral("Unsupported format")},
        {QStringLiteral("v1.not base64!"), QStringLiteral("Invalid envelope: the data is no base64 text")},
        {tooShort, QStringLiteral("Invalid envelope: too short")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(errorOf<Error>([&] { helper.decryptValue(c.text); }), c.message) << c.text.left(40).toStdString();
        Json record = Json::object();
        record["content"] = toJson(c.text);
        const Json before = record;
        // The same failure inside a record throws nothing: it is reported in the return value and
        // the field keeps its text.
        EXPECT_EQ(decryptRecordFields(record, helper), 1);
        EXPECT_EQ(record, before);
    }
}

TEST(EncryptionHelper, IsMadeOnlyFromThirtyTwoBytes)
{
    // 16 bytes would do for AES-128 but are refused as well; 31 and 33 lie on either side of the
    // one size taken.
    for (const int size : {0, 16, 31, 33})
        EXPECT_EQ(errorOf<StateError>([&] { EncryptionHelper helper(QByteArray(size, 'k')); }),
                  QStringLiteral("Key must be 32 bytes"))
            << size;
}

TEST(RecordFields, OnlyNonEmptyTextsUnderTheListedKeysAreEncrypted)
{
    const EncryptionHelper helper(generateMasterKey());
    // uuid and rules hold texts under keys that are not listed, tags_joined is empty, and name,
    // seq, done and desc hold no text.
    const Json original = js(R"({"uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "content": "call the bank", "tags_joined": "",
        "name": null, "seq": 1024, "done": true, "rules": "[\"a\"]", "desc": ["not", "a", "text"],
        "value": "[\"x\"]", "info": "{}"})");
    Json record = original;
    encryptRecordFields(record, helper);
    for (const char *key : {"content", "value", "info"}) {
        EXPECT_TRUE(jsonToQString(record[key]).startsWith(QStringLiteral("v1."))) << key;
        EXPECT_NE(record[key], original[key]) << key;
    }
    for (const char *key : {"uuid", "tags_joined", "name", "seq", "done", "rules", "desc"})
        EXPECT_EQ(record[key], original[key]) << key;

    EXPECT_EQ(decryptRecordFields(record, helper), 0);
    EXPECT_EQ(record, original);
}

TEST(RecordFields, EncryptingTwiceNeedsTwoDecryptions)
{
    const EncryptionHelper helper(keyOf(9));
    Json record = js(R"({"json": "{}"})");
    encryptRecordFields(record, helper);
    encryptRecordFields(record, helper);
    // 0 says that no field failed, not that the text is plain again: only the outer envelope is
    // off. Encrypting does not notice that a text is an envelope already.
    EXPECT_EQ(decryptRecordFields(record, helper), 0);
    EXPECT_TRUE(jsonToQString(record["json"]).startsWith(QStringLiteral("v1.")));
    decryptRecordFields(record, helper);
    EXPECT_EQ(record, js(R"({"json": "{}"})"));
}

TEST(RecordFields, ARecordWithoutListedKeysStaysAsItIs)
{
    const EncryptionHelper helper(keyOf(2));
    const Json log = js(R"({"progress_id": "AAAAAAAAAAAAAAAAAAAAAQ==", "delta4duration": 60000, "reason": "planned"})");
    Json record = log;
    encryptRecordFields(record, helper);
    EXPECT_EQ(record, log);
}

TEST(MasterKey, GenerationDrawsFromTheSecureSource)
{
    SeededRandom first(42);
    QByteArray a;
    {
        const ScopedRandom scope(first);
        a = generateMasterKey();
    }
    SeededRandom second(42);
    const ScopedRandom scope(second);
    EXPECT_EQ(a.size(), 32);
    // The first draw from an equal seed repeats the key, and the next one moves on in the same
    // source, so these two lines cannot be swapped.
    EXPECT_EQ(generateMasterKey(), a);
    EXPECT_NE(generateMasterKey(), a);
}
