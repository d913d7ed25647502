/*
 * Holds what the New Clipping dialog edits and decides which category the clipping goes to. Each
 * change of the content runs the category rules until the user picks an entry by hand; from then
 * on the choice stays with the user. Saving and batch import both use the selected category and
 * the sync switch as they stand at that moment. The rules, the save and the import need the scope,
 * which is attached on completion or earlier by a direct call.
 */
#include "clipping/qml/new_clipping_state.h"

#include "clipping/clipping_drafts.h"

#include "clipping/clipping_actions.h"
#include "clipping/clipping_page_actions.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

NewClippingState::NewClippingState(QObject *parent) : QObject(parent) {}

NewClippingState::~NewClippingState() = default;

void NewClippingState::componentComplete()
{
    // A scope attached before completion is kept; the engine's scope is looked up only when there
    // is none.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void NewClippingState::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    // categoryIndex notifies through categoryChanged but is looked up in the loaded list, so a new
    // list can move it while the selection stays the same; hence both signals.
    m_choices.attach(scope, [this] {
        Q_EMIT categoriesChanged();
        Q_EMIT categoryChanged();
    });
}

QString NewClippingState::selectedCategoryText() const
{
    return m_selected ? m_selected->toUrlText() : QString();
}

void NewClippingState::setInitialCategory(const QString &category)
{
    if (category == m_initialCategory)
        return;
    m_initialCategory = category;
    Q_EMIT settingsChanged();
    std::optional<Uuid> selected;
    if (!category.isEmpty()) {
        try {
            // Text that is no valid id counts as no category.
            selected = Uuid::fromUrlText(category);
        } catch (const Error &) {
            selected.reset();
        }
    }
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT categoryChanged();
}

void NewClippingState::setContent(const QString &content)
{
    if (content == m_content)
        return;
    // canAdd is computed, not stored, so its value is taken before the change and compared after
    // it; going from "" to "a" signals, from "a" to "ab" does not.
    const bool couldAdd = canAdd();
    m_content = content;
    Q_EMIT contentChanged();
    // A duplicate message or failure belongs to the text that was tried, so new text clears it.
    setContentError({});
    if (couldAdd != canAdd())
        Q_EMIT canAddChanged();
    followTextRules();
}

void NewClippingState::setNumber(const QString &number)
{
    if (number == m_number)
        return;
    const bool couldAdd = canAdd();
    m_number = number;
    Q_EMIT numberChanged();
    if (QString error = clippingNumberProblem(m_number); error != m_numberError) {
        m_numberError = std::move(error);
        Q_EMIT numberErrorChanged();
    }
    if (couldAdd != canAdd())
        Q_EMIT canAddChanged();
}

void NewClippingState::followTextRules()
{
    if (m_userPicked || !m_autoCategorize || !m_scope)
        return;
    const QString text = m_content.trimmed();
    if (text.isEmpty())
        return;
    // Stays empty when no rule matches, which then clears the current selection, the initial
    // category included.
    std::optional<Uuid> found;
    try {
        if (const std::optional<ClippingCatg> category =
                findCategoryForText(ClippingCatgRepository::of(*m_scope->read(appDatabaseProvider)), text))
            found = category->uuid;
    } catch (const std::exception &) {
        // Rules that cannot be read choose nothing; the user still picks by hand.
        return;
    }
    if (found == m_selected)
        return;
    m_selected = found;
    Q_EMIT categoryChanged();
}

void NewClippingState::setContentError(const QString &error)
{
    if (error == m_contentError)
        return;
    m_contentError = error;
    Q_EMIT contentErrorChanged();
}

bool NewClippingState::canAdd() const
{
    return !m_saving && !m_content.trimmed().isEmpty() && m_numberError.isEmpty();
}

QStringList NewClippingState::categoryNames() const
{
    return m_choices.names();
}

int NewClippingState::categoryIndex() const
{
    return m_choices.indexOf(m_selected);
}

void NewClippingState::pickCategory(int index)
{
    if (m_categoryLocked || !m_choices.valid(index))
        return;
    // Set before the comparison below, so picking the entry already shown also stops the automatic
    // choice.
    m_userPicked = true;
    const std::optional<Uuid> picked = m_choices.categoryAt(index);
    if (picked == m_selected)
        return;
    m_selected = picked;
    Q_EMIT categoryChanged();
}

bool NewClippingState::add()
{
    if (!canAdd() || !m_scope)
        return false;
    // "Add" stays disabled until the save has ended, so a second press stores nothing twice.
    m_saving = true;
    Q_EMIT canAddChanged();
    bool stored = false;
    try {
        // An empty result means a clipping with this content exists already; other failures arrive
        // as exceptions. Both end in the content error, and the catch-all lets m_saving be reset
        // on each path.
        stored = saveNewClipping(*m_scope, {m_content, m_number, m_selected, m_syncEnabled}).has_value();
        if (!stored)
            setContentError(tr("A clipping with the same content already exists."));
    } catch (...) {
        setContentError(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
    }
    m_saving = false;
    Q_EMIT canAddChanged();
    return stored;
}

void NewClippingState::openBatchImport(QObject *openerPort)
{
    // The cast gives null for a null object or one that is not a ScreenPort, and then nothing
    // starts.
    auto *port = qobject_cast<ScreenPort *>(openerPort);
    if (!port || !m_scope)
        return;
    // Nobody waits: the flow holds what it needs (the page's port, the scope) and not this state.
    importClippingsFromPage(QPointer<ScreenPort>(port), *m_scope, m_selected, m_syncEnabled);
}

} // namespace zmk
