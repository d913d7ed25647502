/*
 * Passes an edit state's change callbacks on as a Qt signal, so that QML bindings follow the
 * draft. The model owns the state and keeps one listener on it, whose number is needed again to
 * remove it on a swap or in the destructor. The record actions here complete without writing
 * anything.
 */
#include "entity_edit_model.h"

namespace zmk {

EntityEditModel::EntityEditModel(std::unique_ptr<EntityEditState> state, QObject *parent)
    : QObject(parent), m_state(std::move(state))
{
    m_listener = m_state->addChangeListener([this]() { Q_EMIT editStateChanged(); });
}

EntityEditModel::~EntityEditModel()
{
    m_state->removeChangeListener(m_listener);
}

void EntityEditModel::replaceState(std::unique_ptr<EntityEditState> state)
{
    // The number came from the old state, so it is handed back there before the assignment
    // destroys that state.
    m_state->removeChangeListener(m_listener);
    m_state = std::move(state);
    m_listener = m_state->addChangeListener([this]() { Q_EMIT editStateChanged(); });
    Q_EMIT editStateChanged();
}

QString EntityEditModel::kind() const
{
    return enumName(m_state->kind());
}

QString EntityEditModel::uuid() const
{
    const std::optional<Uuid> id = idOrNone(m_state->uuid());
    return id ? id->toUrlText() : QString();
}

QCoro::Task<void> EntityEditModel::saveRecord()
{
    co_return;
}

QCoro::Task<void> EntityEditModel::deleteRecord()
{
    co_return;
}

QCoro::Task<bool> EntityEditModel::copyRecord(ScreenPort &)
{
    co_return false;
}

QCoro::Task<void> EntityEditModel::restoreRecord()
{
    co_return;
}

QCoro::Task<void> EntityEditModel::deleteRecordForever()
{
    co_return;
}

} // namespace zmk
