/*
 * Applies the edits of the pack editor and the variable editor by copying the current draft,
 * changing the copy and handing it to setDraft, so a change built from several steps arrives as
 * one. What is validated and what is stored both start from cleanModel, which drops empty rows,
 * works out the idempotency and repairs template ids. The judgements about templates share one
 * PackRenderings object, which is replaced once the draft's variables differ from those it was
 * made for. Rows are addressed by plain list index, and an index outside the list leaves the list
 * as it is.
 */
#include "pack/pack_draft.h"

#include "pack/pack_templates.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <algorithm>

namespace zmk {

namespace {

template<typename T> void moveItem(QList<T> &list, int from, int to)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return;
    // `to` is the item's position after the move, because it is taken out before it is put back.
    // In [a, b, c, d], moving 0 to 2 leaves [b, c, d] and gives [b, c, a, d]. As `to` is below the
    // old size, it is at most the size after the removal, which insert accepts.
    T item = list.takeAt(from);
    list.insert(to, std::move(item));
}

template<typename T> void removeItem(QList<T> &list, int index)
{
    if (index >= 0 && index < list.size())
        list.removeAt(index);
}

template<typename T> void replaceItem(QList<T> &list, int index, const T &item)
{
    if (index >= 0 && index < list.size())
        list[index] = item;
}

bool hasDescription(const PlanTemplate &plan)
{
    // Only a missing, null or blank "desc" marks an empty row. A value of another type, such as 5,
    // counts as a description, so cleanModel keeps that template instead of silently dropping what
    // the user wrote.
    const auto it = plan.json.find("desc");
    if (it == plan.json.end() || it->is_null())
        return false;
    return !it->is_string() || !QString::fromStdString(it->get<std::string>()).trimmed().isEmpty();
}

} // namespace

PlanPackDraftNotifier::PlanPackDraftNotifier(const PlanPack &pack, bool isCopy)
    : EntityEditDraft<PlanPackModel>(pack.model, isCopy), m_pack(pack)
{}

