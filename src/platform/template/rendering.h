#pragma once

// How the program renders the texts of plans, tasks and plan packs: the two shared environments, the statements
// refused before any rendering, the lenient rendering that keeps undefined placeholders and the strict one used
// for plan templates.

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/template/template.h"

#include <QString>

namespace zmk {

// A statement the program refuses in its texts (include, import, from, extends, macro, call, do). `statement`
// is the opening as written, from "{%" up to and including the keyword.
class UnsupportedTemplateStatement : public Error
{
public:
    explicit UnsupportedTemplateStatement(QString statement);
    const QString &statement() const noexcept { return m_statement; }

private:
    QString m_statement;
};

// The lenient environment: a variable the values do not define renders as "{{" + its name + "}}".
const TemplateEnvironment &appTemplateEnvironment();
// The same settings, but an undefined variable raises TemplateUndefinedError ("UndefinedError: " + name).
const TemplateEnvironment &strictTemplateEnvironment();
// The strict environment for sources that are JSON text (a plan template's map): every printed value is escaped
// for the JSON string it stands in (OutputEscape::JsonString).
const TemplateEnvironment &strictJsonTemplateEnvironment();
// The lenient environment on a small budget of its own, for the texts a list shows (a task's display text): at most
// 50 ms of work, texts and lists of at most 65,536 characters or items, 1,048,576 of them read or made in all.
const TemplateEnvironment &displayTemplateEnvironment();

// Raises UnsupportedTemplateStatement for the first refused statement in the text.
void rejectForbiddenTags(const QString &text);

// `values` is a JSON object of variable name → value (null counts as none).
// The text unchanged when there are no values; otherwise rendered with the lenient environment, with every
// placeholder written exactly "{{name}}" whose name the values lack kept as written. Raises
// UnsupportedTemplateStatement and the engine's errors.
QString renderTemplate(const QString &text, const Json &values);
// renderTemplate, or the text unchanged on any error. Never raises.
QString renderTemplateOrText(const QString &text, const Json &values) noexcept;
// renderTemplateOrText in the display environment: a text past its budget shows as written.
QString renderDisplayText(const QString &text, const Json &values) noexcept;
// rejectForbiddenTags, then the whole text rendered with the strict environment.
QString renderTemplateStrict(const QString &text, const Json &values);
// renderTemplateStrict of JSON text whose markup stands inside its strings, in strictJsonTemplateEnvironment: no
// value can end its string and add keys or values of its own.
QString renderJsonTemplateStrict(const QString &jsonText, const Json &values);

// Whether a text holds "{{" or "{%" (comments do not count); lists and maps are searched through their items and
// values (map keys are not); other values hold none.
bool containsTemplateMarkers(const Json &value);
bool containsTemplateMarkers(const QString &text);

} // namespace zmk
