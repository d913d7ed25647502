#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

namespace zmk {

// Order numbers: lists show items in ascending `seq`. A moved or appended item gets a number from its
// neighbours; the owner renumbers the whole list when `renumber` is set.
struct SeqPosition
{
    qint64 seq = 0;
    bool renumber = false;
    friend bool operator==(const SeqPosition &, const SeqPosition &) = default;
};

constexpr qint64 kSeqCeiling = 4294967296LL; // 2^32: appended numbers stay below it
constexpr qint64 kSeqStep = 1024;

// The number between `prev` and `next` (either may be absent; `start` is the lower bound, 0 when
// absent). ArgumentError "invalid position" when both neighbours are absent. When the rule cannot give
// a number strictly between the neighbours, `renumber` is set.
SeqPosition seqBetween(std::optional<qint64> prev, std::optional<qint64> next, std::optional<qint64> start = {});
// The number for an item placed at `index` of a list ordered by the given numbers.
SeqPosition seqAtInsertPosition(const QList<qint64> &seqs, qsizetype index, std::optional<qint64> start = {});

// The spacing of n evenly numbered items: the largest power of two not above 2^31 / (n + 1), at least 1.
qint64 spacedSeqStep(qint64 n);

// The numbers of a renumbered list of n items: start + k * step for k = 1 … n (step as above). With a
// jitter of at least 2 and a step above 4 each number moves by an even offset drawn uniformly from
// -m … m, m being the jitter rounded down to even and at most step - 4, so the numbers stay increasing
// and at least step - 2m apart. The offsets come from the injectable random source. Nothing for n <= 0
// or a negative jitter.
QList<qint64> spacedSeqValues(qint64 n, qint64 start = 0, int jitter = 0);

struct SpreadSeqOptions
{
    int jitter = 0;
    qint64 start = 0;
};
// spacedSeqValues with the jitter and start named: spreadSeqs(n, {.jitter = 32}).
inline QList<qint64> spreadSeqs(qint64 count, SpreadSeqOptions options = {})
{
    return spacedSeqValues(count, options.start, options.jitter);
}

} // namespace zmk
