#pragma once

#include "platform/reactive/provider.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The order-relation dialog of a start time (OrderRelationForm.qml): "after" or "before" the tasks of a tag. It
// works on its own copy of the relation and the tag; Confirm closes only with a tag (the start-time check,
// plan_edit/at_form.h), and after a refused Confirm "Tag cannot be empty" shows for as long as the tag is empty.
class OrderRelationState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "after" or "before".
    Q_PROPERTY(QString relation READ relation WRITE setRelation NOTIFY formChanged)
    // The tag as typed or picked.
    Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY formChanged)
    // Whether "Tag cannot be empty" shows.
    Q_PROPERTY(bool errorVisible READ errorVisible NOTIFY formChanged)
    // In a Chinese or Japanese interface the row reads tag first, then the relation.
    Q_PROPERTY(bool tagFirst READ tagFirst NOTIFY tagFirstChanged)

public:
    explicit OrderRelationState(QObject *parent = nullptr);

    QString relation() const { return m_relation; }
    void setRelation(const QString &relation);
    QString tag() const { return m_tag; }
    void setTag(const QString &tag);
    bool errorVisible() const;
    bool tagFirst() const { return m_tagFirst; }

    // True when the dialog may close with the relation and the tag; otherwise the error shows.
    Q_INVOKABLE bool confirm();

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void formChanged();
    void tagFirstChanged();

private:
    bool passes() const;

    QString m_relation = QStringLiteral("after");
    QString m_tag;
    bool m_confirmFailed = false;
    bool m_tagFirst = false;
    bool m_attached = false;
    ProviderSubscription<QString> m_languageSub;
};

} // namespace zmk
