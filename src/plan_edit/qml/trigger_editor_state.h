#pragma once

#include "plan_edit/trigger_dialog.h"
#include "plan_edit/trigger_draft.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// The state of one trigger dialog (TriggerEditorDialog.qml): the trigger being edited, which form shows it, and
// the messages of a refused Save. The forms edit the draft directly, so Cancel does not undo their edits; the
// asker keeps the draft only when the dialog answered true.
class TriggerEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A new trigger ("Add Trigger", no Delete) or one of the plan's ("Edit Trigger").
    Q_PROPERTY(bool isNew READ isNew WRITE setIsNew NOTIFY settingsChanged)
    // An existing trigger offers "Delete" (a new one never does).
    Q_PROPERTY(bool deletable READ deletable WRITE setDeletable NOTIFY settingsChanged)
    // "Delete" shows: an existing trigger that may be deleted.
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY settingsChanged)
    // Whether a simple form may show the trigger; else the field form of its kind does.
    Q_PROPERTY(bool simpleFormAllowed READ simpleFormAllowed WRITE setSimpleFormAllowed NOTIFY settingsChanged)
    // The form shown: "daily", "weekly", "monthly", "yearly", "condition", "dateList", "advanced", "depend",
    // "dynCheck" or "unsupported". Chosen when the dialog opens and kept while it is open, so that a field form
    // is not replaced by a simple one while the user types.
    Q_PROPERTY(QString form READ form NOTIFY formChanged)
    // What the dialog shows for the "unsupported" form: "Not supported yet: " and the pattern.
    Q_PROPERTY(QString unsupportedText READ unsupportedText NOTIFY formChanged)
    // The draft as compact JSON. Writing it starts the dialog on another trigger.
    Q_PROPERTY(QString triggerJson READ triggerJson WRITE setTriggerJson NOTIFY draftChanged)
    // The messages of the last refused Save, one per line; empty before.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit TriggerEditorState(QObject *parent = nullptr);
    TriggerEditorState(std::shared_ptr<TriggerDraftNotifier> notifier, bool isNew, bool simpleFormAllowed,
                       QObject *parent = nullptr);
    ~TriggerEditorState() override;

    TriggerDraftNotifier &notifier() const { return *m_notifier; }

    bool isNew() const { return m_isNew; }
    void setIsNew(bool isNew);
    bool deletable() const { return m_deletable; }
    void setDeletable(bool deletable);
    bool canDelete() const { return !m_isNew && m_deletable; }
    bool simpleFormAllowed() const { return m_simpleFormAllowed; }
    void setSimpleFormAllowed(bool allowed);
    QString form() const { return enumName(m_form); }
    QString unsupportedText() const;
    QString triggerJson() const;
    void setTriggerJson(const QString &json);
    QString errorText() const { return m_errorText; }

    // Save: the draft's messages; with any, they become the error text and the dialog stays open (false).
    Q_INVOKABLE bool save();
    // The text a field form's row starts with (trigger_fields.h), read from the draft now.
    Q_INVOKABLE QString fieldText(const QString &field) const;
    // A field form's row changed to `text`.
    Q_INVOKABLE void editField(const QString &field, const QString &text);

Q_SIGNALS:
    void settingsChanged();
    void formChanged();
    void draftChanged();
    void errorTextChanged();

private:
    void setNotifier(std::shared_ptr<TriggerDraftNotifier> notifier);
    void chooseForm();

    std::shared_ptr<TriggerDraftNotifier> m_notifier;
    int m_listener = 0;
    bool m_isNew = false;
    bool m_deletable = true;
    bool m_simpleFormAllowed = true;
    TriggerForm m_form = TriggerForm::dateList;
    QString m_errorText;
};

} // namespace zmk
