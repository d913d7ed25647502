#pragma once

#include "platform/template/template.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest prints texts readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zmk::testing {

// Renders with a lenient environment of default settings.
inline QString render(const QString &source, const Json &values = Json::object())
{
    static const TemplateEnvironment env;
    return env.render(source, values);
}

inline QString renderStrict(const QString &source, const Json &values = Json::object())
{
    static const TemplateEnvironment env([] {
        TemplateSettings s;
        s.undefined = UndefinedBehaviour::Strict;
        return s;
    }());
    return env.render(source, values);
}

// The message of the engine error that rendering raises, or "" when it renders.
inline QString renderError(const QString &source, const Json &values = Json::object())
{
    try {
        render(source, values);
    } catch (const TemplateError &e) {
        return e.message();
    }
    return {};
}

struct RenderCase
{
    const char *source;
    const char *expected;
    const char *values = "{}";
};

inline void PrintTo(const RenderCase &c, std::ostream *os)
{
    *os << c.source;
}

// The table of sources, values and outputs; every suite instantiates it with its own rows.
class RenderTable : public ::testing::TestWithParam<RenderCase>
{
};

} // namespace zmk::testing
