#pragma once

#include "model/record.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// One plan as the native inference library sees it.
struct PlanNode
{
    QString id;                      // the plan's id, canonical text
    std::optional<QString> parentId; // the parent plan's id, canonical text; none for a top-level plan
    bool off = false;                // the definition's off flag
    bool noTriggers = false;         // the definition has no triggers
    ZMK_RECORD(PlanNode, id, parentId, off, noTriggers)
};

// One plan state of the day: whether it outputs (shouldOutput or delayOutput).
struct OutputFlag
{
    bool willOutput = false;
    ZMK_RECORD(OutputFlag, willOutput)
};

// A failed native call. The message is the system's text; `rawReply` holds the reply bytes after the status byte.
class NativeCallError : public Error
{
public:
    enum class Kind { errorReply, bridgeSignal, panic, unsupportedReply, malformedReply };
    NativeCallError(Kind kind, QString message, QByteArray rawReply = {})
        : Error(std::move(message)), m_kind(kind), m_raw(std::move(rawReply))
    {}
    Kind kind() const { return m_kind; }
    const QByteArray &rawReply() const { return m_raw; }

private:
    Kind m_kind;
    QByteArray m_raw;
};

// Where the encoder writes: a plain byte array (tests) or the library's own request buffer (the bridge).
class ByteWriter
{
public:
    virtual ~ByteWriter() = default;
    virtual void append(const char *data, qsizetype size) = 0;

    // The wire forms; every integer is little-endian whatever the machine.
    void writeBool(bool value);
    void writeU32(quint32 value);
    // A list's element count; ArgumentError above the 32-bit range.
    void writeCount(qsizetype count);
    // 32-bit byte length, then the UTF-8 bytes.
    void writeText(const QString &text);
    void writeOptionalText(const std::optional<QString> &text);
};

class ByteArrayWriter final : public ByteWriter
{
public:
    void append(const char *data, qsizetype size) override { m_bytes.append(data, size); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The request of the library's "expand outputs" call: plans first, then outputs.
void encodeExpandOutputsRequest(ByteWriter &out, const QList<PlanNode> &plans, const QList<OutputFlag> &outputs);
QByteArray encodeExpandOutputsRequest(const QList<PlanNode> &plans, const QList<OutputFlag> &outputs);

// Opens a reply envelope: gives the result bytes of a success reply and raises NativeCallError for every other
// status (error reply, the bridge's signal, a panic with its message, an unsupported status) and for an empty reply.
QByteArray openReplyEnvelope(const QByteArray &reply);

// The result of "expand outputs": none, or the positions of the outputs to switch. NativeCallError (malformed) when
// the bytes do not have that form.
std::optional<QList<quint32>> decodeExpandOutputsResult(const QByteArray &result);

} // namespace zmk
