#pragma once

// The view model of the conflict resolution page ("/me/sync-resolve/:type/:uuid"): it loads the cloud copy and the
// local copy of one record in conflict, lists for a task the fields whose texts differ, and runs the two choices,
// each after its confirmation: "Local overrides cloud" sends the local row to the server's resolve call, "Cloud
// overrides local" writes the cloud copy over the local row. Either success closes the page with true.
//
// Every step after a wait first checks that the page is still shown and the model still exists; a step that finds
// the page gone changes nothing (the rows it wrote stay written).

#include "sync_resolve/conflict_resolution.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace zmk {

class ProviderContainer;
class ScreenPort;

// One line of a task's comparison.
struct FieldDifference
{
    QString label;
    QString local;
    QString cloud;
};
// The fields of two tasks whose texts differ, in the page's order ("Task", "Date", "Start Time", "Completed",
// "Timezone", "Duration", "Reminder", "Tags", "Plan"); labels in the current language.
QList<FieldDifference> taskDifferences(const Task &local, const Task &cloud);

class ResolveConflictModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's type and uuid (Uuid::toUrlText); set before the component completes.
    Q_PROPERTY(QString entityType READ entityType WRITE setEntityType NOTIFY entityChanged)
    Q_PROPERTY(QString entityUuid READ entityUuid WRITE setEntityUuid NOTIFY entityChanged)
    // The page's screen port (a ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The type is one of the six kinds.
    Q_PROPERTY(bool knownType READ knownType NOTIFY entityChanged)
    Q_PROPERTY(bool isTask READ isTask NOTIFY entityChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool usingLocal READ usingLocal NOTIFY stateChanged)
    Q_PROPERTY(bool usingCloud READ usingCloud NOTIFY stateChanged)
    Q_PROPERTY(bool hasCloudCopy READ hasCloudCopy NOTIFY stateChanged)
    Q_PROPERTY(bool hasLocalCopy READ hasLocalCopy NOTIFY stateChanged)
    // The information line ("" for none) and the error line ("" for none).
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The task comparison: { label, local, cloud } per differing field.
    Q_PROPERTY(QVariantList differences READ differences NOTIFY stateChanged)
    // Both choices are offered: loaded, no error, neither running.
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY stateChanged)

public:
    explicit ResolveConflictModel(QObject *parent = nullptr);
    ~ResolveConflictModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Loads from the scope's sync service and database.
    void attach(ProviderContainer &scope);

    QString entityType() const { return m_type; }
    void setEntityType(const QString &type);
    QString entityUuid() const { return m_uuidText; }
    void setEntityUuid(const QString &uuid);
    QObject *port() const;
    void setPort(QObject *port);
    bool knownType() const { return m_kind.has_value(); }
    bool isTask() const { return m_kind == sync::ConflictKind::task; }
    bool loading() const { return m_loading; }
    bool usingLocal() const { return m_usingLocal; }
    bool usingCloud() const { return m_usingCloud; }
    bool hasCloudCopy() const { return m_cloud.has_value(); }
    bool hasLocalCopy() const { return m_local.has_value(); }
    QString notice() const { return m_notice.value_or(QString()); }
    QString errorText() const { return m_error.value_or(QString()); }
    QVariantList differences() const;
    bool actionsEnabled() const { return !m_loading && !m_error && !m_usingLocal && !m_usingCloud; }

    Q_INVOKABLE void confirmUseLocalVersion();
    Q_INVOKABLE void confirmUseCloudVersion();

signals:
    void entityChanged();
    void portChanged();
    void stateChanged();

private:
    QCoro::Task<void> loadVersions();
    QCoro::Task<void> useLocal();
    QCoro::Task<void> useCloud();
    // Asks the choice's confirmation; on yes, with the page still shown, the choice runs (`running` set, the
    // notice cleared) and the answer is true.
    QCoro::Task<bool> askToStart(QString message, bool ResolveConflictModel::*running);
    QCoro::Task<std::shared_ptr<sync::ConflictResolver>> resolver();
    // The page is still shown; false also before it has a port.
    bool shown() const;
    void start();

    QString m_type;
    QString m_uuidText;
    std::optional<sync::ConflictKind> m_kind;
    std::optional<Uuid> m_uuid;
    QPointer<ScreenPort> m_port;
    ProviderContainer *m_scope = nullptr;
    bool m_started = false;
    bool m_loading = true;
    bool m_usingLocal = false;
    bool m_usingCloud = false;
    std::optional<sync::ConflictEntity> m_cloud;
    std::optional<sync::ConflictEntity> m_local;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;
};

} // namespace zmk
