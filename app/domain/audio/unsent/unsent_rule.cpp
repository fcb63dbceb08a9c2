/*
 * Judges a filled UnsentInputs with no waits and no outside calls, so equal inputs give equal
 * answers. The candidates are merged without repeats, and each then passes through isUnsent(),
 * where the first test that applies decides.
 */
#include "domain/audio/unsent/unsent_rule.h"

#include <optional>

namespace corvella {

namespace {

// In microseconds: 3,600,000,000 / 1,000,000 = 3,600 seconds, one hour.
constexpr qint64 kRecentUsecs = 3'600'000'000;

bool isUnsent(const QString &noteId, const UnsentInputs &in)
{
    const std::optional<VoiceMemoSaveState> save = in.saveStates.contains(noteId)
        ? std::optional(in.saveStates.value(noteId))
        : std::nullopt;
    const bool queued = in.queued.contains(noteId);
    if (save && save->step == VoiceMemoSaveStep::failed && !queued)
        return false;
    const auto row = in.server.constFind(noteId);
    if (row == in.server.constEnd()) {
        if (save && save->isActive())
            return true;
        // A note recorded offline is not on the backend until the outbox sends it, however long ago that was;
        // judging it by age would let sign-out wipe its only copy.
        if (in.outboxPending.contains(noteId))
            return true;
        // The newer of the two times counts. With a job from 10:00, a local entry from 10:20 and
        // now 11:10, the age is 50 minutes and the note is unsent. Exactly one hour is no longer
        // recent, and a note with neither time is not unsent.
        std::optional<Timestamp> latest;
        if (queued)
            latest = in.queued.value(noteId);
        if (in.local.contains(noteId) && (!latest || in.local.value(noteId) > *latest))
            latest = in.local.value(noteId);
        return latest && in.now.usecsSinceEpoch() - latest->usecsSinceEpoch() < kRecentUsecs;
    }
    // Text alone is enough: a row with text but no audio path is not reported.
    if (row->hasAudioPath || row->hasText)
        return false;
    // A queued job or a save of this run outweighs the awaiting mark, and the note then counts as
    // unsent.
    if (row->awaitingTranscription && !queued && !save)
        return false;
    return true;
}

} // namespace

QStringList unsentCandidates(const UnsentInputs &inputs)
{
    QStringList ids;
    QSet<QString> seen;
    const auto add = [&](const QString &id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    };
    for (const QString &id : inputs.queuedOrder)
        add(id);
    for (const QString &id : inputs.localOrder)
        add(id);
    for (const QString &id : inputs.saveOrder) {
        if (inputs.saveStates.value(id).isPending())
            add(id);
    }
    return ids;
}

QStringList unsentRecordingIds(const UnsentInputs &inputs)
{
    QStringList unsent;
    for (const QString &id : unsentCandidates(inputs)) {
        if (isUnsent(id, inputs))
            unsent.append(id);
    }
    return unsent;
}

} // namespace corvella
