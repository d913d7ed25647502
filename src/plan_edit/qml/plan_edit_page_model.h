#pragma once

// The plan edit page's state: the stored plan loaded by its id (or a copy's state handed over by the page that
// copied it), the plan editor the frame and the sections work on, and the trigger list over its draft.

#include "plan/plan_copy.h"
#include "plan_edit/qml/plan_triggers_model.h"
#include "ui/controls/entity_edit_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;
class ScreenPort;
namespace db {
class AppDatabase;
}

// A plan editor's edit state as QML sees it. Its record actions write to the database of the scope it is attached
// to: "Save" stores the edit (savePlanEdits), on a copy page the copy (savePlanCopy); "Delete Plan", "Restore" and
// "Del Forever" act on the stored plan through the plan repository; "Copy" pushes the copy's page ("planEdit" with
// the copy's state as the navigation's extra value) and answers true once that page was closed with true.
class PlanEditModel : public EntityEditModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A plan's edit state is made by the page that loads the plan")

public:
    PlanEditModel(PlanModelDraftNotifier state, ProviderContainer *scope, QObject *parent = nullptr);

    PlanModelDraftNotifier &state() { return static_cast<PlanModelDraftNotifier &>(editState()); }
    const PlanModelDraftNotifier &state() const { return static_cast<const PlanModelDraftNotifier &>(editState()); }

    bool canRestore() const override { return !copyMode(); }
    bool canDeleteForever() const override { return !copyMode(); }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

    // "export" of the menu: the stored plan's JSON (never the unsaved draft) onto the port's clipboard, then
    // "Copied to clipboard"; a failure shows "Error: " and its text.
    void exportToClipboard(ScreenPort &port);

private:
    db::AppDatabase &database() const;
    Uuid storedUuid() const;

    ProviderContainer *m_scope = nullptr;
};

class PlanEditPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The stored plan's id (URL text) to load.
    Q_PROPERTY(QString planId READ planId WRITE setPlanId NOTIFY loadedChanged)
    // A copy's state, given by the page that copied; it wins over planId.
    Q_PROPERTY(zmk::PlanEditModel *editState READ editState WRITE setEditState NOTIFY loadedChanged)
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(zmk::PlanEditModel *editor READ editor NOTIFY loadedChanged)
    Q_PROPERTY(zmk::PlanTriggersModel *triggers READ triggers CONSTANT)
    Q_PROPERTY(bool found READ found NOTIFY loadedChanged)
    Q_PROPERTY(bool copyMode READ copyMode NOTIFY loadedChanged)
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY draftChanged)
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY loadedChanged)
    Q_PROPERTY(QString descText READ descText NOTIFY draftChanged)
    // The stored plan as a PlanValue, for the sub-plan list.
    Q_PROPERTY(QVariant planValue READ planValue NOTIFY loadedChanged)
    // The draft's start time text for the start-time row; null for none.
    Q_PROPERTY(QVariant at READ at NOTIFY draftChanged)

public:
    explicit PlanEditPageModel(QObject *parent = nullptr);
    ~PlanEditPageModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QString planId() const { return m_planId; }
    void setPlanId(const QString &id);
    PlanEditModel *editState() const { return m_given; }
    void setEditState(PlanEditModel *state);
    QObject *port() const;
    void setPort(QObject *port);
    PlanEditModel *editor() const;
    PlanTriggersModel *triggers() const { return m_triggers; }
    bool found() const { return editor() != nullptr; }
    bool copyMode() const { return editor() && editor()->copyMode(); }
    bool hasParent() const;
    bool unreadable() const;
    QString descText() const;
    QVariant planValue() const;

    QVariant at() const;
    // The start-time row's new text (null for none).
    Q_INVOKABLE void setAt(const QVariant &text);

    // The menu: "changeDescSource" and "export"; other values do nothing.
    Q_INVOKABLE void menuSelected(const QString &value);

Q_SIGNALS:
    void loadedChanged();
    void portChanged();
    void draftChanged();

private:
    void load();

    QString m_planId;
    QPointer<PlanEditModel> m_given;
    PlanEditModel *m_owned = nullptr;
    QPointer<QObject> m_port;
    ProviderContainer *m_scope = nullptr;
    PlanTriggersModel *m_triggers = nullptr;
    bool m_complete = false;
    QMetaObject::Connection m_draftConnection;
    QMetaObject::Connection m_destroyedConnection;
};

} // namespace zmk
