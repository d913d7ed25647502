#pragma once

// The view models of the plan category pieces of the plans page:
// - PackChoicesModel: the "Plan Packs" choices of the "Add Category" sheet ("None", then every stored pack, by seq,
//   that a category may be made from: saved, not in the trash, and without plans fixed to dates), and the plans
//   page's submit of the sheet (createCategory), whose refusal the page's port shows.
// - PlanCategoryLoader: what the category editor page opens on (planCategoryOrDefault and the category's pack).
// - PlanCatgTileModel: the tile of one category; a tap selects it (`selectedCatgProvider`) and opens its page.
// - PackOriginModel: the subtitle of the "Plan Packs" origin row of a plan installed from a pack.

#include "model/plan_catg.h"
#include "pack/plan_pack.h"
#include "plan_edit/qml/category_values.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "ui/controls/provider_list_model.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its port: a refused creation shows there. Its rows are "None", then the packs offered (none while the packs load
// or fail).
class PackChoicesModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The number of packs offered (the "None" row not counted); the field is shown only with at least one.
    Q_PROPERTY(int packCount READ packCount NOTIFY stateChanged)

public:
    enum Role
    {
        // "None", or the pack's name.
        NameRole = Qt::UserRole + 1,
        // The pack's id (Uuid::toUrlText); "" for "None".
        PackIdRole,
    };

    explicit PackChoicesModel(QObject *parent = nullptr);
    ~PackChoicesModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int packCount() const { return int(m_packs.size()); }

    // The id of the choice at `row` ("" for "None" and outside the list).
    Q_INVOKABLE QString packIdAt(int row) const;
    // The plans page's submit: a category of the trimmed name, from the offered pack of that id ("" for none), with
    // its sync choice. True when stored; false for a blank name, and when refused: the plan limit as
    // "PlanLimitExceededException: exceeded limit", any other failure as "Error: " and its text, on the port.
    Q_INVOKABLE bool createCategory(const QString &name, const QString &packId, bool enableSync);

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_packs.size()) + 1; }

private:
    ProviderSubscription<AsyncValue<QList<PlanPack>>> m_subscription;
    QList<PlanPack> m_packs;
};

class PlanCategoryLoader : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The category's id (Uuid::toUrlText); "" for a new category. Set before the component completes.
    Q_PROPERTY(QString categoryId MEMBER m_categoryId NOTIFY categoryIdChanged)
    // No uuid was given.
    Q_PROPERTY(bool isNew READ isNew NOTIFY categoryIdChanged)
    // "Add Category" for a new category, else "Edit Category".
    Q_PROPERTY(QString title READ title NOTIFY categoryIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // The load failed (or no category has the id): the page shows "Error".
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // The loaded PlanCatg, and its PlanPack (null when it names none or the pack is gone).
    Q_PROPERTY(QVariant category READ category NOTIFY stateChanged)
    Q_PROPERTY(QVariant pack READ pack NOTIFY stateChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY stateChanged)
    Q_PROPERTY(QString packName READ packName NOTIFY stateChanged)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY languageChanged)

public:
    explicit PlanCategoryLoader(QObject *parent = nullptr);

    void classBegin() override {}
    // Starts the load on the next turn of the event loop, so that the page shows its indicator first.
    void componentComplete() override;
    // Loads from the scope's database at once.
    void load(ProviderContainer &scope);

    bool isNew() const { return m_categoryId.isEmpty(); }
    QString title() const;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariant category() const;
    QVariant pack() const;
    QString categoryName() const { return m_category ? m_category->name : QString(); }
    QString packName() const { return m_pack ? m_pack->model.name : QString(); }

Q_SIGNALS:
    void categoryIdChanged();
    void stateChanged();
    void languageChanged();

private:
    QString m_categoryId;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<PlanCatg> m_category;
    std::optional<PlanPack> m_pack;
    QString m_language;
};

class PlanCatgTileModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The category shown (a PlanCatg).
    Q_PROPERTY(QVariant category READ category WRITE setCategory NOTIFY categoryChanged)
    // The page's screen port (a ScreenPort): a tap pushes the category's page there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString name READ name NOTIFY categoryChanged)
    Q_PROPERTY(QString desc READ desc NOTIFY categoryChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY categoryChanged)
    Q_PROPERTY(bool deleted READ deleted NOTIFY categoryChanged)
    // "/category/" and the category's id in URL text.
    Q_PROPERTY(QString location READ location NOTIFY categoryChanged)

public:
    explicit PlanCatgTileModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope) { m_scope = &scope; }

    QVariant category() const;
    void setCategory(const QVariant &category);
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString name() const { return m_category ? m_category->name : QString(); }
    QString desc() const { return m_category ? m_category->desc : QString(); }
    bool closed() const { return m_category && m_category->closed; }
    bool deleted() const { return m_category && m_category->deleted; }
    QString location() const;

    // The tap: selects the category, then pushes its page.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void categoryChanged();
    void portChanged();

private:
    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    std::optional<PlanCatg> m_category;
};

class PackOriginModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The plan's pack plan path ("<version>#<plan number>").
    Q_PROPERTY(QString path MEMBER m_path NOTIFY pathChanged)
    // "Version 1.0.0 · From plan 3" in the current language; a path that does not read, as it stands.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY pathChanged)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY pathChanged)

public:
    explicit PackOriginModel(QObject *parent = nullptr) : QObject(parent) {}

    QString subtitle() const;

Q_SIGNALS:
    void pathChanged();

private:
    QString m_path;
    QString m_language;
};

} // namespace zmk
