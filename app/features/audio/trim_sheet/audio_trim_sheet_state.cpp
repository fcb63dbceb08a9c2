/*
 * Runs one trim sheet: handle drags, the preview, and the asynchronous save and reset. The range
 * is at the centre: drags change it through trim_rules, the preview stays inside it, and a save
 * cuts a copy before storing it. The player's positions land in m_lastPosition, from which a timer
 * moves the playhead. m_saving keeps saves and resets from overlapping, and both coroutines hold a
 * QPointer to the sheet because it can be destroyed while they wait.
 */
#include "features/audio/trim_sheet/audio_trim_sheet_state.h"

#include "core/state/request_counter.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/trim/audio_trim_service.h"
#include "domain/audio/waveform/waveform_cache.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QtMath>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioTrim");

// Work started from a tap: a failure is logged, the sheet carries on.
QCoro::Task<> logFailures(QCoro::Task<> work)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kTag, QStringLiteral("sheet: ") + currentExceptionText());
    }
}

// The note's audio changed: its peaks are made again and its players and waveforms read it again. Called
// after a wait, so it reads nothing of the sheet, which may have gone meanwhile.
void announceAudioChanged(const QPointer<WaveformCache> &waveforms, const QPointer<RequestCounter> &revision,
                          const QString &noteId)
{
    // The old peaks go first, so that whoever reads again on the new revision does not meet them.
    if (waveforms)
        waveforms->invalidate(noteId);
    if (revision)
        revision->bump();
}

} // namespace

// m_totalMs, m_range and m_playheadMs are each computed from members before them, so their
// declaration order in the class must stay. A length of 12.3456 s becomes 12346 ms, and a negative
// one becomes 0.
AudioTrimSheetState::AudioTrimSheetState(AudioTrimSheetServices services, AudioTrimSheetInputs inputs, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_inputs(std::move(inputs))
    , m_totalMs(std::max<qint64>(qRound64(m_inputs.durationSeconds * 1000.0), 0))
    , m_range(trim_rules::openingRange(m_totalMs, m_inputs.savedStartMs, m_inputs.savedEndMs))
    , m_playheadMs(m_range.startMs)
{
    m_positionPoll.setInterval(kPositionPollMs);
    connect(&m_positionPoll, &QTimer::timeout, this, [this] { onPosition(m_lastPosition); });
    // The sheet also works without a player, which is why later uses of m_player check it first.
    if (!m_services.makePlayer)
        return;
    m_player = m_services.makePlayer();
    if (!m_player)
        return;
    connect(m_player.get(), &AudioPlayer::playingChanged, this, [this](bool playing) {
        if (m_playing == playing)
            return;
        m_playing = playing;
        if (playing)
            m_positionPoll.start();
        else
            m_positionPoll.stop();
        emit playingChanged();
    });
    connect(m_player.get(), &AudioPlayer::completed, this, &AudioTrimSheetState::rewindToStart);
    // While paused, a position at the end is only recorded; otherwise seeking onto the end handle
    // would jump straight back to the start.
    connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](std::chrono::milliseconds position) {
        m_lastPosition = position.count();
        // The end handle stops the preview at once; the poll moves the playhead in between.
        if (m_playing && m_lastPosition >= m_range.endMs)
            rewindToStart();
    });
    try {
        m_player->setFilePath(m_inputs.filePath);
    } catch (const std::exception &error) {
        // Without a preview the handles and Save still work.
        logLine(kTag, QStringLiteral("preview cannot load: ") + QString::fromUtf8(error.what()));
    }
}

AudioTrimSheetState::~AudioTrimSheetState()
{
    m_positionPoll.stop();
    if (m_player)
        m_player->dispose();
}

bool AudioTrimSheetState::dirty() const
{
    return trim_rules::trimDirty(m_range, m_totalMs, m_inputs.savedStartMs, m_inputs.savedEndMs);
}

