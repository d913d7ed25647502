#pragma once

#include "plan/task_wrapper.h"
#include "platform/screen_port.h"
#include "platform/reactive/async_value.h"
#include "task/day_tasks.h"
#include "task/myday/day_list_rules.h"
#include "task/task_providers.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

// The view model of the day view ("My Day" for the chosen day, "My Task" for the undated tasks) and of its
// selection page: the shown day and mode, the rows of the day list (plain or on the timeline) with the banner box,
// the footer's count and generate entry, the add bar's draft, the list filter and the selection with its bulk
// actions. It reads and changes the scope's providers (the day view's state, the filter, the drafts, the
// selection); the rows are the visible regular items of the day.
class MyDayModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The selection page's list: every item a row, a tap toggles its selection. Set before the model is used.
    Q_PROPERTY(bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    // The UI language ("en", "es", "ja", "zh"): the texts and the date names follow it.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    // The page's screen port (a ScreenPort): the summary goes to its clipboard, the reports to its messages.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)

    // The undated mode ("My Task").
    Q_PROPERTY(bool undated READ undated NOTIFY dayChanged)
    // The shown day as "YYYY-MM-DD"; empty in the undated mode.
    Q_PROPERTY(QString shownDate READ shownDate NOTIFY dayChanged)
    // "today", "past", "future" or "unspecified".
    Q_PROPERTY(QString dayKind READ dayKind NOTIFY dayChanged)
    // The weekday, month and day of the shown day in the UI language ("Friday, December 25").
    Q_PROPERTY(QString dateText READ dateText NOTIFY textsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    // The failure of the list, told for the user; empty without one.
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(bool timeline READ timeline NOTIFY listChanged)
    // The rail stands on the right of the rows (else on the left).
    Q_PROPERTY(bool timelineRight READ timelineRight NOTIFY listChanged)
    // The regular items (hidden ones included) as DayItemValue, for the timeline's marks.
    Q_PROPERTY(QVariantList regularItems READ regularItems NOTIFY listChanged)
    // The settings' free time on the timeline: shown, and its least length in minutes.
    Q_PROPERTY(bool showFreeTime READ showFreeTime NOTIFY listChanged)
    Q_PROPERTY(int minFreeMinutes READ minFreeMinutes NOTIFY listChanged)
    // The banner box's lines in order, each { text: the item's summary line, proposal: a plan's proposal (drawn
    // fainter than a stored task) }.
    Q_PROPERTY(QVariantList bannerLines READ bannerLines NOTIFY listChanged)
    Q_PROPERTY(bool bannerProposalsOnly READ bannerProposalsOnly NOTIFY listChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    // A query narrows the list: no dragging.
    Q_PROPERTY(bool reorderable READ reorderable NOTIFY listChanged)
    // The day has items (with the user's filter); the More menu offers the summary and multi-select.
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY listChanged)

    // The footer's generate entry: "" (none), "today" or "planned"; a run in progress; its last run stored nothing.
    Q_PROPERTY(QString generateEntry READ generateEntry NOTIFY footerChanged)
    Q_PROPERTY(bool generating READ generating NOTIFY footerChanged)
    Q_PROPERTY(bool nothingGenerated READ nothingGenerated NOTIFY footerChanged)
    // The shown day has stored potential tasks ("Clear virtual tasks").
    Q_PROPERTY(bool hasPotential READ hasPotential NOTIFY footerChanged)

    // The list filter.
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)

    // The content of the pending task draft; empty without one.
    Q_PROPERTY(QString draftContent READ draftContent NOTIFY draftChanged)

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)

