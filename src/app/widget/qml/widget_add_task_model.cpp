#include "widget_add_task_model.h"

#include "app/widget/widget_add_task.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/task_providers.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>

namespace zmk {

namespace {

// The text of an "Add" answer ({ content }); none for "cancel" or nothing.
std::optional<QString> addedText(QVariant result)
{
    if (result.canConvert<QJSValue>() && result.metaType() == QMetaType::fromType<QJSValue>())
        result = result.value<QJSValue>().toVariant();
    if (result.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap answer = result.toMap();
    const auto content = answer.constFind(QStringLiteral("content"));
    if (content == answer.cend())
        return std::nullopt;
    return content->toString();
}

} // namespace

WidgetAddTaskModel::WidgetAddTaskModel(QObject *parent) : QObject(parent) {}

void WidgetAddTaskModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void WidgetAddTaskModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    try {
        m_today = widgetToday(scope.read(settingsProvider)).date().toText();
    } catch (const std::exception &) {
        // An unknown zone in the settings: the sheet opens without a day, and the store gives the task today.
        m_today.clear();
    }
    Q_EMIT todayChanged();
}

void WidgetAddTaskModel::onQuickAddClosed(const QVariant &result)
{
    if (m_closing || !m_scope)
        return;
    m_closing = true;
    Q_EMIT closingChanged();
    std::optional<TempItemState> request;
    if (const std::optional<QString> text = addedText(result)) {
        // The sheet answers only the text; the rest of the new task is the draft, which starts afresh.
        TempItemNotifier &draft = m_scope->notifier(tempTaskProvider)->plain();
        request = draft.state().copyWith([&](TempItemState &s) { s.content = text->trimmed(); });
        draft.reset();
    }
    // The steps end the window themselves ("destroy"); nothing waits for them here.
    QCoro::connect(zmk::onQuickAddClosed(*m_scope, std::move(request)), this, [] {});
}

} // namespace zmk
