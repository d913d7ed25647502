#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

// The add-task page's state (`WidgetAddTaskPage.qml`): the day the sheet adds to, and what happens when the sheet
// closes. It reads the scope of its engine.
class WidgetAddTaskModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Today as the widget counts it ("YYYY-MM-DD"), read once the page is made; empty without a scope.
    Q_PROPERTY(QString today READ today NOTIFY todayChanged)
    // The sheet has closed: the task is being stored and the window ends; the page takes no second answer.
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)

public:
    explicit WidgetAddTaskModel(QObject *parent = nullptr);

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

    QString today() const { return m_today; }
    bool closing() const { return m_closing; }

    // What the sheet answered: { content } after "Add" (the draft, with that text, is the new task), "cancel", or
    // nothing. Runs once; a later answer is ignored.
    Q_INVOKABLE void onQuickAddClosed(const QVariant &result);

Q_SIGNALS:
    void todayChanged();
    void closingChanged();

private:
    ProviderContainer *m_scope = nullptr;
    QString m_today;
    bool m_closing = false;
};

} // namespace zmk
