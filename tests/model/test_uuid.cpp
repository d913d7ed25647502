/*
 * Checks the 16-byte Uuid value: building it from raw bytes, writing and reading its text forms,
 * comparing and hashing it, reading a number from its tail, and making random ids. Several tests
 * share one fixed id whose bytes run from f0 to ff, so the expected texts can be worked out by
 * hand. The random test runs under a fake clock, which makes the time part of the ids known in
 * advance.
 */
#include "model/uuid.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zmk;

namespace {
Uuid sample()
{
    QByteArray b;
    for (int i = 0; i < 16; ++i)
        b.append(char(0xf0 + i));
    return Uuid::fromBytes(b);
}
} // namespace

TEST(Uuid, FromBytesRequiresSixteenAndCopies)
{
    QByteArray b(16, 'a');
    Uuid id = Uuid::fromBytes(b);
    // Changes the source after the id was built; an id still looking at the caller's buffer would
    // now begin with z.
    b[0] = 'z';
    EXPECT_EQ(id.toBytes()[0], 'a');
    try {
        Uuid::fromBytes(QByteArray(15, 'a'));
        // Reached only when nothing was thrown, so a missing exception cannot pass unnoticed.
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("UUID must be 16 bytes, got 15"));
    }
}

TEST(Uuid, TextForms)
{
    const Uuid id = sample();
    EXPECT_EQ(id.toCanonicalText(), QStringLiteral("f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff"));
    EXPECT_EQ(id.toString(), id.toCanonicalText());
    EXPECT_EQ(id.toBase64(), QStringLiteral("8PHy8/T19vf4+fr7/P3+/w=="));
    // 128 bits at 6 bits a character need 22 characters. Plain base64 pads them to 24 with two
    // equals signs; the URL form drops these and writes - for + and _ for /.
    EXPECT_EQ(id.toUrlText(), QStringLiteral("8PHy8_T19vf4-fr7_P3-_w"));
    EXPECT_EQ(id.toUrlText().size(), 22);
    EXPECT_EQ(Uuid::fromUrlText(id.toUrlText()), id);
    EXPECT_EQ(Uuid::fromUrlText(id.toUrlText() + QStringLiteral("==")), id);
    EXPECT_EQ(Uuid::fromJsonValue(id.toJson()), id);
}

TEST(Uuid, CanonicalParsing)
{
    const Uuid id = sample();
    EXPECT_EQ(Uuid::parse(QStringLiteral("F0F1F2F3-F4F5-F6F7-F8F9-FAFBFCFDFEFF")), id);
    // 32 hex digits with five dashes in odd places: the digits count, not where the dashes stand.
    EXPECT_EQ(Uuid::parse(QStringLiteral("f0f1-f2f3f4f5f6f7f8f9fafb-fcfd-feff--")), id);
    try {
        Uuid::parse(QStringLiteral("abc"));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid UUID string: abc"));
    }
    EXPECT_THROW(Uuid::parse(QStringLiteral("g0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff")), FormatError);
    // A number parser that takes a sign would read "+0" as a valid byte, hence this case beside
    // the plain non-hex letter.
    EXPECT_THROW(Uuid::parse(QStringLiteral("+0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff")), FormatError);
    EXPECT_FALSE(Uuid::tryParse(QString()).has_value());
    EXPECT_FALSE(Uuid::tryParse(QStringLiteral("xyz")).has_value());
    EXPECT_EQ(Uuid::tryParse(id.toCanonicalText()), id);
}

TEST(Uuid, LenientJsonReader)
{
    struct Case
    {
        Json value;
        bool zero;
    };
    const Case cases[] = {
        {Json(nullptr), true}, {Json(""), true}, {Json("null"), true}, {Json(42), true}, {Json::object(), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Uuid::fromJsonValue(c.value).isZero(), c.zero) << c.value.dump();
    EXPECT_THROW(Uuid::fromJsonValue(Json("not base64!")), FormatError);
    // Valid base64 of the wrong length fails differently from text that is not base64: four
    // characters give 24 bits.
    EXPECT_THROW(Uuid::fromJsonValue(Json("AAAA")), ArgumentError); // 3 bytes
    EXPECT_EQ(uuidToBase64(std::nullopt), Json(nullptr));
}

TEST(Uuid, EqualityWithBytesAndHashing)
{
    const Uuid id = sample();
    EXPECT_TRUE(id == id.toBytes());
    EXPECT_FALSE(id == id.toBytes().left(15));
    // Two of the three entries are equal by content, so the size is 2 only if hash and equality
    // agree.
    QSet<Uuid> set{id, Uuid::fromBytes(id.toBytes()), Uuid()};
    EXPECT_EQ(set.size(), 2);
    EXPECT_EQ(Uuid::defaultValue(), Uuid());
    EXPECT_TRUE(Uuid().isZero());
}

TEST(Uuid, TailInt32IsBigEndianSigned)
{
    // The last four bytes fc fd fe ff, highest first, are -50462977 as a signed number.
    EXPECT_EQ(sample().tailInt32(), int32_t(0xfcfdfeffu));
    EXPECT_LT(sample().tailInt32(), 0);
    QByteArray b(16, 0);
    // Read in the opposite byte order, this would be 16777216 instead of 1.
    b[15] = 1;
    EXPECT_EQ(Uuid::fromBytes(b).tailInt32(), 1);
}

TEST(Uuid, RandomIsVersion7AndTimeOrdered)
{
    // The last microsecond of a millisecond: the six time bytes must cut the 999 off, as rounding
    // would end them in ac.
    FakeClock fake(0x0123456789ABLL * 1000 + 999);
    ScopedClock scope(fake);
    const Uuid a = Uuid::random();
    const Uuid b = Uuid::random();
    EXPECT_EQ(a.toBytes().left(6), QByteArray::fromHex("0123456789ab"));
    EXPECT_EQ(a.toBytes().left(6), b.toBytes().left(6));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.bytes()[6] >> 4, 7);
    EXPECT_EQ(a.bytes()[8] >> 6, 2);
    // A full millisecond changes the leading time bytes, so the new id sorts after b whatever its
    // random bits are.
    fake.advanceMicros(1000);
    EXPECT_LT(b, Uuid::random());
    const Uuid v4 = Uuid::randomV4();
    EXPECT_EQ(v4.bytes()[6] >> 4, 4);
    EXPECT_EQ(v4.bytes()[8] >> 6, 2);
}
