#pragma once

// How the item actions of the editors and lists tell a failure (the plan limit, a record that is gone, a storage
// error) in a message: the plan limit's own text, "PlanLimitExceededException: exceeded limit"; every other failure
// "Error: " and its text.

#include <QString>
#include <exception>

namespace zmk {

QString actionFailureMessage(const std::exception_ptr &error);

} // namespace zmk
