#pragma once

// The sync dashboard's lists of records in conflict (sync status conflict, not deleted), each opening the conflict
// resolution page of its record: the tasks, the plans, the progress accounts and the plan categories, read one
// after the other in that order, each list set (and shown) right after its own read. A dashboard that is no longer
// shown reads no further list. Until its read completes a list is not loaded (`…Loaded` false).
//
// Each entry is { type: the conflict page's route type, uuid: Uuid::toUrlText, title: the record's name }.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace zmk {

class ProviderContainer;
class Scheduler;
class ScreenPort;

namespace db {
class AppDatabase;
}

class ConflictListsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The dashboard's screen port (a ScreenPort): the lists stop loading once its page is gone.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY listsChanged)
    Q_PROPERTY(QVariantList plans READ plans NOTIFY listsChanged)
    Q_PROPERTY(QVariantList progress READ progress NOTIFY listsChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY listsChanged)
    Q_PROPERTY(bool tasksLoaded READ tasksLoaded NOTIFY listsChanged)
    Q_PROPERTY(bool plansLoaded READ plansLoaded NOTIFY listsChanged)
    Q_PROPERTY(bool progressLoaded READ progressLoaded NOTIFY listsChanged)
    Q_PROPERTY(bool categoriesLoaded READ categoriesLoaded NOTIFY listsChanged)

public:
    explicit ConflictListsModel(QObject *parent = nullptr);
    ~ConflictListsModel() override;

    void classBegin() override {}
    // Loads the lists when the dashboard is first shown.
    void componentComplete() override;
    // Reads from `database`, stepping between the reads on `scheduler` (the event loop when none).
    void attach(db::AppDatabase &database, Scheduler *scheduler = nullptr);

    QObject *port() const;
    void setPort(QObject *port);
    QVariantList tasks() const { return m_lists[0].value_or(QVariantList()); }
    QVariantList plans() const { return m_lists[1].value_or(QVariantList()); }
    QVariantList progress() const { return m_lists[2].value_or(QVariantList()); }
    QVariantList categories() const { return m_lists[3].value_or(QVariantList()); }
    bool tasksLoaded() const { return m_lists[0].has_value(); }
    bool plansLoaded() const { return m_lists[1].has_value(); }
    bool progressLoaded() const { return m_lists[2].has_value(); }
    bool categoriesLoaded() const { return m_lists[3].has_value(); }

    // The dashboard's refresh: every list back to not loaded, then loaded again.
    Q_INVOKABLE void refresh();
    // Reads the four lists in order; completes when the loading stops (all read, the page gone, or a read failed,
    // which then raises).
    QCoro::Task<void> loadLocalData();

signals:
    void portChanged();
    void listsChanged();

private:
    bool shown() const;

    QPointer<ScreenPort> m_port;
    db::AppDatabase *m_db = nullptr;
    Scheduler *m_scheduler = nullptr;
    std::unique_ptr<Scheduler> m_ownScheduler;
    std::optional<QVariantList> m_lists[4];
};

} // namespace zmk
