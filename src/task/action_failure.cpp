/*
 * Rethrows the stored exception to find its type, which an exception_ptr does not reveal by
 * itself, and builds the text from it.
 */
#include "task/action_failure.h"

#include "database/plan_repository.h"
#include "platform/stream.h"

namespace zmk {

QString actionFailureMessage(const std::exception_ptr &error)
{
    try {
        // Rethrowing a null pointer is undefined, so a null error goes straight to the general
        // text.
        if (error)
            std::rethrow_exception(error);
    } catch (const db::PlanLimitExceededException &limit) {
        return limit.message();
    } catch (...) {
    }
    return QStringLiteral("Error: ") + describeError(error);
}

} // namespace zmk
