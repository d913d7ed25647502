#pragma once

// The edit state of the account page: the draft of one account (a ProgressDraftNotifier) with the page's changes,
// and what the common editor frame asks of it. Every operation replaces the draft by a copy with one field
// changed; nothing is stored until the page saves (saveEditedAccount).

#include "model/entity_edit_state.h"
#include "model/progress.h"

namespace zmk {

class ProgressEditState : public EntityEditDraft<ProgressDebtModel>
{
public:
    using EntityEditDraft<ProgressDebtModel>::EntityEditDraft;

    // The own fields.
    void setName(const QString &name);
    void setDesc(const QString &desc);
    // Only the mode or direction: no balance, total or log is converted. Each mode keeps its own balance and total.
    void setMode(ProgressDebtMode mode);
    void setDirection(ProgressDebtDirection direction);
    // forward becomes reverse and back.
    void switchDirection();

    // The balance of one mode plus or minus an amount; an absent whole number or decimal counts as 0.
    void addTimes(qint64 amount);
    void subtractTimes(qint64 amount);
    void addDuration(Duration amount);
    void subtractDuration(Duration amount);
    void addInt(qint64 amount);
    void subtractInt(qint64 amount);
    void addFloat(double amount);
    void subtractFloat(double amount);

    // One total replaced ("Adjust Total Completed").
    void setTimesSum(qint64 total);
    // In whole milliseconds (finer parts truncated).
    void setDurationSum(Duration total);
    void setIntSum(qint64 total);
    void setFloatSum(double total);

    // EntityEditState: the account has no checks, no parent and no style; Copy is offered; it is in conflict when
    // the draft's sync status says so.
    QStringList validationProblems() const override { return {}; }
    bool canCopy() const override { return true; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::progress; }
    std::optional<Uuid> uuid() const override;
    bool isDeleted() const override { return initial().deleted; }
    bool isInConflict() const override { return draft().sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return false; }

private:
    template<typename F> void edit(F change)
    {
        ProgressDebtModel next = draft();
        change(next);
        setDraft(std::move(next));
    }
};

} // namespace zmk