template<typename Change> void PlanPackDraftNotifier::change(Change &&edit)
{
    PlanPackModel next = draft();
    edit(next);
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::setName(const QString &text)
{
    change([&](PlanPackModel &m) { m.name = text; });
}

void PlanPackDraftNotifier::setDescription(const QString &text)
{
    change([&](PlanPackModel &m) { m.description = text; });
}

int PlanPackDraftNotifier::addVariable()
{
    // A blank string variable without default, required.
    change([](PlanPackModel &m) { m.variables.append(PlanPackVariable{}); });
    return int(draft().variables.size() - 1);
}

int PlanPackDraftNotifier::copyVariable(int index)
{
    if (index < 0 || index >= draft().variables.size())
        return -1;
    change([&](PlanPackModel &m) {
        // Copied out before the insertion, since a reference into the list would not survive
        // insert moving its items. The source is still in the list when the name is chosen, so a
        // name that is not blank never comes back unchanged.
        PlanPackVariable copy = m.variables[index];
        copy.varName = copyVariableName(copy.varName, m.variables);
        m.variables.insert(index + 1, std::move(copy));
    });
    return index + 1;
}

void PlanPackDraftNotifier::moveVariable(int from, int to)
{
    change([&](PlanPackModel &m) { moveItem(m.variables, from, to); });
}

void PlanPackDraftNotifier::removeVariable(int index)
{
    change([&](PlanPackModel &m) { removeItem(m.variables, index); });
}

void PlanPackDraftNotifier::replaceVariable(int index, const PlanPackVariable &variable)
{
    change([&](PlanPackModel &m) { replaceItem(m.variables, index, variable); });
}

int PlanPackDraftNotifier::addPlan()
{
    // An empty list has the largest id 0, so its first plan gets 1. After the ids 1, 2 and 7 the
    // next is 8: gaps are not filled.
    change([](PlanPackModel &m) { m.plans.append(newPlanTemplate(largestPlanTemplateId(m.plans) + 1)); });
    return int(draft().plans.size() - 1);
}

int PlanPackDraftNotifier::copyPlan(int index)
{
    if (index < 0 || index >= draft().plans.size())
        return -1;
    change([&](PlanPackModel &m) {
        PlanTemplate copy = m.plans[index];
        // Two templates of one id are refused on Save; the copy takes the next free one in the id's own place.
        if (copy.json.is_object() && copy.json.contains("id"))
            copy.json["id"] = largestPlanTemplateId(m.plans) + 1;
        m.plans.insert(index + 1, std::move(copy));
    });
    return index + 1;
}

void PlanPackDraftNotifier::movePlan(int from, int to)
{
    change([&](PlanPackModel &m) { moveItem(m.plans, from, to); });
}

void PlanPackDraftNotifier::removePlan(int index)
{
    change([&](PlanPackModel &m) { removeItem(m.plans, index); });
}

void PlanPackDraftNotifier::replacePlan(int index, const PlanTemplate &plan)
{
    change([&](PlanPackModel &m) { replaceItem(m.plans, index, plan); });
}

int PlanPackDraftNotifier::addPublicTag()
{
    change([](PlanPackModel &m) { m.publicTags.append(PlanPackPublicTag{}); });
    return int(draft().publicTags.size() - 1);
}

void PlanPackDraftNotifier::replacePublicTag(int index, const PlanPackPublicTag &tag)
{
    change([&](PlanPackModel &m) { replaceItem(m.publicTags, index, tag); });
}

void PlanPackDraftNotifier::removePublicTag(int index)
{
    change([&](PlanPackModel &m) { removeItem(m.publicTags, index); });
}

PackRenderings &PlanPackDraftNotifier::renderingsOf(const QList<PlanPackVariable> &variables) const
{
    // The lists are compared by value, so edits to templates, tags or the pack's name keep the
    // object. A new one replaces this holder's pointer only; a copy of the holder goes on with the
    // old one. A reference returned earlier may dangle after a call with other variables, so
    // callers should not keep it.
    if (!m_renderings || !(m_renderings->variables() == variables))
        m_renderings = std::make_shared<PackRenderings>(variables);
    return *m_renderings;
}

PackRenderings &PlanPackDraftNotifier::renderings() const
{
    return renderingsOf(draft().variables);
}

PlanPackModel PlanPackDraftNotifier::cleanModel() const
{
    const PlanPackModel &source = draft();
    PlanPackModel clean = source;
    clean.variables.clear();
    // A variable with either text filled in stays, so a half-filled row is not lost. Trimming
    // serves the test alone: the texts that are kept stay as typed.
    for (const PlanPackVariable &variable : source.variables)
        if (!variable.varName.trimmed().isEmpty() || !variable.name.trimmed().isEmpty())
            clean.variables.append(variable);
    clean.plans.clear();
    for (const PlanTemplate &plan : source.plans)
        if (hasDescription(plan))
            clean.plans.append(plan);
    clean.publicTags.clear();
    for (const PlanPackPublicTag &tag : source.publicTags)
        if (!tag.name.trimmed().isEmpty())
            clean.publicTags.append(tag);
    // Only the kept templates are judged, so an empty row has no say. The renderings belong to the
    // draft's full list of variables, the same object errors() uses, so nothing is rendered anew
    // for the shortened list. The flag is set before the ids are repaired because both returns
    // below start from this manifest.
    clean.idempotent = isPackIdempotent(clean.plans, renderings());
    try {
        return normalizePlanTemplateIds(clean);
    } catch (const Error &) {
        // An id that is no number stays as it is; the validation names it.
        return clean;
    }
}

PlanPack PlanPackDraftNotifier::buildPlanPack() const
{
    // Starting from the held pack carries its uuid, order number, trash flag and sync state over;
    // only the manifest and the change time are new. The draft itself is not cleaned, so the
    // editor's rows keep their positions.
    PlanPack pack = m_pack;
    pack.model = cleanModel();
    pack.updatedAt = DateTime::now(Zone::local());
    return pack;
}

QStringList PlanPackDraftNotifier::errors() const
{
    // Judges the manifest as it would be stored, so a row that is still blank causes no message of
    // its own.
    const PlanPackModel clean = cleanModel();
    // Dropping blank variables changes no rendering: a blank varName takes no part in one.
    return validatePlanPack(clean, renderings());
}

bool PlanPackDraftNotifier::isIdempotent() const
{
    // Looks at every template of the draft, those without a description included, whereas the
    // stored flag covers just the ones cleanModel keeps.
    return isPackIdempotent(draft().plans, renderings());
}

QStringList PlanPackDraftNotifier::defaultFeatures() const
{
    return packDefaultFeatures(draft().plans, renderings());
}

QStringList PlanPackDraftNotifier::publicTagCandidates() const
{
    return packPublicTagCandidates(draft().plans, renderings());
}

bool PlanPackDraftNotifier::isInConflict() const
{
    return m_pack.sync.syncStatus == SyncStatus::conflict;
}

std::unique_ptr<EntityEditState> PlanPackDraftNotifier::copyModeState() const
{
    return std::make_unique<PlanPackDraftNotifier>(copyPlanPackDraft(*this));
}

PlanPackDraftNotifier copyPlanPackDraft(const PlanPackDraftNotifier &source)
{
    // Taken from the held pack and not from the draft, so unsaved edits of the source stay out of
    // the copy. The `true` below marks it as a copy, which makes hasChanges answer true before
    // anything is edited.
    PlanPack copy = source.pack();
    copy.uuid.reset();
    copy.seq = 0;
    copy.deleted = false;
    return PlanPackDraftNotifier(copy, true);
}

QString copyVariableName(const QString &varName, const QList<PlanPackVariable> &variables)
{
    // With "_copy" appended, an unnamed row would count as named, and cleanModel would no longer
    // drop it.
    if (varName.trimmed().isEmpty())
        return varName;
    const auto taken = [&](const QString &name) {
        return std::any_of(variables.begin(), variables.end(),
                           [&](const PlanPackVariable &variable) { return variable.varName == name; });
    };
    // With "port" and "port_copy" in the list, a copy of "port" finds the first try taken and gets
    // "port_copy2". Names are compared exactly, so "Port_copy" blocks nothing. The loop ends
    // because a finite list can hold only so many of the numbered names.
    QString name = varName + QStringLiteral("_copy");
    for (int n = 2; taken(name); ++n)
        name = varName + QStringLiteral("_copy") + QString::number(n);
    return name;
}

qint64 largestPlanTemplateId(const QList<PlanTemplate> &plans)
{
    // The ids -5, 3.9 and "7" give 3: the negative one lies below this start value, the fraction
    // is cut off and the string is skipped. The next template then gets 4.
    qint64 largest = 0;
    for (const PlanTemplate &plan : plans) {
        const auto it = plan.json.find("id");
        if (it == plan.json.end() || !it->is_number())
            continue;
        const qint64 id = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
        largest = std::max(largest, id);
    }
    return largest;
}

PlanTemplate newPlanTemplate(qint64 id)
{
    PlanCreateArgs args;
    args.id = id;
    // The text round trip leaves only plain values in the map.
    return PlanTemplate{parseJson(PlanModel::create(args).toJsonText())};
}

template<typename Change> void PlanPackVariableDraftNotifier::change(Change &&edit)
{
    PlanPackVariable next = draft();
    edit(next);
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setVarName(const QString &text)
{
    change([&](PlanPackVariable &v) { v.varName = text; });
}

void PlanPackVariableDraftNotifier::setName(const QString &text)
{
    change([&](PlanPackVariable &v) { v.name = text; });
}

void PlanPackVariableDraftNotifier::setDescription(const QString &text)
{
    change([&](PlanPackVariable &v) { v.description = text; });
}

void PlanPackVariableDraftNotifier::setType(PlanPackVariableType type)
{
    change([&](PlanPackVariable &v) {
        // The text is read while the variable still has its old type and value, and the type is
        // set only afterwards. Both belong to one change, so no draft pairs the new type with a
        // default of the old one.
        v.defaultValue = coerceVariableValue(type, v.defaultText());
        v.type = type;
    });
}

void PlanPackVariableDraftNotifier::setDefaultText(const QString &text)
{
    // The text is converted under the type the variable has now. A later setType starts from the
    // text of the converted value, not from what was typed here.
    change([&](PlanPackVariable &v) { v.defaultValue = coerceVariableValue(v.type, text); });
}

void PlanPackVariableDraftNotifier::setRequired(bool required)
{
    change([&](PlanPackVariable &v) { v.required = required; });
}

std::unique_ptr<EntityEditState> PlanPackVariableDraftNotifier::copyModeState() const
{
    // Starts from initial() and not from draft(), so this holder's edits stay out of the copy.
    return std::make_unique<PlanPackVariableDraftNotifier>(initial());
}

} // namespace zmk
