#pragma once

// The view model of the pack plan item editor (PackPlanItemEditorPage.qml), an `EntityEditModel` of the common
// editor frame over a PackPlanItemDraft (pack/pack_plan_item.h).
//
// It opens on the template at `index` of the pack editor's draft (`packEditor`, a PlanPackEditModel) in text mode.
// The text mode's buttons ask on the page's screen port (`port`) and insert their answer at the text field's cursor
// (`setSelection` keeps it; -1 while the field never had one, so that an insertion is appended); the page hears of
// every text it did not type itself through `textReplaced`. The menu switches modes and runs the structural tools.
// Save puts the template back into the pack's draft at its position; Delete removes it there; Copy puts a copy after
// it; nothing is stored until the pack is saved. Every answer that comes back after the page went away changes nothing.

#include "pack/pack_plan_item.h"
#include "plan_edit/qml/plan_triggers_model.h"
#include "ui/controls/entity_edit_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlanPackEditModel;

class PackPlanItemEditModel : public EntityEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The pack editor whose template is edited (a PlanPackEditModel) and the template's index; the template is taken
    // when both are set.
    Q_PROPERTY(QObject *packEditor READ packEditor WRITE setPackEditor NOTIFY loadedChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY loadedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The page's screen port (a zmk::ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString text READ text NOTIFY editStateChanged)
    Q_PROPERTY(bool formMode READ formMode NOTIFY editStateChanged)
    // The frame's subtitle: the form plan's description text.
    Q_PROPERTY(QString descText READ descText NOTIFY editStateChanged)
    // The preview: the text rendered with default and sample values, as YAML.
    Q_PROPERTY(QString previewText READ previewText NOTIFY editStateChanged)
    // The template's top-level keys that hold template markup (named by the form mode's notice).
    Q_PROPERTY(QStringList markerKeys READ markerKeys NOTIFY editStateChanged)
    // A question of the text mode or the form is open.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The form's plan: its exceptions, tags, start time and the style's time taken in seconds (0 for none).
    Q_PROPERTY(QStringList exceptList READ exceptList NOTIFY editStateChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY editStateChanged)
    Q_PROPERTY(QString at READ at NOTIFY editStateChanged)
    Q_PROPERTY(qint64 timeTakenSeconds READ timeTakenSeconds NOTIFY editStateChanged)
    // The form's trigger list.
    Q_PROPERTY(zmk::PlanTriggersModel *triggers READ triggers CONSTANT)

public:
    explicit PackPlanItemEditModel(QObject *parent = nullptr);
    ~PackPlanItemEditModel() override;

    QObject *packEditor() const;
    void setPackEditor(QObject *editor);
    int index() const { return m_index; }
    void setIndex(int index);
    bool loaded() const { return m_loaded; }
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString text() const { return item().text(); }
    bool formMode() const { return item().formMode(); }
    QString descText() const { return item().currentDescText(); }
    QString previewText() const;
    QStringList markerKeys() const { return item().markerKeys(); }
    bool busy() const { return m_busy; }
    PlanTriggersModel *triggers() const { return m_triggers; }
    QStringList exceptList() const { return item().exceptList(); }
    QStringList tags() const { return item().tags(); }
    QString at() const { return item().draft().at.value_or(QString()); }
    qint64 timeTakenSeconds() const;

    const PackPlanItemDraft &item() const;
    PackPlanItemDraft &item();

    // The text as typed in the field.
    Q_INVOKABLE void setText(const QString &text);
    // The field's selection; negative bounds while the field never had a cursor.
    Q_INVOKABLE void setSelection(int start, int end);
    // Puts the snippet in place of the selection (or at the end) and moves the cursor after it.
    Q_INVOKABLE void insertAtCursor(const QString &snippet);
    // The menu: "toggleMode", "removeNullValues", "fillMissingKeys".
    Q_INVOKABLE void menuSelected(const QString &value);
    // The form's edits of its plan.
    Q_INVOKABLE void addExcept(const QString &text) { item().addExcept(text); }
    Q_INVOKABLE void removeExcept(const QString &text) { item().removeExcept(text); }
    Q_INVOKABLE void addTag(const QString &text) { item().addTag(text); }
    Q_INVOKABLE void removeTag(const QString &text) { item().removeTag(text); }
    // An empty text: no start time.
    Q_INVOKABLE void setAt(const QString &text);
    Q_INVOKABLE void setTimeTakenSeconds(qint64 seconds);
    // The text mode's buttons: each asks its question and inserts a qualifying answer.
    Q_INVOKABLE void pickTrigger();
    Q_INVOKABLE void pickStartTime();
    Q_INVOKABLE void pickDuration();
    Q_INVOKABLE void pickTag();
    Q_INVOKABLE void pickColor();

    // The flows themselves, for callers that wait for them.
    QCoro::Task<void> runPick(QString kind);

    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    // "Copy": a copy of the template right after it in the pack's draft (with the next free id); the editor then
    // closes.
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;

Q_SIGNALS:
    void loadedChanged();
    void portChanged();
    void busyChanged();
    // A text the page did not type (an insertion, a tool's result): the field takes it with the cursor there.
    void textReplaced(const QString &text, int cursor);

private:
    void load();
    void setBusy(bool busy);
    void replaceText(const QString &text, qsizetype cursor);
    void showMessage(const QString &text);
    bool canWrite() const;

    QPointer<PlanPackEditModel> m_packEditor;
    int m_index = -1;
    bool m_loaded = false;
    QPointer<ScreenPort> m_port;
    PlanTriggersModel *m_triggers = nullptr;
    qsizetype m_selectionStart = -1;
    qsizetype m_selectionEnd = -1;
    bool m_busy = false;
    bool m_scopeAttached = false;
    mutable std::optional<QString> m_preview;
};

} // namespace zmk
