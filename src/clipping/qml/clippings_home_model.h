#pragma once

// The view model of the clippings home ("/clippings"): the list of clipping categories with their counts of live
// clippings (`clippingCatgsProvider`: the uncategorised entry first when there are uncategorised clippings, then
// the live categories by seq), its loading state and failure, opening a category's page, and the "Add Category"
// sheet's submit (createClippingCatg).

#include "clipping/clipping.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ClippingsHomeModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort): opening a category pushes its route there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The first list has not arrived yet.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // "Error: …" when the categories cannot be read; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)

public:
    enum Role
    {
        // The category's id (Uuid::toUrlText); empty for the uncategorised entry.
        CategoryIdRole = Qt::UserRole + 1,
        // The name shown: the category's, or "Uncategorized".
        NameRole,
        // The number of its live clippings.
        ItemCountRole,
        UncategorizedRole,
    };

    explicit ClippingsHomeModel(QObject *parent = nullptr);
    ~ClippingsHomeModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    int count() const { return int(m_categories.size()); }

    // The route of an entry's page: "/clippings/category/uncategorized" or "/clippings/category/" + its id.
    Q_INVOKABLE QString locationOf(int row) const;
    // Pushes the entry's page over this one.
    Q_INVOKABLE void openCategory(int row);
    // The "Add Category" sheet's submit: stores the category; "" when stored, else the failure's text.
    Q_INVOKABLE QString createCategory(const QString &name, bool dedup, bool fetchTitle, bool sync);

Q_SIGNALS:
    void portChanged();
    void stateChanged();

private:
    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    ProviderSubscription<AsyncValue<QList<ClippingCatg>>> m_subscription;
    QList<ClippingCatg> m_categories;
    bool m_loading = true;
    QString m_errorText;
};

} // namespace zmk
