/*
 * Keeps one plan template as text and moves edits between that text and a form plan rendered from
 * it. leaveYamlMode and enterYamlMode work as a pair: the first remembers the rendered plan's
 * JSON, the second compares the edited plan with it to find what the user touched. hasChanges,
 * errors and save all read the template through currentTemplateMap, so they judge the same map in
 * either mode. The free functions ahead of the class hold no state; they prepare text to insert,
 * merge JSON and collect a template's messages.
 */
#include "pack/pack_plan_item.h"

#include "model/style_rules.h"
#include "pack/pack_validation.h"
#include "pack/yaml_text.h"
#include "platform/template/rendering.h"

#include <algorithm>

namespace zmk {

namespace {

void appendOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list.append(text);
}

// A rendering that failed inside the template engine (not on reading what it gave).
bool failedInEngine(const PlanRenderResult &result)
{
    // The kinds of failure are told apart by their wording alone. The root message bears the same
    // prefix but is about the output, hence the exception. These strings must match what
    // renderPlanTemplate writes, or packPlanTemplateMessages takes the wrong branch.
    return result.error && result.error->startsWith(QLatin1String("render failed: ")) &&
           *result.error != QLatin1String("render failed: root is not an object");
}

QStringList messagesOf(const PlanRenderResult &result)
{
    // An error hides the plan's own problems; a result with neither error nor plan gives no
    // messages.
    if (result.error)
        return {*result.error};
    return result.model ? result.model->validate() : QStringList{};
}

Json mergedWithReference(const Json &reference, const Json &value)
{
    // Anything but two maps is not merged: the template's list, or its null, replaces the default
    // whole. The reference {"a": 1, "b": {"x": 1, "y": 2}} with the value {"b": {"y": 5}, "c": 3}
    // gives {"a": 1, "b": {"x": 1, "y": 5}, "c": 3}.
    if (!reference.is_object() || !value.is_object())
        return value;
    Json out = Json::object();
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        const auto own = value.find(it.key());
        out[it.key()] = own == value.end() ? it.value() : mergedWithReference(it.value(), *own);
    }
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!reference.contains(it.key()))
            out[it.key()] = it.value();
    return out;
}

} // namespace

TextInsertion insertAtCursor(const QString &text, qsizetype selectionStart, qsizetype selectionEnd,
                             const QString &snippet)
{
    qsizetype start = selectionStart;
    qsizetype end = selectionEnd;
    if (start < 0 || end < 0)
        start = end = text.size();
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, 0, text.size());
    // A selection made backwards is turned round, or the length given to replace would be
    // negative. In "hello", the bounds 4 and 1 with the snippet "X" replace "ell": the result is
    // "hXo" with the cursor at 2.
    if (end < start)
        std::swap(start, end);
    QString next = text;
    next.replace(start, end - start, snippet);
    return {next, start + snippet.size()};
}

QString indentLines(const QString &text)
{
    // A text ending in a line break splits into a last empty piece, which stays empty, so no stray
    // blanks follow the final break.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (!line.isEmpty())
            line.prepend(QStringLiteral("    "));
    return lines.join(QLatin1Char('\n'));
}

Json removeNullValues(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        // A map emptied this way stays in place: {"a": null, "b": {"c": null}} becomes {"b": {}}.
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!it.value().is_null())
                out[it.key()] = removeNullValues(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(removeNullValues(item));
        return out;
    }
    return value;
}

Json fillMissingKeys(const Json &templateMap)
{
    return mergedWithReference(PlanModel::create().toJson(), templateMap);
}

QString renderTextAsYaml(const QString &text)
{
    try {
        return toYamlText(parseJson(text));
    } catch (const std::exception &) {
        return text;
    }
}

QString triggerInsertionText(const TriggerModel &trigger)
{
    return indentLines(toYamlText(Json::array({trigger.toJson()})));
}

QString colorInsertionText(quint32 argb)
{
    return argb == noColorChoice ? QString() : QString::number(argb);
}

QString templateReadErrorText(const Error &failure)
{
    return QStringLiteral("Format error: ") + failure.message();
}

