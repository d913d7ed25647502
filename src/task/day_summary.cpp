/*
 * Writes a list of nested items as text, in two groups that are collected side by side in one
 * pass. summaryLine makes an item's title by calling itself for the sub-items, and
 * buildTaskSummaryText adds the time taken and the separator to each title.
 */
#include "task/day_summary.h"

#include "model/duration.h"
#include "task/day_list.h"

#include <QStringView>
#include <algorithm>
#include <chrono>

namespace zmk {

namespace {

const QString cjkComma = QStringLiteral("，");
const QString cjkColon = QStringLiteral("：");
const QString latinComma = QStringLiteral(", ");
const QString latinColon = QStringLiteral(": ");

// The separator text as the user writes it: the two characters backslash and n stand for a line break.
QString separatorText(const QString &written)
{
    // Works on a copy, since replace() changes the string in place. A written ";\n" of three
    // characters becomes a semicolon and a line break.
    QString text = written;
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

} // namespace

QString joinItems(const QStringList &texts)
{
    if (texts.isEmpty())
        return QString();
    return texts.join(isMostlyCjk(texts) ? cjkComma : latinComma);
}

QString appendItemList(const QString &text, const QStringList &items)
{
    if (items.isEmpty())
        return text;
    // The colon follows the end of `text` while the commas follow the items, so the two marks can
    // be of different scripts.
    return text + (endsWithCjk(text) ? cjkColon : latinColon) + joinItems(items);
}

QString summarySeparatorForLocale(const QString &locale)
{
    for (const char *prefix : {"zh", "ja", "ko"})
        if (locale.startsWith(QLatin1String(prefix)))
            return cjkComma;
    return latinComma;
}

QString summaryLine(const TaskWrapper &item)
{
    const std::optional<QList<TaskWrapper>> &subs = item.subs();
    if (!subs || subs->isEmpty())
        return item.content();
    // A done item with one done and one open sub-item lists just the open one; an open item whose
    // sub-items are all done shows its content alone.
    const bool allDone = isDoneItem(item) && std::all_of(subs->cbegin(), subs->cend(), isDoneItem);
    QStringList chosen;
    for (const TaskWrapper &sub : *subs)
        if (allDone || !isDoneItem(sub))
            chosen.append(summaryLine(sub));
    return appendItemList(item.content(), chosen);
}

QString buildTaskSummaryText(const QList<TaskWrapper> &items, const SettingsModel &settings, bool showHidden)
{
    // The comparison below is strict: with a minimum of 5, five minutes are left out and six are
    // shown. A zero time is left out even when the minimum is 0.
    const Duration minimum = std::chrono::minutes(settings.exportTaskMinTimeTakenMinutes);
    // A separator that is set but empty is used as it is, whereas an item's own empty separator
    // falls back to this default.
    const QString defaultSeparator =
        settings.separator ? separatorText(*settings.separator) : summarySeparatorForLocale(settings.locale);
    auto itemText = [&](const TaskWrapper &item) {
        QString text = summaryLine(item);
        const std::optional<Duration> taken = item.totalTimeTaken();
        if (taken && taken->count() != 0 && *taken > minimum)
            text += QLatin1Char(' ') + formatDurationCompact(*taken);
        const std::optional<StyleModel> style = item.style();
        if (style && style->separator && !style->separator->isEmpty())
            text += separatorText(*style->separator);
        else
            text += defaultSeparator;
        return text;
    };
    QString open;
    QString done;
    for (const TaskWrapper &item : items) {
        if (!showHidden && !isShownItem(item))
            continue;
        (isDoneItem(item) ? done : open) += itemText(item);
    }
    // Each item's text already ends with its separator, the last one included, so only the blank
    // line goes between the groups, and only when both have text.
    if (done.isEmpty())
        return open;
    return open.isEmpty() ? done : open + QStringLiteral("\n\n") + done;
}

} // namespace zmk
