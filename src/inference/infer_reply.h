#pragma once

// Reading the inference server's answer: the JSON text of one object per day, each with its plans' states, into
// the merged days the program keeps (one state per given plan, mergeInferredStates' rules).
//
// The text is read in one pass, event by event, without a document of the whole answer: a year of 1,000 plans is
// some 25 MB of text and 366,000 states, of which the day planner keeps one day. Days before the first one kept
// are checked and their need_del marks followed, but no state of theirs is made. Anything this reading does not
// take as it stands (a value of another type, a duplicate key, a count that does not match, a real where an
// integer stands, a JSON error) is read again the long way, through the parsed document and the records' own
// readers, so every answer gives exactly the result or the failure it always gave.

#include "inference/infer_request.h"
#include "plan/plan_state.h"

#include <QByteArray>
#include <QList>

namespace zmk {

// The merged days of an answer to a request of `days` days for plans of which `skipped` flags those not sent,
// from day `keepFrom` on (0: every day). FormatError for an answer of the wrong shape (not a list, not one day
// per day asked, a day or state that does not read, a day that does not hold one state per plan it answers),
// StateError "No element" for an empty list, the JSON reader's FormatError for a text that is not JSON.
QList<NewState> readInferReply(const QByteArray &text, const QList<bool> &skipped, qint64 days, qint64 keepFrom = 0);

} // namespace zmk
