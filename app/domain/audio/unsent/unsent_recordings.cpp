/*
 * Gathers what the device and the backend know of its recordings into one UnsentInputs and lets
 * the unsent rule judge it. check() fills the inputs source by source, so a failure midway still
 * leaves something to answer from. sendAll() keeps out a second run and catches errors, while
 * sendAllNow() lists the queue, calls check() and retries the remaining notes in turn.
 */
#include "domain/audio/unsent/unsent_recordings.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/unsent/unsent_rule.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Unsent");

// What is surely unsent without the backend: queued uploads, saves still pending and notes whose row has not
// left the outbox. Recordings only in the local store may be in the cloud already, so they are left out.
QStringList surelyUnsent(const UnsentInputs &inputs)
{
    QStringList ids;
    for (const QString &id : unsentCandidates(inputs)) {
        // A note without a save in this run is looked up as uploaded, so only the queue or the
        // outbox can then make it surely unsent.
        if (inputs.queued.contains(id) || inputs.saveStates.value(id, VoiceMemoSaveState::at(VoiceMemoSaveStep::uploaded)).isPending()
            || inputs.outboxPending.contains(id)) {
            ids.append(id);
        }
    }
    return ids;
}

} // namespace

UnsentRecordings::UnsentRecordings(std::unique_ptr<UnsentSources> sources, std::unique_ptr<UnsentSending> sending,
                                   std::function<Timestamp()> now, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_sender(std::move(sending))
    , m_now(std::move(now))
{
}

QCoro::Task<UnsentCheck> UnsentRecordings::check(QString userId)
{
    QPointer<UnsentRecordings> self(this);
    UnsentInputs inputs;
    try {
        auto listing = m_sources->queuedJobs(userId);
        const QList<UploadJob> jobs = co_await std::move(listing);
        for (const UploadJob &job : jobs) {
            // The test must come before the insert below, or each id would be found already and
            // the order would stay empty. A note with two jobs keeps its first place.
            if (!inputs.queued.contains(job.noteId))
                inputs.queuedOrder.append(job.noteId);
            inputs.queued.insert(job.noteId, job.createdAt);
        }
        auto reading = m_sources->localEntries();
        const QList<LocalAudioEntry> entries = co_await std::move(reading);
        // If this object was destroyed during a wait, m_sources went with it; the inputs live in
        // the coroutine's frame and can still give an answer.
        if (!self)
            co_return UnsentCheck{false, surelyUnsent(inputs)};
        for (const LocalAudioEntry &entry : entries) {
            if (!inputs.local.contains(entry.noteId))
                inputs.localOrder.append(entry.noteId);
            inputs.local.insert(entry.noteId, entry.createdAt);
        }
        // Read after both waits, so a save that started or ended meanwhile is seen in its present
        // state.
        const SaveStates saves = m_sources->saveStates();
        inputs.saveOrder = saves.order;
        inputs.saveStates = saves.states;
        const QStringList candidates = unsentCandidates(inputs);
        // With no candidates there is nothing to ask, so the answer is certain even when the
        // backend cannot be reached.
        if (candidates.isEmpty())
            co_return UnsentCheck{true, {}};
        auto pending = m_sources->outboxPendingNoteIds(userId);
        inputs.outboxPending = co_await std::move(pending);
        auto asking = m_sources->audioRows(candidates);
        const QList<QJsonObject> rows = co_await std::move(asking);
        // A candidate without a returned row stays absent from the map, which the rule reads as a
        // note the backend does not know.
        for (const QJsonObject &row : rows)
            inputs.server.insert(row.value(QLatin1String("id")).toString(), NoteAudioState::fromRow(row));
        inputs.now = m_now ? m_now() : Timestamp::now();
        co_return UnsentCheck{true, unsentRecordingIds(inputs)};
    } catch (...) {
        logLine(kTag, QStringLiteral("server check failed: ") + safeErrorText(std::current_exception()));
    }
    // Reached only after an exception, with whatever was gathered before it: if the backend fails
    // once two queued jobs are listed, both are still named; if listing the queue failed, the list
    // is empty.
    co_return UnsentCheck{false, surelyUnsent(inputs)};
}

QCoro::Task<> UnsentRecordings::sendAll(QString userId, bool reconcile)
{
    if (m_sending)
        co_return;
    QPointer<UnsentRecordings> self(this);
    // Set before the first wait, so a call made while this one is suspended returns at once.
    m_sending = true;
    try {
        auto sending = sendAllNow(userId, reconcile);
        co_await std::move(sending);
    } catch (...) {
        logLine(kTag, QStringLiteral("sendAll failed: ") + safeErrorText(std::current_exception()));
    }
    // Errors end in the catch above, so the flag is lowered after a failure too; otherwise one
    // failed run would block every later one.
    if (self)
        m_sending = false;
}

QCoro::Task<> UnsentRecordings::sendAllNow(QString userId, bool reconcile)
{
    QPointer<UnsentRecordings> self(this);
    if (reconcile) {
        auto reconciling = m_sender->reconcileUploads();
        co_await std::move(reconciling);
    }
    // Listed only after reconciling, so that the skip below works from the queue as reconciling
    // left it.
    auto listing = m_sources->queuedJobs(userId);
    const QList<UploadJob> jobs = co_await std::move(listing);
    QSet<QString> queued;
    for (const UploadJob &job : jobs)
        queued.insert(job.noteId);
    auto checking = check(userId);
    const UnsentCheck unsent = co_await std::move(checking);
    if (!self || !unsent.certain)
        co_return;
    for (const QString &noteId : unsent.ids) {
        // A queued job's background transfer finishes it; a running save finishes on its own.
        if (queued.contains(noteId))
            continue;
        const VoiceMemoSaveState none = VoiceMemoSaveState::at(VoiceMemoSaveStep::uploaded);
        // Asked again for each note, because the retries before it take time and a save may have
        // started meanwhile.
        if (m_sources->saveStates().states.value(noteId, none).isActive())
            continue;
        auto retrying = m_sender->retryUpload(noteId);
        co_await std::move(retrying);
        // The next round would use m_sources and m_sender, which are gone with this object.
        if (!self)
            co_return;
    }
}

} // namespace corvella
