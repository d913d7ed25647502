#pragma once

#include "platform/template/nodes.h"

namespace zmk::tpl {

// Parses a source into its syntax tree. Raises TemplateSyntaxError, also for unknown filters and tests and for
// statements the engine does not have.
std::unique_ptr<Program> parseTemplate(const QString &source, const TemplateSettings &settings);

} // namespace zmk::tpl
