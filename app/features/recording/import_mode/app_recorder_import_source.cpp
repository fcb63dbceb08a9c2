/*
 * Lets the recorder read and drive the app's audio import through the RecorderImportSource
 * interface. Reads go one way: the notifier's state is copied into the panel's simpler struct, and
 * its change signal is passed on so that readers ask again. Commands go the other way, with
 * starting and retrying run as coroutines nobody waits for. The notifier is held weakly, so once
 * it is gone reads return empty values and commands do nothing.
 */
#include "features/recording/import_mode/app_recorder_import_source.h"

#include "core/app_listeners/upload_services.h"
#include "core/models/import_eta.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kRecorderImportTag = QStringLiteral("ImportMode");

PanelImportStep panelStep(AudioImportStep step)
{
    // There is no default case, so a compiler that checks enum switches can point out a step added
    // later; the return after the switch covers a value outside the enum.
    switch (step) {
    case AudioImportStep::idle: return PanelImportStep::idle;
    case AudioImportStep::picking: return PanelImportStep::picking;
    case AudioImportStep::extracting: return PanelImportStep::extracting;
    case AudioImportStep::validating: return PanelImportStep::validating;
    case AudioImportStep::uploading: return PanelImportStep::uploading;
    case AudioImportStep::processing: return PanelImportStep::processing;
    case AudioImportStep::completed: return PanelImportStep::completed;
    case AudioImportStep::error: return PanelImportStep::error;
    }
    return PanelImportStep::idle;
}

// The import's calls report their outcome through its state; what escapes them is only logged.
QCoro::Task<> logged(QCoro::Task<void> work, QString what)
{
    // No caller awaits this task, so an exception left in it would vanish unseen. Both parameters
    // are taken by value because the coroutine outlives the call that started it.
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kRecorderImportTag, what + currentExceptionText());
    }
}

} // namespace

AppRecorderImportSource::AppRecorderImportSource(AudioImportNotifier &import, QObject *parent)
    : RecorderImportSource(parent)
    , m_import(&import)
{
    connect(&import, &AudioImportNotifier::stateChanged, this, &RecorderImportSource::stateChanged);
}

RecorderImportState AppRecorderImportSource::state() const
{
    if (!m_import)
        return {};
    const AudioImportState &import = m_import->state();
    // The result is a snapshot that does not follow later changes. Absent error and job status
    // texts become empty strings, and the job id and recovery are reduced to whether they exist.
    RecorderImportState state;
    state.step = panelStep(import.step);
    state.durationSeconds = import.durationSeconds;
    state.noteId = import.noteId;
    state.hasFile = import.hasFile();
    state.hasJob = import.jobId.has_value();
    state.statusMessage = import.statusMessage;
    state.errorMessage = import.errorMessage.value_or(QString());
    state.jobStatus = import.jobStatus.value_or(QString());
    state.completedChunks = import.completedChunks;
    state.totalChunks = import.totalChunks;
    state.recovery = import.recovery.has_value();
    return state;
}

std::optional<double> AppRecorderImportSource::progressPercent(const QDateTime &now) const
{
    if (!m_import)
        return std::nullopt;
    const ImportEtaSnapshot snapshot = import_eta::snapshot(m_import->state(), now);
    // Without a source for the estimate the percentage means nothing, so the caller gets no value,
    // which differs from a real 0 percent.
    if (snapshot.source == ImportEtaSource::none)
        return std::nullopt;
    return snapshot.percent;
}

QString AppRecorderImportSource::remainingLabel(const QDateTime &now) const
{
    return m_import ? import_eta::snapshot(m_import->state(), now).label.value_or(QString()) : QString();
}

void AppRecorderImportSource::reset()
{
    if (m_import)
        m_import->reset();
}

void AppRecorderImportSource::clearFile()
{
    if (m_import)
        m_import->clearFile();
}

void AppRecorderImportSource::startImport(QString outputLanguage, std::optional<QString> styleId,
                                          QString transcriptionMode)
{
    if (!m_import)
        return;
    // A QCoro task starts at once and keeps running after its handle is destroyed, so letting the
    // variable go out of scope does not stop the import.
    [[maybe_unused]] auto running = logged(m_import->startImport(std::move(outputLanguage), std::move(styleId),
                                                                 std::move(transcriptionMode)),
                                           QStringLiteral("the import failed: "));
}

void AppRecorderImportSource::cancelImport()
{
    if (m_import)
        m_import->cancelImport();
}

bool AppRecorderImportSource::canRetryImport() const
{
    return m_import && m_import->canRetryImport();
}

void AppRecorderImportSource::retryImport()
{
    if (!m_import)
        return;
    [[maybe_unused]] auto running = logged(m_import->retryImport(), QStringLiteral("the retry failed: "));
}

} // namespace corvella
