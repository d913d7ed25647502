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

} // namespace zmk
