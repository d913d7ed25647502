#pragma once

// The plans linked to one account, for the account page's "Related Plans" card and the related plans page: the
// live list of plansOfProgressProvider, with the hidden plans dropped unless the list filter shows them. The time
// totals always count every linked plan, hidden or not.

#include "model/search_model.h"
#include "plan/plan.h"
#include "platform/reactive/provider.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its rows are the plans shown; a list read again shows as loading until it arrives, as at first.
class RelatedPlansModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The account's id in URL text form.
    Q_PROPERTY(QString progressId READ progressId WRITE setProgressId NOTIFY progressIdChanged)
    // The time of every linked plan in the compact form ("1h30m").
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY stateChanged)
    // The planned and proposed totals in milliseconds.
    Q_PROPERTY(double plannedMillis READ plannedMillis NOTIFY stateChanged)
    Q_PROPERTY(double proposedMillis READ proposedMillis NOTIFY stateChanged)

public:
    enum Role
    {
        // The plan (a PlanValue).
        PlanRole = Qt::UserRole + 1,
    };

    explicit RelatedPlansModel(QObject *parent = nullptr);
    ~RelatedPlansModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString progressId() const { return m_progressId; }
    void setProgressId(const QString &id);
    QString totalTimeText() const;
    double plannedMillis() const;
    double proposedMillis() const;

Q_SIGNALS:
    void progressIdChanged();

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_shown.size()); }

private:
    void watch();
    void show();

    QString m_progressId;
    QList<Plan> m_all;
    QList<Plan> m_shown;
    SearchModel m_filter;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_list;
    ProviderSubscription<SearchModel> m_filterSub;
};

} // namespace zmk
