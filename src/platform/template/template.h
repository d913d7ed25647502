#pragma once

// The template engine: texts with expressions between "{{" and "}}", statements between "{%" and "%}" and
// comments between "{#" and "#}", in the Python-style template language that README.md beside this file
// describes (the supported set, exactly). Values come in as JSON; the result is text.

#include "platform/errors.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace zmk {

namespace tpl {
struct EnvironmentData;
struct Program;
} // namespace tpl

// Every failure of the engine. `line` and `column` (both from 1, columns in UTF-16 units) locate the markup
// that failed; the message ends with them too, except for the undefined-variable error whose text is fixed.
class TemplateError : public Error
{
public:
    TemplateError(QString message, int line, int column) : Error(std::move(message)), m_line(line), m_column(column) {}
    int line() const noexcept { return m_line; }
    int column() const noexcept { return m_column; }

private:
    int m_line;
    int m_column;
};

// The text is not well-formed markup ("TemplateSyntaxError: …").
class TemplateSyntaxError : public TemplateError
{
public:
    using TemplateError::TemplateError;
};

// Rendering failed on a value ("TemplateRuntimeError: …").
class TemplateRuntimeError : public TemplateError
{
public:
    using TemplateError::TemplateError;
};

// The rendering went past its budget of loop iterations or sizes ("TemplateLimitError: …").
class TemplateLimitError : public TemplateRuntimeError
{
public:
    using TemplateRuntimeError::TemplateRuntimeError;
};

// A strict environment met an undefined variable; the text is "UndefinedError: " followed by its name.
class TemplateUndefinedError : public TemplateRuntimeError
{
public:
    TemplateUndefinedError(QString name, int line, int column)
        : TemplateRuntimeError(QStringLiteral("UndefinedError: ") + name, line, column), m_name(std::move(name))
    {}
    const QString &name() const noexcept { return m_name; }

private:
    QString m_name;
};

// What a variable that the values do not define yields.
enum class UndefinedBehaviour {
    // It renders as "{{" + its name + "}}", is false, empty and of length 0.
    KeepPlaceholder,
    // Any use of it but the tests `defined` / `undefined` and the filters `default` / `d` fails.
    Strict,
};

// One budget per rendering, so that an imported template can neither freeze the program nor exhaust memory.
struct TemplateLimits
{
    // Items taken from the sequences of all `for` loops together.
    qint64 maxLoopIterations = 10000;
    // Size of every text or list a rendering produces (the output included): UTF-16 units of a text, and for a
    // list or map one per item plus the sizes of its items.
    qint64 maxValueSize = 1 << 20;
    // The sizes of everything produced and of every operand walked by a filter, test or operator, together.
    qint64 maxTotalWork = 16 << 20;
    // Nesting of expressions and statements in the source (how deep, not how long: a + b + c … is one level).
    int maxNesting = 100;
    // Time the rendering may take, checked as the work is counted; 0 for no limit. For texts shown while a list is
    // laid out, whose rendering must stay cheap whatever they hold.
    std::chrono::milliseconds maxDuration{0};
};

// How the text an expression prints is written into the output.
enum class OutputEscape {
    // As it is.
    None,
    // Escaped for the inside of a JSON string (quote, backslash and control characters), for sources that are JSON
    // text with their markup inside strings: a printed value then stays inside its string whatever it holds.
    JsonString,
};

struct TemplateSettings
{
    QString blockStart = QStringLiteral("{%");
    QString blockEnd = QStringLiteral("%}");
    QString variableStart = QStringLiteral("{{");
    QString variableEnd = QStringLiteral("}}");
    QString commentStart = QStringLiteral("{#");
    QString commentEnd = QStringLiteral("#}");
    // Every line break of the source (\r\n, \r, \n) is written as this one.
    QString lineBreak = QStringLiteral("\n");
    // Without it a single line break at the very end of the source is dropped.
    bool keepTrailingNewline = false;
    UndefinedBehaviour undefined = UndefinedBehaviour::KeepPlaceholder;
    // Applies to `{{ }}` and to the prints inside `filter` blocks (whose result is written as it is); the text a
    // `set` block assigns is a value, escaped when it is printed.
    OutputEscape escape = OutputEscape::None;
    TemplateLimits limits;
};

class Template;

// Settings plus the globals `namespace`, `list`, `print` and `range` and the built-in filters and tests.
// Immutable once built; shared read-only by every rendering.
class TemplateEnvironment
{
public:
    explicit TemplateEnvironment(TemplateSettings settings = {});

    const TemplateSettings &settings() const;
    // Raises TemplateSyntaxError.
    Template parse(const QString &source) const;
    // `values` is a JSON object (or null for none): variable name → value.
    QString render(const QString &source, const Json &values) const;

    static bool hasFilter(const QString &name);
    static bool hasTest(const QString &name);
    static QStringList filterNames();
    static QStringList testNames();

private:
    std::shared_ptr<const tpl::EnvironmentData> m_data;
};

// A parsed template; render it as often as needed.
class Template
{
public:
    QString render(const Json &values) const;

private:
    friend class TemplateEnvironment;
    Template(std::shared_ptr<const tpl::EnvironmentData> env, std::shared_ptr<const tpl::Program> program);
    std::shared_ptr<const tpl::EnvironmentData> m_env;
    std::shared_ptr<const tpl::Program> m_program;
};

} // namespace zmk
