/*
 * Runs one self-heal pass at a time: fetch the backend's list, report it, then look for each
 * note's file and queue its upload. runPass guards the entry and keeps the three flags that decide
 * whether a later unforced pass runs; heal sorts the notes into counts, with localFileOf choosing
 * the file. The object may be destroyed during any wait, so a QPointer to it is tested after an
 * await before a member is touched again.
 */
#include "domain/audio/self_heal/cloud_audio_self_heal.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QFileInfo>
#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("SelfHeal");

} // namespace

CloudAudioSelfHeal::CloudAudioSelfHeal(std::unique_ptr<SelfHealSources> sources, std::unique_ptr<SelfHealActions> actions,
                                       QObject *parent)
    : AudioSelfHeal(parent)
    , m_sources(std::move(sources))
    , m_actions(std::move(actions))
{
}

void CloudAudioSelfHeal::run(bool force)
{
    // runPass logs its own failures; nothing waits for the answer.
    [](QCoro::Task<std::optional<SelfHealResult>> pass) -> QCoro::Task<> { co_await std::move(pass); }(runPass(force));
}

QCoro::Task<std::optional<SelfHealResult>> CloudAudioSelfHeal::runPass(bool force)
{
    // A pass under way blocks a forced one too. Nothing is awaited between this test and setting
    // m_running, so a second call on the same thread cannot slip in between.
    if (m_running || (m_fetched && !m_waiting && !force))
        co_return std::nullopt;
    QPointer<CloudAudioSelfHeal> self(this);
    m_running = true;
    try {
        auto fetching = m_sources->fetchMissing();
        const QList<MissingAudio> missing = co_await std::move(fetching);
        if (!self)
            co_return std::nullopt;
        // Only a received list sets this. A fetch that throws leaves it as it was, so until a
        // first list arrives each unforced call asks again.
        m_fetched = true;
        QSet<QString> ids;
        for (const MissingAudio &note : missing)
            ids.insert(note.noteId);
        // Also sent for an empty list, which clears the notes an earlier pass reported.
        m_actions->reportMissing(ids);
        logLine(kTag, QStringLiteral("server reports %1 note(s) without cloud audio").arg(missing.size()));
        if (missing.isEmpty()) {
            m_waiting = false;
            m_running = false;
            co_return SelfHealResult{};
        }
        auto healing = heal(missing);
        const SelfHealResult result = co_await std::move(healing);
        if (!self)
            co_return std::nullopt;
        // Lets the next unforced call through while notes wait; with 0 waiting, only a forced pass
        // runs from here on.
        m_waiting = result.waitingForWifi > 0;
        logLine(kTag, result.toLogText());
        m_actions->trackResult(result.toParams());
        m_running = false;
        co_return result;
    } catch (...) {
        logLine(kTag, QStringLiteral("check failed: ") + safeErrorText(std::current_exception()));
    }
    // The flag has to be cleared on every way out while the object lives, or no later pass could
    // start, forced or not.
    if (self)
        m_running = false;
    co_return std::nullopt;
}

QCoro::Task<SelfHealResult> CloudAudioSelfHeal::heal(QList<MissingAudio> missing)
{
    // The sources and actions die with this object, which may go while any step waits; the pass that waits for
    // this answer then drops it.
    QPointer<CloudAudioSelfHeal> self(this);
    SelfHealResult result;
    result.missing = int(missing.size());
    auto asking = m_sources->isUnmetered();
    // Asked once, so the answer holds for the whole list even if the connection changes during the
    // loop.
    const bool unmetered = co_await std::move(asking);
    if (!self)
        co_return result;
    auto listing = m_sources->queuedNoteIds();
    const QSet<QString> queued = co_await std::move(listing);
    if (!self)
        co_return result;
    for (const MissingAudio &note : missing) {
        auto reading = m_sources->localEntry(note.noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
        if (!self)
            co_return result;
        auto finding = localFileOf(note, entry);
        const std::optional<QString> file = co_await std::move(finding);
        if (!self)
            co_return result;
        // The order of the tests decides the count: a note without a file counts as noLocalCopy
        // even if it is queued. Each note lands in one count, so after a full loop the four add up
        // to missing, for example 5 = 2 queued + 1 without a copy + 1 waiting + 1 already queued.
        if (!file) {
            ++result.noLocalCopy;
            continue;
        }
        if (queued.contains(note.noteId)) {
            ++result.alreadyQueued;
            continue;
        }
        if (!unmetered) {
            ++result.waitingForWifi;
            continue;
        }
        // The duration stored with the local recording wins over the backend's, which is 0 when
        // none was given.
        const double duration = entry ? entry->durationSeconds : note.durationSeconds;
        try {
            auto enqueueing = m_actions->enqueueUpload(note.noteId, *file, duration, file->toLower().endsWith(QLatin1String(".mp3")));
            co_await std::move(enqueueing);
            ++result.queued;
        } catch (...) {
            // Counted as waiting, so the next change to Wi-Fi or Ethernet tries again.
            logLine(kTag, QStringLiteral("enqueue failed for %1: %2").arg(note.noteId, safeErrorText(std::current_exception())));
            ++result.waitingForWifi;
        }
        if (!self)
            co_return result;
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> CloudAudioSelfHeal::localFileOf(MissingAudio note, std::optional<LocalAudioEntry> entry)
{
    // Tries the complete playback copy, then the raw take, then a search on disk. An index entry
    // whose files are gone still helps, as its duration goes into the search.
    if (entry) {
        // A playback copy cut short by a crash would upload as a truncated recording; the raw take is whole.
        const QFileInfo playback(entry->playbackEnhancedPath());
        const int kbps = m_sources->uploadAudioKbps();
        if (playback.isFile() && LocalAudioEntry::playbackFileLooksComplete(playback.size(), entry->durationSeconds, kbps))
            co_return playback.filePath();
        if (QFileInfo(entry->filePath).isFile())
            co_return entry->filePath;
    }
    auto finding = m_sources->findRecording(note.noteId, entry ? entry->durationSeconds : note.durationSeconds);
    co_return co_await std::move(finding);
}

} // namespace corvella
