/*
 * Keeps the editing state of a plan and makes the copies from which a new plan or PTask is edited.
 * Changes to the definition go through edit, while category and link are held beside the draft and
 * notify listeners themselves. The plan that editing started from stays in m_plan, both as the
 * baseline for hasChanges and as the source of the fields toPlan does not replace. A description
 * can be a string, a list or an object, and several setters act on one shape and ignore the rest,
 * so the shape has to be switched before such a setter is called.
 */
#include "plan/plan_copy.h"
#include "plan/read_helpers.h"

#include <QCoreApplication>
#include <algorithm>

namespace zmk {

QString unreadablePlanProblem()
{
    return QCoreApplication::translate(
        "PlanEditPage", "The stored definition of this plan could not be read; it cannot be edited here.");
}

// An unreadable plan reports just that problem, since validating its draft would judge the
// placeholder instead of the stored definition.
QStringList PlanModelDraftNotifier::errors() const
{
    if (m_plan.isUnreadable())
        return {unreadablePlanProblem()};
    return draft().validate();
}

// The prefix goes on a text description or on the first item of a list that starts with text: with
// prefix P, ["a", "b"] becomes ["Pa", "b"]. Other shapes are copied as they are. An unreadable
// plan gets no prefix, because its model would then differ from the placeholder and
// keepsUnreadableJson would stop keeping the original text.
Plan copyForClone(const Plan &plan, bool clone)
{
    Plan copy = plan;
    if (clone && !plan.isUnreadable()) {
        const Json &desc = plan.model.desc;
        if (desc.is_string()) {
            copy.model.desc = toJson(clonePrefix() + jsonToQString(desc));
        } else if (desc.is_array() && !desc.empty() && desc.front().is_string()) {
            Json list = desc;
            list[0] = toJson(clonePrefix() + jsonToQString(desc.front()));
            copy.model.desc = std::move(list);
        }
    }
    // The zero uuid makes the copy a new record, and its number is one after the original's: 40
    // gives 41.
    copy.uuid = Uuid();
    copy.seq = plan.seq + 1;
    copy.deleted = false;
    return copy;
}

// The base class is initialised first, so it copies plan.model before plan is moved from. Category
// and link read m_plan, which therefore has to be declared ahead of them in the class.
PlanModelDraftNotifier::PlanModelDraftNotifier(Plan plan, bool isCopy)
    : EntityEditDraft<PlanModel>(plan.model, isCopy), m_plan(std::move(plan)), m_category(m_plan.category),
      m_link(m_plan.link)
{
}

PlanModelDraftNotifier PlanModelDraftNotifier::fromPlan(const Plan &plan)
{
    return PlanModelDraftNotifier(plan, false);
}

PlanModelDraftNotifier PlanModelDraftNotifier::copyOf(const PlanModelDraftNotifier &source)
{
    // Passing false leaves the description without the clone prefix, unlike the PTask copy at the
    // end.
    Plan copy = copyForClone(source.plan(), false);
    // The holder starts from the plan's category, so its current one is always a choice: cleared included.
    copy.category = source.category();
    return PlanModelDraftNotifier(std::move(copy), true);
}

namespace {

// Compares the three fields that toPlan writes, with ids passed through idOrNone first. setLink
// compares the links as they are, so it can notify listeners of a difference that hasChanges does
// not count.
bool sameLink(const LinkModel &a, const LinkModel &b)
{
    return idOrNone(a.parentId) == idOrNone(b.parentId) && idOrNone(a.progressId) == idOrNone(b.progressId) &&
           a.pgReason == b.pgReason;
}

} // namespace

void PlanModelDraftNotifier::setCategory(std::optional<Uuid> category)
{
    if (category == m_category)
        return;
    m_category = std::move(category);
    notifyListeners();
}

void PlanModelDraftNotifier::setLink(LinkModel link)
{
    if (link == m_link)
        return;
    m_link = std::move(link);
    notifyListeners();
}

// Reads as "any" while unset, without writing that into the draft, so the plan can still take its
// template's value.
QString PlanModelDraftNotifier::match() const
{
    return draft().match.value_or(QStringLiteral("any"));
}

std::optional<Duration> PlanModelDraftNotifier::timeTaken() const
{
    return draft().style ? draft().style->timeTaken : std::nullopt;
}

bool PlanModelDraftNotifier::categoryChanged() const
{
    return idOrNone(m_category) != idOrNone(m_plan.category);
}

// Starts from the original plan, so that uuid, order number, creation time and the like carry
// over. The link fields are set one by one to leave the rest of the link as it was, and a reason
// without progress is dropped. For a sub-plan the argument decides the category and the draft's
// own choice is ignored.
Plan PlanModelDraftNotifier::toPlan(const std::optional<Uuid> &category) const
{
    Plan plan = m_plan;
    plan.model = draft();
    plan.link.parentId = m_link.parentId;
    plan.link.progressId = m_link.progressId;
    plan.link.pgReason = m_link.hasProgress() ? m_link.pgReason : std::nullopt;
    plan.category = m_link.hasParent() ? category : m_category;
    return plan;
}

std::unique_ptr<EntityEditState> PlanModelDraftNotifier::copyModeState() const
{
    return std::make_unique<PlanModelDraftNotifier>(copyOf(*this));
}

void PlanModelDraftNotifier::setStyle(const std::optional<StyleModel> &style)
{
    edit([&](PlanModel &m) { m.style = style; });
}

// The base class compares the definition; category and link live outside it, so edits to them
// would be missed without the other two checks.
bool PlanModelDraftNotifier::hasChanges() const
{
    return EntityEditDraft<PlanModel>::hasChanges() || categoryChanged() || !sameLink(m_link, m_plan.link);
}

void PlanModelDraftNotifier::addTrigger(const TriggerModel &trigger)
{
    edit([&](PlanModel &m) { m.trigger.append(trigger); });
}

void PlanModelDraftNotifier::replaceTriggerAt(qsizetype index, const TriggerModel &trigger)
{
    // An index outside the list is ignored without an edit.
    if (index < 0 || index >= triggers().size())
        return;
    edit([&](PlanModel &m) { m.trigger[index] = trigger; });
}

void PlanModelDraftNotifier::removeTriggerAt(qsizetype index)
{
    if (index < 0 || index >= triggers().size())
        return;
    edit([&](PlanModel &m) { m.trigger.removeAt(index); });
}

void PlanModelDraftNotifier::setMatch(const QString &match)
{
    edit([&](PlanModel &m) { m.match = match; });
}

void PlanModelDraftNotifier::addTag(const QString &tag)
{
    if (tags().contains(tag))
        return;
    edit([&](PlanModel &m) { m.tag.append(tag); });
}

void PlanModelDraftNotifier::removeTag(const QString &tag)
{
    edit([&](PlanModel &m) { m.tag.removeAll(tag); });
}

void PlanModelDraftNotifier::addExcept(const QString &value)
{
    if (exceptList().contains(value))
        return;
    edit([&](PlanModel &m) { m.except = m.exceptList() << value; });
}

void PlanModelDraftNotifier::removeExcept(const QString &value)
{
    edit([&](PlanModel &m) {
        QStringList rest = m.exceptList();
        rest.removeAll(value);
        // Removing the last value unsets the member. A set but empty list would count as the
        // plan's own in Plan::withTemplateModel and keep the template's list out.
        m.except = rest.isEmpty() ? std::nullopt : std::optional<QStringList>(rest);
    });
}

void PlanModelDraftNotifier::setAt(const std::optional<QString> &at)
{
    // No value unsets the time, while a text of blanks becomes a set, empty string.
    edit([&](PlanModel &m) { m.at = at ? std::optional<QString>(at->trimmed()) : std::nullopt; });
}

void PlanModelDraftNotifier::setComment(const QString &comment)
{
    edit([&](PlanModel &m) { m.comment = comment; });
}

void PlanModelDraftNotifier::setTimeTaken(const std::optional<Duration> &timeTaken)
{
    // Without this, clearing a time that was never set would give the plan an empty style, which
    // would then shut out the template's.
    if (!draft().style && !timeTaken)
        return;
    edit([&](PlanModel &m) {
        StyleModel style = m.style.value_or(StyleModel{});
        style.timeTaken = timeTaken;
        m.style = style;
    });
}

void PlanModelDraftNotifier::toggleOff()
{
    edit([](PlanModel &m) { m.off = !m.off; });
}

namespace {

// No step clears the value, and an unset value counts from 0: unset with step 1 gives 1, and 4
// with step -1 gives 3.
std::optional<qint64> stepped(const std::optional<qint64> &value, const std::optional<qint64> &step)
{
    if (!step)
        return std::nullopt;
    return value.value_or(0) + *step;
}

} // namespace

void PlanModelDraftNotifier::stepMaxCount(std::optional<qint64> step)
{
    edit([&](PlanModel &m) { m.maxCount = stepped(m.maxCount, step); });
}

void PlanModelDraftNotifier::stepSleep(std::optional<qint64> step)
{
    edit([&](PlanModel &m) { m.sleep = stepped(m.sleep, step); });
}

// The list argument is a pointer to one of PlanModel's optional list members, so the same code
// serves whichever list the caller names. A text already present is not added twice.
void PlanModelDraftNotifier::addCondition(ConditionList list, const QString &text)
{
    const QStringList current = (draft().*list).value_or(QStringList());
    if (current.contains(text))
        return;
    edit([&](PlanModel &m) { m.*list = QStringList(current) << text; });
}

void PlanModelDraftNotifier::removeCondition(ConditionList list, const QString &text)
{
    edit([&](PlanModel &m) {
        QStringList rest = (m.*list).value_or(QStringList());
        rest.removeAll(text);
        // An emptied list becomes unset, for the same reason as in removeExcept.
        m.*list = rest.isEmpty() ? std::nullopt : std::optional<QStringList>(rest);
    });
}

namespace {

const QString &errorBehavior()
{
    static const QString text = QStringLiteral("error behavior");
    return text;
}

} // namespace

// An empty list passes, as all_of holds for no items, and so reads as empty text rather than as
// the error text.
bool PlanModelDraftNotifier::descIsTextList() const
{
    const Json &desc = draft().desc;
    return desc.is_array() && std::all_of(desc.begin(), desc.end(), [](const Json &item) { return item.is_string(); });
}

QStringList PlanModelDraftNotifier::descLines() const
{
    const Json &desc = draft().desc;
    if (!desc.is_array())
        return {errorBehavior()};
    QStringList lines;
    for (const Json &item : desc)
        lines << jsonValueText(item);
    return lines;
}

QString PlanModelDraftNotifier::descOrErrorText() const
{
    const Json &desc = draft().desc;
    return desc.is_string() ? jsonToQString(desc) : errorBehavior();
}

// A mixed list such as ["a", 1] is neither a text list nor a string, so it gives the error text
// even though descLines would return both items.
QString PlanModelDraftNotifier::descAsText() const
{
    return descIsTextList() ? descLines().join(QLatin1Char('\n')) : descOrErrorText();
}

void PlanModelDraftNotifier::setDescText(const QString &text)
{
    // A list or object is left as it is, so text meant for a plain description cannot overwrite
    // it.
    if (!draft().desc.is_string())
        return;
    edit([&](PlanModel &m) { m.desc = toJson(text); });
}

void PlanModelDraftNotifier::setDescFormat(const QString &text)
{
    if (!draft().desc.is_object())
        return;
    edit([&](PlanModel &m) {
        if (text.isEmpty())
            m.desc.erase("format");
        else
            m.desc["format"] = toJson(text);
    });
}

// Replaces the description whatever its shape. Lines are trimmed and blank ones dropped, so the
// lines "a", "" and " b " give ["a", "b"], and a blank text gives an empty list.
void PlanModelDraftNotifier::setDescriptionLines(const QString &text)
{
    Json lines = Json::array();
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.push_back(toJson(trimmed));
    }
    edit([&](PlanModel &m) { m.desc = std::move(lines); });
}

