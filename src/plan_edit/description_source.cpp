/*
 * Moves the choice between a category's clippings and the plan's own text out of the draft and
 * back. of() takes a snapshot by value, so later changes to it leave the draft alone until
 * confirm() writes them.
 */
#include "plan_edit/description_source.h"

#include <algorithm>

namespace zmk {

DescriptionSourceChoice DescriptionSourceChoice::of(const PlanModelDraftNotifier &draft)
{
    DescriptionSourceChoice choice;
    if (const auto source = draft.descSource()) {
        choice.clipping = true;
        choice.category = source->id;
    }
    choice.multiLine = draft.descIsTextList();
    return choice;
}

bool DescriptionSourceChoice::confirm(PlanModelDraftNotifier &draft, const QList<Category> &categories) const
{
    // This check is what makes the dereference of category below valid: clipping without a
    // category does not get past it.
    if (!canConfirm())
        return false;
    if (clipping) {
        QString name;
        const auto listed = std::find_if(categories.begin(), categories.end(),
                                         [&](const Category &c) { return c.id == *category; });
        if (listed != categories.end())
            name = listed->name;
        else if (const auto source = draft.descSource())
            name = source->name;
        draft.setDescSource(*category, name);
        return true;
    }
    // Any map, a valid source or not, is no text of the plan's own: it would stay "error behavior" otherwise.
    if (draft.draft().desc.is_object())
        draft.clearDesc();
    if (multiLine)
        draft.toMultiLine();
    else
        draft.toSingleLine();
    return true;
}

} // namespace zmk