public:
    enum Role {
        UuidRole = Qt::UserRole + 1,
        TitleRole,
        DoneRole,
        ProposalRole,
        TimeTextRole,
        SelectedRole,
        HiddenRole,
        // The item itself (DayItemValue), for the row.
        ItemRole,
        // The row's place among the regular items (its timeline mark).
        RegularIndexRole,
    };
    Q_ENUM(Role)

    explicit MyDayModel(QObject *parent = nullptr);
    ~MyDayModel() override;

    // Reads the scope (QML: the shell's, when the component is complete). The scope outlives the model.
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool on);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QObject *port() const { return m_port; }
    void setPort(QObject *port);

    bool undated() const { return m_undated; }
    QString shownDate() const;
    QString dayKind() const;
    QString dateText() const;

    bool loading() const { return m_loading; }
    QString errorText() const;
    bool timeline() const { return m_layout.timeline; }
    bool timelineRight() const;
    QVariantList regularItems() const;
    bool showFreeTime() const { return settings().showFreeTimeOnTimeline; }
    int minFreeMinutes() const { return int(settings().minFreeTimeMinutes); }
    QVariantList bannerLines() const;
    bool bannerProposalsOnly() const { return m_layout.bannerProposalsOnly(); }
    QString countText() const;
    bool reorderable() const { return !m_selectionMode && !m_layout.plainList; }
    bool hasItems() const { return !m_loading && !m_error && !m_items.isEmpty(); }

    QString generateEntry() const;
    bool generating() const { return m_generate.loading; }
    bool nothingGenerated() const;
    bool hasPotential() const { return m_pTasksEmpty == false; }

    bool filterActive() const { return m_filter.isActive(); }

    QString draftContent() const { return m_draft.content; }

    int selectedCount() const { return int(m_selection.size()); }
    bool allSelected() const;

    // --- the day ---
    // The day chips of the date choice: -1 yesterday, 0 today, 1 tomorrow (now, 24 hours before or after it).
    Q_INVOKABLE void chooseRelativeDay(int offset);
    // The chip's day is the calendar day shown.
    Q_INVOKABLE bool isRelativeDayChosen(int offset) const;
    // Shows midnight of a picked "YYYY-MM-DD" (2020-01-01 to 2050-01-01); false for another text.
    Q_INVOKABLE bool pickDay(const QString &day);
    // The question before the pull-down gesture (-1) or the footer's arrow (1) shows the day 24 hours away.
    Q_INVOKABLE QString shiftQuestion(int offset) const;
    // Shows the undated tasks ("My Task") or the chosen day ("My Day"), as the route of the page says.
    Q_INVOKABLE void setUndated(bool undated);
    Q_INVOKABLE void shiftDay(int offset);
    // Where the list opens the first time a day is shown: a scroll offset, "end", or null; clears the first-view
    // flag as the day's kind says.
    Q_INVOKABLE QVariant takeFirstViewScroll();

    // --- the add bar ---
    Q_INVOKABLE void setDraftContent(const QString &content);
    // "Add" of the new item sheet: the trimmed text becomes the draft's content, the draft is reset and stored as
    // a task of the shown day (none in the undated mode). Returns the failure's text, empty on success. A blank
    // text stores nothing and keeps the draft.
    Q_INVOKABLE QString addDraft(const QString &text);
    // "Cancel": the draft is reset.
    Q_INVOKABLE void cancelDraft();

    // --- rows ---
    // The reorder handler: the row at `from` dropped so that it ends at `to`.
    Q_INVOKABLE void moveRow(int from, int to);


    // --- the selection ---
    Q_INVOKABLE void toggleSelected(int row);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE QString deleteQuestion() const;
    Q_INVOKABLE QString noDateQuestion() const;
    // The confirmed bulk actions; each ends with the selection cleared. They return the failure's text, else "".
    Q_INVOKABLE QString deleteSelected();
    Q_INVOKABLE QString moveSelectedTo(const QString &day);

    // --- the More menu and the footer ---
    // The entries of the More menu in order ("import", "export", "multi-select", "delete_ptasks", "journal").
    Q_INVOKABLE QStringList menuEntries() const;
    // Copies the shown day's summary to the port's clipboard, read once without generating, and tells the page
    // ("Tasks copied to clipboard", or "No tasks to export" when the summary is empty).
    Q_INVOKABLE void copySummary();
    // Deletes the shown day's potential tasks with their order rows.
    Q_INVOKABLE void clearVirtualTasks();
    // Imports tasks from text into the shown day: "success", or the text to show.
    Q_INVOKABLE QString importTasks(const QString &text);
    // The footer's button: today's tasks (forced) or the planned tasks of a later day.
    Q_INVOKABLE void generate();
    // The names of the countdowns that ran out before the page was shown (each handled once).
    Q_INVOKABLE QStringList takeExpiredCountdowns();

Q_SIGNALS:
    void selectionModeChanged();
    void dayChanged();
    void textsChanged();
    void listChanged();
    void footerChanged();
    void filterChanged();
    void draftChanged();
    void selectionChanged();
    void portChanged();
    // A day was chosen: the list scrolls once for it.
    void firstViewArmed();
    // Yesterday's unfinished tasks to tell once ("You have 2 uncompleted tasks from yesterday").
    void yesterdayReported(const QString &text);
    // A day's generation failed ("Error: " and its reason); what was stored is still listed.
    void generationFailed(const QString &text);

private:
    void listenToList();
    void listenToFooter();
    void readDay();
    void setList(const AsyncValue<QList<TaskWrapper>> &value);
    void relayout();
    void reportYesterday(qint64 count);
    std::optional<DateTime> shownDay() const;
    DateTime now() const;
    QString countWord() const;
    QString taskCount(int n) const;
    // The uuids of the items the list gives, in its order.
    QList<Uuid> listedUuids() const;
    SettingsModel settings() const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    bool m_selectionMode = false;
    QString m_language = QStringLiteral("en");

    bool m_undated = false;
    DateTime m_date;
    SearchModel m_filter;
    TempItemState m_draft;
    QSet<Uuid> m_selection;
    bool m_allSelected = false;
    TodayGenerateState m_generate;
    std::optional<bool> m_notGenerated;
    std::optional<bool> m_pTasksEmpty;

    bool m_loading = true;
    std::exception_ptr m_error;
    QList<TaskWrapper> m_items;
    DayListLayout m_layout;
    QList<TaskWrapper> m_rows;

    ProviderSubscription<bool> m_undatedSub;
    ProviderSubscription<DateTime> m_dateSub;
    ProviderSubscription<bool> m_firstViewSub;
    ProviderSubscription<SearchModel> m_filterSub;
    ProviderSubscription<SettingsModel> m_settingsSub;
    ProviderSubscription<TempItemState> m_draftSub;
    ProviderSubscription<QSet<Uuid>> m_selectionSub;
    ProviderSubscription<bool> m_allSelectedSub;
    ProviderSubscription<TodayGenerateState> m_generateSub;
    ProviderSubscription<std::optional<qint64>> m_yesterdaySub;
    ProviderSubscription<std::optional<GenerationFailure>> m_failureSub;
    ProviderSubscription<AsyncValue<QList<TaskWrapper>>> m_listSub;
    ProviderSubscription<AsyncValue<bool>> m_notGeneratedSub;
    ProviderSubscription<AsyncValue<bool>> m_pTasksEmptySub;
};

} // namespace zmk