void PlanModelDraftNotifier::setIndex(std::optional<qint64> index)
{
    edit([&](PlanModel &m) { m.index = index; });
}

// The description is replaced whole, so a "format" set earlier is lost; setDescFormat has to come
// after this call.
void PlanModelDraftNotifier::setDescSource(const Uuid &category, const QString &name)
{
    Json source = Json::object();
    source["source"] = "clipping";
    source["id"] = toJson(category.toCanonicalText());
    source["name"] = toJson(name);
    edit([&](PlanModel &m) { m.desc = std::move(source); });
}

// An empty string, not null, keeps setDescText and toMultiLine working and lets a template's
// description fill the gap.
void PlanModelDraftNotifier::clearDesc()
{
    edit([](PlanModel &m) { m.desc = toJson(QString()); });
}

void PlanModelDraftNotifier::toSingleLine()
{
    if (!descIsTextList())
        return;
    const QString joined = descLines().join(QLatin1Char('\n'));
    edit([&](PlanModel &m) { m.desc = toJson(joined); });
}

// The text becomes one item with its line breaks inside, so a two-line text gives a list of one
// and toSingleLine is not undone. Splitting into items is done by setDescriptionLines.
void PlanModelDraftNotifier::toMultiLine()
{
    if (!draft().desc.is_string())
        return;
    Json list = Json::array();
    list.push_back(draft().desc);
    edit([&](PlanModel &m) { m.desc = std::move(list); });
}

// Copies the draft, so edits made in the source carry over. The copy has no uuid of its own yet,
// and its number is one after the draft's.
PTaskDraftNotifier PTaskDraftNotifier::copyOf(const PTaskDraftNotifier &source)
{
    PTask copy = source.draft();
    copy.uuid = std::nullopt;
    copy.seq = copy.seq + 1;
    copy.content = clonePrefix() + copy.content;
    return PTaskDraftNotifier(std::move(copy), source.plan(), true);
}

} // namespace zmk
