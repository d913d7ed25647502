/*
 * Supplies random bytes through one replaceable source: secureRandom() gives the installed source,
 * or the OpenSSL one when none is set, and ScopedRandom swaps a source in for its own lifetime.
 */
#include "platform/random.h"
#include "platform/errors.h"

#include <atomic>
#include <openssl/rand.h>

namespace zmk {

namespace {
SecureRandom g_secure;
std::atomic<RandomSource *> g_source{nullptr};
} // namespace

uint32_t RandomSource::nextUint32()
{
    uint8_t b[4];
    fill(b, 4);
    // Lowest byte first whatever the platform, so a seeded source gives the same numbers
    // everywhere: 01 02 00 00 gives 513.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

QByteArray RandomSource::bytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    fill(reinterpret_cast<uint8_t *>(out.data()), size_t(count));
    return out;
}

void SecureRandom::fill(uint8_t *out, size_t count)
{
    if (count > 0 && RAND_bytes(out, int(count)) != 1)
        throw StateError(QStringLiteral("Secure random source unavailable"));
}

void SeededRandom::fill(uint8_t *out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = uint8_t(m_engine() & 0xff);
}

RandomSource &secureRandom()
{
    RandomSource *s = g_source.load();
    return s ? *s : g_secure;
}

void setSecureRandom(RandomSource *source)
{
    g_source.store(source);
}

ScopedRandom::ScopedRandom(RandomSource &source) : m_previous(g_source.load())
{
    // Only the address is kept, so the source must outlive this object.
    setSecureRandom(&source);
}

ScopedRandom::~ScopedRandom()
{
    setSecureRandom(m_previous);
}

} // namespace zmk
