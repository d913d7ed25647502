/*
 * Translates between the program's types and the byte layout of the native library. Requests are
 * built from a few primitive writes that all end in ByteWriter::append, so the same encoder fills
 * a plain array or a library buffer. A reply is read in two steps: openReplyEnvelope turns its
 * leading status byte into the result bytes or an exception, and decodeExpandOutputsResult parses
 * those bytes through a bounds-checked reader. A layout change has to be made on the library's
 * side as well.
 */
#include "service/native_codec.h"

#include <limits>

namespace zmk {

namespace {

NativeCallError malformed(const QString &what)
{
    return NativeCallError(NativeCallError::Kind::malformedReply, QStringLiteral("Malformed native reply: ") + what);
}

// Bounds-checked reading of a reply.
class ByteReader
{
public:
    // Keeps a reference, not a copy: the array must outlive the reader.
    explicit ByteReader(const QByteArray &bytes) : m_bytes(bytes) {}

    const char *take(qsizetype n)
    {
        // Compares with what is left instead of adding to m_pos, so a huge length cannot overflow
        // the sum. The position moves only on success.
        if (n > m_bytes.size() - m_pos)
            throw malformed(QStringLiteral("ends early at byte %1").arg(m_pos));
        const char *p = m_bytes.constData() + m_pos;
        m_pos += n;
        return p;
    }
    bool readBool()
    {
        const auto b = quint8(*take(1));
        // Only 0 and 1 are accepted, so a misaligned read tends to fail here. take() has already
        // advanced, hence m_pos - 1 in the message.
        if (b > 1)
            throw malformed(QStringLiteral("invalid bool %1 at byte %2").arg(b).arg(m_pos - 1));
        return b == 1;
    }
    quint32 readU32()
    {
        const auto *p = reinterpret_cast<const quint8 *>(take(4));
        // Lowest byte first, put together by shifts so that the machine's byte order and alignment
        // do not matter: 02 01 00 00 gives 2 + 256 = 258.
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    // Reads the whole rest as one text when it is exactly one; none otherwise.
    std::optional<QString> tryReadWholeText()
    {
        if (m_bytes.size() - m_pos < 4)
            return std::nullopt;
        const qsizetype start = m_pos;
        const quint32 n = readU32();
        // The length must cover the rest exactly: 7 bytes with length 3 are a text, 8 bytes with
        // length 3 are not. The position is put back, so a failed try consumes nothing.
        if (qsizetype(n) != m_bytes.size() - m_pos) {
            m_pos = start;
            return std::nullopt;
        }
        return QString::fromUtf8(take(n), n);
    }
    void expectEnd() const
    {
        if (m_pos != m_bytes.size())
            throw malformed(QStringLiteral("%1 bytes after the result").arg(m_bytes.size() - m_pos));
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

void ByteWriter::writeBool(bool value)
{
    const char b = value ? 1 : 0;
    append(&b, 1);
}

void ByteWriter::writeU32(quint32 value)
{
    const char bytes[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                           char((value >> 24) & 0xff)};
    append(bytes, 4);
}

void ByteWriter::writeCount(qsizetype count)
{
    if (count < 0 || quint64(count) > std::numeric_limits<quint32>::max())
        throw ArgumentError(QStringLiteral("Too many elements for the native layout: %1").arg(count));
    writeU32(quint32(count));
}

void ByteWriter::writeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Counts encoded bytes, not characters: "é" is written with length 2.
    writeCount(utf8.size());
    append(utf8.constData(), utf8.size());
}

void ByteWriter::writeOptionalText(const std::optional<QString> &text)
{
    // A missing text is the single byte 0, while an empty one is 1 followed by a zero length, so
    // the two stay distinct.
    writeBool(text.has_value());
    if (text)
        writeText(*text);
}

// The order of the writes is the wire format, with no names or padding. A plan with id "a" and no
// parent takes 5 + 1 + 1 + 1 = 8 bytes; with both counts and one output the request is 4 + 8 + 4 +
// 1 = 17 bytes.
void encodeExpandOutputsRequest(ByteWriter &out, const QList<PlanNode> &plans, const QList<OutputFlag> &outputs)
{
    out.writeCount(plans.size());
    for (const PlanNode &plan : plans) {
        out.writeText(plan.id);
        out.writeOptionalText(plan.parentId);
        out.writeBool(plan.off);
        out.writeBool(plan.noTriggers);
    }
    out.writeCount(outputs.size());
    for (const OutputFlag &flag : outputs)
        out.writeBool(flag.willOutput);
}

QByteArray encodeExpandOutputsRequest(const QList<PlanNode> &plans, const QList<OutputFlag> &outputs)
{
    ByteArrayWriter out;
    encodeExpandOutputsRequest(out, plans, outputs);
    return out.bytes();
}

QByteArray openReplyEnvelope(const QByteArray &reply)
{
    if (reply.isEmpty())
        throw malformed(QStringLiteral("empty reply"));
    const auto status = quint8(reply.at(0));
    const QByteArray rest = reply.mid(1);
    switch (status) {
    case 0:
        return rest;
    case 1: {
        // The library's error value; ours is a text, shown when the bytes are exactly one.
        ByteReader in(rest);
        const std::optional<QString> text = in.tryReadWholeText();
        throw NativeCallError(
            NativeCallError::Kind::errorReply,
            text ? QStringLiteral("Native call failed: ") + *text : QStringLiteral("Native call failed"), rest);
    }
    case 2:
        throw NativeCallError(NativeCallError::Kind::bridgeSignal,
                              QStringLiteral("Native call was ended by the bridge"), rest);
    case 3: {
        ByteReader in(rest);
        const std::optional<QString> text = in.tryReadWholeText();
        // When the bytes are not exactly one text the message ends after the colon, and the raw
        // bytes remain available in the exception.
        throw NativeCallError(NativeCallError::Kind::panic,
                              QStringLiteral("Native library panicked: ") + text.value_or(QString()), rest);
    }
    default:
        throw NativeCallError(NativeCallError::Kind::unsupportedReply,
                              QStringLiteral("Unsupported native reply status: %1").arg(status), rest);
    }
}

std::optional<QList<quint32>> decodeExpandOutputsResult(const QByteArray &result)
{
    ByteReader in(result);
    std::optional<QList<quint32>> positions;
    // A 0 flag leaves `positions` without a value; a 1 with count 0 gives an empty list instead.
    if (in.readBool()) {
        const quint32 n = in.readU32();
        // Checked before reserve(), so a corrupt count cannot cause a huge allocation. The 5 bytes
        // are the flag and the count: a 13-byte result has room for (13 - 5) / 4 = 2 positions,
        // and a count of 3 is refused.
        if (qsizetype(n) > (result.size() - 5) / 4)
            throw malformed(QStringLiteral("list of %1 positions exceeds the reply").arg(n));
        positions.emplace();
        positions->reserve(n);
        for (quint32 i = 0; i < n; ++i)
            positions->append(in.readU32());
    }
    // Leftover bytes mean that the two sides disagree on the layout, so the result is rejected
    // even though it was readable so far.
    in.expectEnd();
    return positions;
}

} // namespace zmk
