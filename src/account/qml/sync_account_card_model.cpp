/*
 * Attaches the sync account model to its QML engine's scope on completion and gives the Add Key
 * dialog its "Generate" answer and key check.
 */
#include "account/qml/sync_account_card_model.h"

#include "account/master_key_actions.h"
#include "credentials/master_key.h"
#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

void QmlSyncAccountModel::componentComplete()
{
    if (ProviderContainer *scope = engineScope(qmlEngine(this)))
        attach(*scope);
}

QString AddKeyForm::generateAnswer() const
{
    return generateKeyAnswer;
}

QString AddKeyForm::keyError(const QString &text) const
{
    return validateMasterKeyField(text).value_or(QString());
}

} // namespace zmk
