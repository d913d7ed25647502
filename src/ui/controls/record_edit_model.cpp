/*
 * Gives an editor its scope and, where it opens a record by id, loads that record. Scope and id
 * may arrive in either order, since attach() and setRecordId() both end in reload().
 */
#include "ui/controls/record_edit_model.h"

#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

ScopedEditModel::ScopedEditModel(std::unique_ptr<EntityEditState> state, QObject *parent)
    : EntityEditModel(std::move(state), parent)
{}

ScopedEditModel::~ScopedEditModel() = default;

void ScopedEditModel::componentComplete()
{
    // The call to attach() is virtual, so a RecordEditModel also tries its first load here.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ScopedEditModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    attached(scope);
}

RecordEditModel::RecordEditModel(std::unique_ptr<EntityEditState> state, QObject *parent)
    : ScopedEditModel(std::move(state), parent)
{}

RecordEditModel::~RecordEditModel() = default;

void RecordEditModel::attach(ProviderContainer &scope)
{
    // Must come first: it sets the scope that reload() checks.
    ScopedEditModel::attach(scope);
    reload();
}

void RecordEditModel::setRecordId(const QString &id)
{
    if (id == m_recordId)
        return;
    m_recordId = id;
    reload();
}

void RecordEditModel::reload()
{
    if (scope() && !m_recordId.isEmpty())
        load();
}

} // namespace zmk
