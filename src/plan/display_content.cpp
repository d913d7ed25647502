#include "plan/display_content.h"

#include "model/date_helpers.h"
#include "platform/template/rendering.h"

namespace zmk {

namespace {

QString fillTimePlaceholder(const QString &content, const std::optional<DateTime> &time)
{
    if (!time)
        return content;
    if (!content.contains(QStringLiteral("{{")) || !content.contains(QStringLiteral("}}")))
        return content;
    return renderTemplateOrText(content, Json{{"at", toJson(formatHourMinute(*time))}});
}

} // namespace

QString displayContent(const Task &task, const std::optional<DateTime> &at)
{
    return fillTimePlaceholder(task.content, at ? at : task.startTime);
}

QString displayContent(const PTask &task, const std::optional<DateTime> &at)
{
    return fillTimePlaceholder(task.content, at ? at : task.startTime);
}

} // namespace zmk
