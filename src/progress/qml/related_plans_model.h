#pragma once

// The plans linked to one account, for the account page's "Related Plans" card and the related plans page: the
// live list of plansOfProgressProvider, with the hidden plans dropped unless the list filter shows them. The time
// totals always count every linked plan, hidden or not.

#include "model/search_model.h"
#include "plan/plan.h"
#include "platform/reactive/provider.h"

#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class RelatedPlansModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The account's id in URL text form.
    Q_PROPERTY(QString progressId READ progressId WRITE setProgressId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The provider's error; empty without one.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The plans shown (PlanValue each).
    Q_PROPERTY(QVariantList plans READ plans NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The time of every linked plan in the compact form ("1h30m").
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY changed)
    // The planned and proposed totals in milliseconds.
    Q_PROPERTY(double plannedMillis READ plannedMillis NOTIFY changed)
    Q_PROPERTY(double proposedMillis READ proposedMillis NOTIFY changed)

public:
    explicit RelatedPlansModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString progressId() const { return m_progressId; }
    void setProgressId(const QString &id);
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    QVariantList plans() const;
    int count() const { return int(m_shown.size()); }
    QString totalTimeText() const;
    double plannedMillis() const;
    double proposedMillis() const;

Q_SIGNALS:
    void changed();

private:
    void watch();
    void show();

    ProviderContainer *m_scope = nullptr;
    QString m_progressId;
    bool m_loading = true;
    QString m_error;
    QList<Plan> m_all;
    QList<Plan> m_shown;
    SearchModel m_filter;
    ProviderSubscription<AsyncValue<QList<Plan>>> m_list;
    ProviderSubscription<SearchModel> m_filterSub;
};

} // namespace zmk