QStringList packPlanTemplateMessages(const Json &templateMap, const QList<PlanPackVariable> &variables)
{
    QStringList messages;
    const BooleanVariableCombinations combinations = booleanVariableCombinations(variables);
    // Checked before the loop because each further boolean variable doubles the renderings; ten of
    // them already make 1024.
    if (combinations.tooMany())
        return {tooManyBooleanVariablesMessage()};
    for (quint64 j = 0; j < combinations.size(); ++j) {
        const PlanRenderResult result = renderPlanTemplate(templateMap, variables, combinations.at(j));
        QStringList found;
        if (failedInEngine(result)) {
            // The text left by the failed rendering may still read as a map whose other entries
            // can be judged. When it does not, this combination adds no message, not even the
            // engine's own.
            Json output;
            try {
                output = parseJson(result.text);
            } catch (const std::exception &) {
                continue;
            }
            if (!output.is_object())
                continue;
            Json plain = Json::object();
            for (auto it = output.begin(); it != output.end(); ++it)
                if (!containsTemplateMarkers(it.value()))
                    plain[it.key()] = it.value();
            found = messagesOf(renderPlanTemplate(plain, variables));
        } else {
            found = messagesOf(result);
        }
        // Combinations often repeat a message, so each is kept once, in the order of first
        // appearance: [A] and then [A, B] give [A, B].
        for (const QString &message : found)
            appendOnce(messages, message);
    }
    return messages;
}

PackPlanItemDraft::PackPlanItemDraft(PlanPackDraftNotifier &pack, int index)
    : PlanModelDraftNotifier(PlanModelDraftNotifier::fromPlan(Plan::create([&] {
          // This runs while the base class is being built, before m_pack and m_index have their
          // values, so it may use only the constructor's parameters.
          const QList<PlanTemplate> &plans = pack.draft().plans;
          if (index < 0 || index >= plans.size())
              return PlanModel::create();
          const PlanRenderResult result = plans[index].render(pack.draft().variables);
          return result.model ? *result.model : PlanModel::create();
      }()))),
      m_pack(&pack), m_index(index)
{
    // For an index outside the list the template stays a default one, and a later save alters no
    // template, since replacePlan ignores such an index.
    if (index >= 0 && index < pack.draft().plans.size())
        m_template = pack.draft().plans[index];
    m_text = toYamlText(m_template.json);
}

void PackPlanItemDraft::setText(const QString &text)
{
    // Setting an equal text tells nobody, so a listener that hands the same text back starts no
    // endless round. m_error is left alone here; it lasts until the next parseText.
    if (text == m_text)
        return;
    m_text = text;
    notifyListeners();
}

std::optional<PlanTemplate> PackPlanItemDraft::parseText()
{
    m_error.reset();
    try {
        return PlanTemplate{decodeYamlOrJsonMap(m_text)};
    } catch (const Error &e) {
        m_error = templateReadErrorText(e);
        return std::nullopt;
    }
}

std::optional<PlanRenderResult> PackPlanItemDraft::renderText()
{
    const std::optional<PlanTemplate> plan = parseText();
    if (!plan)
        return std::nullopt;
    // Uses the variables the pack draft has now, not those from when the item was opened, so a
    // default changed in the meantime shows in the next preview.
    PlanRenderResult result = plan->render(m_pack->draft().variables);
    if (!result.model)
        m_error = result.error.value_or(QStringLiteral("render failed"));
    return result;
}

QString PackPlanItemDraft::previewText()
{
    const std::optional<PlanRenderResult> result = renderText();
    return result ? renderTextAsYaml(result->text) : QString();
}

