#pragma once

#include "plan/plan_copy.h"
#include "platform/screen_port.h"
#include "sentence_context.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The trigger list of a plan draft (TriggerListSection.qml; the plan edit screen and the pack plan form show it):
// one row per trigger in list order, with the label of the simple form that shows it ("daily", … "whatIf") or its
// pattern, and its sentence. It also runs the list's actions on the page's screen port: adding a trigger through
// the kind chooser, and editing the trigger of a row, whose answer replaces it (saved) or removes it (deleted). A row
// has two ways in, and each says both whether the simple form may show the trigger and whether "Delete" is offered.
// Nothing is written once the page has gone.
//
// The draft belongs to the page's editor, which hands it over (`attach`) and outlives the model.
class PlanTriggersModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a zmk::ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // A dialog of the list is open: the list asks nothing more until it answered.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, SentenceRole };

    explicit PlanTriggersModel(QObject *parent = nullptr);
    ~PlanTriggersModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool busy() const { return m_busy; }

    // The draft whose triggers are listed and changed; none lists nothing.
    void attach(PlanModelDraftNotifier *draft);
    // The draft was destroyed with its owner before this model: forget it without touching it.
    void draftDestroyed();
    // The sentences' language, names and today (the engine's scope when the component completes without one).
    void attachScope(ProviderContainer &scope);

    // The "+": the kind chooser, then the dialog on the kind's default trigger; a saved trigger is appended.
    Q_INVOKABLE void addTrigger();
    // A row's gesture: the dialog on that trigger, with or without the simple form, with or without "Delete".
    Q_INVOKABLE void editTriggerAt(int index, bool simpleFormAllowed, bool deletable = true);

    // The flows themselves, for callers that wait for them.
    QCoro::Task<void> runAddTrigger();
    QCoro::Task<void> runEditTriggerAt(int index, bool simpleFormAllowed, bool deletable = true);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void portChanged();
    void countChanged();
    void busyChanged();

private:
    struct Row
    {
        QString label;
        QString sentence;
    };
    void refresh();
    void setBusy(bool busy);
    // The port and the draft are still there, and the page is shown.
    bool canWrite() const;

    QPointer<ScreenPort> m_port;
    PlanModelDraftNotifier *m_draft = nullptr;
    int m_listener = 0;
    SentenceContext m_context;
    QList<Row> m_rows;
    bool m_busy = false;
};

} // namespace zmk
