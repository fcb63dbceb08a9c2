/*
 * Merges the recording, transcription and import states into the one status, elapsed time and
 * progress that the live button shows. Nothing is stored: the getters compute from the sources on
 * each read, and changed() tells the views to read again. A one-second tick adds such notices
 * while an import runs. Each source may be absent, and then counts as idle or empty.
 */
#include "features/recording/record_flow/live_record_model.h"

#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "features/recording/panel/recorder_import_source.h"
#include "features/recording/record_flow/record_flow_dialogs.h"
#include "domain/capture/elapsed_clock.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "providers/provider_scope.h"

#include <QDateTime>

namespace corvella {

// Views pass a status as a plain int that is cast to LiveStatus, so both enums need the same
// order. Comparing the last value catches an entry added to only one of them before it.
static_assert(int(LiveButtonLook::Done) == int(LiveStatus::done), "the views' statuses follow LiveStatus");

LiveRecordModel::LiveRecordModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The import's progress depends on the current time as well as on its state, so it moves
    // without any signal from the source.
    m_estimateTick.setInterval(1000);
    connect(&m_estimateTick, &QTimer::timeout, this, &LiveRecordModel::changed);
}

LiveRecordModel::LiveRecordModel(RecordingStateNotifier *recording, TranscriptionNotifier *transcription,
                                 RecorderImportSource *imports, MotionPreference *motion, QObject *parent)
    : LiveRecordModel(parent)
{
    // The sources are set before attach(), which connects only to those that are present.
    m_recording = recording;
    m_transcription = transcription;
    m_imports = imports;
    m_motion = motion;
    attach();
}

void LiveRecordModel::attachTo(ProviderScope &scope)
{
    m_recording = &scope.read(recordingStateProvider);
    m_transcription = &scope.read(transcriptionProvider);
    m_imports = &scope.read(recorderImportSourceProvider);
    m_motion = &scope.read(motionPreferenceProvider);
    attach();
}

void LiveRecordModel::attach()
{
    if (m_recording)
        connect(m_recording, &RecordingStateNotifier::stateChanged, this, &LiveRecordModel::changed);
    if (m_transcription)
        connect(m_transcription, &TranscriptionNotifier::stateChanged, this, &LiveRecordModel::changed);
    if (m_imports)
        connect(m_imports, &RecorderImportSource::stateChanged, this, &LiveRecordModel::followImportEstimate);
    if (m_motion)
        connect(m_motion, &MotionPreference::reducedChanged, this, &LiveRecordModel::changed);
    // An import may already be running when the model attaches, and its earlier state changes were
    // not heard. This starts the tick for it and makes the views read the new sources.
    followImportEstimate();
}

void LiveRecordModel::followImportEstimate()
{
    const PanelImportStep step = importStep();
    const bool running = step == PanelImportStep::validating || step == PanelImportStep::extracting
        || step == PanelImportStep::uploading || step == PanelImportStep::processing;
    // Starting an active QTimer restarts its interval, so frequent import changes could keep
    // pushing the tick back; hence the check.
    if (running && !m_estimateTick.isActive())
        m_estimateTick.start();
    else if (!running)
        m_estimateTick.stop();
    emit changed();
}

PanelImportStep LiveRecordModel::importStep() const
{
    return m_imports ? m_imports->state().step : PanelImportStep::idle;
}

bool LiveRecordModel::live() const
{
    // Default-made states stand in for missing sources, so the shared rules need no null cases.
    // status() does the same.
    return recorderBusy(m_recording ? m_recording->state() : RecordingState{},
                        m_transcription ? m_transcription->state() : TranscriptionState{}, importStep());
}

LiveStatus LiveRecordModel::status() const
{
    return liveStatus(m_recording ? m_recording->state() : RecordingState{},
                      m_transcription ? m_transcription->state() : TranscriptionState{}, importStep());
}

int LiveRecordModel::elapsedSeconds() const
{
    return m_recording ? m_recording->state().elapsedSeconds() : 0;
}

bool LiveRecordModel::silenceAutoPaused() const
{
    return m_recording && m_recording->state().silenceAutoPaused;
}

std::optional<double> LiveRecordModel::progress() const
{
    // The estimate is taken for this moment in UTC, so two reads in the same import state can
    // differ.
    const std::optional<double> percent =
        m_imports ? m_imports->progressPercent(QDateTime::currentDateTimeUtc()) : std::nullopt;
    return liveProgress(m_transcription ? m_transcription->state() : TranscriptionState{}, percent);
}

QVariant LiveRecordModel::progressValue() const
{
    const std::optional<double> value = progress();
    // An invalid QVariant reaches QML as undefined, which keeps unknown progress apart from a real
    // 0.
    return value ? QVariant(*value) : QVariant();
}

bool LiveRecordModel::reducedMotion() const
{
    // Without a motion source, motion counts as not reduced.
    return m_motion && m_motion->reduced();
}

} // namespace corvella
