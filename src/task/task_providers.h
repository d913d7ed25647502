#pragma once

// The providers of the task screens: the day view's state (the day it shows, the undated mode, the first view, the
// count of yesterday's open tasks, the generate actions), the selections and the quick-add drafts; the day lists:
// the day view's list (`tasksProvider`), today's list for the home-screen widget (`todayTasksProvider`), the
// sub-items of one item, the two questions the day view's footer asks of a day, and the all-selected test of the
// multi-select page; the live list of plan categories.
//
// Life: "kept" providers live as long as their container, the selections and the uncompleted count end with their
// last listener.

#include "plan/task_wrapper.h"
#include "platform/reactive/provider.h"
#include "state/plain_notifier.h"
#include "state/providers.h"
#include "task/countdown/countdown_service.h"
#include "task/day_tasks.h"
#include "task/day_view_state.h"
#include "task/generation/day_generation.h"
#include "task/generation/today_generation.h"
#include "task/generation/yesterday_check.h"
#include "task/selection.h"
#include "task/task_search.h"
#include "task/temp_item.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zmk {

// ---- The day view, the selections and the quick-add drafts --------------------------------------------------------

// The day the day view shows: the shifted today, moving on with it until the user picks a day; built again (and the
// picked day dropped) when the settings change.
extern const PlainNotifierProvider<SelectedDateNotifier> selectedDateProvider;
extern const PlainNotifierProvider<DateIsUnspecifiedNotifier> dateIsUnspecifiedProvider;
extern const PlainNotifierProvider<FirstViewMyDayNotifier> isFirstViewMyDayProvider;
// Ends with its last listener.
extern const PlainNotifierProvider<YesterdayUncompletedCountNotifier> yesterdayUncompletedCountProvider;
// The generate actions of the day list (TodayTaskGenerateNotifier), kept while the application runs; they read the
// inference client and the settings of the moment they run, and log through the scope's logger.
extern const PlainNotifierProvider<TodayTaskGenerateNotifier> todayTaskGenerateProvider;

// The last failed generation of a day (GenerationFailureNotifier: the day list's and the generate actions'), logged
// through the scope's logger when reported; kept.
extern const PlainNotifierProvider<GenerationFailureNotifier> dayGenerationFailureProvider;

// The selected day items and plans; each ends with its last listener.
extern const PlainNotifierProvider<SelectedTasksNotifier> selectedTasksProvider;
extern const PlainNotifierProvider<SelectedPlansNotifier> selectedPlansProvider;
// The plan category chosen on the plans page.
extern const PlainNotifierProvider<SelectedCatgNotifier> selectedCatgProvider;

// The unsaved quick-add forms of a plan and of a task.
extern const PlainNotifierProvider<TempItemNotifier> tempPlanProvider;
extern const PlainNotifierProvider<TempItemNotifier> tempTaskProvider;

// ---- The day lists -------------------------------------------------------------------------------------------------

// The day generation as the day lists start it before today's list: the database, the date, the inference client,
// the Ref of the provider that asks and the settings in force. By default generateTasksForDay, not forced, with the
// scope's preferences and logger (task/generation/day_generation.h); tests give their own.
using GenerateTasksForDay =
    std::function<QCoro::Task<void>(db::AppDatabase &database, DateTime date, std::shared_ptr<PlanInferClient> client,
                                    Ref ref, SettingsModel settings)>;
extern const Provider<GenerateTasksForDay> generateTasksForDayProvider;

// The delays of the day list's retries after a failed inference request: 0.6 s, 1.2 s, 2.4 s.
inline const std::vector<std::chrono::milliseconds> dayListRetryDelays = {
    std::chrono::milliseconds(600), std::chrono::milliseconds(1200), std::chrono::milliseconds(2400)};

// The day view's list (ignoreFilter: the default filter in place of the user's): the undated tasks while the date
// is unspecified, else the selected day's list (task/day_tasks.h), today's after its generation when an inference
// client is configured. Built again when the unspecified flag, the selected date, the filter (unless ignored) or
// the inference client changes; the settings are read at each build. A generation that fails on an inference
// request is tried again three times (the list waits, dayListRetryDelays); its fourth failure, and any other
// failure of the generation, is reported (dayGenerationFailureProvider) and the list shows what is stored. An
// error of the stored list itself is the error state. Kept.
extern const Family<StreamProvider<QList<TaskWrapper>>, bool> tasksProvider;

// A failure of the day list that counts as a network failure: an inference request that ended by a connection,
// send or receive time-out, a connection error or a failure the transport did not name. A cancelled request, a
// reply too large, a refused one (a status outside 200..299) and every other failure are not.
bool isNetworkError(const std::exception_ptr &error);

// Today's list for the home-screen widget: the list of the shifted today ("my day": the previous calendar day
// before the day start time), with the user's filter, never generating. Moves on at the day start.
extern const StreamProvider<QList<TaskWrapper>> todayTasksProvider;

// The direct children of one item (isPTask: the item is a proposal, its children proposals; else stored tasks), by
// their order rows; deleted (or abandoned) children and those without an order row are never listed. Ends with its
// last listener.
extern const Family<StreamProvider<QList<TaskWrapper>>, std::pair<bool, Uuid>> subTasksProvider;

// (date, zone name): true while the day's plan tasks are not generated (no day record, or not marked updated). The
// zone is not used: day records carry no zone. Ends with its last listener.
extern const Family<StreamProvider<bool>, std::pair<DateTime, QString>> notGenTasksProvider;
// (date, zone name): whether the day has no potential task at all (deleted and abandoned ones count). Ends with its
// last listener.
extern const Family<StreamProvider<bool>, std::pair<DateTime, QString>> pTasksIsEmptyProvider;

// The plan categories that are not deleted, by seq (closed ones included), live.
extern const StreamProvider<QList<PlanCatg>> planCatgProvider;

// (category or none for the plans without one, ignoreFilter): the category's plans by seq, live, deleted ones only
// when the filter includes them, nested (sub-plans become their parent's `subs` and stay in the list) and narrowed
// by filterPlans; with ignoreFilter the default filter takes the place of the user's (which is then not watched).
// Ends with its last listener.
extern const Family<StreamProvider<QList<Plan>>, std::pair<std::optional<Uuid>, bool>> plansOfCatgProvider;

// ---- The search page ----------------------------------------------------------------------------------------------

// The search of the search page for one filter (AdvancedSearchNotifier over the scope's database): its first page is
// fetched when the member is made (a failure is the member's error), "Load more" appends the next. Ends with its last
// listener, so a search page that closes drops its searches.
extern const Family<PlainNotifierProvider<AdvancedSearchNotifier>, SearchModel> advancedSearchProvider;

// Every top-level item of the day list (tasksProvider(true); an empty list while it loads or failed) is selected;
// false for an empty list.
extern const Provider<bool> isAllSelectedProvider;

// ---- Daily work of the start-up --------------------------------------------------------------------------------

// The check of yesterday's unfinished tasks on the scope's database, preferences and settings; made again when the
// preferences or the settings change, disposed when nobody holds it.
extern const Provider<std::shared_ptr<YesterdayTasksChecker>> checkYesterdayTasksProvider;
// The handling of countdowns that ran out while the program was closed, over the one CountdownService; creating it
// fails with the service's StateError while the service is not initialised. Disposed when nobody holds it.
extern const Provider<std::shared_ptr<ExpiredCountdownHandler>> handleExpiredCountdownsProvider;

} // namespace zmk
