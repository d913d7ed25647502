// The C interface of zmk_infer_core, the native inference library that the program's native bridge loads.
//
// The library offers one operation, "expand outputs" (function id 1): given the day's plans with their parent links
// and one output flag per plan state of the day, it names the further states that must output too (the rule is
// described in README.md beside this file and in expand_outputs.h).
//
// A call goes like this:
//   1. The bridge registers its reply sink once (zmk_infer_core_set_reply_sink).
//   2. It asks the library for a request buffer (zmk_infer_core_buffer_new, capacity 8), writes the request into it and
//      grows it through zmk_infer_core_buffer_resize as needed.
//   3. It calls zmk_infer_core_dispatch with the function id, a reply port of its own, the buffer, its capacity and
//      the number of bytes written. The buffer belongs to the library from then on.
//   4. The library answers exactly once by calling the reply sink with the same port and the reply bytes. The bytes
//      are valid only during that call; the sink copies what it keeps. The sink may be called from any thread.
//
// Byte layout (integers little-endian): bool 1 byte (1 true, 0 false); 32-bit integers 4 bytes; text = 32-bit byte
// length then UTF-8 bytes; optional text = bool (present) then the text; list = 32-bit count then the elements.
//   request of function 1: list of PlanNode {id text, parentId optional text, off bool, noTriggers bool},
//                          then list of OutputFlag {willOutput bool}
//   reply envelope:        1 status byte: 0 success + result, 1 error + message text, 2 bridge signal,
//                          3 panic + message text
//   result of function 1:  bool (present), then when present a 32-bit count and that many unsigned 32-bit positions
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#if defined(ZMK_INFER_CORE_BUILD)
#define ZMK_INFER_CORE_EXPORT __declspec(dllexport)
#else
#define ZMK_INFER_CORE_EXPORT __declspec(dllimport)
#endif
#else
#define ZMK_INFER_CORE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Where the library delivers a reply: the caller's port and the reply bytes (valid during the call only).
typedef void (*zmk_infer_reply_sink)(int64_t port, const uint8_t *data, int32_t length);

// The 32-bit content hash of the protocol this library speaks; the bridge refuses a library whose hash differs from
// the one it was built with.
ZMK_INFER_CORE_EXPORT uint32_t zmk_infer_core_content_hash(void);

// Registers the reply sink used by every later dispatch.
ZMK_INFER_CORE_EXPORT void zmk_infer_core_set_reply_sink(zmk_infer_reply_sink sink);

// A new request buffer of the given capacity (null when it cannot be allocated), its growth (the contents up to the
// smaller capacity are kept; null on failure, the old buffer then stays valid) and its release.
ZMK_INFER_CORE_EXPORT uint8_t *zmk_infer_core_buffer_new(int32_t capacity);
ZMK_INFER_CORE_EXPORT uint8_t *zmk_infer_core_buffer_resize(uint8_t *buffer, int32_t capacity, int32_t newCapacity);
ZMK_INFER_CORE_EXPORT void zmk_infer_core_buffer_free(uint8_t *buffer, int32_t capacity);

// Runs function `functionId` on the request of `length` bytes in `buffer` (which it takes over and frees) and answers
// on `port` through the reply sink. Never unwinds into the caller.
ZMK_INFER_CORE_EXPORT void zmk_infer_core_dispatch(int32_t functionId, int64_t port, uint8_t *buffer, int32_t capacity,
                                                   int32_t length);

#ifdef __cplusplus
}

namespace zmk::infercore {

// Function ids and reply statuses of the protocol.
inline constexpr int32_t kExpandOutputs = 1;
enum ReplyStatus : uint8_t { kReplyOk = 0, kReplyError = 1, kReplyBridgeSignal = 2, kReplyPanic = 3 };

// The entry-point names the bridge looks up.
inline constexpr const char *kSymbolContentHash = "zmk_infer_core_content_hash";
inline constexpr const char *kSymbolSetReplySink = "zmk_infer_core_set_reply_sink";
inline constexpr const char *kSymbolBufferNew = "zmk_infer_core_buffer_new";
inline constexpr const char *kSymbolBufferResize = "zmk_infer_core_buffer_resize";
inline constexpr const char *kSymbolBufferFree = "zmk_infer_core_buffer_free";
inline constexpr const char *kSymbolDispatch = "zmk_infer_core_dispatch";

// The protocol's description; its hash is the content hash, so that any change of the layout above that is written
// down here changes the hash on both sides.
inline constexpr const char kProtocol[] =
    "zmk_infer_core;le;"
    "1:expandOutputs(plans:list<PlanNode{id:text,parentId:opt<text>,off:bool,noTriggers:bool}>,"
    "outputs:list<OutputFlag{willOutput:bool}>)->opt<list<u32>>;"
    "envelope:u8{0:ok,1:error(text),2:signal,3:panic(text)}";

// 32-bit FNV-1a.
constexpr uint32_t fnv1a32(const char *text)
{
    uint32_t h = 2166136261u;
    for (; *text; ++text) {
        h ^= static_cast<uint8_t>(*text);
        h *= 16777619u;
    }
    return h;
}

inline constexpr uint32_t kContentHash = fnv1a32(kProtocol);

} // namespace zmk::infercore
#endif
