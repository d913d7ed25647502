#include "model/seq.h"
#include "platform/errors.h"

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
        r.seq = __int128(*prev) + kSeqStep < kSeqCeiling ? *prev + kSeqStep : midpoint(*prev, kSeqCeiling);
        r.renumber = __int128(r.seq) - *prev < 2;
    } else if (prev && next) {
        r.seq = midpoint(*prev, *next);
        r.renumber = __int128(r.seq) - *prev < 2;
    } else {
        const qint64 s = start.value_or(0);
        if (s < *next) {
            r.seq = midpoint(s, *next);
            r.renumber = r.seq < 2;
        } else {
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
    if (index >= 1 && index - 1 < seqs.size())
        prev = seqs[index - 1];
    if (index >= 0 && index < seqs.size())
        next = seqs[index];
    return seqBetween(prev, next, start);
}

} // namespace zmk
