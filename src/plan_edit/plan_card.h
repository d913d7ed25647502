#pragma once

// The plan card, one row of every plan list (the plans page, a category, the sub-plans of a plan): what it shows of a
// plan (title, the one-line trigger summary, the details row, colours, marks) and the slide actions it offers, with
// the card actions' writes. The texts come in the UI language from the card's view model (`PlanCardTexts`); the
// trigger sentences from the plan editor's readable sentences.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/record.h"
#include "plan/plan.h"
#include "plan/trigger.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zmk {

// The card's own words, in the UI language.
struct PlanCardTexts
{
    QString closed = QStringLiteral("the plan is closed");
    // "%1" is the number of runs skipped.
    QString skipNext = QStringLiteral("skip next %1 runs");
    // Follows the first trigger's sentence when there are more ("……" in Chinese).
    QString moreTriggers = QStringLiteral("…");
    QString bySubPlans = QStringLiteral("Triggered by sub-plans");
    QString missingTrigger = QStringLiteral("Missing trigger");
    QString whenParent = QStringLiteral("when parent plan is triggered");
    QString except = QStringLiteral("Except");
    QString tags = QStringLiteral("tags");
};

// The title: the description text; for a plan with sub-plans followed by the description texts of those that are not
// off (appendItemList; only those, joined, when the plan's own text is empty). A title of several lines shows its
// first line followed by "…".
QString planCardTitle(const Plan &plan);

// The sentence of a trigger as every list shows it (readableTriggerText in the UI language).
using TriggerText = std::function<QString(const TriggerModel &)>;

// The one-line summary, the first rule that applies: off; a sleep to skip; the first trigger's sentence (followed by
// `moreTriggers` when there are more); without triggers and parent "Triggered by sub-plans" when the plan has
// sub-plans, else "Missing trigger"; without triggers under a parent "when parent plan is triggered". A non-empty
// except list follows after " | " as "Except" with the list appended.
QString planTriggerSummary(const Plan &plan, const TriggerText &triggerText, const PlanCardTexts &texts = {});

// The number of sub-plans: those listed with the plan, else the count a list query gave.
int planSubCount(const Plan &plan);

// The details row under the title.
struct PlanCardDetails
{
    QString summary;
    // The style's time taken when positive, else the sum of the sub-plans' positive times, compact ("1h30m").
    std::optional<QString> timeTaken;
    // The plan's "at" resolved for now, "HH:MM".
    std::optional<QString> time;
    // The time's icon is an alarm (the reminder is on), else a clock.
    bool alarm = false;
    // "tags" with the tags appended; none without tags.
    std::optional<QString> tags;
    int subCount = 0;
    ZMK_RECORD(PlanCardDetails, summary, timeTaken, time, alarm, tags, subCount)

    // The card shows a details row: it has something to show or sub-plans.
    bool shown() const;
};

// The details of the plan at `now` (its "at" resolved in `zone`, the settings' zone).
PlanCardDetails planCardDetails(const Plan &plan, QString summary, const DateTime &now,
                                const std::optional<QString> &zone, const PlanCardTexts &texts = {});

// The card's colours (32-bit ARGB) over the theme's surface and text colours.
struct PlanCardColors
{
    quint32 background = 0;
    quint32 foreground = 0;
    // Both at half opacity for a plan that is off.
    double opacity = 1;
    ZMK_RECORD(PlanCardColors, background, foreground, opacity)
};

// With a style colour (unless `ignoreColor`) the card is that colour and its text black at 87 % on a light colour
// (luminance above 0.5), else white; without one the theme's colours.
PlanCardColors planCardColors(const Plan &plan, bool ignoreColor, quint32 themeSurface, quint32 themeText);

// The card's slide actions ("delete", "copy", "deleteForever", "restore"), none in selection mode or with
// `ignoreColor`: a live plan "delete" and "copy"; a deleted one "deleteForever" (only when it is no pack plan) and
// "restore".
QStringList planCardActions(const Plan &plan, bool selectionMode, bool ignoreColor);
// The share of the card's width the actions pane takes: 0.4 for a live plan, 0.5 with "Del Forever", else 0.25.
double planCardPaneFactor(const Plan &plan);

// The card's "Copy": the stored plan (StateError "Plan not found" when it is gone) stored again as a new plan with
// copyForClone ("Clone - " before its text, seq + 1), through PlanRepository::addPlan (the plan limit applies).
// Returns the new plan's uuid.
Uuid clonePlanOnCard(db::AppDatabase &db, const Uuid &plan);

} // namespace zmk
