/*
 * Builds the data that an environment and its templates share, turns source text into templates,
 * and renders them with the values given to each call. The name queries read the built-in tables
 * alone, so their answers do not depend on the settings.
 */
#include "platform/template/builtins.h"
#include "platform/template/parser.h"
#include "platform/template/template.h"

#include <algorithm>

namespace zmk {

TemplateEnvironment::TemplateEnvironment(TemplateSettings settings)
{
    auto data = std::make_shared<tpl::EnvironmentData>();
    data->settings = std::move(settings);
    data->globals = tpl::builtinGlobals();
    // parse hands this same pointer to each template, so a template can still render after its
    // environment is gone.
    m_data = std::move(data);
}

const TemplateSettings &TemplateEnvironment::settings() const
{
    return m_data->settings;
}

Template TemplateEnvironment::parse(const QString &source) const
{
    return Template(m_data, tpl::parseTemplate(source, m_data->settings));
}

QString TemplateEnvironment::render(const QString &source, const Json &values) const
{
    return parse(source).render(values);
}

bool TemplateEnvironment::hasFilter(const QString &name)
{
    return tpl::builtinFilters().contains(name);
}

bool TemplateEnvironment::hasTest(const QString &name)
{
    return tpl::builtinTests().contains(name);
}

QStringList TemplateEnvironment::filterNames()
{
    QStringList names = tpl::builtinFilters().keys();
    // The keys of a QHash come in no fixed order; sorting makes the list the same on each call.
    std::sort(names.begin(), names.end());
    return names;
}

QStringList TemplateEnvironment::testNames()
{
    QStringList names = tpl::builtinTests().keys();
    std::sort(names.begin(), names.end());
    return names;
}

Template::Template(std::shared_ptr<const tpl::EnvironmentData> env, std::shared_ptr<const tpl::Program> program)
    : m_env(std::move(env)), m_program(std::move(program))
{}

QString Template::render(const Json &values) const
{
    tpl::Renderer renderer(*m_env, values);
    return renderer.run(*m_program);
}

} // namespace zmk
