#pragma once

// The built-in filters, tests, globals and value methods (README.md lists them with their arguments).

#include "platform/template/nodes.h"

#include <QHash>
#include <optional>

namespace zmk::tpl {

const QHash<QString, FilterFn> &builtinFilters();
const QHash<QString, TestFn> &builtinTests();
// namespace, list, print and range.
QHash<QString, Value> builtinGlobals();
// The method `name` of a text or map bound to it, if it has one.
std::optional<Value> methodOf(const Value &receiver, const QString &name);

} // namespace zmk::tpl
