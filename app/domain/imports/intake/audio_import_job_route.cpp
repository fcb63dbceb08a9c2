// Following an import's server job until it ends, retrying a failed import, going on after a part that failed,
// and finding the user's import job after a lost reply or at start-up.

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QJsonValue>
#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioImport");

std::optional<QString> textOf(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

FieldChange<int> countOf(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (!value.isDouble())
        return {};
    return value.toInt();
}

FieldChange<QString> presentText(const QJsonObject &row, const char *key)
{
    const std::optional<QString> text = textOf(row, key);
    if (!text)
        return {};
    return *text;
}

} // namespace

void AppAudioImportNotifier::subscribeToJob(const QString &jobId)
{
    unsubscribeRealtime();
    const std::shared_ptr<ImportJobChannel> channel = m_hooks.run.channel;
    if (!channel)
        return;
    m_followedJob = jobId;
    QObject::disconnect(channel.get(), nullptr, this, nullptr);
    connect(channel.get(), &ImportJobChannel::rowUpdated, this, [this](const QJsonObject &row) {
        [[maybe_unused]] auto applying = onJobUpdate(row);
    });
    connect(channel.get(), &ImportJobChannel::recoveryDue, this,
            [this](const QString &id) { scheduleRealtimeRecovery(id); });
    channel->follow(jobId);
}

void AppAudioImportNotifier::unsubscribeRealtime()
{
    m_followedJob.clear();
    if (const std::shared_ptr<ImportJobChannel> &channel = m_hooks.run.channel) {
        QObject::disconnect(channel.get(), nullptr, this, nullptr);
        channel->stop();
    }
}

void AppAudioImportNotifier::scheduleRealtimeRecovery(const QString &jobId)
{
    if (state().jobId != jobId)
        return;
    // The channel's own wait is the delay; a lost message is read back once, whatever the step, so a job found
    // at start-up is concluded too.
    [[maybe_unused]] auto polling = pollActiveJob();
}

QCoro::Task<void> AppAudioImportNotifier::onJobUpdate(QJsonObject row)
{
    const QString status = row.value(QStringLiteral("status")).toString();
    change({.errorDetail = presentText(row, "error_detail"),
            .jobStatus = status,
            .completedChunks = countOf(row, "completed_chunks"),
            .totalChunks = countOf(row, "total_chunks")});
    if (status == QStringLiteral("transcribing")) {
        change({.statusMessage = import_run::transcribingText()});
    } else if (status == QStringLiteral("refining")) {
        change({.statusMessage = import_run::refiningText()});
    } else if (status == QStringLiteral("completed")) {
        unsubscribeRealtime();
        clearEta();
        setWakelock(false);
        auto completing = onJobCompleted(textOf(row, "note_id"));
        co_await std::move(completing);
    } else if (status == QStringLiteral("error")) {
        jobFailed(row, import_run::recoveryContext(row));
    } else if (status == QStringLiteral("cancelled")) {
        jobCancelled();
    }
}

void AppAudioImportNotifier::jobFailed(const QJsonObject &row, std::optional<ChunkedRecoveryContext> recovery)
{
    unsubscribeRealtime();
    clearEta();
    setWakelock(false);
    flushMetricsForTerminal(textOf(row, "note_id"));
    change({.step = AudioImportStep::error,
            .errorMessage = textOf(row, "error_message").value_or(import_run::processingFailedText()),
            .recovery = recovery});
}

void AppAudioImportNotifier::jobCancelled()
{
    unsubscribeRealtime();
    clearEta();
    setWakelock(false);
    dropMetrics();
    setState(AudioImportState{});
}

