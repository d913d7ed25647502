#include "pack/pack_draft.h"

#include "pack/pack_templates.h"
#include "platform/errors.h"
#include "platform/json.h"

namespace zmk {

namespace {

template<typename T> void moveItem(QList<T> &list, int from, int to)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return;
    T item = list.takeAt(from);
    list.insert(to, std::move(item));
}

bool hasDescription(const PlanTemplate &plan)
{
    const auto it = plan.json.find("desc");
    if (it == plan.json.end() || it->is_null())
        return false;
    return !it->is_string() || !QString::fromStdString(it->get<std::string>()).trimmed().isEmpty();
}

} // namespace

PlanPackDraftNotifier::PlanPackDraftNotifier(const PlanPack &pack, bool isCopy)
    : EntityEditDraft<PlanPackModel>(pack.model, isCopy), m_pack(pack)
{}

void PlanPackDraftNotifier::setName(const QString &text)
{
    PlanPackModel next = draft();
    next.name = text;
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::setDescription(const QString &text)
{
    PlanPackModel next = draft();
    next.description = text;
    setDraft(std::move(next));
}

int PlanPackDraftNotifier::addVariable()
{
    PlanPackModel next = draft();
    PlanPackVariable variable;
    variable.type = PlanPackVariableType::string;
    variable.defaultValue = nullptr;
    variable.required = true;
    next.variables.append(variable);
    const int index = int(next.variables.size() - 1);
    setDraft(std::move(next));
    return index;
}

void PlanPackDraftNotifier::moveVariable(int from, int to)
{
    PlanPackModel next = draft();
    moveItem(next.variables, from, to);
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::removeVariable(int index)
{
    if (index < 0 || index >= draft().variables.size())
        return;
    PlanPackModel next = draft();
    next.variables.removeAt(index);
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::replaceVariable(int index, const PlanPackVariable &variable)
{
    if (index < 0 || index >= draft().variables.size())
        return;
    PlanPackModel next = draft();
    next.variables[index] = variable;
    setDraft(std::move(next));
}

int PlanPackDraftNotifier::addPlan()
{
    PlanPackModel next = draft();
    next.plans.append(newPlanTemplate(largestPlanTemplateId(next.plans) + 1));
    const int index = int(next.plans.size() - 1);
    setDraft(std::move(next));
    return index;
}

void PlanPackDraftNotifier::movePlan(int from, int to)
{
    PlanPackModel next = draft();
    moveItem(next.plans, from, to);
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::removePlan(int index)
{
    if (index < 0 || index >= draft().plans.size())
        return;
    PlanPackModel next = draft();
    next.plans.removeAt(index);
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::replacePlan(int index, const PlanTemplate &plan)
{
    if (index < 0 || index >= draft().plans.size())
        return;
    PlanPackModel next = draft();
    next.plans[index] = plan;
    setDraft(std::move(next));
}

int PlanPackDraftNotifier::addPublicTag()
{
    PlanPackModel next = draft();
    next.publicTags.append(PlanPackPublicTag{});
    const int index = int(next.publicTags.size() - 1);
    setDraft(std::move(next));
    return index;
}

void PlanPackDraftNotifier::replacePublicTag(int index, const PlanPackPublicTag &tag)
{
    if (index < 0 || index >= draft().publicTags.size())
        return;
    PlanPackModel next = draft();
    next.publicTags[index] = tag;
    setDraft(std::move(next));
}

void PlanPackDraftNotifier::removePublicTag(int index)
{
    if (index < 0 || index >= draft().publicTags.size())
        return;
    PlanPackModel next = draft();
    next.publicTags.removeAt(index);
    setDraft(std::move(next));
}

PackRenderings &PlanPackDraftNotifier::renderingsOf(const QList<PlanPackVariable> &variables) const
{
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
    PlanPack pack = m_pack;
    pack.model = cleanModel();
    pack.updatedAt = DateTime::now(Zone::local());
    return pack;
}

QStringList PlanPackDraftNotifier::errors() const
{
    const PlanPackModel clean = cleanModel();
    // Dropping blank variables changes no rendering: a blank varName takes no part in one.
    return validatePlanPack(clean, renderings());
}

bool PlanPackDraftNotifier::isIdempotent() const
{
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
    PlanPack copy = source.pack();
    copy.uuid.reset();
    copy.seq = 0;
    copy.deleted = false;
    return PlanPackDraftNotifier(copy, true);
}

qint64 largestPlanTemplateId(const QList<PlanTemplate> &plans)
{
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

void PlanPackVariableDraftNotifier::setVarName(const QString &text)
{
    PlanPackVariable next = draft();
    next.varName = text;
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setName(const QString &text)
{
    PlanPackVariable next = draft();
    next.name = text;
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setDescription(const QString &text)
{
    PlanPackVariable next = draft();
    next.description = text;
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setType(PlanPackVariableType type)
{
    PlanPackVariable next = draft();
    next.type = type;
    next.defaultValue = coerceVariableValue(type, draft().defaultText());
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setDefaultText(const QString &text)
{
    PlanPackVariable next = draft();
    next.defaultValue = coerceVariableValue(next.type, text);
    setDraft(std::move(next));
}

void PlanPackVariableDraftNotifier::setRequired(bool required)
{
    PlanPackVariable next = draft();
    next.required = required;
    setDraft(std::move(next));
}

std::unique_ptr<EntityEditState> PlanPackVariableDraftNotifier::copyModeState() const
{
    return std::make_unique<PlanPackVariableDraftNotifier>(initial());
}

} // namespace zmk