void AudioTrimSheetState::setRange(trim_rules::TrimRange range)
{
    if (range == m_range)
        return;
    m_range = range;
    emit rangeChanged();
    // closesFreely is derived from dirty and m_saving, so setRange and setSaving both have to
    // announce it.
    emit closesFreelyChanged();
}

void AudioTrimSheetState::setPlayhead(qint64 milliseconds)
{
    if (m_playheadMs == milliseconds)
        return;
    m_playheadMs = milliseconds;
    emit playheadChanged();
}

void AudioTrimSheetState::setSaving(bool saving, bool failed)
{
    if (m_saving == saving && m_saveFailed == failed)
        return;
    m_saving = saving;
    m_saveFailed = failed;
    emit savingChanged();
    emit closesFreelyChanged();
}

void AudioTrimSheetState::seekPlayer(qint64 milliseconds)
{
    // Recorded before the player reports back, so that the next poll does not return the playhead
    // to where it was before the seek.
    m_lastPosition = milliseconds;
    if (m_player)
        m_player->seek(std::chrono::milliseconds(milliseconds));
}

void AudioTrimSheetState::pausePlayer()
{
    if (m_player)
        m_player->pause();
}

void AudioTrimSheetState::onPosition(qint64 milliseconds)
{
    if (!m_playing)
        return;
    if (milliseconds >= m_range.endMs) {
        rewindToStart();
        return;
    }
    setPlayhead(milliseconds);
}

void AudioTrimSheetState::rewindToStart()
{
    pausePlayer();
    seekPlayer(m_range.startMs);
    setPlayhead(m_range.startMs);
}

void AudioTrimSheetState::togglePlay()
{
    if (m_playing) {
        pausePlayer();
        return;
    }
    const qint64 from = trim_rules::previewStartMs(m_playheadMs, m_range);
    seekPlayer(from);
    setPlayhead(from);
    if (!m_player)
        return;
    try {
        m_player->play();
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("preview cannot play: ") + QString::fromUtf8(error.what()));
    }
}

void AudioTrimSheetState::seek(qint64 milliseconds)
{
    // std::clamp requires its lower bound not to exceed the upper, hence the max. In a range of
    // 2000 to 5000, a seek to 7000 lands on 5000.
    const qint64 target = std::clamp(milliseconds, m_range.startMs, std::max(m_range.startMs, m_range.endMs));
    setPlayhead(target);
    seekPlayer(target);
}

void AudioTrimSheetState::dragHandle(bool startHandle, qint64 milliseconds)
{
    if (!trimmable())
        return;
    const trim_rules::TrimRange next =
        trim_rules::trimDrag(m_range.startMs, m_range.endMs, m_totalMs, startHandle, milliseconds);
    setRange(next);
    // The start handle takes the playhead along, the end handle only once it has passed it: with a
    // range of 1000 to 8000 and the playhead at 6000, an end at 5000 sends the playhead back to
    // 1000.
    if (startHandle || next.endMs < m_playheadMs)
        setPlayhead(next.startMs);
    // The end handle needs no seek: a running preview beyond the new end rewinds at its next
    // position, and a paused one is positioned by togglePlay.
    if (startHandle)
        seekPlayer(next.startMs);
}

void AudioTrimSheetState::save()
{
    // A QCoro task starts running when it is called, so it can be dropped here; logFailures
    // catches what it throws.
    logFailures(saveAndWait());
}

void AudioTrimSheetState::reset()
{
    logFailures(resetAndWait(false));
}