QCoro::Task<void> AppAudioImportNotifier::pollActiveJob()
{
    const std::optional<QString> jobId = state().jobId;
    const bool followed = jobId && m_followedJob == *jobId;
    if (!jobId || !(state().step == AudioImportStep::processing || followed) || !m_hooks.run.readJob)
        co_return;
    QPointer<AppAudioImportNotifier> self(this);
    try {
        auto reading = m_hooks.run.readJob(*jobId);
        const std::optional<QJsonObject> row = co_await std::move(reading);
        if (!self || state().jobId != jobId)
            co_return;
        if (!row)
            throw std::runtime_error("no such job");
        change({.errorDetail = presentText(*row, "error_detail"),
                .completedChunks = countOf(*row, "completed_chunks"),
                .totalChunks = countOf(*row, "total_chunks")});
        const QString status = row->value(QStringLiteral("status")).toString();
        if (status == QStringLiteral("completed")) {
            unsubscribeRealtime();
            clearEta();
            setWakelock(false);
            auto completing = onJobCompleted(textOf(*row, "note_id"));
            co_await std::move(completing);
        } else if (status == QStringLiteral("error")) {
            jobFailed(*row, import_run::recoveryContext(*row, *jobId));
        } else if (status == QStringLiteral("cancelled")) {
            jobCancelled();
        } else {
            subscribeToJob(*jobId);
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("Poll failed: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<void> AppAudioImportNotifier::onJobCompleted(std::optional<QString> noteId)
{
    if (state().step == AudioImportStep::completed)
        co_return;
    QPointer<AppAudioImportNotifier> self(this);
    deleteExtracted(m_extractedPath);
    flushMetricsForTerminal(noteId);
    if (noteId) {
        auto announcing = announceNote();
        co_await std::move(announcing);
        if (!self)
            co_return;
    }
    change({.step = AudioImportStep::completed,
            .noteId = noteId,
            .statusMessage = import_run::noteCreatedText(),
            .jobStatus = QStringLiteral("completed")});
}

QCoro::Task<void> AppAudioImportNotifier::announceNote()
{
    if (m_hooks.run.refreshNotes) {
        QPointer<AppAudioImportNotifier> self(this);
        try {
            auto refreshing = m_hooks.run.refreshNotes();
            co_await std::move(refreshing);
        } catch (...) {
            logLine(kTag, QStringLiteral("notes refresh failed: ") + safeErrorText(std::current_exception()));
        }
        if (!self)
            co_return;
    }
    track(QStringLiteral("audio_import_completed"), {});
    track(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("audio_import")}});
}

bool AppAudioImportNotifier::canRetryImport() const
{
    const AudioImportState &s = state();
    return s.step == AudioImportStep::error && !s.recovery && s.filePath && s.fileName && s.durationSeconds
           && m_lastImportArgs && !m_busy && !m_retrying;
}

QCoro::Task<void> AppAudioImportNotifier::retryImport()
{
    if (!m_lastImportArgs || !canRetryImport())
        co_return;
    QPointer<AppAudioImportNotifier> self(this);
    m_retrying = true;
    const ImportArgs args = *m_lastImportArgs;
    if (const std::optional<QString> jobId = state().jobId) {
        std::optional<QString> status;
        if (m_hooks.run.readJob) {
            try {
                auto reading = m_hooks.run.readJob(*jobId);
                const std::optional<QJsonObject> row = co_await std::move(reading);
                if (row)
                    status = textOf(*row, "status");
            } catch (...) {
                logLine(kTag, QStringLiteral("retry status read failed: ") + safeErrorText(std::current_exception()));
            }
            if (!self)
                co_return;
        }
        if (status && status != QStringLiteral("error") && status != QStringLiteral("cancelled")) {
            change({.step = AudioImportStep::processing, .errorMessage = cleared,
                    .statusMessage = import_run::processingText()});
            setWakelock(true);
            m_retrying = false;
            auto polling = pollActiveJob();
            co_await std::move(polling);
            co_return;
        }
        if (status == QStringLiteral("error")) {
            if (m_hooks.run.cancelJob) {
                try {
                    auto cancelling = m_hooks.run.cancelJob(*jobId);
                    co_await std::move(cancelling);
                } catch (...) {
                    logLine(kTag, QStringLiteral("cancelled-job RPC failed: ") + safeErrorText(std::current_exception()));
                }
                if (!self)
                    co_return;
            }
            if (m_hooks.run.refreshNotes)
                [[maybe_unused]] auto refreshing = m_hooks.run.refreshNotes();
        }
    }
    unsubscribeRealtime();
    change({.step = AudioImportStep::idle, .jobId = cleared, .noteId = cleared, .errorMessage = cleared});
    m_retrying = false;
    auto starting = startImport(args.language, args.styleId, args.transcriptionMode);
    co_await std::move(starting);
}

QCoro::Task<bool> AppAudioImportNotifier::attachToOrphanedJob(QString userId, bool anyStatus, qint64 windowSeconds)
{
    if (!m_hooks.run.findImportJob)
        co_return false;
    QPointer<AppAudioImportNotifier> self(this);
    try {
        auto finding = m_hooks.run.findImportJob(userId, import_run::windowStart(now(), windowSeconds), anyStatus);
        const std::optional<QJsonObject> row = co_await std::move(finding);
        if (!self || !row)
            co_return false;
        const std::optional<QString> id = textOf(*row, "id");
        if (!id)
            co_return false;
        const QString status = row->value(QStringLiteral("status")).toString();
        if (status == QStringLiteral("cancelled"))
            co_return false;
        if (status == QStringLiteral("completed")) {
            if (anyStatus) {
                if (m_hooks.run.refreshNotes) {
                    auto refreshing = m_hooks.run.refreshNotes();
                    co_await std::move(refreshing);
                }
                co_return false;
            }
            auto completing = onJobCompleted(textOf(*row, "note_id"));
            co_await std::move(completing);
            co_return true;
        }
        if (status == QStringLiteral("error")) {
            AudioImportChange failed{.step = AudioImportStep::error,
                                     .jobId = *id,
                                     .errorMessage = textOf(*row, "error_message").value_or(import_run::processingFailedText()),
                                     .errorDetail = presentText(*row, "error_detail"),
                                     .jobStatus = QStringLiteral("error"),
                                     .completedChunks = countOf(*row, "completed_chunks"),
                                     .totalChunks = countOf(*row, "total_chunks"),
                                     .recovery = import_run::recoveryContext(*row)};
            const QDateTime created = QDateTime::fromString(row->value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
            if (created.isValid())
                failed.startedAt = created.toLocalTime();
            if (row->value(QStringLiteral("total_duration_seconds")).isDouble())
                failed.durationSeconds = row->value(QStringLiteral("total_duration_seconds")).toDouble();
            failed.fileName = presentText(*row, "file_name");
            failed.mimeType = presentText(*row, "file_mime_type");
            change(failed);
            co_return true;
        }
        subscribeToJob(*id);
        setWakelock(true);
        change({.jobId = *id, .completedChunks = countOf(*row, "completed_chunks"), .totalChunks = countOf(*row, "total_chunks")});
        co_return false;
    } catch (...) {
        logLine(kTag, QStringLiteral("Attach to orphan job failed: ") + safeErrorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> AppAudioImportNotifier::attachIfOrphanJobExists()
{
    if (state().jobId && state().step != AudioImportStep::idle)
        co_return false;
    std::optional<QString> user;
    try {
        user = m_hooks.run.userId ? m_hooks.run.userId() : std::nullopt;
    } catch (...) {
        logLine(kTag, QStringLiteral("session read failed: ") + safeErrorText(std::current_exception()));
    }
    if (!user || user->isEmpty())
        co_return false;
    auto searching = attachToOrphanedJob(*user, true, import_run::kStartupWindowSeconds);
    co_return co_await std::move(searching);
}

QCoro::Task<void> AppAudioImportNotifier::skipFailedChunk()
{
    auto continuing = continueJob(true);
    co_await std::move(continuing);
}

QCoro::Task<void> AppAudioImportNotifier::resumeFromFailedChunk()
{
    auto continuing = continueJob(false);
    co_await std::move(continuing);
}

QCoro::Task<void> AppAudioImportNotifier::continueJob(bool skip)
{
    const std::optional<ChunkedRecoveryContext> recovery = state().recovery;
    if (!recovery || !m_hooks.run.callProcedure)
        co_return;
    QPointer<AppAudioImportNotifier> self(this);
    change({.step = AudioImportStep::processing,
            .errorMessage = cleared,
            .statusMessage = skip ? import_run::skippingText() : import_run::resumingText(),
            .recovery = cleared});
    try {
        const QJsonObject params = skip ? QJsonObject{{"p_job_id", recovery->jobId}, {"p_chunk_index", recovery->completedChunks}}
                                        : QJsonObject{{"p_job_id", recovery->jobId}, {"p_from_chunk", recovery->completedChunks}};
        auto calling = m_hooks.run.callProcedure(
            skip ? QStringLiteral("skip_transcription_chunk") : QStringLiteral("resume_transcription_job"), params);
        const QJsonValue answer = co_await std::move(calling);
        if (!self)
            co_return;
        if (const std::optional<QString> error = textOf(answer.toObject(), "error")) {
            change({.step = AudioImportStep::error, .errorMessage = *error});
            co_return;
        }
        if (const std::optional<double> seconds = state().durationSeconds)
            [[maybe_unused]] auto estimating = initEtaForJob(*seconds);
        subscribeToJob(recovery->jobId);
        setWakelock(true);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self)
            change({.step = AudioImportStep::error, .errorMessage = friendlyErrorMessage(error)});
    }
}

} // namespace corvella
