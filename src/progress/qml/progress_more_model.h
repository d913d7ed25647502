#pragma once

// The account page's "More" section: the account's times and sync rows, read from the page's draft (so they follow
// the edits), and "View Related Things", which searches for what is linked to the account.

#include "progress/qml/progress_account_model.h"
#include "ui/controls/details_rows.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// "Create At" and "Update At" in the named zone ("null" for a time the account lacks), then the sync rows.
QList<DetailRow> progressDetailsRows(const ProgressDebtModel &account, const QString &zoneName,
                                     const QList<SyncDevice> &devices);

class ProgressMoreModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's ProgressAccountModel.
    Q_PROPERTY(QObject *account READ account WRITE setAccount NOTIFY accountChanged)
    // "Create At", "Update At" and the sync rows (a DetailRowsModel).
    Q_PROPERTY(QObject *rows READ rows CONSTANT)

public:
    explicit ProgressMoreModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QObject *account() const { return m_account; }
    void setAccount(QObject *account);
    QObject *rows() { return &m_rows; }

    // Sets the search's account to this one (the rest of the search kept), closes the account page and opens the
    // search page in its place.
    Q_INVOKABLE void viewRelatedThings();

Q_SIGNALS:
    void accountChanged();

private:
    void showRows();

    ProviderContainer *m_scope = nullptr;
    QPointer<ProgressAccountModel> m_account;
    DetailRowsModel m_rows;
};

} // namespace zmk
