/*
 * Gives its subclasses the plan draft behind an editor, and one changed() signal for edits, a new
 * editor or a new language.
 */
#include "plan_draft_block.h"

#include <QCoreApplication>
#include <QEvent>

namespace zmk {

PlanDraftBlock::PlanDraftBlock(QObject *parent) : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool PlanDraftBlock::eventFilter(QObject *watched, QEvent *event)
{
    // The filter on the application sees events of other objects too, so the receiver is checked
    // to react once per language change.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}

void PlanDraftBlock::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Without this, edits in the previous editor would still emit changed().
    disconnect(m_connection);
    m_editor = editor;
    if (m_editor)
        m_connection = connect(m_editor, &EntityEditModel::editStateChanged, this, &PlanDraftBlock::changed);
    Q_EMIT editorChanged();
    Q_EMIT changed();
}

PlanModelDraftNotifier *PlanDraftBlock::draft() const
{
    return m_editor ? dynamic_cast<PlanModelDraftNotifier *>(&m_editor->editState()) : nullptr;
}

const PlanModel &PlanDraftBlock::model() const
{
    // Static, so the returned reference stays valid after the call.
    static const PlanModel fresh = PlanModel::create();
    const PlanModelDraftNotifier *holder = draft();
    return holder ? holder->draft() : fresh;
}

} // namespace zmk
