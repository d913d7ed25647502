#pragma once

// The journal page's two date choices, on its screen port: "Export Journal", which copies the day texts of a chosen
// range to the clipboard, and "Select Date", which picks the day of the journal page to open on top. Both take
// their bounds from the journal's days once it has loaded, and 1 January 2020 to 1 January 2050 before
// (journalDateRange). Each stops after a wait when the page has gone meanwhile.

#include "database/app_database.h"
#include "platform/screen_port.h"
#include "settings/settings_model.h"
#include "task/journal_bounds.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

namespace zmk {

// "Export Journal": asks for a range within the bounds (no range given at first); once one is chosen, collects the
// texts of its days without a filter under the settings as they are then, joins them under their dates
// (journalExportText) and puts the text on the clipboard with "Tasks copied to clipboard", or, when no day has a
// text, says "No tasks to export" and leaves the clipboard alone; each message for 4 seconds. A dismissed dialog
// does nothing. A failure to read the days is shown as "Error: " and its text.
QCoro::Task<void> exportTasksToClipboard(QPointer<ScreenPort> port, db::AppDatabase &db,
                                         std::function<SettingsModel()> currentSettings,
                                         std::optional<JournalDays> days);

// "Select Date": the date picker on `pageDay` within the bounds; the picked day, or none when it was dismissed or
// the page has gone.
QCoro::Task<std::optional<CivilDate>> selectJournalDate(QPointer<ScreenPort> port, std::optional<JournalDays> days,
                                                        CivilDate pageDay);

} // namespace zmk
