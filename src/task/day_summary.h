#pragma once

// A day's items as one plain text to paste elsewhere: the open items first, then, after a blank line, the done ones;
// each with its chosen sub-items after a colon, its time taken when it is long enough, and its separator. The joining
// marks follow the script of the text: "，" and "：" for text that is mostly Chinese, Japanese or Korean, ", " and
// ": " otherwise.

#include "model/cjk_text.h"
#include "plan/task_wrapper.h"
#include "settings/settings_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zmk {

// The texts joined by "，" when they are mostly CJK, else by ", ".
QString joinItems(const QStringList &texts);
// The text unchanged for no items; else the text, "：" when it ends in a CJK character (": " otherwise) and the
// items joined.
QString appendItemList(const QString &text, const QStringList &items);

// The separator of a language: "，" for a locale that starts with "zh", "ja" or "ko", else ", ".
QString summarySeparatorForLocale(const QString &locale);

// An item's title: its content, followed by its chosen sub-items (each its own summary line): all of them when the
// item and every sub-item are done, otherwise those not done (a proposal never counts as done).
QString summaryLine(const TaskWrapper &item);

// The summary text of a day's items, in display order with their sub-items nested: the settings give the minimum
// time taken shown (`exportTaskMinTimeTakenMinutes`), the separator (`separator`, else the locale's). Hidden items
// are left out unless `showHidden`. Empty when nothing is left.
QString buildTaskSummaryText(const QList<TaskWrapper> &items, const SettingsModel &settings, bool showHidden);

} // namespace zmk
