#pragma once

// What the blocks of the plan editor share (the "Plan Controls" and "Description" sections): the editor whose edit
// state is a plan draft (`PlanModelDraftNotifier`), followed through the editor's change notice so that every block
// is read anew after each change of the draft, as the plan edit screen rebuilds on every change.

#include "plan/plan_copy.h"
#include "ui/controls/entity_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlanDraftBlock : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The plan editor whose draft the block shows and edits; none (or another kind of editor) shows an empty draft
    // and edits nothing.
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)

public:
    explicit PlanDraftBlock(QObject *parent = nullptr);

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);

Q_SIGNALS:
    void editorChanged();
    // The draft changed (or another editor was set): every property is to be read again.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The plan draft of the editor; none without one.
    PlanModelDraftNotifier *draft() const;
    // The draft's definition, a fresh rule without a draft.
    const PlanModel &model() const;

private:
    QPointer<EntityEditModel> m_editor;
    QMetaObject::Connection m_connection;
};

} // namespace zmk
