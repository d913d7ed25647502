/*
 * Checks the base32 codec and the text form of the master key, a ZMKA- prefix followed by
 * dash-separated groups of base32. The display, parsing and error tests take one fixed 32-byte key
 * through formatMasterKeyForDisplay and back through parseMasterKey, bending the text in between.
 * Parsing accepts a body of another length and returns whatever it decodes to; the 32-byte rule
 * belongs to validateMasterKeyField, which the last test covers.
 */
#include "credentials/master_key.h"

#include "model/record_test_helpers.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::errorOf;

namespace {

QByteArray sampleKey()
{
    // The bytes run 3, 10, 17 up to 220, all different, so a lost or swapped byte shows, and those
    // from 129 on have the high bit set.
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key += char(i * 7 + 3);
    return key;
}

} // namespace

TEST(Base32, FollowsTheStandardVectors)
{
    // "f" is 01100110: the first five bits give 12, M, and the remaining 110 filled up with zeros
    // gives 24, Y; six = signs complete the group of eight.
    const QList<QPair<QByteArray, QString>> vectors{
        {"", ""},
        {"f", "MY======"},
        {"fo", "MZXQ===="},
        {"foo", "MZXW6==="},
        {"foob", "MZXW6YQ="},
        {"fooba", "MZXW6YTB"},
        {"foobar", "MZXW6YTBOI======"},
    };
    for (const auto &[bytes, text] : vectors) {
        EXPECT_EQ(base32Encode(bytes), text) << bytes.toStdString();
        EXPECT_EQ(decodeBase32(text), bytes) << text.toStdString();
        EXPECT_EQ(decodeBase32(text.toLower()), bytes) << text.toStdString();
    }
}

TEST(MasterKeyText, DisplayFormOfAThirtyTwoByteKey)
{
    const QByteArray key = sampleKey();
    const QString text = formatMasterKeyForDisplay(key);
    // Five characters of prefix, 52 of base32 (256 bits in fives, rounded up) and 12 dashes
    // between 13 groups make 69; padding signs are left out.
    EXPECT_EQ(text.size(), 69);
    EXPECT_TRUE(text.startsWith(QStringLiteral("ZMKA-")));
    const QStringList groups = text.mid(5).split(QLatin1Char('-'));
    EXPECT_EQ(groups.size(), 13);
    for (const QString &group : groups)
        EXPECT_EQ(group.size(), 4);
    EXPECT_EQ(parseMasterKey(text), key);
}

TEST(MasterKeyText, ParsingIsLenientWhereTheFormAllowsIt)
{
    const QByteArray key = sampleKey();
    const QString text = formatMasterKeyForDisplay(key);
    const QString body = text.mid(5);
    const QString bare = QString(body).remove(QLatin1Char('-'));
    struct Case
    {
        QString text;
        qsizetype bytes;
    };
    // Fifty-one characters hold 255 bits, so 31 whole bytes; with the extra A there are 53, or 265
    // bits, so 33 bytes. Left-over bits are dropped without an error.
    const QList<Case> cases{
        {text.toLower(), 32},
        {QStringLiteral("zMkA-") + body.toLower(), 32},
        {QStringLiteral("ZMKA-") + bare, 32},
        {QStringLiteral("ZMKA--") + QString(body).replace(QLatin1Char('-'), QStringLiteral("--")), 32},
        {QStringLiteral("ZMKA-") + bare.left(20) + QStringLiteral("==") + bare.mid(20), 32},
        {QStringLiteral("ZMKA-") + bare.left(51), 31},
        {QStringLiteral("ZMKA-") + bare + QStringLiteral("A"), 33},
        {QStringLiteral("ZMKA-"), 0},
    };
    for (const Case &c : cases) {
        const QByteArray parsed = parseMasterKey(c.text);
        EXPECT_EQ(parsed.size(), c.bytes) << c.text.toStdString();
        if (c.bytes == 32) {
            EXPECT_EQ(parsed, key) << c.text.toStdString();
        }
    }
}

TEST(MasterKeyText, TheLowestBitsOfTheLastCharacterAreIgnored)
{
    const QString text = formatMasterKeyForDisplay(sampleKey());
    QString other = text;
    const QChar last = text.back();
    // The 52nd character carries four bits of the key and four that are dropped.
    const int index = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567").indexOf(last);
    // Flipping the lowest bit of the character's value touches only the filler behind the last key
    // bit, so two different texts parse to the same key.
    other.back() = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567")[index ^ 1];
    EXPECT_NE(other, text);
    EXPECT_EQ(parseMasterKey(other), parseMasterKey(text));
}

TEST(MasterKeyText, ErrorsNameTheProblem)
{
    const QString text = formatMasterKeyForDisplay(sampleKey());
    const QString body = text.mid(5);
    struct Case
    {
        QString text;
        QString message;
    };
    // The prefix must stand at the very start and nothing is trimmed, so a leading space already
    // counts as a missing prefix. The emoji takes two QChars, and the message must quote it whole.
    const QList<Case> cases{
        {QStringLiteral("ZMKA") + body, QStringLiteral("Invalid format: missing ZMKA- prefix")},
        {body, QStringLiteral("Invalid format: missing ZMKA- prefix")},
        {QStringLiteral(" ") + text, QStringLiteral("Invalid format: missing ZMKA- prefix")},
        {QStringLiteral("ZMKA-") + body.left(8) + QStringLiteral(" ") + body.mid(8),
         QStringLiteral("Invalid base32 character:  ")},
        {QStringLiteral("ZMKA-ABCD-1BCD"), QStringLiteral("Invalid base32 character: 1")},
        {QStringLiteral("ZMKA-ABCD-\U0001F511"), QStringLiteral("Invalid base32 character: \U0001F511")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf<FormatError>([&] { parseMasterKey(c.text); }), c.message) << c.text.toStdString();
}

TEST(MasterKeyField, GivesTheFourAnswers)
{
    const QString key = formatMasterKeyForDisplay(sampleKey());
    const QString shortKey = formatMasterKeyForDisplay(sampleKey().left(16));
    struct Case
    {
        std::optional<QString> text;
        std::optional<QString> message;
    };
    // No message means the field is valid. Unset, empty and blank text share one answer, and the
    // surrounding spaces that parseMasterKey refuses are accepted here.
    const QList<Case> cases{
        {std::nullopt, QStringLiteral("Enter a key or tap Generate")},
        {QString(), QStringLiteral("Enter a key or tap Generate")},
        {QStringLiteral("   "), QStringLiteral("Enter a key or tap Generate")},
        {QStringLiteral("not a key"), QStringLiteral("Invalid key format")},
        {QStringLiteral("ZMKA-0000"), QStringLiteral("Invalid key format")},
        {shortKey, QStringLiteral("Key must be 32 bytes")},
        {QStringLiteral(" ") + key + QStringLiteral(" "), std::nullopt},
        {key.toLower(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(validateMasterKeyField(c.text), c.message) << c.text.value_or(QStringLiteral("(none)")).toStdString();
}
