#pragma once

#include "core/auth/session_recovery.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

// Work of the current user that the backend does not have yet.
struct UnsentWork
{
    int outboxRows = 0;
    int drafts = 0;
    int queuedUploads = 0;
    qint64 audioBytes = 0;
    // A recording is running or being saved, or recording entries are still in the temporary folder.
    bool recording = false;
    // A count could not be taken; treated as work, so that nothing is thrown away on a failed read.
    bool unknown = false;

    bool any() const
    {
        return outboxRows > 0 || drafts > 0 || queuedUploads > 0 || audioBytes > 0 || recording || unknown;
    }
};

// Counts the unsent work; outbox rows and drafts only when a user id is known. A failure while reading the
// audio store counts as 0 bytes. Never throws.
QCoro::Task<UnsentWork> countUnsentWork(ProviderScope &scope, std::optional<QString> userId);

// Settles work kept at the last sign-out when userId signs in: the same account gets it uploaded (the kept
// id is forgotten and the upload queue reconciled), another account has it deleted. mounted is the
// listener that started it; nothing more is started once it is gone. Gives the action taken. Never throws.
QCoro::Task<KeptWorkAction> settleKeptWork(ProviderScope &scope, QString userId, QPointer<QObject> mounted);

} // namespace corvella
