#pragma once

// The view model of the "Progress Tracking" page: the live accounts of the list (`pgrsProvider`) as the rows of its
// cards, the reorder step of a drop, and the add sheet's submit. The page makes it; it reads the scope of its QML
// engine.

#include "model/progress.h"
#include "platform/reactive/provider.h"
#include "ui/controls/provider_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its port: the refusal of an eleventh account shows there. The rows' status words follow its language. A list that
// cannot be read again keeps the accounts shown before.
class ProgressAccountsModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // A list has arrived (it stays while a later read fails).
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    // The list's header: the number of accounts and "Progress Account".
    Q_PROPERTY(QString headerText READ headerText NOTIFY rowsTextChanged)
    // An account is being added: the sheet's "Add" waits.
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)

public:
    enum Role {
        // Uuid::toUrlText of the account.
        UuidRole = Qt::UserRole + 1,
        NameRole,
        // The account needs attention (warning icon, error colour).
        WarningRole,
        DeletedRole,
        // The status word, a blank and the balance without its sign ("Behind 2h30m").
        SubtitleRole,
        // The balance with its sign.
        ValueRole,
    };
    Q_ENUM(Role)

    explicit ProgressAccountsModel(QObject *parent = nullptr);
    ~ProgressAccountsModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loaded() const { return m_loaded; }
    QString headerText() const;
    bool adding() const { return m_adding; }

    // A card dropped at `to` (its index after the move): the account's new order number is stored and the list
    // follows the stored order.
    Q_INVOKABLE void move(int from, int to);
    // A tap on the card of `row`: the account's page ("/progress/" and its id) is pushed on the port.
    Q_INVOKABLE void open(int row);
    // The add sheet's "Add": an account of the trimmed name, "time" or "count" and the sync switch. False for a
    // blank name (nothing happens; the sheet stays). Otherwise true once the sheet may close: the account was
    // stored, or the limit of live accounts refused it, shown on the port for 4 seconds.
    Q_INVOKABLE bool addAccount(const QString &name, const QString &mode, bool enableSync);

Q_SIGNALS:
    void rowsTextChanged();
    void addingChanged();

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_accounts.size()); }

private:
    void setAccounts(const QList<ProgressDebtModel> &accounts);

    ProviderSubscription<AsyncValue<QList<ProgressDebtModel>>> m_accountsSub;
    QList<ProgressDebtModel> m_accounts;
    bool m_loaded = false;
    bool m_adding = false;
};

} // namespace zmk
