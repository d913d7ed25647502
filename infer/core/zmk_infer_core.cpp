// The C entry points of zmk_infer_core: request decoding, the dispatch and the reply envelope.

#include "zmk_infer_core.h"

#include "expand_outputs.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ZMK_INFER_CORE_CONTENT_HASH
#define ZMK_INFER_CORE_CONTENT_HASH (zmk::infercore::kContentHash)
#endif

namespace {

using namespace zmk::infercore;

// Null until a sink is set. Atomic, so the setter and dispatch may run on different threads.
std::atomic<zmk_infer_reply_sink> g_sink{nullptr};

// A request that does not have the layout of its function: answered with an error reply.
struct MalformedRequest : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Reads the request from front to back; integers are little-endian. It borrows the bytes, so the
// buffer must outlive it, and m_pos never passes m_size.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    const uint8_t *take(size_t n)
    {
        // Compared with what is left, as m_pos + n could wrap around: with 10 bytes and m_pos at
        // 8, n = 4 is refused.
        if (n > m_size - m_pos)
            throw MalformedRequest("request ends early at byte " + std::to_string(m_pos));
        const uint8_t *p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    bool readBool()
    {
        const uint8_t b = *take(1);
        if (b > 1)
            throw MalformedRequest("invalid bool " + std::to_string(b) + " at byte " + std::to_string(m_pos - 1));
        return b == 1;
    }
    uint32_t readU32()
    {
        const uint8_t *p = take(4);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    std::string readText()
    {
        const uint32_t n = readU32();
        const uint8_t *p = take(n);
        return std::string(reinterpret_cast<const char *>(p), n);
    }
    // A count of elements that each take at least `minElementSize` bytes, checked against what is left.
    uint32_t readCount(size_t minElementSize)
    {
        const uint32_t n = readU32();
        // Dividing cannot overflow as a product could. With 20 bytes left and 7 per element at
        // most 2 fit, so a count of 3 is refused before the caller allocates a list of that size.
        if (n > (m_size - m_pos) / minElementSize)
            throw MalformedRequest("list of " + std::to_string(n) + " elements exceeds the request");
        return n;
    }
    void expectEnd() const
    {
        if (m_pos != m_size)
            throw MalformedRequest(std::to_string(m_size - m_pos) + " bytes after the request");
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

class Writer
{
public:
    void byte(uint8_t b) { m_bytes.push_back(b); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void text(const std::string &t)
    {
        u32(static_cast<uint32_t>(t.size()));
        m_bytes.insert(m_bytes.end(), t.begin(), t.end());
    }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

std::vector<uint8_t> runExpandOutputs(Reader &in)
{
    // The smallest plan takes 7 bytes: 4 for the length of an empty id and one for each of the
    // three bools.
    std::vector<PlanNode> plans(in.readCount(4 + 1 + 1 + 1));
    for (PlanNode &plan : plans) {
        plan.id = in.readText();
        if (in.readBool())
            plan.parentId = in.readText();
        plan.off = in.readBool();
        plan.noTriggers = in.readBool();
    }
    std::vector<bool> outputs(in.readCount(1));
    for (size_t i = 0; i < outputs.size(); ++i)
        outputs[i] = in.readBool();
    in.expectEnd();

    std::vector<uint32_t> switched;
    try {
        switched = expandOutputs(plans, outputs);
    } catch (const std::invalid_argument &e) {
        // The two lists carry separate counts. When they differ, this makes it an error reply;
        // left as it is, run() would report the exception as a panic.
        throw MalformedRequest(e.what());
    }

    Writer out;
    out.byte(kReplyOk);
    // Nothing switched is answered as "none", which the caller reads like an empty list.
    if (switched.empty()) {
        out.byte(0);
    } else {
        // Positions 2 and 5 give the status byte, a 1, then 2, 2 and 5 as four-byte numbers: 14
        // bytes.
        out.byte(1);
        out.u32(static_cast<uint32_t>(switched.size()));
        for (uint32_t p : switched)
            out.u32(p);
    }
    return out.bytes();
}

std::vector<uint8_t> statusWithText(ReplyStatus status, const std::string &message)
{
    Writer out;
    out.byte(status);
    out.text(message);
    return out.bytes();
}

std::vector<uint8_t> run(int32_t functionId, const uint8_t *data, size_t size)
{
    try {
        Reader in(data, size);
        switch (functionId) {
        case kExpandOutputs:
            return runExpandOutputs(in);
#ifdef ZMK_INFER_CORE_TEST_FUNCTIONS
        // Test builds only: a function that fails inside the library, and one answered by a bridge signal.
        case 900:
            throw std::logic_error("deliberate failure");
        case 901:
            return {kReplyBridgeSignal};
#endif
        default:
            throw MalformedRequest("unknown function id " + std::to_string(functionId));
        }
    } catch (const MalformedRequest &e) {
        return statusWithText(kReplyError, e.what());
    } catch (const std::exception &e) {
        return statusWithText(kReplyPanic, e.what());
    } catch (...) {
        return statusWithText(kReplyPanic, "unknown failure");
    }
}

} // namespace

extern "C" {

uint32_t zmk_infer_core_content_hash(void)
{
    return ZMK_INFER_CORE_CONTENT_HASH;
}

void zmk_infer_core_set_reply_sink(zmk_infer_reply_sink sink)
{
    g_sink.store(sink);
}

uint8_t *zmk_infer_core_buffer_new(int32_t capacity)
{
    if (capacity < 0)
        return nullptr;
    // malloc(0) may return null, which the caller could not tell from a failure, so at least one
    // byte is asked for.
    return static_cast<uint8_t *>(std::malloc(capacity > 0 ? size_t(capacity) : 1));
}

uint8_t *zmk_infer_core_buffer_resize(uint8_t *buffer, int32_t capacity, int32_t newCapacity)
{
    if (newCapacity < 0)
        return nullptr;
    // On failure realloc returns null and leaves the old buffer with the caller; on success the
    // old pointer must not be used again. A size of 0 could free the buffer, hence the 1.
    return static_cast<uint8_t *>(std::realloc(buffer, newCapacity > 0 ? size_t(newCapacity) : 1));
}

void zmk_infer_core_buffer_free(uint8_t *buffer, int32_t capacity)
{
    std::free(buffer);
}

// Takes over the buffer whatever the outcome: the caller must not free or reuse it. The sink is
// called before this function returns and the reply's bytes are freed afterwards, so the sink must
// copy what it keeps.
void zmk_infer_core_dispatch(int32_t functionId, int64_t port, uint8_t *buffer, int32_t capacity, int32_t length)
{
    std::vector<uint8_t> reply;
    try {
        if (length < 0 || length > capacity || (length > 0 && !buffer))
            reply = statusWithText(kReplyError, "invalid request buffer");
        else
            reply = run(functionId, buffer, size_t(length));
    } catch (...) {
        reply = {kReplyPanic, 0, 0, 0, 0};
    }
    // Freed only now, since the Reader in run() points into the buffer; the reply holds its own
    // bytes.
    std::free(buffer);
    // Loaded once, so the pointer tested is the one called. Without a sink the reply is dropped.
    if (zmk_infer_reply_sink sink = g_sink.load())
        sink(port, reply.data(), static_cast<int32_t>(reply.size()));
}

} // extern "C"
