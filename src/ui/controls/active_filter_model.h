#pragma once

// The view model of the active-filter bar (`ActiveFilterBar.qml`) above the filtered lists (My Day, a category's
// plans, the plans page): which parts of the list filter (`filterProvider`) are set, and "Clear", which puts back
// the default filter, stored.

#include "model/search_model.h"
#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ActiveFilterModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The keyword ("" for none).
    Q_PROPERTY(QString keyword READ keyword NOTIFY filterChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY filterChanged)
    Q_PROPERTY(bool showDeleted READ showDeleted NOTIFY filterChanged)
    Q_PROPERTY(bool showChildren READ showChildren NOTIFY filterChanged)
    // The plan and the progress account of the filter as their canonical text ("" when not set).
    Q_PROPERTY(QString plan READ plan NOTIFY filterChanged)
    Q_PROPERTY(QString progress READ progress NOTIFY filterChanged)
    // The filter narrows the lists (SearchModel::isActive).
    Q_PROPERTY(bool active READ active NOTIFY filterChanged)

public:
    explicit ActiveFilterModel(QObject *parent = nullptr);
    ~ActiveFilterModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QString keyword() const { return m_filter.keyword.value_or(QString()); }
    QStringList tags() const { return m_filter.tags.value_or(QStringList()); }
    bool showDeleted() const { return m_filter.includeDeleted; }
    bool showChildren() const { return m_filter.includeChildren; }
    QString plan() const;
    QString progress() const;
    bool active() const { return m_filter.isActive(); }

    // "Clear": the default filter, stored at once.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void filterChanged();

private:
    ProviderContainer *m_scope = nullptr;
    SearchModel m_filter;
    ProviderSubscription<SearchModel> m_subscription;
};

} // namespace zmk
