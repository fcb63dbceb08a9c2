// The run of an audio import: preparing the file, making it smaller when that pays, sending it inline or through
// storage, and what the reply means. Cancelling is cooperative: the run checks after every wait and then cleans
// up what it started without touching the state, which the cancel has already reset.

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioImport");

// The chosen file is gone or empty: nothing can be sent.
class ImportFileGone : public std::runtime_error
{
public:
    ImportFileGone()
        : std::runtime_error("the chosen file is gone or empty")
    {
    }
};

QString fileGoneText()
{
    return l10nText(QStringLiteral("The file is no longer there or is empty. Choose it again."),
                    QStringLiteral("ဖိုင် မရှိတော့ပါ ဒါမှမဟုတ် ဗလာ ဖြစ်နေပါတယ်။ ပြန်ရွေးပေးပါ။"));
}

qint64 sizeOnDisk(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

std::optional<QString> textOf(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

QDateTime AppAudioImportNotifier::now() const
{
    return m_hooks.run.now ? m_hooks.run.now() : QDateTime::currentDateTime();
}

QCoro::Task<void> AppAudioImportNotifier::startImport(std::optional<QString> language, std::optional<QString> styleId,
                                                      QString transcriptionMode)
{
    if (!state().canTranscribe() || m_busy)
        co_return;
    const ImportArgs args{std::move(language), std::move(styleId), transcriptionMode};
    m_lastImportArgs = args;
    m_busy = true;
    m_transcriptionMode = transcriptionMode;
    m_cancelled = false;
    setWakelock(true);
    std::optional<QString> user;
    try {
        user = m_hooks.run.userId ? m_hooks.run.userId() : std::nullopt;
    } catch (...) {
        logLine(kTag, QStringLiteral("session read failed: ") + safeErrorText(std::current_exception()));
    }
    if (!user || user->isEmpty()) {
        change({.step = AudioImportStep::error, .errorMessage = import_run::sessionExpiredText()});
        m_busy = false;
        setWakelock(false);
        co_return;
    }
    QPointer<AppAudioImportNotifier> self(this);
    auto running = run(*user, args);
    co_await std::move(running);
    if (!self)
        co_return;
    if (m_shrunkPath) {
        if (m_hooks.run.deleteFile) {
            try {
                m_hooks.run.deleteFile(*m_shrunkPath);
            } catch (...) {
                logLine(kTag, QStringLiteral("smaller copy not removed: ") + safeErrorText(std::current_exception()));
            }
        }
        m_shrunkPath.reset();
    }
    m_busy = false;
}

QCoro::Task<void> AppAudioImportNotifier::run(QString userId, ImportArgs args)
{
    QPointer<AppAudioImportNotifier> self(this);
    const ImportRunHooks &hooks = m_hooks.run;
    const AudioImportState chosen = state();
    const QString path = *chosen.filePath;
    const QString name = *chosen.fileName;
    const QString chosenMime = chosen.mimeType.value_or(import_intake::mimeTypeFor(name));
    const double seconds = *chosen.durationSeconds;
    const AppConfig settings = config();

    [[maybe_unused]] auto estimating = initEtaForJob(seconds);
    m_metrics.emplace(hooks.isStaff && hooks.isStaff(), std::nullopt, QStringLiteral("import"));
    m_submittedAt.reset();
    change({.step = AudioImportStep::validating, .statusMessage = import_run::preparingText()});
    track(QStringLiteral("audio_import_started"), {{QStringLiteral("duration_seconds"), qint64(std::llround(seconds))}});

    ImportFailureContext context{.stage = ImportStage::prepare,
                                 .uploadVia = QStringLiteral("none"),
                                 .routed = hooks.routed && hooks.routed(),
                                 .mimeType = chosenMime,
                                 .durationSeconds = seconds};
    std::optional<QString> storagePath;
    std::exception_ptr failure;
    try {
        const qint64 sourceBytes = sizeOnDisk(path);
        if (sourceBytes <= 0)
            throw ImportFileGone();
        context.sourceBytes = sourceBytes;

        if (import_run::runsValidation(sourceBytes) && hooks.validate) {
            try {
                auto checking = hooks.validate(path);
                const std::optional<QString> verdict = co_await std::move(checking);
                if (!self)
                    co_return;
                if (verdict && m_metrics)
                    m_metrics->setVerdict(*verdict);
            } catch (...) {
                logLine(kTag, QStringLiteral("validate skipped: ") + safeErrorText(std::current_exception()));
            }
        }
        if (m_metrics)
            m_metrics->setProfile(QStringLiteral("import-no-enhance"));
        if (hooks.probe) {
            try {
                auto probing = hooks.probe(path);
                const std::optional<MeasuredAudio> probe = co_await std::move(probing);
                if (!self)
                    co_return;
                if (m_metrics) {
                    m_metrics->setSourceProbe(probe);
                    m_metrics->setEnhancedProbe(probe);
                }
            } catch (...) {
                logLine(kTag, QStringLiteral("probe skipped: ") + safeErrorText(std::current_exception()));
            }
        }

        QString uploadPath = path;
        QString uploadName = name;
        QString uploadMime = chosenMime;
        if (import_intake::willShrink(settings, sourceBytes, seconds) && hooks.shrink) {
            context.stage = ImportStage::shrink;
            change({.statusMessage = import_run::shrinkingText(0)});
            std::optional<QString> smaller;
            try {
                auto shrinking = hooks.shrink(
                    path, settings.importShrinkKbps, seconds,
                    [self](double p) {
                        if (self && !self->m_cancelled && self->state().step == AudioImportStep::validating)
                            self->change({.statusMessage = import_run::shrinkingText(
                                              int(std::lround(std::clamp(p, 0.0, 1.0) * 100)))});
                    },
                    [self] { return !self || self->m_cancelled; });
                smaller = co_await std::move(shrinking);
            } catch (...) {
                logLine(kTag, QStringLiteral("shrink failed: ") + safeErrorText(std::current_exception()));
            }
            if (!self) {
                if (smaller)
                    QFile::remove(*smaller);
                co_return;
            }
            m_shrunkPath = smaller;
            if (smaller && !m_cancelled) {
                uploadPath = *smaller;
                uploadName = import_run::shrunkUploadName(name);
                uploadMime = QStringLiteral("audio/mpeg");
                context.shrunk = true;
                context.mimeType = uploadMime;
                if (m_metrics)
                    m_metrics->setProfile(QStringLiteral("import-shrink-") + QString::number(settings.importShrinkKbps)
                                          + QStringLiteral("k"));
                if (hooks.probe) {
                    try {
                        auto probing = hooks.probe(uploadPath);
                        const std::optional<MeasuredAudio> probe = co_await std::move(probing);
                        if (!self)
                            co_return;
                        if (m_metrics)
                            m_metrics->setEnhancedProbe(probe);
                    } catch (...) {
                        logLine(kTag, QStringLiteral("probe skipped: ") + safeErrorText(std::current_exception()));
                    }
                }
            }
        }

        const QString key = import_run::idempotencyKey(userId, name, sourceBytes, seconds);
        if (m_cancelled)
            co_return;

        const qint64 uploadBytes = sizeOnDisk(uploadPath);
        if (uploadBytes <= 0)
            throw ImportFileGone();
        const int ceiling = import_intake::uploadCeilingMb(settings);
        if (uploadBytes > qint64(ceiling) * import_intake::kMiB) {
            const QString size = QString::number(std::llround(double(uploadBytes) / import_intake::kMiB));
            const QString limit = QString::number(ceiling);
            change({.step = AudioImportStep::error,
                    .errorMessage = l10nText(QStringLiteral("This file is too large to import (") + size
                                                 + QStringLiteral(" MB). The limit is ") + limit + QStringLiteral(" MB."),
                                             QStringLiteral("ဒီဖိုင်က ထည့်သွင်းဖို့ ကြီးလွန်းပါတယ် (") + size
                                                 + QStringLiteral(" MB)။ ကန့်သတ်ချက်က ") + limit
                                                 + QStringLiteral(" MB ပါ။"))});
            dropMetrics();
            setWakelock(false);
            co_return;
        }

        ImportRequest request{.fileName = uploadName,
                              .idempotencyKey = key,
                              .language = args.language,
                              .mimeType = uploadMime,
                              .durationSeconds = seconds,
                              .styleId = args.styleId,
                              .transcriptionMode = args.transcriptionMode};
        QJsonObject reply;
        if (!import_run::sendsInline(sourceBytes)) {
            change({.step = AudioImportStep::uploading, .statusMessage = import_run::uploadingText()});
            context.stage = ImportStage::upload;
            context.uploadVia = QStringLiteral("background");
            const qint64 ms = now().toMSecsSinceEpoch();
            const QString objectPath = import_run::storagePath(userId, ms, uploadName);
            const QString taskId = import_run::uploadTaskId(ms);
            m_uploadTaskId = taskId;
            QElapsedTimer stopwatch;
            stopwatch.start();
            auto uploading = hooks.upload(uploadPath, uploadMime, objectPath, taskId);
            const bool uploaded = co_await std::move(uploading);
            if (!self)
                co_return;
            m_uploadTaskId.reset();
            if (m_cancelled) {
                removeObjectLater(objectPath);
                co_return;
            }
            if (!uploaded) {
                std::exception_ptr failure = hooks.takeUploadFailure ? hooks.takeUploadFailure(taskId) : nullptr;
                if (failure)
                    std::rethrow_exception(failure);
                throw std::runtime_error("BackgroundUploadException: transfer_failed");
            }
            storagePath = objectPath;
            if (m_metrics)
                m_metrics->setUploadMs(stopwatch.elapsed());
            change({.step = AudioImportStep::processing,
                    .statusMessage = import_run::transcribingAndRefiningText(),
                    .jobStatus = QStringLiteral("processing")});
            context.stage = ImportStage::submit;
            m_submittedAt = now();
            request.storagePath = objectPath;
        } else {
            change({.step = AudioImportStep::processing,
                    .statusMessage = import_run::transcribingAndRefiningText(),
                    .jobStatus = QStringLiteral("processing")});
            context.stage = ImportStage::submit;
            context.uploadVia = QStringLiteral("inline");
            QFile file(uploadPath);
            if (!file.open(QIODevice::ReadOnly))
                throw ImportFileGone();
            const QByteArray bytes = file.readAll();
            if (bytes.isEmpty())
                throw ImportFileGone();
            request.audioBase64 = QString::fromLatin1(bytes.toBase64());
            m_submittedAt = now();
        }
        auto sending = hooks.transcribe(std::move(request));
        reply = co_await std::move(sending);
        if (!self)
            co_return;
        if (m_cancelled) {
            auto dropping = dropLateReply(reply, storagePath);
            co_await std::move(dropping);
            co_return;
        }
        context.stage = ImportStage::attach;
        auto answering = answerReply(reply);
        co_await std::move(answering);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    auto failing = failRun(failure, userId, context, storagePath);
    co_await std::move(failing);
}

QCoro::Task<void> AppAudioImportNotifier::failRun(std::exception_ptr error, QString userId, ImportFailureContext context,
                                                  std::optional<QString> storagePath)
{
    QPointer<AppAudioImportNotifier> self(this);
    logLine(kTag, QStringLiteral("Error (") + classifyError(error).typeName + QStringLiteral("): ") + safeErrorText(error));
    if (m_cancelled) {
        // The cancel has reset the state already; only what the run left behind is cleaned up.
        if (storagePath)
            removeObjectLater(*storagePath);
        co_return;
    }
    const ClassifiedError classified = classifyError(error);
    bool followed = false;
    if (classified.isFunction() && classified.functionStatus == 504) {
        // A gateway time-out says nothing about the job: look for it before anything it may read is removed.
        auto searching = attachToOrphanedJob(userId, false, import_run::kLostReplyWindowSeconds);
        const bool concluded = co_await std::move(searching);
        if (!self)
            co_return;
        if (concluded) {
            setWakelock(false);
            co_return;
        }
        followed = !m_followedJob.isEmpty();
    }
    if (storagePath && !followed)
        removeObjectLater(*storagePath);
    flushMetricsForTerminal(std::nullopt);
    if (m_hooks.run.reportFailure) {
        try {
            m_hooks.run.reportFailure(error, context);
        } catch (...) {
            logLine(kTag, QStringLiteral("failure report failed: ") + safeErrorText(std::current_exception()));
        }
    }
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ImportFileGone &) {
        message = fileGoneText();
    } catch (...) {
        message = friendlyErrorMessage(error);
    }
    change({.step = AudioImportStep::error, .errorMessage = message});
    // A job found running after a time-out keeps the computer awake until it ends.
    if (!followed)
        setWakelock(false);
}

QCoro::Task<void> AppAudioImportNotifier::answerReply(QJsonObject reply)
{
    QPointer<AppAudioImportNotifier> self(this);
    const std::optional<QString> jobId = textOf(reply, "jobId");
    const std::optional<QString> noteId = textOf(reply, "noteId");
    const std::optional<QString> status = textOf(reply, "status");
    if (status == QStringLiteral("completed") && noteId) {
        auto announcing = announceNote();
        co_await std::move(announcing);
        if (!self)
            co_return;
        change({.step = AudioImportStep::completed,
                .jobId = jobId,
                .noteId = noteId,
                .statusMessage = import_run::noteCreatedText(),
                .jobStatus = QStringLiteral("completed")});
        flushMetricsForTerminal(noteId);
        setWakelock(false);
        co_return;
    }
    if (!jobId) {
        change({.step = AudioImportStep::error,
                .errorMessage = textOf(reply, "error").value_or(import_run::transcriptionFailedText())});
        flushMetricsForTerminal(noteId);
        setWakelock(false);
        co_return;
    }
    change({.step = AudioImportStep::processing, .jobId = jobId, .noteId = noteId,
            .statusMessage = import_run::processingText()});
    subscribeToJob(*jobId);
}

QCoro::Task<void> AppAudioImportNotifier::dropLateReply(QJsonObject reply, std::optional<QString> storagePath)
{
    const std::optional<QString> jobId = textOf(reply, "jobId");
    const std::optional<QString> noteId = textOf(reply, "noteId");
    const ImportRunHooks hooks = m_hooks.run;
    if (jobId && hooks.cancelJob) {
        try {
            auto cancelling = hooks.cancelJob(*jobId);
            co_await std::move(cancelling);
        } catch (...) {
            logLine(kTag, QStringLiteral("cancelled-job RPC failed: ") + safeErrorText(std::current_exception()));
        }
    }
    if (noteId && hooks.deleteNote) {
        try {
            auto deleting = hooks.deleteNote(*noteId);
            co_await std::move(deleting);
        } catch (...) {
            logLine(kTag, QStringLiteral("cancelled-import note delete failed: ") + safeErrorText(std::current_exception()));
        }
    }
    if (storagePath && hooks.removeObject) {
        try {
            auto removing = hooks.removeObject(*storagePath);
            co_await std::move(removing);
        } catch (...) {
            logLine(kTag, QStringLiteral("cancelled-upload cleanup failed: ") + safeErrorText(std::current_exception()));
        }
    }
}

void AppAudioImportNotifier::removeObjectLater(const QString &storagePath)
{
    if (!m_hooks.run.removeObject)
        return;
    // The task keeps running when its handle goes; it holds its own copy of the hook.
    [[maybe_unused]] auto removing = [](std::function<QCoro::Task<void>(QString)> remove, QString path) -> QCoro::Task<void> {
        try {
            auto removing = remove(path);
            co_await std::move(removing);
        } catch (...) {
            logLine(kTag, QStringLiteral("Storage cleanup failed: ") + safeErrorText(std::current_exception()));
        }
    }(m_hooks.run.removeObject, storagePath);
}

void AppAudioImportNotifier::cancelImport()
{
    m_cancelled = true;
    if (m_hooks.run.cancelFfmpeg)
        m_hooks.run.cancelFfmpeg();
    if (m_uploadTaskId && m_hooks.run.cancelUpload) {
        try {
            m_hooks.run.cancelUpload(*m_uploadTaskId);
        } catch (...) {
            logLine(kTag, QStringLiteral("upload cancel failed: ") + safeErrorText(std::current_exception()));
        }
    }
    const std::optional<QString> jobId = state().jobId;
    unsubscribeRealtime();
    clearEta();
    setWakelock(false);
    dropMetrics();
    setState(AudioImportState{});
    if (!jobId)
        return;
    [[maybe_unused]] auto cancelling = [](ImportRunHooks hooks, QString id) -> QCoro::Task<void> {
        if (hooks.cancelJob) {
            try {
                auto cancelling = hooks.cancelJob(id);
                co_await std::move(cancelling);
            } catch (...) {
                logLine(kTag, QStringLiteral("cancel RPC failed: ") + safeErrorText(std::current_exception()));
            }
        }
        if (hooks.refreshNotes) {
            try {
                auto refreshing = hooks.refreshNotes();
                co_await std::move(refreshing);
            } catch (...) {
                logLine(kTag, QStringLiteral("notes refresh failed: ") + safeErrorText(std::current_exception()));
            }
        }
    }(m_hooks.run, *jobId);
}

void AppAudioImportNotifier::dropMetrics()
{
    m_metrics.reset();
    m_submittedAt.reset();
}

void AppAudioImportNotifier::flushMetricsForTerminal(const std::optional<QString> &noteId)
{
    if (!m_metrics)
        return;
    if (noteId)
        m_metrics->noteId = noteId;
    if (m_submittedAt)
        m_metrics->setGeminiMs(m_submittedAt->msecsTo(now()));
    if (m_hooks.run.flushMetrics)
        m_hooks.run.flushMetrics(std::move(*m_metrics));
    dropMetrics();
}

} // namespace corvella
