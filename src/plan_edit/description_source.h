#pragma once

// The description source dialog's choice: a plan's description is its own text (one line or a list of lines, one
// shown per day) or the clippings of a category. The choice starts from the draft and reaches it only on Confirm.

#include "plan/plan_copy.h"

#include <QList>
#include <optional>

namespace zmk {

struct DescriptionSourceChoice
{
    // A category the dialog offers.
    struct Category
    {
        Uuid id;
        QString name;
    };

    // Clippings, else the plan's own text.
    bool clipping = false;
    std::optional<Uuid> category;
    // The own text as a list of lines, else one text.
    bool multiLine = false;

    // What the draft holds now: its clipping source and category, or its own text in its current shape.
    static DescriptionSourceChoice of(const PlanModelDraftNotifier &draft);

    // Clippings need a category.
    bool canConfirm() const { return !clipping || category.has_value(); }

    // Writes the choice into the draft. A clipping source takes the category's name from `categories`, else from the
    // draft's current source, else the empty text. The own text leaves a source map first (it becomes the empty
    // text), then takes the chosen shape. False, changing nothing, when the choice cannot be confirmed.
    bool confirm(PlanModelDraftNotifier &draft, const QList<Category> &categories) const;
};

} // namespace zmk
