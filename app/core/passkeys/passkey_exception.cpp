/*
 * Names each failure kind and builds the exception's text from that name and the cause. The text
 * is put together once, in the constructor, because what() is noexcept and hands out a pointer
 * into the stored string.
 */
#include "core/passkeys/passkey_exception.h"

namespace corvella {

QString passkeyFailureName(PasskeyFailure failure)
{
    switch (failure) {
    case PasskeyFailure::cancelled: return QStringLiteral("PasskeyFailure.cancelled");
    case PasskeyFailure::noPasskey: return QStringLiteral("PasskeyFailure.noPasskey");
    case PasskeyFailure::alreadyAdded: return QStringLiteral("PasskeyFailure.alreadyAdded");
    case PasskeyFailure::unsupported: return QStringLiteral("PasskeyFailure.unsupported");
    case PasskeyFailure::notSetUp: return QStringLiteral("PasskeyFailure.notSetUp");
    case PasskeyFailure::disabled: return QStringLiteral("PasskeyFailure.disabled");
    // Shares the return below, which also answers for a value outside the enum.
    case PasskeyFailure::failed: break;
    }
    return QStringLiteral("PasskeyFailure.failed");
}

PasskeyException::PasskeyException(PasskeyFailure failure, QString cause)
    : m_failure(failure)
    , m_cause(std::move(cause))
    , m_what((QStringLiteral("PasskeyException(") + passkeyFailureName(failure) + QStringLiteral(", ") + m_cause
              + QLatin1Char(')'))
                 .toStdString())
{
}

} // namespace corvella
