#pragma once

#include "model/date_time.h"
#include "model/duration.h"
#include "model/enums.h"
#include "model/record.h"
#include "model/state_notifier.h"
#include "model/uuid.h"

#include <QString>
#include <optional>

namespace zmk {

// The unsaved values of the quick-add form of a task or a plan.
struct TempItemState
{
    QString content;
    // Expected duration; becomes the new item's style time taken.
    std::optional<Duration> timeTaken;
    // The start time of day picked in the form.
    std::optional<DateTime> selectedTime;
    // The date picked in the form; `unsetDateMarker()` stands for the form's own date, none makes a task undated.
    std::optional<DateTime> selectedDate;
    bool reminder = false;
    // Plan category (plans only).
    std::optional<Uuid> categoryUuid;
    std::optional<Uuid> progressId;
    std::optional<PgReason> pgReason;
    std::optional<QString> timezone;
    bool enableSync = true;
    ZMK_RECORD(TempItemState, content, timeTaken, selectedTime, selectedDate, reminder, categoryUuid, progressId,
               pgReason, timezone, enableSync)

    // 0000-01-01 00:00 UTC: "not set" where a date-time must hold a value.
    static DateTime unsetDateMarker();
    // The first draft of a task (its date is the form's own date) and of a plan (no date).
    static TempItemState firstTaskDraft();
    static TempItemState firstPlanDraft();

    // Whether a text typed into the form makes an item: a blank one does not, so "Add" keeps the form open and
    // stores nothing.
    static bool isAddable(const QString &text) { return !text.trimmed().isEmpty(); }
};

// `time` moved onto another calendar date with its time of day kept: UTC when `time` is UTC, else local.
DateTime withDate(const DateTime &time, int year, int month, int day);

// Holds one quick-add draft (`tempTaskProvider`, `tempPlanProvider`); every edit replaces it by a copy with one field
// changed. Only "Add" and "Cancel" reset it, so a draft survives a form that was swiped away.
class TempItemNotifier : public StateNotifier<TempItemState>
{
public:
    explicit TempItemNotifier(TempItemState first) : StateNotifier(first), m_first(std::move(first)) {}

    // Back to the notifier's first draft.
    void reset() { setState(m_first); }
    void setContent(const QString &v)
    {
        edit([&](TempItemState &s) { s.content = v; });
    }
    void setTimeTaken(const std::optional<Duration> &v)
    {
        edit([&](TempItemState &s) { s.timeTaken = v; });
    }
    void setSelectedTime(const std::optional<DateTime> &v)
    {
        edit([&](TempItemState &s) { s.selectedTime = v; });
    }
    void setSelectedDate(const std::optional<DateTime> &v)
    {
        edit([&](TempItemState &s) { s.selectedDate = v; });
    }
    void setReminder(bool v)
    {
        edit([&](TempItemState &s) { s.reminder = v; });
    }
    void setCategoryUuid(const std::optional<Uuid> &v)
    {
        edit([&](TempItemState &s) { s.categoryUuid = v; });
    }
    void setProgressId(const std::optional<Uuid> &v)
    {
        edit([&](TempItemState &s) { s.progressId = v; });
    }
    void setPgReason(const std::optional<PgReason> &v)
    {
        edit([&](TempItemState &s) { s.pgReason = v; });
    }
    void setTimezone(const std::optional<QString> &v)
    {
        edit([&](TempItemState &s) { s.timezone = v; });
    }
    void setEnableSync(bool v)
    {
        edit([&](TempItemState &s) { s.enableSync = v; });
    }

private:
    template<typename F> void edit(F &&change) { setState(state().copyWith(std::forward<F>(change))); }

    TempItemState m_first;
};

} // namespace zmk