std::optional<QString> PackPlanItemDraft::leaveYamlMode()
{
    if (m_formMode)
        return std::nullopt;
    const std::optional<PlanRenderResult> result = renderText();
    // Up to here only m_error can have changed, so a failed switch leaves the mode, the text and
    // the form's plan as they were.
    if (!result || !result->model) {
        if (result && result->error)
            return *result->error;
        return m_error.value_or(QStringLiteral("render failed"));
    }
    // The listeners read the state as it is once the form shows this plan.
    m_formMode = true;
    // The remembered JSON and the new draft come from the same plan, so a form left without edits
    // shows no difference and writes nothing over the template's markup.
    m_formEntry = result->model->toJson();
    // When setDraft answers false, the listeners are told here, because the mode has changed even
    // if the plan has not.
    if (!setDraft(*result->model))
        notifyListeners();
    return std::nullopt;
}

void PackPlanItemDraft::enterYamlMode()
{
    if (!m_formMode)
        return;
    try {
        const Json written = writtenBack(decodeYamlOrJsonMap(m_text));
        // The text is written anew only when its map really differs, since going through a map
        // loses YAML comments and the user's layout.
        if (!jsonDeepEqual(written, decodeYamlOrJsonMap(m_text)))
            m_text = toYamlText(written);
    } catch (const Error &) {
        // The text read when form mode was entered and has not changed since; nothing to write into otherwise.
    }
    m_formMode = false;
    notifyListeners();
}

std::optional<QString> PackPlanItemDraft::applyEdit(const std::function<Json(const Json &)> &change)
{
    try {
        // Everything that can fail on the template runs before a member is touched, so an
        // exception leaves text, mode and error alone. The mode may be cleared only after this
        // line, because currentTemplateMap adds the form's edits only while it is set.
        const Json changed = change(currentTemplateMap());
        m_text = toYamlText(changed);
        m_formMode = false;
        m_error.reset();
        notifyListeners();
        return std::nullopt;
    } catch (const Error &e) {
        return templateReadErrorText(e);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

QStringList PackPlanItemDraft::markerKeys() const
{
    QStringList keys;
    try {
        const Json map = decodeYamlOrJsonMap(m_text);
        for (auto it = map.begin(); it != map.end(); ++it)
            if (containsTemplateMarkers(it.value()))
                keys.append(QString::fromStdString(it.key()));
    } catch (const Error &) {
    }
    return keys;
}

Json PackPlanItemDraft::writtenBack(Json templateMap) const
{
    const Json edited = draft().toJson();
    // If the template's maxCount is markup that rendered to 1 and the form now says 3, the key
    // becomes the plain 3. A "desc" whose rendered text was not edited equals its remembered value
    // and keeps its markup.
    for (auto it = edited.begin(); it != edited.end(); ++it) {
        const auto entry = m_formEntry.find(it.key());
        if (entry == m_formEntry.end() || !jsonDeepEqual(*entry, it.value()))
            templateMap[it.key()] = it.value();
    }
    // A key the edited plan no longer writes is taken out of the template too. Keys the rendered
    // plan never had are not in m_formEntry, so they stay.
    for (auto it = m_formEntry.begin(); it != m_formEntry.end(); ++it)
        if (!edited.contains(it.key()))
            templateMap.erase(it.key());
    return templateMap;
}

Json PackPlanItemDraft::currentTemplateMap() const
{
    Json map = decodeYamlOrJsonMap(m_text);
    return m_formMode ? writtenBack(std::move(map)) : map;
}

void PackPlanItemDraft::save()
{
    // Text that does not read throws before replacePlan is reached, so the pack draft keeps its
    // template. Only that draft changes here; nothing is stored.
    m_pack->replacePlan(m_index, PlanTemplate{currentTemplateMap()});
}

bool PackPlanItemDraft::hasChanges() const
{
    try {
        // Maps are compared, not texts, so a change of layout or of a YAML comment alone does not
        // count.
        return !jsonDeepEqual(currentTemplateMap(), m_template.json);
    } catch (const Error &) {
        return true;
    }
}

QStringList PackPlanItemDraft::errors() const
{
    // Works on the current map without parseText, so asking for the messages leaves m_error
    // untouched.
    try {
        return packPlanTemplateMessages(currentTemplateMap(), m_pack->draft().variables);
    } catch (const Error &e) {
        return {templateReadErrorText(e)};
    }
}

} // namespace zmk
