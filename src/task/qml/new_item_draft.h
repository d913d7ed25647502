#pragma once

#include "model/plan_catg.h"
#include "model/progress.h"
#include "model/task.h"
#include "task/task_providers.h"
#include "task/temp_item.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The draft of the new item sheet (`tempTaskProvider` for a task, `tempPlanProvider` for a plan) as the sheet's
// rows show and change it, with the progress accounts its account row offers. Every change goes through the
// draft's notifier, so a sheet swiped away keeps its draft.
class NewItemDraft : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "task" or "plan"; set before the component completes.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // The sheet's own day ("YYYY-MM-DD"), empty for none; the compact sheet is a task sheet without a day.
    Q_PROPERTY(QString sheetDate READ sheetDate WRITE setSheetDate NOTIFY kindChanged)
    Q_PROPERTY(bool asChild READ asChild WRITE setAsChild NOTIFY kindChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY kindChanged)
    // "full": neither compact nor a sub-item.
    Q_PROPERTY(bool full READ full NOTIFY kindChanged)

    Q_PROPERTY(QString content READ content NOTIFY draftChanged)
    Q_PROPERTY(bool reminder READ reminder WRITE setReminder NOTIFY draftChanged)
    // The start time as a date-time text (DateTime::toIsoString), empty for none.
    Q_PROPERTY(QString startTime READ startTime NOTIFY draftChanged)
    // The expected duration in seconds (0 when none).
    Q_PROPERTY(int timeTakenSeconds READ timeTakenSeconds WRITE setTimeTakenSeconds NOTIFY draftChanged)
    // The date row's day ("YYYY-MM-DD"): the picked one, else the sheet's own; empty for no date.
    Q_PROPERTY(QString dateText READ dateText NOTIFY draftChanged)
    Q_PROPERTY(bool enableSync READ enableSync WRITE setEnableSync NOTIFY draftChanged)

    // The live progress accounts by name, and the one the draft links (-1 for none).
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY accountsChanged)
    Q_PROPERTY(int accountIndex READ accountIndex NOTIFY draftChanged)
    // The account's name, or "" without one.
    Q_PROPERTY(QString accountName READ accountName NOTIFY draftChanged)
    // "planned", "proposed" or "" (none chosen).
    Q_PROPERTY(QString reason READ reason NOTIFY draftChanged)
    // A plan sheet's categories (not one adding a sub-plan), read when the sheet opens, by their order; and the one
    // the category row shows (-1 for "Uncategorized"): the draft's, else the one the plans page had selected then.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoriesChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY draftChanged)
    // The contents of the shortcut tasks (a task sheet's header menu), in the stored order.
    Q_PROPERTY(QStringList shortcutNames READ shortcutNames NOTIFY shortcutsChanged)
    // The settings' zone (empty: the device's), where the start-time row reads "now" without a time.
    Q_PROPERTY(QString timezone READ timezone NOTIFY accountsChanged)

public:
    explicit NewItemDraft(QObject *parent = nullptr);
    ~NewItemDraft() override;

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

    QString kind() const { return m_plan ? QStringLiteral("plan") : QStringLiteral("task"); }
    void setKind(const QString &kind);
    QString sheetDate() const { return m_sheetDate; }
    void setSheetDate(const QString &date);
    bool asChild() const { return m_asChild; }
    void setAsChild(bool asChild);
    bool compact() const { return !m_plan && m_sheetDate.isEmpty(); }
    bool full() const { return !compact() && !m_asChild; }

    QString content() const { return m_draft.content; }
    bool reminder() const { return m_draft.reminder; }
    void setReminder(bool on);
    QString startTime() const;
    int timeTakenSeconds() const;
    void setTimeTakenSeconds(int seconds);
    QString dateText() const;
    bool enableSync() const { return m_draft.enableSync; }
    void setEnableSync(bool on);
    QStringList accountNames() const;
    int accountIndex() const;
    QString accountName() const;
    QString reason() const;
    QStringList shortcutNames() const;
    QString timezone() const;
    QStringList categoryNames() const;
    int categoryIndex() const;

    Q_INVOKABLE void setContent(const QString &content);
    // Back to the kind's first draft ("Cancel").
    Q_INVOKABLE void reset();
    // A date-time text (the start-time tile's); empty clears it. The store moves it onto the task's date.
    Q_INVOKABLE void setStartTime(const QString &time);
    // "YYYY-MM-DD"; empty clears the date (an undated task).
    Q_INVOKABLE void setDate(const QString &day);
    // An index of `accountNames`, -1 for none.
    Q_INVOKABLE void setAccount(int index);
    // "planned", "proposed" or "" for none.
    Q_INVOKABLE void setReason(const QString &reason);
    // An index of `categoryNames`, -1 for none (the row then shows the category selected at opening again, which
    // the plans page gives the new plan).
    Q_INVOKABLE void setCategory(int index);
    // Fills the draft from the shortcut's task (content, time taken, start time, reminder, progress account, zone,
    // sync; the date, category and reason stay) and returns its content; a shortcut whose task is gone is removed
    // and "" returned, the draft unchanged.
    Q_INVOKABLE QString chooseShortcut(int index);
    // The editor's location of the shortcut's task.
    Q_INVOKABLE QString shortcutLocation(int index) const;
    // The typed text makes an item ("Add" is offered); a blank one does not.
    Q_INVOKABLE static bool isAddable(const QString &text) { return TempItemState::isAddable(text); }

Q_SIGNALS:
    void kindChanged();
    void draftChanged();
    void accountsChanged();
    void shortcutsChanged();
    void categoriesChanged();

private:
    TempItemNotifier &notifier() const;
    void listen();

    ProviderContainer *m_scope = nullptr;
    bool m_plan = false;
    bool m_asChild = false;
    QString m_sheetDate;
    TempItemState m_draft;
    void loadShortcuts();
    void loadCategories();

    QList<ProgressDebtModel> m_accounts;
    QList<Task> m_shortcuts;
    QList<PlanCatg> m_categories;
    // The plans page's category when the sheet opened.
    std::optional<Uuid> m_openingCategory;
    ProviderSubscription<TempItemState> m_draftSub;
};

} // namespace zmk
