/*
 * Runs the page's two date dialogs as coroutines that hold the page through a QPointer, which
 * turns null when the page is destroyed. Both build their question from journalDateRange and pass
 * dates to and from the port as text. After each wait they check the port again before using it.
 */
#include "progress/journal_actions.h"

#include "task/day_texts.h"

#include <QCoreApplication>

namespace zmk {

// The database is held by reference across the waits, so it must outlive the coroutine.
QCoro::Task<void> exportTasksToClipboard(QPointer<ScreenPort> port, db::AppDatabase &db,
                                         std::function<SettingsModel()> currentSettings,
                                         std::optional<JournalDays> days)
{
    if (!port)
        co_return;
    const DayRange bounds = journalDateRange(days);
    DateRangeQuestion question;
    question.earliest = bounds.start.toText();
    question.latest = bounds.end.toText();
    const std::optional<DateRangeAnswer> range = co_await port->pickDateRange(question);
    if (!range || !port || !port->isShown())
        co_return;
    const std::optional<CivilDate> start = CivilDate::fromText(range->start);
    const std::optional<CivilDate> end = CivilDate::fromText(range->end);
    // Text that does not parse, or a range that ends before it starts, ends the export without a
    // message.
    if (!start || !end || *end < *start)
        co_return;

    // The settings are fetched only now, so a change made while the dialog was open counts.
    const TaskTextExporter exporter(db, currentSettings());
    QMap<CivilDate, QString> texts;
    try {
        // The end passed on is exclusive: a choice of 1 to 3 March asks for 1 March up to 4 March.
        texts = co_await exporter.collectByDay(*start, end->addDays(1));
    } catch (const std::exception &e) {
        if (port && port->isShown())
            port->showMessage(QCoreApplication::translate("JournalActions", "Error") + QStringLiteral(": ") +
                              QString::fromUtf8(e.what()));
        co_return;
    }
    if (!port || !port->isShown())
        co_return;
    const QString exported = journalExportText(texts, *start, *end);
    if (exported.isEmpty()) {
        port->showMessage(QCoreApplication::translate("JournalActions", "No tasks to export"));
        co_return;
    }
    port->clipboard().setText(exported);
    port->showMessage(QCoreApplication::translate("JournalActions", "Tasks copied to clipboard"));
}

QCoro::Task<std::optional<CivilDate>> selectJournalDate(QPointer<ScreenPort> port, std::optional<JournalDays> days,
                                                        CivilDate pageDay)
{
    if (!port)
        co_return std::nullopt;
    const DayRange bounds = journalDateRange(days);
    DateQuestion question;
    question.initialDate = pageDay.toText();
    question.firstDate = bounds.start.toText();
    question.lastDate = bounds.end.toText();
    const std::optional<QString> picked = co_await port->pickDate(question);
    // The null test must come before isShown, because the page may have been destroyed during the
    // wait.
    if (!picked || !port || !port->isShown())
        co_return std::nullopt;
    co_return CivilDate::fromText(*picked);
}

} // namespace zmk
