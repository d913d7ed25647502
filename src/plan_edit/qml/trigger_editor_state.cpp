/*
 * Ties a shared trigger draft to the dialog that edits it. The draft's changes reach QML through
 * one listener, which raises draftChanged but does not choose the form again; that happens when
 * the notifier is replaced or simpleFormAllowed changes. Field edits go straight to the notifier,
 * while writing triggerJson swaps in a new one. Saving here means asking the draft for its
 * messages, and storing the trigger is left to the caller.
 */
#include "trigger_editor_state.h"

#include "platform/json.h"

#include <QtGlobal>

namespace zmk {

namespace {

// The trigger a dialog made without one starts on: a date rule with nothing set.
std::shared_ptr<TriggerDraftNotifier> emptyDraft()
{
    return std::make_shared<TriggerDraftNotifier>(TriggerModel(DateRP{}));
}

} // namespace

TriggerEditorState::TriggerEditorState(QObject *parent) : TriggerEditorState(emptyDraft(), false, true, parent) {}

TriggerEditorState::TriggerEditorState(std::shared_ptr<TriggerDraftNotifier> notifier, bool isNew,
                                       bool simpleFormAllowed, QObject *parent)
    : QObject(parent), m_isNew(isNew), m_simpleFormAllowed(simpleFormAllowed)
{
    setNotifier(std::move(notifier));
}

TriggerEditorState::~TriggerEditorState()
{
    // The notifier is shared and may outlive this object, and the listener captures this.
    if (m_notifier)
        m_notifier->removeListener(m_listener);
}

void TriggerEditorState::setNotifier(std::shared_ptr<TriggerDraftNotifier> notifier)
{
    // The listener number belongs to the old notifier, so it must be removed there before the swap
    // overwrites both. The new notifier must not be null, as it is used at once.
    if (m_notifier)
        m_notifier->removeListener(m_listener);
    m_notifier = std::move(notifier);
    m_listener = m_notifier->addListener([this](const TriggerModel &) { Q_EMIT draftChanged(); });
    chooseForm();
    Q_EMIT draftChanged();
}

void TriggerEditorState::chooseForm()
{
    const TriggerForm form = TriggerEditorDialog::formFor(*m_notifier, m_simpleFormAllowed);
    if (form == m_form)
        return;
    m_form = form;
    Q_EMIT formChanged();
}

void TriggerEditorState::setIsNew(bool isNew)
{
    if (isNew == m_isNew)
        return;
    m_isNew = isNew;
    Q_EMIT settingsChanged();
}

void TriggerEditorState::setDeletable(bool deletable)
{
    if (deletable == m_deletable)
        return;
    m_deletable = deletable;
    Q_EMIT settingsChanged();
}

void TriggerEditorState::setSimpleFormAllowed(bool allowed)
{
    if (allowed == m_simpleFormAllowed)
        return;
    m_simpleFormAllowed = allowed;
    chooseForm();
    Q_EMIT settingsChanged();
}

QString TriggerEditorState::unsupportedText() const
{
    return TriggerEditorDialog::unsupportedText(m_notifier->draft().pattern());
}

QString TriggerEditorState::triggerJson() const
{
    return dumpJson(m_notifier->draft().toJson());
}

void TriggerEditorState::setTriggerJson(const QString &json)
{
    // The comparison is of text, so the same trigger with other spacing starts a new draft.
    if (json == triggerJson())
        return;
    std::optional<TriggerModel> trigger;
    // Parsing is finished before anything is replaced, so bad input leaves the draft, the form and
    // the messages as they were.
    try {
        trigger = TriggerModel::fromJson(parseJson(json));
    } catch (const std::exception &error) {
        qWarning("Not a trigger: %s", error.what());
        return;
    }
    // From here on edits go to this new notifier, and one handed to the constructor no longer
    // receives them.
    setNotifier(std::make_shared<TriggerDraftNotifier>(*trigger));
    if (!m_errorText.isEmpty()) {
        m_errorText.clear();
        Q_EMIT errorTextChanged();
    }
}

bool TriggerEditorState::save()
{
    // With no messages the joined text is empty, which both clears an earlier refusal and makes
    // the result true.
    const QString errors = m_notifier->errors().join(u'\n');
    if (errors != m_errorText) {
        m_errorText = errors;
        Q_EMIT errorTextChanged();
    }
    return errors.isEmpty();
}

QString TriggerEditorState::fieldText(const QString &field) const
{
    if (const std::optional<TriggerField> key = tryEnumFromName<TriggerField>(field))
        return triggerFieldText(m_notifier->draft(), *key);
    return {};
}

void TriggerEditorState::editField(const QString &field, const QString &text)
{
    // A name that is no trigger field is ignored, just as fieldText answers it with an empty text.
    if (const std::optional<TriggerField> key = tryEnumFromName<TriggerField>(field))
        m_notifier->editField(*key, text);
}

} // namespace zmk
