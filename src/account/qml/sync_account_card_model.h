#pragma once

// The sync account card's model and the Add Key dialog's field check as QML sees them.

#include "account/sync_account_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The sync account card (account/sync_account_model.h), on the scope of its QML engine once complete.
class QmlSyncAccountModel : public SyncAccountModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SyncAccountModel)
    Q_INTERFACES(QQmlParserStatus)
public:
    using SyncAccountModel::SyncAccountModel;
    void classBegin() override {}
    void componentComplete() override;
};

// The "Key" field of the Add Key dialog: the message under the field, "" when the text is a 32-byte key text.
class AddKeyForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The dialog's answer for "Generate".
    Q_PROPERTY(QString generateAnswer READ generateAnswer CONSTANT)
public:
    using QObject::QObject;
    QString generateAnswer() const;
    Q_INVOKABLE QString keyError(const QString &text) const;
};

} // namespace zmk
