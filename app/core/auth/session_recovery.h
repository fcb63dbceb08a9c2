#pragma once

#include "core/errors/error_kinds.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace corvella {

class KeychainStore;

// The verdict on a failed session refresh.
enum class SessionCheck { refreshed, dead, unknown };

// What to do at sign-in with the work kept on this device at the last sign-out.
enum class KeptWorkAction { none, drain, wipe };

// Transient failures and anything that is not an authentication error say nothing about the session;
// the backend client finding no session to refresh, or the authentication service refusing with a 4xx
// status (other than 408 and 429), ends it.
SessionCheck classifyRefreshFailure(const ClassifiedError &error);
SessionCheck classifyRefreshFailure(const std::exception_ptr &error);

inline const QString keptWorkUidKey = QStringLiteral("auth_kept_work_uid");

// The user id whose unsent work was kept; nothing when none or on failure.
QCoro::Task<std::optional<QString>> readKeptWorkUid(KeychainStore &keychain);
// Writes the id, or deletes the item when given nothing. Never throws.
QCoro::Task<void> writeKeptWorkUid(KeychainStore &keychain, std::optional<QString> userId);

KeptWorkAction keptWorkActionOnSignIn(const std::optional<QString> &keptUserId, const QString &signedInUserId);

} // namespace corvella
