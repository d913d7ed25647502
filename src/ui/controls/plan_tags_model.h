#pragma once

#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The tags the plans use (`planTagsProvider` of the scope of its engine), for the tag picker: empty while they load
// or when the scope has none, and up to date with every change of the plans.
class PlanTagsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The tags in ascending text order.
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)

public:
    explicit PlanTagsModel(QObject *parent = nullptr);

    QStringList tags() const { return m_tags; }
    // Follows the tags of `scope` (the engine's own when the component completes without one).
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void tagsChanged();

private:
    QStringList m_tags;
    ProviderSubscription<AsyncValue<QStringList>> m_sub;
    bool m_attached = false;
};

} // namespace zmk
