/*
 * Fixes the byte format of the expand-outputs call by comparing it with bytes written out by hand.
 * A request is two counted lists, plans and then outputs. A reply is read in two steps:
 * openReplyEnvelope() takes off the status byte and throws unless it means success, then
 * decodeExpandOutputsResult() reads what remains. The native library reads and writes the same
 * bytes, so a change here has to be made on both sides.
 */
#include "service/native_codec.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Takes ints so that numbers and characters can stand in one list; each value becomes a single
// byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(NativeCodec, EmptyRequestIsTwoZeroCounts)
{
    EXPECT_EQ(encodeExpandOutputsRequest({}, {}), QByteArray(8, '\0'));
}

TEST(NativeCodec, RequestLayoutPlansThenOutputs)
{
    const QList<PlanNode> plans{
        {QStringLiteral("ab"), std::nullopt, true, false},
        {QStringLiteral("c"), QStringLiteral("ab"), false, true},
    };
    const QList<OutputFlag> outputs{{true}, {false}};
    const QByteArray expected = bytes({
        2, 0, 0, 0,                 // two plans
        2, 0, 0, 0, 'a', 'b', 0,    // id "ab", no parent: presence byte 0 and no text
        1, 0,                       // off, has triggers
        1, 0, 0, 0, 'c', 1,         // id "c", parent present
        2, 0, 0, 0, 'a', 'b', 0, 1, // parent "ab", not off, no triggers
        2, 0, 0, 0, 1,   0,         // two outputs
    });
    EXPECT_EQ(encodeExpandOutputsRequest(plans, outputs), expected);
}

TEST(NativeCodec, TextsCarryTheirUtf8ByteLength)
{
    // Two characters outside ASCII, six UTF-8 bytes.
    const QString id = QStringLiteral("日程");
    const QByteArray encoded = encodeExpandOutputsRequest({{id, std::nullopt, false, false}}, {});
    // The first four bytes are the plan count, the next four the length of the id, and its text
    // starts at byte 8.
    EXPECT_EQ(encoded.mid(4, 4), bytes({6, 0, 0, 0}));
    EXPECT_EQ(encoded.mid(8, 6), id.toUtf8());

    // Lengths and counts are little-endian: 300 bytes are 0x2c 0x01.
    const QByteArray long_ =
        encodeExpandOutputsRequest({{QString(300, QLatin1Char('x')), std::nullopt, false, false}}, {});
    EXPECT_EQ(long_.mid(4, 4), bytes({0x2c, 0x01, 0, 0}));
}

TEST(NativeCodec, SuccessReplies)
{
    // After status 0 comes a presence byte. 0 means no answer; 1 with a count of zero is an empty
    // list, which is kept distinct from none. In the third reply the bytes 0, 1, 0, 0 are the
    // position 256.
    EXPECT_EQ(decodeExpandOutputsResult(openReplyEnvelope(bytes({0, 0}))), std::nullopt);
    EXPECT_EQ(decodeExpandOutputsResult(openReplyEnvelope(bytes({0, 1, 0, 0, 0, 0}))), QList<quint32>{});
    EXPECT_EQ(decodeExpandOutputsResult(openReplyEnvelope(bytes({0, 1, 2, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0}))),
              (QList<quint32>{2, 256}));
}

TEST(NativeCodec, FailedReplies)
{
    struct Case
    {
        const char *name;
        QByteArray reply;
        NativeCallError::Kind kind;
        QString message;
    };
    const QByteArray errorText = bytes({1, 4, 0, 0, 0, 'b', 'o', 'o', 'm'});
    // The first byte picks the kind of failure. The reply {1, 9} has no readable text after its
    // status, and it stays an error reply with the general message instead of being reported as
    // malformed.
    const Case cases[] = {
        {"error with text", errorText, NativeCallError::Kind::errorReply, QStringLiteral("Native call failed: boom")},
        {"error with other bytes", bytes({1, 9}), NativeCallError::Kind::errorReply,
         QStringLiteral("Native call failed")},
        {"bridge signal", bytes({2}), NativeCallError::Kind::bridgeSignal,
         QStringLiteral("Native call was ended by the bridge")},
        {"panic", bytes({3, 2, 0, 0, 0, 'o', 'h'}), NativeCallError::Kind::panic,
         QStringLiteral("Native library panicked: oh")},
        {"unsupported", bytes({7, 1}), NativeCallError::Kind::unsupportedReply,
         QStringLiteral("Unsupported native reply status: 7")},
        {"empty", QByteArray(), NativeCallError::Kind::malformedReply,
         QStringLiteral("Malformed native reply: empty reply")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            openReplyEnvelope(c.reply);
            ADD_FAILURE() << "no failure";
        } catch (const NativeCallError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(), c.message);
            // The error keeps what follows the status byte; for the empty reply that is empty as
            // well.
            EXPECT_EQ(e.rawReply(), c.reply.mid(1));
        }
    }
}

TEST(NativeCodec, MalformedResults)
{
    // These are results with the status byte already taken off. Both too few and too many bytes
    // are errors: a count of 2 needs eight bytes after it, and the fourth case has four.
    const QByteArray cases[] = {
        QByteArray(),                       // no presence byte
        bytes({2}),                         // not a bool
        bytes({1, 1, 0, 0}),                // count cut short
        bytes({1, 2, 0, 0, 0, 1, 0, 0, 0}), // fewer positions than counted
        bytes({0, 0}),                      // bytes after "none"
    };
    for (const QByteArray &result : cases) {
        SCOPED_TRACE(result.toHex().toStdString());
        EXPECT_THROW(decodeExpandOutputsResult(result), NativeCallError);
    }
}
