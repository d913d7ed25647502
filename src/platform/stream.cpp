/*
 * Turns a captured exception into readable text and logs the failures that stream delivery cannot
 * hand to a listener.
 */
#include "platform/stream.h"

#include "platform/errors.h"

#include <QDebug>

namespace zmk {

QString describeError(const std::exception_ptr &error)
{
    // Rethrowing a null pointer is undefined, so it is answered first.
    if (!error)
        return QStringLiteral("Unknown error");
    try {
        // Rethrowing recovers the concrete type; the first matching handler wins, so the most
        // specific stands first.
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

namespace detail {

void reportListenerFailure(const std::exception_ptr &error)
{
    qCritical().noquote() << "A stream listener threw:" << describeError(error);
}

void reportUnhandledStreamError(const std::exception_ptr &error)
{
    qWarning().noquote() << "Unhandled stream error:" << describeError(error);
}

} // namespace detail
} // namespace zmk
