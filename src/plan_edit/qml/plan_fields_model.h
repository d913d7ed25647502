#pragma once

// The view model of the plan edit page's own fields, between its blocks: the trigger header's match chips, the time
// taken, "Except" and "Tags", the category, the comment, the reminder warning of the style section and the "More"
// rows of the stored plan. Each reads the plan draft anew after every change of it and edits it through the draft's
// own operations.

#include "plan_draft_block.h"
#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "model/plan_catg.h"
#include "ui/controls/details_rows.h"

#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>

namespace zmk {

class PlanFieldsModel : public PlanDraftBlock, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Two or more triggers: the "Match any" / "Match all" chips are shown.
    Q_PROPERTY(bool showMatch READ showMatch NOTIFY changed)
    // "any" (also when the rule has none) or "all".
    Q_PROPERTY(QString match READ match NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QStringList exceptList READ exceptList NOTIFY changed)
    // The style's time taken in seconds (0 without one), and whether it can be cleared (at least a microsecond).
    Q_PROPERTY(double timeTakenSeconds READ timeTakenSeconds NOTIFY changed)
    Q_PROPERTY(bool canClearTimeTaken READ canClearTimeTaken NOTIFY changed)
    Q_PROPERTY(QString comment READ comment NOTIFY changed)
    // A sub-plan: no start time, no category.
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY changed)
    // The plan categories ({ uuid, name } each; empty while they load) and the chosen one among them (null for none
    // or one that is not listed).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(QVariant category READ category NOTIFY categoriesChanged)
    // The style section's reminder warning: empty title and reasons when there is none.
    Q_PROPERTY(QString reminderTitle READ reminderTitle NOTIFY changed)
    Q_PROPERTY(QStringList reminderReasons READ reminderReasons NOTIFY changed)
    // The stored plan's "More" rows around its pack origin (shown by the pack origin tile when it has a path).
    Q_PROPERTY(zmk::DetailRowsModel *detailsHead READ detailsHead CONSTANT)
    Q_PROPERTY(zmk::DetailRowsModel *detailsTail READ detailsTail CONSTANT)
    Q_PROPERTY(QString packPlanPath READ packPlanPath NOTIFY changed)

public:
    explicit PlanFieldsModel(QObject *parent = nullptr);
    ~PlanFieldsModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    bool showMatch() const { return model().trigger.size() >= 2; }
    QString match() const;
    QStringList tags() const { return model().tag; }
    QStringList exceptList() const { return model().exceptList(); }
    double timeTakenSeconds() const;
    bool canClearTimeTaken() const;
    QString comment() const { return model().comment; }
    bool hasParent() const;
    QVariantList categories() const;
    QVariant category() const;
    QString reminderTitle() const;
    QStringList reminderReasons() const;
    DetailRowsModel *detailsHead() { return &m_detailsHead; }
    DetailRowsModel *detailsTail() { return &m_detailsTail; }
    QString packPlanPath() const;

    Q_INVOKABLE void setMatch(const QString &value);
    Q_INVOKABLE void addTag(const QString &text);
    Q_INVOKABLE void removeTag(const QString &text);
    Q_INVOKABLE void addExcept(const QString &text);
    Q_INVOKABLE void removeExcept(const QString &text);
    Q_INVOKABLE void setTimeTakenSeconds(double seconds);
    Q_INVOKABLE void clearTimeTaken();
    Q_INVOKABLE void setComment(const QString &text);
    // A category's uuid (URL text), or empty for "Uncategorized".
    Q_INVOKABLE void chooseCategory(const QString &uuid);

Q_SIGNALS:
    void categoriesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDetails();

    ProviderContainer *m_scope = nullptr;
    QList<PlanCatg> m_categories;
    ProviderSubscription<AsyncValue<QList<PlanCatg>>> m_categoryList;
    DetailRowsModel m_detailsHead;
    DetailRowsModel m_detailsTail;
};

} // namespace zmk
