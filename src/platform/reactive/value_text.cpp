#include "platform/reactive/value_text.h"

#include <QRegularExpression>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace zmk {

namespace {

// The compiler's spelling of a type (the mangled name undone), or the mangled name when it cannot be undone.
QString demangled(const char *name)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && text ? QString::fromLatin1(text.get()) : QString::fromLatin1(name);
}

// The first template argument of the text from `open` (just after its '<') on, up to its ',' or '>' at depth 0.
QString firstArgument(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && depth-- == 0)
            return text.mid(open, i - open).trimmed();
        else if (c == QLatin1Char(',') && depth == 0)
            return text.mid(open, i - open).trimmed();
    }
    return text.mid(open).trimmed();
}

} // namespace

QString readableTypeName(const std::type_info &type)
{
    QString name = demangled(type.name());
    // A smart pointer stands for what it holds.
    static const QRegularExpression pointer(QStringLiteral("^std::(?:__\\w+::)?(?:shared_ptr|unique_ptr|weak_ptr)<"));
    for (QRegularExpressionMatch m = pointer.match(name); m.hasMatch(); m = pointer.match(name))
        name = firstArgument(name, m.capturedEnd());
    static const QRegularExpression qualifier(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*::"));
    name.remove(qualifier);
    return name;
}

} // namespace zmk
