#pragma once

#include <QByteArray>
#include <cstdint>
#include <random>

namespace zmk {

// Every random number of the program comes from here, so that tests are deterministic.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void fill(uint8_t *out, size_t count) = 0;
    uint32_t nextUint32();
    QByteArray bytes(int count);
};

// Cryptographically secure bytes from the operating system (through OpenSSL).
class SecureRandom final : public RandomSource
{
public:
    void fill(uint8_t *out, size_t count) override;
};

// A reproducible generator for tests.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(uint64_t seed) : m_engine(seed) {}
    void fill(uint8_t *out, size_t count) override;

private:
    std::mt19937_64 m_engine;
};

// The process-wide secure source, unless a test installed another.
RandomSource &secureRandom();
void setSecureRandom(RandomSource *source);

class ScopedRandom
{
public:
    explicit ScopedRandom(RandomSource &source);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom &) = delete;
    ScopedRandom &operator=(const ScopedRandom &) = delete;

private:
    RandomSource *m_previous;
};

} // namespace zmk
