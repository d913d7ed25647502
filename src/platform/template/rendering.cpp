#include "platform/template/rendering.h"

#include <QRegularExpression>
#include <QSet>

namespace zmk {

UnsupportedTemplateStatement::UnsupportedTemplateStatement(QString statement)
    : Error(QStringLiteral("Unsupported Jinja template statement: ") + statement), m_statement(std::move(statement))
{}

namespace {

TemplateEnvironment environmentWith(UndefinedBehaviour undefined, OutputEscape escape = OutputEscape::None)
{
    TemplateSettings settings;
    settings.undefined = undefined;
    settings.escape = escape;
    return TemplateEnvironment(settings);
}

} // namespace

const TemplateEnvironment &appTemplateEnvironment()
{
    static const TemplateEnvironment env = environmentWith(UndefinedBehaviour::KeepPlaceholder);
    return env;
}

const TemplateEnvironment &strictTemplateEnvironment()
{
    static const TemplateEnvironment env = environmentWith(UndefinedBehaviour::Strict);
    return env;
}

const TemplateEnvironment &strictJsonTemplateEnvironment()
{
    static const TemplateEnvironment env = environmentWith(UndefinedBehaviour::Strict, OutputEscape::JsonString);
    return env;
}

const TemplateEnvironment &displayTemplateEnvironment()
{
    static const TemplateEnvironment env = [] {
        TemplateSettings settings;
        settings.undefined = UndefinedBehaviour::KeepPlaceholder;
        settings.limits.maxValueSize = 1 << 16;
        settings.limits.maxTotalWork = 1 << 20;
        settings.limits.maxDuration = std::chrono::milliseconds(50);
        return TemplateEnvironment(settings);
    }();
    return env;
}

void rejectForbiddenTags(const QString &text)
{
    static const QRegularExpression refused(
        QStringLiteral(R"(\{%[-+]?\s*(?:include|import|from|extends|macro|call|do)\b)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = refused.match(text);
    if (match.hasMatch())
        throw UnsupportedTemplateStatement(match.captured(0));
}

namespace {

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_')))
            return false;
    return true;
}

// Stands in for a kept placeholder during rendering: as long as "{{name}}", so that error positions stay those
// of the text as written, and made of private-use characters that the texts of the program do not hold.
QString keptMarker(const QString &name)
{
    return QStringLiteral(u"\uE000\uE000") + name + QStringLiteral(u"\uE001\uE001");
}

} // namespace

namespace {

// renderTemplate in `env`. Placeholders of plain names that the values do not define are kept exactly as written;
// other expressions (filters, attributes) go to the environment, which keeps undefined variables as "{{name}}" as
// well. The text is walked once each way, so a text of many placeholders costs no more than its length.
QString renderKeeping(const TemplateEnvironment &env, const QString &text, const Json &values)
{
    rejectForbiddenTags(text);
    if (values.is_null() || values.empty())
        return text;
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{([^{}]+)\}\})"));
    QSet<QString> kept;
    QString source;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(text)) {
        const QString name = m.captured(1);
        if (!isPlainName(name) || (values.is_object() && values.contains(name.toStdString())))
            continue;
        kept.insert(name);
        source += QStringView(text).mid(done, m.capturedStart(0) - done);
        source += keptMarker(name);
        done = m.capturedEnd(0);
    }
    if (kept.isEmpty())
        return env.render(text, values);
    source += QStringView(text).mid(done);
    const QString rendered = env.render(source, values);

    static const QRegularExpression marker(QStringLiteral(u"\uE000\uE000([^\uE000\uE001]+)\uE001\uE001"));
    QString out;
    done = 0;
    for (const QRegularExpressionMatch &m : marker.globalMatch(rendered)) {
        const QString name = m.captured(1);
        if (!kept.contains(name))
            continue;
        out += QStringView(rendered).mid(done, m.capturedStart(0) - done);
        out += QStringLiteral("{{") + name + QStringLiteral("}}");
        done = m.capturedEnd(0);
    }
    out += QStringView(rendered).mid(done);
    return out;
}

} // namespace

QString renderTemplate(const QString &text, const Json &values)
{
    return renderKeeping(appTemplateEnvironment(), text, values);
}

namespace {

// Whether the engine would give the text back as it is whatever the values: it holds no markup (nothing opens
// with "{"), no "\r" (the engine writes every line break as "\n") and no final line break (which the engine
// drops). Rendering fails only on markup or on a text past the size budget, and a failure gives the text too.
bool rendersAsItself(const QString &text)
{
    return !text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n'));
}

QString renderOrText(const TemplateEnvironment &env, const QString &text, const Json &values) noexcept
{
    // Most plan and task texts hold no markup; they skip the engine.
    if (rendersAsItself(text))
        return text;
    try {
        return renderKeeping(env, text, values);
    } catch (...) {
        return text;
    }
}

} // namespace

QString renderTemplateOrText(const QString &text, const Json &values) noexcept
{
    return renderOrText(appTemplateEnvironment(), text, values);
}

QString renderDisplayText(const QString &text, const Json &values) noexcept
{
    return renderOrText(displayTemplateEnvironment(), text, values);
}

QString renderTemplateStrict(const QString &text, const Json &values)
{
    rejectForbiddenTags(text);
    return strictTemplateEnvironment().render(text, values);
}

QString renderJsonTemplateStrict(const QString &jsonText, const Json &values)
{
    rejectForbiddenTags(jsonText);
    return strictJsonTemplateEnvironment().render(jsonText, values);
}

bool containsTemplateMarkers(const QString &text)
{
    return text.contains(QStringLiteral("{{")) || text.contains(QStringLiteral("{%"));
}

bool containsTemplateMarkers(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return containsTemplateMarkers(QString::fromStdString(value.get_ref<const std::string &>()));
    case Json::value_t::array:
        for (const Json &item : value)
            if (containsTemplateMarkers(item))
                return true;
        return false;
    case Json::value_t::object:
        for (const auto &entry : value.items())
            if (containsTemplateMarkers(entry.value()))
                return true;
        return false;
    default:
        return false;
    }
}

} // namespace zmk
