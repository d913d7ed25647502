#include "plan/display_content.h"

#include "model/date_helpers.h"
#include "platform/template/rendering.h"

#include <QHash>

namespace zmk {

namespace {

// What a task showed last: its content, the time it was shown with, and the text. A list lays out its tasks on
// every change; a text is rendered again only when its task's content or time changed.
struct ShownText
{
    QString content;
    QString at;
    QString text;
};

// Past this many tasks the cache starts again, so that it never grows with the tasks of every day seen.
constexpr qsizetype kMostShownTexts = 4096;

QString fillTimePlaceholder(const Uuid &uuid, const QString &content, const std::optional<DateTime> &time)
{
    if (!time)
        return content;
    if (!content.contains(QStringLiteral("{{")) || !content.contains(QStringLiteral("}}")))
        return content;
    const QString at = formatHourMinute(*time);
    thread_local QHash<Uuid, ShownText> shown;
    const bool cached = !uuid.isZero();
    if (cached) {
        const auto found = shown.constFind(uuid);
        if (found != shown.cend() && found->content == content && found->at == at)
            return found->text;
    }
    QString text = renderDisplayText(content, Json{{"at", toJson(at)}});
    if (cached) {
        if (shown.size() >= kMostShownTexts && !shown.contains(uuid))
            shown.clear();
        shown.insert(uuid, ShownText{content, at, text});
    }
    return text;
}

Uuid uuidOf(const std::optional<Uuid> &uuid)
{
    return uuid.value_or(Uuid());
}

} // namespace

QString displayContent(const Task &task, const std::optional<DateTime> &at)
{
    return fillTimePlaceholder(uuidOf(task.uuid), task.content, at ? at : task.startTime);
}

QString displayContent(const PTask &task, const std::optional<DateTime> &at)
{
    return fillTimePlaceholder(uuidOf(task.uuid), task.content, at ? at : task.startTime);
}

} // namespace zmk
