/*
 * Computes order numbers for single insertions and for whole renumbered lists. An insertion looks
 * up its neighbours and takes a number between them, flagging when the gap is used up; the caller
 * can then replace all numbers with evenly spaced ones.
 */
#include "model/seq.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <algorithm>

namespace zmk {

namespace {
qint64 midpoint(qint64 a, qint64 b)
{
    // Truncated towards zero, without overflow.
    return qint64((__int128(a) + __int128(b)) / 2);
}
} // namespace

SeqPosition seqBetween(std::optional<qint64> prev, std::optional<qint64> next, std::optional<qint64> start)
{
    SeqPosition r;
    if (!prev && !next)
        throw ArgumentError(QStringLiteral("invalid position"));
    if (prev && !next) {
        // Widened so that the sum cannot overflow. After 1000 comes 2024; after 4294966300 the
        // step would pass the ceiling, so the midpoint 4294966798 is used.
        r.seq = __int128(*prev) + kSeqStep < kSeqCeiling ? *prev + kSeqStep : midpoint(*prev, kSeqCeiling);
        r.renumber = __int128(r.seq) - *prev < 2;
    } else if (prev && next) {
        r.seq = midpoint(*prev, *next);
        // Set already while a number still fits: between 10 and 13 the result is 11, only 1 above
        // prev.
        r.renumber = __int128(r.seq) - *prev < 2;
    } else {
        const qint64 s = start.value_or(0);
        if (s < *next) {
            r.seq = midpoint(s, *next);
            r.renumber = r.seq < 2;
        } else {
            // No number fits between start and next here, so the check below also sets renumber.
            r.seq = s + 2;
            r.renumber = __int128(s) - *next <= 2;
        }
    }
    // Never hand out a number that breaks the order: ask for renumbering instead.
    if ((prev && r.seq <= *prev) || (next && r.seq >= *next))
        r.renumber = true;
    return r;
}

SeqPosition seqAtInsertPosition(const QList<qint64> &seqs, qsizetype index, std::optional<qint64> start)
{
    std::optional<qint64> prev;
    std::optional<qint64> next;
    // Index 0 has only a next and index size() only a prev. An empty list or an index further out
    // has neither, and seqBetween throws.
    if (index >= 1 && index - 1 < seqs.size())
        prev = seqs[index - 1];
    if (index >= 0 && index < seqs.size())
        next = seqs[index];
    return seqBetween(prev, next, start);
}

qint64 spacedSeqStep(qint64 n)
{
    const qint64 room = n < 0 ? 0 : (qint64(1) << 31) / (n + 1);
    qint64 step = 1;
    while (step * 2 <= room)
        step *= 2;
    return step;
}

QList<qint64> spacedSeqValues(qint64 n, qint64 start, int jitter)
{
    QList<qint64> out;
    if (n <= 0 || jitter < 0)
        return out;
    const qint64 step = spacedSeqStep(n);
    const qint64 spread = step > 4 ? std::min<qint64>(jitter / 2 * 2, step - 4) : 0;
    const bool jittered = jitter >= 2 && spread >= 2;
    // Offsets are -spread, -spread + 2, …, spread: one of `choices` even numbers, drawn without bias.
    const uint32_t choices = uint32_t(spread + 1);
    // Draws from the incomplete last block are repeated, as they would favour small remainders.
    // With 5 choices the limit is 4294967295, so only that one draw is rejected.
    const uint32_t limit = jittered ? uint32_t(0x100000000ULL - 0x100000000ULL % choices) : 0;
    RandomSource &random = secureRandom();
    out.reserve(n);
    for (qint64 k = 1; k <= n; ++k) {
        qint64 value = start + k * step;
        if (jittered) {
            uint32_t draw = random.nextUint32();
            while (limit != 0 && draw >= limit)
                draw = random.nextUint32();
            value += qint64(draw % choices) * 2 - spread;
        }
        out.append(value);
    }
    return out;
}

} // namespace zmk
