#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QStringList>

#include <stdexcept>

namespace corvella {

// The server could not be told that the session ended. The session is already gone on this device.
class BackendSignOutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The providers whose state belongs to the signed-in user: dropped at sign-out and made again on their next
// read. A name not registered (its feature not built in) is skipped.
const QStringList &userStateProviderNames();

// The one sign-out of the app. In order: note the user, unregister the push token, cancel reminders; unless
// keepPendingWork, empty the cache database and the audio store; wipe the local user data (keeping
// recordings, drafts and the upload queue when keepPendingWork); record the kept-work user (or forget it);
// drop the user's providers; sign out of the backend. Every local step logs its own failure and the next one
// runs. The session on this device is always removed; throws BackendSignOutError afterwards when the server
// could not be told.
QCoro::Task<> signOutAndClearAll(ProviderScope &scope, bool keepPendingWork = false);

// Throws away work kept at the last sign-out for another account: the cache database, the audio store, the
// local user data and the kept-work id; then drops the notes' state. Never throws.
QCoro::Task<> wipeKeptWorkOfAnotherAccount(ProviderScope &scope);

} // namespace corvella
