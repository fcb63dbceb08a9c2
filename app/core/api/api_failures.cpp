/*
 * Builds and examines the failures of server function calls. isImportRetryable() ties most of it
 * together: functionErrorOf() takes a function error out of the exception, hasServerErrorCode()
 * reads its details through detailsObject(), and isTransientError() judges what is no function
 * error.
 */
#include "core/api/api_failures.h"

#include "core/api/api_records.h"
#include "core/errors/error_helpers.h"

#include <QJsonValue>

namespace corvella {

FunctionError replyFailure(int status, const QJsonObject &reply)
{
    const QJsonValue error = reply.value(QStringLiteral("error"));
    // The reply is wrapped as a QJsonValue, the form that the first case of detailsObject()
    // unpacks again.
    return FunctionError(FunctionError::Kind::function, status, QVariant::fromValue(QJsonValue(reply)),
                         error.isString() ? std::optional<QString>(error.toString()) : std::nullopt);
}

std::optional<FunctionError> functionErrorOf(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        // An exception_ptr does not tell its type, so it is rethrown and sorted by the handlers.
        std::rethrow_exception(error);
    } catch (const FunctionError &function) {
        return function;
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<QJsonObject> detailsObject(const QVariant &details)
{
    switch (details.typeId()) {
    case QMetaType::QJsonValue: {
        const QJsonValue value = details.value<QJsonValue>();
        if (value.isObject())
            return value.toObject();
        return std::nullopt;
    }
    case QMetaType::QJsonObject:
        return details.value<QJsonObject>();
    case QMetaType::QVariantMap:
        return QJsonObject::fromVariantMap(details.toMap());
    case QMetaType::QVariantHash:
        return QJsonObject::fromVariantHash(details.toHash());
    default:
        return std::nullopt;
    }
}

// Details of {"error":{"code":503}} give true; a code of 499, or an "error" that is plain text,
// gives false.
bool hasServerErrorCode(const QVariant &details)
{
    const std::optional<QJsonObject> object = detailsObject(details);
    if (!object)
        return false;
    const QJsonValue inner = object->value(QStringLiteral("error"));
    if (!inner.isObject())
        return false;
    const QJsonValue code = inner.toObject().value(QStringLiteral("code"));
    return replyread::isInteger(code) && code.toDouble() > 499;
}

bool isImportRetryable(const std::exception_ptr &error)
{
    if (const std::optional<FunctionError> function = functionErrorOf(error)) {
        const int status = function->status();
        // The code inside the details counts by itself: status 400 with an inner code of 503 is
        // tried again, status 400 without one is not.
        return status >= 500 || status == 429 || hasServerErrorCode(function->details());
    }
    return isTransientError(error);
}

QString exceptionText(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

} // namespace corvella
