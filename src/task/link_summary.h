#pragma once

// The one-line summary of an edited item's links (its plan, progress account and parent), as the editors and the
// new item sheet show it under the account picker.

#include "model/enums.h"
#include "model/progress.h"
#include "model/record.h"
#include "model/uuid.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

ZMK_ENUM(EditedItemKind, task, ptask, plan)

// What the summary reads of the edited item (for a potential task, the links its own link or its plan gives).
struct LinkFacts
{
    EditedItemKind kind = EditedItemKind::task;
    // A stored task that came from a plan (its plan id is set).
    bool fromPlan = false;
    std::optional<Uuid> progressId;
    std::optional<PgReason> reason;
    bool hasParent = false;
    ZMK_RECORD(LinkFacts, kind, fromPlan, progressId, reason, hasParent)
};

// The texts of the summary in the UI language.
struct LinkSummaryTexts
{
    QString hasPlan = QStringLiteral("has plan");
    QString progress = QStringLiteral("progress: ");
    QString planned = QStringLiteral("Planned");
    QString proposed = QStringLiteral("Proposed");
    QString hasParentTask = QStringLiteral("has parent task");
    QString hasParentPlan = QStringLiteral("has parent plan");
};

// "has plan", the account's name after "progress: " (with the reason in brackets when it is not the kind's usual
// one) and the parent, joined by ", "; none without any part. `accounts`: none while the list is not available.
// An account that is not in the list leaves its part out.
std::optional<QString> relationSummaryText(const LinkFacts &facts,
                                           const std::optional<QList<ProgressDebtModel>> &accounts,
                                           const LinkSummaryTexts &texts = {});

} // namespace zmk
