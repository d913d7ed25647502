/*
 * Renders templates into plans and reads the small texts around them. A rendering dumps the
 * template map, assembles one value per declared variable, renders strictly, then parses, coerces
 * and reads the outcome as a plan. Each stage's failure becomes a result with an error text and no
 * model. Integer variables and plan paths read their numbers through the same helper, so both
 * accept hexadecimal.
 */
#include "pack/pack_templates.h"

#include "plan/read_helpers.h"
#include "plan/rendered_plan.h"
#include "plan/trigger.h"
#include "platform/template/rendering.h"

namespace zmk {

namespace {

// A whole number with an optional sign, in decimal or in hexadecimal after "0x" / "0X"; blanks around it
// allowed.
std::optional<qint64> readIntegerOrHex(const QString &text)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    QStringView digits = t;
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('+') || digits.front() == QLatin1Char('-'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    // "-0x1F" arrives here as "0x1F" with the sign noted, and gives -31. A bare "0x" is too short
    // for this branch and goes to the decimal reader.
    if (digits.size() > 2 && digits[0] == QLatin1Char('0') &&
        (digits[1] == QLatin1Char('x') || digits[1] == QLatin1Char('X'))) {
        const QStringView hex = digits.mid(2);
        // Checked by hand because toLongLong would accept a second sign, as in "0x-5".
        for (const QChar c : hex)
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return std::nullopt;
        bool ok = false;
        const qint64 magnitude = hex.toLongLong(&ok, 16);
        // A magnitude above 2^63 - 1 does not fit and gives none.
        if (!ok)
            return std::nullopt;
        return negative ? -magnitude : magnitude;
    }
    // The sign is still in t; the decimal reader handles it itself.
    return readInteger(t);
}

Json sampleValue(PlanPackVariableType type)
{
    switch (type) {
    case PlanPackVariableType::string:
        return "sample";
    case PlanPackVariableType::integer:
        return 42;
    case PlanPackVariableType::boolean:
        return true;
    case PlanPackVariableType::duration:
        return "30m";
    case PlanPackVariableType::time:
        return "08:30";
    case PlanPackVariableType::date:
        return "2026-01-01";
    }
    // Only a value outside the listed types gets here.
    return "sample";
}

// Leaves the model empty, which is what makes ok() false.
PlanRenderResult failed(QString text, QString error, bool undefinedVariable = false)
{
    PlanRenderResult r;
    r.text = std::move(text);
    r.error = std::move(error);
    r.undefinedVariable = undefinedVariable;
    return r;
}

} // namespace

Json coerceVariableValue(PlanPackVariableType type, const QString &text)
{
    // " 0x10 " gives the number 16. A text that cannot be read, such as "ten", drops to the last
    // line and stays a text, so the value is never refused here.
    if (type == PlanPackVariableType::integer) {
        if (const std::optional<qint64> value = readIntegerOrHex(text))
            return *value;
    } else if (type == PlanPackVariableType::boolean) {
        const QString trimmed = text.trimmed();
        if (trimmed == QLatin1String("true"))
            return true;
        if (trimmed == QLatin1String("false"))
            return false;
    }
    return toJson(text);
}

Json packVariableValues(const QList<PlanPackVariable> &variables, const QMap<QString, QString> &values)
{
    Json out = Json::object();
    for (const PlanPackVariable &variable : variables) {
        if (variable.varName.trimmed().isEmpty())
            continue;
        const std::string key = variable.varName.toStdString();
        // A missing entry and an empty text look the same here, and both fall back to the default
        // or the sample.
        const QString given = values.value(variable.varName);
        if (!given.isEmpty())
            out[key] = coerceVariableValue(variable.type, given);
        else if (!variable.defaultText().isEmpty())
            out[key] = variable.defaultValue;
        else
            out[key] = sampleValue(variable.type);
    }
    return out;
}

PlanRenderResult renderPlanTemplate(const Json &templateMap, const QList<PlanPackVariable> &variables,
                                    const QMap<QString, QString> &values)
{
    // Declared outside the try so that the handlers can render leniently from whatever was
    // assembled before the failure.
    QString source;
    Json assembled;
    QString rendered;
    try {
        source = dumpJson(templateMap);
        assembled = packVariableValues(variables, values);
        rendered = renderJsonTemplateStrict(source, assembled);
    } catch (const TemplateUndefinedError &e) {
        // The one handler that sets the flag, so a caller can tell an undefined variable from
        // other failures.
        return failed(renderTemplateOrText(source, assembled), QStringLiteral("render failed: ") + e.message(), true);
    } catch (const Error &e) {
        return failed(renderTemplateOrText(source, assembled), QStringLiteral("render failed: ") + e.message());
    } catch (const std::exception &e) {
        return failed(renderTemplateOrText(source, assembled),
                      QStringLiteral("render failed: ") + QString::fromUtf8(e.what()));
    }

    // The rendering itself has succeeded from here on, so these failures carry the rendered text
    // and need no lenient one.
    try {
        Json decoded = parseJson(rendered);
        if (!decoded.is_object())
            return failed(rendered, QStringLiteral("render failed: root is not an object"));
        // Must run before the model is read: markup stands inside JSON strings, so a printed 42
        // arrives as the text "42".
        coerceRenderedPlanValues(decoded);
        PlanRenderResult r;
        r.model = planModelFromLenientJson(decoded);
        r.text = rendered;
        return r;
    } catch (const Error &e) {
        return failed(rendered, QStringLiteral("render result is invalid: ") + e.message());
    } catch (const std::exception &e) {
        return failed(rendered, QStringLiteral("render result is invalid: ") + QString::fromUtf8(e.what()));
    }
}

PlanRenderResult PlanTemplate::render(const QList<PlanPackVariable> &variables,
                                      const QMap<QString, QString> &values) const
{
    return renderPlanTemplate(json, variables, values);
}

QString packPlanPathOf(const QString &packageVersion, qint64 templateId)
{
    return packageVersion + QLatin1Char('#') + QString::number(templateId);
}

std::optional<PackPlanPath> parsePackPlanPath(const QString &path)
{
    // indexOf gives -1 without a "#" and 0 for "#3"; the one test refuses both.
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    if (hash < 1)
        return std::nullopt;
    // All that follows the first "#" has to be the number: "1.0#0x10" gives id 16, "1.0#2#3" gives
    // none. A version must therefore hold no "#" to be read back whole.
    const std::optional<qint64> id = readIntegerOrHex(path.mid(hash + 1));
    if (!id)
        return std::nullopt;
    return PackPlanPath{path.left(hash), *id};
}

bool packPlansHaveNoFixedDates(const PlanPackModel &pack)
{
    for (const PlanTemplate &plan : pack.plans) {
        // One rendering without given texts, so a boolean variable is tried in a single state: its
        // default, or else true.
        const PlanRenderResult result = plan.render(pack.variables);
        if (!result.model || !result.model->desc.is_string())
            return false;
        for (const TriggerModel &trigger : result.model->trigger) {
            const DateRP *date = trigger.as<DateRP>();
            if (date && date->on)
                return false;
        }
    }
    return true;
}

} // namespace zmk
