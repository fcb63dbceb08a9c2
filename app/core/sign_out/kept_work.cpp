/*
 * Counts what the backend still lacks, and settles work kept from an earlier sign-out when
 * somebody signs in. Both coroutines hold the provider scope through a QPointer, because it can be
 * destroyed while they are suspended, and test it before using it again. Counting stops early with
 * the numbers gathered so far when the scope is gone.
 */
#include "core/sign_out/kept_work.h"

#include "core/db/local_cache_db.h"
#include "core/errors/log_safe_text.h"
#include "core/providers/platform_providers.h"
#include "core/sign_out/local_data_wipe.h"
#include "core/sign_out/sign_out.h"
#include "core/sign_out/sign_out_hooks.h"
#include "core/sync/pending_text_notes.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString keptWorkTag = QStringLiteral("SessionExpired");

} // namespace

QCoro::Task<UnsentWork> countUnsentWork(ProviderScope &scopeRef, std::optional<QString> userId)
{
    QPointer<ProviderScope> scope(&scopeRef);
    UnsentWork work;
    // Read before the first suspension and outside the try block, so a running recording is still
    // reported when a later count fails.
    work.recording = scope->read(recordingActivityProvider).busy();
    try {
        if (userId && !userId->isEmpty()) {
            // Each task is made in its own statement: temporaries inside a co_await expression are not safe
            // with this compiler.
            QCoro::Task<int> outbox = scope->read(localCacheDbProvider).outbox().pendingOpCount(*userId);
            work.outboxRows = co_await std::move(outbox);
            if (!scope)
                co_return work;
            QCoro::Task<QList<PendingTextNote>> listing = scope->read(pendingTextNotesProvider).list(*userId);
            const QList<PendingTextNote> drafts = co_await std::move(listing);
            work.drafts = int(drafts.size());
            if (!scope)
                co_return work;
        }
        work.queuedUploads = co_await scope->read(localDataWipeProvider).queuedUploadCount();
        if (!scope)
            co_return work;
        const bool recordingEntries = co_await scope->read(localDataWipeProvider).hasRecordingEntries();
        // Leftover entries can only raise the flag; finding none must not clear a recording that
        // was busy at the start.
        if (recordingEntries)
            work.recording = true;
        if (!scope)
            co_return work;
    } catch (...) {
        logLine(keptWorkTag, QStringLiteral("unsent work count failed: ") + logSafeText(currentExceptionText()));
        // The remaining counts are skipped, but unknown makes any() true even if every number is
        // still 0.
        work.unknown = true;
        co_return work;
    }
    // A separate try block: a failed size read keeps the counts above and does not set unknown.
    try {
        work.audioBytes = co_await scope->read(localAudioStoreAccessProvider).totalBytes();
    } catch (...) {
        work.audioBytes = 0;
    }
    co_return work;
}

QCoro::Task<KeptWorkAction> settleKeptWork(ProviderScope &scopeRef, QString userId, QPointer<QObject> mounted)
{
    QPointer<ProviderScope> scope(&scopeRef);
    const std::optional<QString> keptUserId = co_await readKeptWorkUid(scope->read(keychainStoreProvider));
    if (!scope)
        co_return KeptWorkAction::none;
    const KeptWorkAction action = keptWorkActionOnSignIn(keptUserId, userId);
    switch (action) {
    case KeptWorkAction::none:
        break;
    case KeptWorkAction::wipe:
        // Deletion starts only while the listener that asked for it still exists.
        if (mounted)
            co_await wipeKeptWorkOfAnotherAccount(*scope);
        break;
    case KeptWorkAction::drain:
        // The kept id is erased before the uploads are reconciled, and a reconcile failure below
        // is only logged, so it does not bring the id back.
        QCoro::Task<> forget = writeKeptWorkUid(scope->read(keychainStoreProvider), std::nullopt);
        co_await std::move(forget);
        if (scope && mounted) {
            try {
                co_await scope->read(backgroundUploadReconcileProvider).reconcile();
            } catch (...) {
                logLine(keptWorkTag, QStringLiteral("kept upload reconcile failed: ") + logSafeText(currentExceptionText()));
            }
        }
        break;
    }
    co_return action;
}

} // namespace corvella
