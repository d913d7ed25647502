#include "platform/template/rendering.h"

#include <QRegularExpression>

namespace zmk {

UnsupportedTemplateStatement::UnsupportedTemplateStatement(QString statement)
    : Error(QStringLiteral("Unsupported Jinja template statement: ") + statement), m_statement(std::move(statement))
{}

namespace {

TemplateEnvironment environmentWith(UndefinedBehaviour undefined)
{
    TemplateSettings settings;
    settings.undefined = undefined;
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

QString renderTemplate(const QString &text, const Json &values)
{
    rejectForbiddenTags(text);
    if (values.is_null() || values.empty())
        return text;
    // Placeholders of plain names that the values do not define are kept exactly as written. Other expressions
    // (filters, attributes) go to the environment, which keeps undefined variables as "{{name}}" as well.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{([^{}]+)\}\})"));
    QStringList kept;
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(text)) {
        const QString name = m.captured(1).trimmed();
        if (isPlainName(name) && !(values.is_object() && values.contains(name.toStdString())))
            kept << name;
    }
    QString source = text;
    for (const QString &name : kept)
        source.replace(QStringLiteral("{{") + name + QStringLiteral("}}"), keptMarker(name));
    QString out = appTemplateEnvironment().render(source, values);
    for (const QString &name : kept)
        out.replace(keptMarker(name), QStringLiteral("{{") + name + QStringLiteral("}}"));
    return out;
}

namespace {

// Whether the engine would give the text back as it is whatever the values: it holds no markup (nothing opens
// with "{"), no "\r" (the engine writes every line break as "\n") and no final line break (which the engine
// drops). Rendering fails only on markup or on a text past the size budget, and a failure gives the text too.
bool rendersAsItself(const QString &text)
{
    return !text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n'));
}

} // namespace

QString renderTemplateOrText(const QString &text, const Json &values) noexcept
{
    // Most plan and task texts hold no markup; they skip the engine.
    if (rendersAsItself(text))
        return text;
    try {
        return renderTemplate(text, values);
    } catch (...) {
        return text;
    }
}

QString renderTemplateStrict(const QString &text, const Json &values)
{
    rejectForbiddenTags(text);
    return strictTemplateEnvironment().render(text, values);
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
