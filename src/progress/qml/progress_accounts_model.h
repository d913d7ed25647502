#pragma once

// The view model of the "Progress Tracking" page: the live accounts of the list (`pgrsProvider`) as the rows of its
// cards, the reorder step of a drop, and the add sheet's submit. The page makes it; it reads the scope of its QML
// engine.

#include "model/progress.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProgressAccountsModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The UI language ("en", "es", "ja", "zh"): the rows' status words follow it.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY rowsTextChanged)
    // The page's screen port (a ScreenPort): the refusal of an eleventh account shows on it.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The first list has arrived.
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    // Why the list could not be read; empty without a failure.
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)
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

    // Reads the scope (QML: the engine's scope). The scope outlives the model.
    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool loaded() const { return m_loaded; }
    QString failureText() const { return m_failure; }
    QString headerText() const;
    bool adding() const { return m_adding; }

    const QList<ProgressDebtModel> &accounts() const { return m_accounts; }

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
    void portChanged();
    void stateChanged();
    void addingChanged();

private:
    void setAccounts(const QList<ProgressDebtModel> &accounts);

    ProviderContainer *m_scope = nullptr;
    ProviderSubscription<AsyncValue<QList<ProgressDebtModel>>> m_accountsSub;
    QPointer<ScreenPort> m_port;
    QList<ProgressDebtModel> m_accounts;
    QString m_language = QStringLiteral("en");
    bool m_loaded = false;
    QString m_failure;
    bool m_adding = false;
};

} // namespace zmk
