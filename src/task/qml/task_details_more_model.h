#pragma once

// The "More" section of the two task pages (TaskDetailsMore.qml): for a stored task the "As preset task" switch
// (only with a uuid, following the shortcut list of taskShortcutsProvider), its update and creation times ("null"
// without one) and its sync rows; for a plan's virtual task only "Which Day". It reads the editor's current draft
// each time the draft changes and has no state of its own.

#include "platform/reactive/provider.h"
#include "ui/controls/details_rows.h"
#include "ui/controls/entity_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

struct Task;

// The rows of a stored task: "Update At" and "Create At" in the plain date-time form of the device's zone ("null"
// without a time), then the sync rows.
QList<DetailRow> taskDetailsRows(const Task &task, const QList<SyncDevice> &devices);

class TaskDetailsMoreModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's editor: a stored task's or a virtual task's.
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The preset switch is shown (a stored task with a uuid) and on (its task is a shortcut).
    Q_PROPERTY(bool showPreset READ showPreset NOTIFY changed)
    Q_PROPERTY(bool preset READ preset NOTIFY changed)
    // "Which Day" of a virtual task, "YYYY-MM-DD"; empty for a stored task.
    Q_PROPERTY(QString whichDay READ whichDay NOTIFY changed)
    // The times and sync rows of a stored task; none for a virtual task.
    Q_PROPERTY(zmk::DetailRowsModel *rows READ rows CONSTANT)

public:
    explicit TaskDetailsMoreModel(QObject *parent = nullptr);
    ~TaskDetailsMoreModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);
    bool showPreset() const;
    bool preset() const;
    QString whichDay() const;
    DetailRowsModel *rows() { return &m_rows; }

    // The switch: adds or removes the task's shortcut; the switch follows the reloaded list.
    Q_INVOKABLE void setPreset(bool on);

Q_SIGNALS:
    void editorChanged();
    void changed();

private:
    void refresh();

    ProviderContainer *m_scope = nullptr;
    QPointer<EntityEditModel> m_editor;
    QMetaObject::Connection m_draftChanges;
    ProviderSubscription<QList<Task>> m_shortcuts;
    QList<Uuid> m_shortcutIds;
    DetailRowsModel m_rows;
};

} // namespace zmk
