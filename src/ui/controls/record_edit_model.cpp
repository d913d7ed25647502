#include "ui/controls/record_edit_model.h"

#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

RecordEditModel::RecordEditModel(std::unique_ptr<EntityEditState> state, QObject *parent)
    : EntityEditModel(std::move(state), parent)
{}

RecordEditModel::~RecordEditModel() = default;

void RecordEditModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void RecordEditModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    attached(scope);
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
    if (m_scope && !m_recordId.isEmpty())
        load();
}

} // namespace zmk
