#pragma once

#include "backend_client/backend_errors.h"

#include <QJsonObject>
#include <QVariant>

#include <exception>
#include <optional>

namespace corvella {

// The failure of a reply that arrived but carries an "error" value: a function error with the reply's
// status, the reply object as details and, when "error" is text, that text as reason phrase.
FunctionError replyFailure(int status, const QJsonObject &reply);

// The function error inside the exception, if it is one.
std::optional<FunctionError> functionErrorOf(const std::exception_ptr &error);

// Function-error details as a JSON object, whichever form the decoder gave them; none when not an object.
std::optional<QJsonObject> detailsObject(const QVariant &details);

// True when the details hold an "error" object whose "code" is an integer above 499.
bool hasServerErrorCode(const QVariant &details);

// Whether the import retry tries again: a function error with status 500 or more or 429 or a server error
// code; or a failure that is no function error and is transient.
bool isImportRetryable(const std::exception_ptr &error);

// The exception's own text.
QString exceptionText(const std::exception_ptr &error);

} // namespace corvella