QCoro::Task<> AudioTrimSheetState::saveAndWait()
{
    if (m_saving)
        co_return;
    // Copied before the waits, so that the cut and the stored range agree even if a handle moves
    // meanwhile.
    const trim_rules::TrimRange range = m_range;
    // The whole recording counts as no trim, so it is never stored as a range: an earlier range is
    // cleared by the reset, and without one the sheet just closes.
    if (range.startMs == 0 && range.endMs == m_totalMs) {
        if (m_inputs.savedStartMs || m_inputs.savedEndMs) {
            // m_saving must still be false here, because resetAndWait returns at once when it is
            // set.
            auto reset = resetAndWait(true);
            co_await std::move(reset);
        } else {
            emit closeRequested();
        }
        co_return;
    }
    if (!trimmable() || !servicesReady())
        co_return;

    QPointer<AudioTrimSheetState> self(this);
    setSaving(true, false);
    pausePlayer();
    const QString noteId = m_inputs.noteId;
    const QString source = m_inputs.filePath;
    LocalAudioStore *store = m_services.store();
    auto reading = store->get(noteId);
    const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
    if (!self)
        co_return;
    if (!entry) {
        // The recording went away meanwhile: nothing to keep a range for.
        setSaving(false, false);
        emit closeRequested();
        co_return;
    }
    // The path is taken from the entry with the new range already applied, matching what setTrim
    // stores below.
    const QString target = entry->copyWith(LocalAudioEntryChanges::trim(range.startMs, range.endMs)).trimmedFilePath();
    auto cutting = m_services.trimmer->trim(source, target, range.startMs, range.endMs);
    const bool cut = co_await std::move(cutting);
    if (!self)
        co_return;
    if (!cut) {
        // The trim service replaces the copy only when the new one is complete: range and copy stay as they were.
        setSaving(false, true);
        co_return;
    }
    // Copied out of the sheet because the announcement after the next wait must work without it.
    const QPointer<WaveformCache> waveforms = m_services.waveforms;
    const QPointer<RequestCounter> revision = m_services.audioRevision;
    // Stored only after the cut has succeeded, so a failed cut leaves the entry's earlier range in
    // place.
    auto storing = store->setTrim(noteId, range.startMs, range.endMs);
    co_await std::move(storing);
    // Comes before the check of self: the stored audio has changed, and players must hear of it
    // even if the sheet is gone.
    announceAudioChanged(waveforms, revision, noteId);
    if (!self)
        co_return;
    setSaving(false, false);
    emit closeRequested();
}

QCoro::Task<> AudioTrimSheetState::resetAndWait(bool closeAfter)
{
    if (m_saving || !servicesReady())
        co_return;
    QPointer<AudioTrimSheetState> self(this);
    setSaving(true, false);
    // Everything the restore needs is copied here, before the first wait, since it goes on without
    // the sheet.
    const QString noteId = m_inputs.noteId;
    LocalAudioStore *store = m_services.store();
    AudioTrimService *trimmer = m_services.trimmer;
    const QPointer<WaveformCache> waveforms = m_services.waveforms;
    const QPointer<RequestCounter> revision = m_services.audioRevision;
    auto reading = store->get(noteId);
    const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
    // Once begun, the restore goes through even when the sheet has gone meanwhile.
    if (entry && entry->isTrimmed()) {
        trimmer->deleteTrimmed(entry->trimmedFilePath());
        auto clearing = store->setTrim(noteId, std::nullopt, std::nullopt);
        co_await std::move(clearing);
        announceAudioChanged(waveforms, revision, noteId);
    }
    if (!self)
        co_return;
    if (closeAfter) {
        setSaving(false, false);
        emit closeRequested();
        co_return;
    }
    setRange({0, m_totalMs});
    setPlayhead(0);
    setSaving(false, false);
}

bool AudioTrimSheetState::servicesReady() const
{
    // The function itself is tested first, because calling an empty std::function throws. Calling
    // it opens the store, so this check belongs only on the save and reset paths.
    if (m_services.store && m_services.store() && m_services.trimmer)
        return true;
    logLine(kTag, QStringLiteral("sheet has no audio store or trim service"));
    return false;
}

void AudioTrimSheetState::requestClose()
{
    if (m_saving)
        return;
    if (dirty()) {
        emit discardConfirmationRequested();
        return;
    }
    emit closeRequested();
}

void AudioTrimSheetState::answerDiscard(bool discard)
{
    // A save may have begun while the question was open; closing is then left to that save.
    if (discard && !m_saving)
        emit closeRequested();
}

} // namespace corvella
