#pragma once

// The view model of the plan packs page ("/plan-packs"): the stored packs in their order (`planPacksProvider`: by
// seq, those in the trash only while the list filter includes deleted items), the list's loading state and failure,
// opening a pack's editor, and the "New Plan Pack" sheet's store (saveNewPlanPack).

#include "pack/plan_pack.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlanPacksModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort): opening a pack pushes its route there; a failed store shows there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The first list has not arrived yet.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // "Error: …" when the packs cannot be read; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY languageChanged)

public:
    enum Role
    {
        // The manifest's name as stored ("" possible).
        NameRole = Qt::UserRole + 1,
        // The row's title: the name, or "New Plan Pack" when it is exactly empty.
        TitleRole,
        // The trimmed description ("" for none).
        DescriptionRole,
        IdempotentRole,
        DeletedRole,
        // "/plan-packs/" and the pack's uuid in URL text; "" for a pack without uuid.
        LocationRole,
    };

    explicit PlanPacksModel(QObject *parent = nullptr);
    ~PlanPacksModel() override;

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
    int count() const { return int(m_packs.size()); }

    // Pushes the pack's editor over this page; nothing for a pack without uuid.
    Q_INVOKABLE void openPack(int row);
    // The sheet's store: a new pack of the trimmed name. True when stored; false for a blank name, and on a
    // failure, which the port shows as "Error: " and its text.
    Q_INVOKABLE bool createPack(const QString &name, bool enableSync);

Q_SIGNALS:
    void portChanged();
    void stateChanged();
    void languageChanged();

private:
    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    ProviderSubscription<AsyncValue<QList<PlanPack>>> m_subscription;
    QList<PlanPack> m_packs;
    bool m_loading = true;
    QString m_errorText;
    QString m_language;
};

} // namespace zmk
