#pragma once

// The view models of "My Plans" ("/plans" and "/category/<id>"):
// - PlansPageModel: the page's state (loading, error, the title with the selected category, the stack of views and
//   the shown one, the menu's entries), the groups of the all-categories view, and the page's actions: the quick
//   "New Plan", the import of pasted plan JSON, the export of the shown list's plans to the clipboard, the choice of
//   the route's category.
// - PlanSelectionModel: the selection page over the plans of the selected category (the select-all toggle, the
//   delete question and the delete).
// - PlanCategoryEditModel: the category editor, a ScopedEditModel over a PlanCatgEditState (name, description,
//   sequence, the pack's variables, closed, sync), handed the category and its pack the page read; saved by insert
//   or update, deleted with its plans.
// Refusals are shown on the page's port: the plan limit as "PlanLimitExceededException: exceeded limit", any other
// failure as "Error: " and its text.

#include "model/plan_catg.h"
#include "pack/plan_pack.h"
#include "plan_edit/plans_page.h"
#include "plan_edit/plans_providers.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "ui/controls/record_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlansPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The route's category ("/category/<id>"), selected when the page opens; "" for "/plans".
    Q_PROPERTY(QString routeCategoryId MEMBER m_routeCategoryId NOTIFY routeCategoryIdChanged)
    // The categories have not arrived yet; `errorText` is "Error: …" when they cannot be read.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // "My Plans", or "My Plans (<category>)".
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // The categories in list order: { id, name } each.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    // The shown view: 0 the all-categories view (the plans without category when there is no category), i + 1 the
    // view of category i.
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY stateChanged)
    // The selected category's id; "" for none.
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY stateChanged)
    // The all-categories view's state: its groups arrived; "Error: …" when they cannot be read.
    Q_PROPERTY(bool groupsLoaded READ groupsLoaded NOTIFY groupsChanged)
    Q_PROPERTY(QString groupsError READ groupsError NOTIFY groupsChanged)
    // The list filter is active (the filter bar stands above the all-categories view).
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    // The shown list (the selected category's, else the plans without category) has plans, unfiltered.
    Q_PROPERTY(bool listHasPlans READ listHasPlans NOTIFY listChanged)
    // The page menu's values in order: "add_category" or "edit_category", "select_multiple", "import", "export".
    Q_PROPERTY(QStringList menuEntries READ menuEntries NOTIFY listChanged)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY stateChanged)

public:
    explicit PlansPageModel(QObject *parent = nullptr);
    ~PlansPageModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    QString title() const;
    QVariantList categories() const;
    int shownIndex() const;
    QString selectedCategoryId() const;
    bool groupsLoaded() const { return m_groupsLoaded; }
    QString groupsError() const { return m_groupsError; }
    bool filterActive() const { return m_filterActive; }
    bool listHasPlans() const { return m_listHasPlans; }
    QStringList menuEntries() const;

    // Gives a group's plans to a CategoryPlanList's model: -1 the plans without category, i the plans of category i.
    Q_INVOKABLE void fillGroup(QObject *listModel, int group) const;
    // The quick "New Plan": the plan of the sheet's draft with that text, in the selected category when the draft
    // names none. "" when stored, else the message shown.
    Q_INVOKABLE QString addPlan(const QString &content);
    // The import page's step: "" for empty text, "success", "Invalid JSON format", or "Import failed: …".
    Q_INVOKABLE QString importText(const QString &text);
    // Opens the import page ("Import Plan") through the port.
    Q_INVOKABLE void openImport();
    // The shown list's plans as JSON on the clipboard: "Copied to clipboard", or "Error: …".
    Q_INVOKABLE void exportPlans();

Q_SIGNALS:
    void portChanged();
    void routeCategoryIdChanged();
    void stateChanged();
    void groupsChanged();
    void filterChanged();
    void listChanged();

private:
    std::optional<Uuid> selectedKey() const;
    void listenList();
    void selectRouteCategory();
    db::AppDatabase *database() const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    QString m_routeCategoryId;
    QString m_language;
    bool m_loading = true;
    QString m_errorText;
    QList<PlanCatg> m_categories;
    std::optional<PlanCatg> m_selected;
    bool m_groupsLoaded = false;
    QString m_groupsError;
    PlansByCategory m_groups;
    bool m_filterActive = false;
    bool m_listHasPlans = false;
    ProviderSubscription<AsyncValue<QList<PlanCatg>>> m_categoriesSub;
    ProviderSubscription<std::optional<PlanCatg>> m_selectedSub;
    ProviderSubscription<AsyncValue<PlansCombined>> m_combinedSub;
    ProviderSubscription<SearchModel> m_filterSub;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_listSub;
};

class PlanSelectionModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort): the delete question is asked there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The list's category: its id, or "uncategorized" (none selected).
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // isAllPlansSelectedProvider.
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString language MEMBER m_language NOTIFY selectionChanged)

