#pragma once

// The view model of "Change Description Source" (`DescriptionSourceDialog.qml`): the dialog's own choice (source,
// category, one line or several), started from the plan editor's draft when the editor is set, with the clipping
// categories of the scope (those without an id left out; none while they load). Taps change only the choice;
// `confirm` writes it into the draft.

#include "clipping/clipping.h"
#include "plan_draft_block.h"
#include "plan_edit/description_source.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>

namespace zmk {

class DescriptionSourceModel : public PlanDraftBlock, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "clipping" or "internal".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY choiceChanged)
    // The names of the clipping categories, in the list's order.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoriesChanged)
    // The place of the chosen category in categoryNames; -1 when none is chosen or it is not listed.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY choiceChanged)
    // "Switch to Multi-line" is chosen, else "Switch to Single Line".
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine NOTIFY choiceChanged)
    // Clippings need a chosen category.
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY choiceChanged)

public:
    explicit DescriptionSourceModel(QObject *parent = nullptr);
    ~DescriptionSourceModel() override;

    QString source() const { return m_choice.clipping ? QStringLiteral("clipping") : QStringLiteral("internal"); }
    void setSource(const QString &source);
    QStringList categoryNames() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);
    bool multiLine() const { return m_choice.multiLine; }
    void setMultiLine(bool multiLine);
    bool canConfirm() const { return m_choice.canConfirm(); }

    // "Confirm": the choice into the draft; false when it cannot be confirmed (or there is no plan draft).
    Q_INVOKABLE bool confirm();

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void choiceChanged();
    void categoriesChanged();

private:
    void startFromDraft();

    DescriptionSourceChoice m_choice;
    QList<DescriptionSourceChoice::Category> m_categories;
    ProviderSubscription<AsyncValue<QList<ClippingCatg>>> m_subscription;
    bool m_attached = false;
};

} // namespace zmk