public:
    explicit PlanSelectionModel(QObject *parent = nullptr);
    ~PlanSelectionModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString categoryId() const;
    int selectedCount() const { return m_count; }
    bool allSelected() const { return m_all; }

    // Everything listed selected, or nothing when everything was.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void clearSelection();
    // "1 plan", "3 plans" (the question's middle part).
    Q_INVOKABLE QString countText(int n) const;
    // "Are you sure you want to delete 3 plans?"
    Q_INVOKABLE QString deleteQuestion() const;
    // Asks "Delete Plan" on the port; once confirmed, moves the selected plans to the trash, clears the selection and
    // closes the page. Failures show on the port.
    Q_INVOKABLE void deleteSelected();

    QCoro::Task<void> runDelete();

Q_SIGNALS:
    void portChanged();
    void selectionChanged();

private:
    QList<Uuid> listed() const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    QString m_language;
    int m_count = 0;
    bool m_all = false;
    ProviderSubscription<QSet<Uuid>> m_selectionSub;
    ProviderSubscription<bool> m_allSub;
    ProviderSubscription<std::optional<PlanCatg>> m_selectedCatgSub;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_listSub;
};

class PlanCategoryEditModel : public ScopedEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The category to edit (a PlanCatg; a new one has the zero uuid) and its pack (a PlanPack, or none).
    Q_PROPERTY(QVariant category READ category WRITE setCategory NOTIFY loadedChanged)
    Q_PROPERTY(QVariant pack READ pack WRITE setPack NOTIFY loadedChanged)
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY loadedChanged)
    // The starting texts of the fields.
    Q_PROPERTY(QString initialName READ initialName NOTIFY loadedChanged)
    Q_PROPERTY(QString initialDesc READ initialDesc NOTIFY loadedChanged)
    Q_PROPERTY(QString initialSeq READ initialSeq NOTIFY loadedChanged)
    Q_PROPERTY(QString name READ name NOTIFY editStateChanged)
    Q_PROPERTY(QString packName READ packName NOTIFY loadedChanged)
    // The pack's variables with a varName: { varName, name, description, type, required, value } each, the
    // required ones and the optional ones apart.
    Q_PROPERTY(QVariantList requiredVariables READ requiredVariables NOTIFY loadedChanged)
    Q_PROPERTY(QVariantList optionalVariables READ optionalVariables NOTIFY loadedChanged)
    // A required variable's value is blank.
    Q_PROPERTY(bool requiredEmpty READ requiredEmpty NOTIFY editStateChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY editStateChanged)
    Q_PROPERTY(bool enableSync READ enableSync NOTIFY editStateChanged)
    Q_PROPERTY(QString language MEMBER m_language NOTIFY loadedChanged)

public:
    explicit PlanCategoryEditModel(QObject *parent = nullptr);
    ~PlanCategoryEditModel() override;

    QVariant category() const;
    void setCategory(const QVariant &category);
    QVariant pack() const;
    void setPack(const QVariant &pack);
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool isNew() const { return state().isNew(); }
    QString initialName() const { return state().initial().name; }
    QString initialDesc() const { return state().initial().desc; }
    QString initialSeq() const { return QString::number(state().initial().seq); }
    QString name() const { return state().draft().name; }
    QString packName() const { return m_pack ? m_pack->model.name : QString(); }
    QVariantList requiredVariables() const { return variables(true); }
    QVariantList optionalVariables() const { return variables(false); }
    bool requiredEmpty() const;
    bool closed() const { return state().draft().closed; }
    bool enableSync() const { return state().draft().sync.enableSync; }

    const PlanCatgEditState &state() const;
    PlanCatgEditState &state();

    Q_INVOKABLE void setName(const QString &text) { state().setName(text); }
    Q_INVOKABLE void setDesc(const QString &text) { state().setDesc(text); }
    // A text that is no whole number gives 0.
    Q_INVOKABLE void setSeqText(const QString &text);
    Q_INVOKABLE void setVariable(const QString &varName, const QString &value) { state().setVariable(varName, value); }
    Q_INVOKABLE void setClosed(bool closed) { state().setClosed(closed); }
    Q_INVOKABLE void setEnableSync(bool on) { state().setEnableSync(on); }

    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;

Q_SIGNALS:
    void loadedChanged();
    void portChanged();

private:
    QVariantList variables(bool required) const;
    // The variable's value as the editor shows it: the stored one, else its default as text.
    QString valueOf(const PlanPackVariable &variable) const;
    db::AppDatabase &database() const;
    // Shows the failure on the port and declines the action, so that the page stays open.
    [[noreturn]] void decline(std::exception_ptr error);

    QPointer<ScreenPort> m_port;
    std::optional<PlanPack> m_pack;
    QString m_language;
};

} // namespace zmk
