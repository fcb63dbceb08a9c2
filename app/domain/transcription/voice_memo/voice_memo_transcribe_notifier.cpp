#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"

#include "backend_client/backend_client.h"
#include "core/api/api_service.h"
#include "core/errors/error_helpers.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/recording/transcription_texts.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/active_transcribe_slot.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"
#include "wake_lock/wake_lock.h"

#include <QElapsedTimer>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace corvella {

using voice_memo_transcribe::VoiceMemoTranscribeChanges;
namespace rules = voice_memo_transcribe_rules;
namespace texts = voice_memo_transcribe_texts;

// The end of a run's guarded span: lets go of the run's wake-lock hold and of the slot, on every way out,
// also when the notifier has gone meanwhile.
struct VoiceMemoTranscribeNotifier::RunGuard
{
    QPointer<VoiceMemoTranscribeNotifier> owner;
    QPointer<ActiveVoiceMemoTranscribeSlot> slot;
    QString noteId;
    std::shared_ptr<WakeLockHold> wake;
    quint64 run = 0;

    ~RunGuard()
    {
        if (wake)
            wake->release();
        // A later run of the same note holds the slot in its own right.
        if (slot && (!owner || owner->m_runs == run))
            slot->release(noteId);
    }
};

VoiceMemoTranscribeNotifier::VoiceMemoTranscribeNotifier(QString noteId, VoiceMemoTranscribeServices services,
                                                         QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    m_state.noteId = std::move(noteId);
    if (m_services.client) {
        m_jobs = std::make_unique<TranscriptionJobsClient>(*m_services.client);
        m_follower = new TranscriptionJobFollower(*m_services.client, m_services.timing, this);
        connect(m_follower, &TranscriptionJobFollower::rowUpdated, this, [this](const QJsonObject &row) {
            startLogged(onJobUpdate(TranscriptionJobRow::fromJson(row)), QStringLiteral("job update"));
        });
        connect(m_follower, &TranscriptionJobFollower::pollDue, this, [this](const QString &jobId) {
            startLogged(pollJobOnce(jobId), QStringLiteral("job poll"));
        });
        connect(m_follower, &TranscriptionJobFollower::recoveryDue, this, [this](const QString &jobId) {
            startLogged(recover(jobId), QStringLiteral("job recovery"));
        });
    }
}

VoiceMemoTranscribeNotifier::~VoiceMemoTranscribeNotifier()
{
    // The slot and the local status stay: a run under way lets go of them when it notices, and a server job
    // runs on to be taken up again.
    m_cancelled = true;
    unsubscribeJob();
}

void VoiceMemoTranscribeNotifier::setState(State state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void VoiceMemoTranscribeNotifier::change(const VoiceMemoTranscribeChanges &changes)
{
    setState(m_state.copyWith(changes));
}

void VoiceMemoTranscribeNotifier::fail(const QString &message)
{
    change({.step = Step::error, .errorMessage = setTo<QString>(message), .startedAt = setTo<QDateTime>(std::nullopt),
            .statusMessage = setTo<QString>(std::nullopt)});
}

QString VoiceMemoTranscribeNotifier::friendly(const std::exception_ptr &error) const
{
    return rules::friendlyError(error, NetworkVerdict::current());
}

std::optional<QString> VoiceMemoTranscribeNotifier::signedInUserId() const
{
    if (!m_services.client)
        return std::nullopt;
    const std::optional<Session> &session = m_services.client->auth().currentSession();
    return session ? std::optional<QString>(session->user.id) : std::nullopt;
}

QCoro::Task<> VoiceMemoTranscribeNotifier::writeLocalStatus(QString status)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    LocalAudioStore *store = m_services.localAudio;
    const std::function<void()> changed = m_services.localAudioChanged;
    if (store) {
        try {
            auto writing = store->setTranscriptStatus(m_state.noteId, status);
            co_await std::move(writing);
        } catch (...) {
            logLine(kVoiceMemoTag, QStringLiteral("transcript status not written: ") + safeErrorText(std::current_exception()));
        }
    }
    if (changed)
        changed();
}

std::optional<QString> VoiceMemoTranscribeNotifier::cloudAudioPath() const
{
    if (!m_services.loadedNotes)
        return std::nullopt;
    const std::optional<QList<Note>> notes = m_services.loadedNotes();
    if (!notes)
        return std::nullopt;
    for (const Note &note : *notes) {
        if (note.id() == m_state.noteId) {
            const std::optional<QString> &path = note.audioStoragePath();
            return path && !path->isEmpty() ? path : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> VoiceMemoTranscribeNotifier::reusablePlaybackCopy(const LocalAudioEntry &entry) const
{
    const AppConfig config = m_services.config ? m_services.config() : AppConfig::defaults();
    // Only asks the disk when the other conditions hold.
    if (!rules::canReusePlaybackCopy(entry, config, true))
        return std::nullopt;
    if (!entry.hasCompletePlaybackFile(config.uploadAudioKbps))
        return std::nullopt;
    return entry.playbackEnhancedPath();
}

TranscriptionMetricsCollector VoiceMemoTranscribeNotifier::makeCollector(const QString &pathLabel) const
{
    const bool staff = m_services.isStaff && m_services.isStaff();
    return TranscriptionMetricsCollector(staff, m_state.noteId, pathLabel);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::flush(std::optional<TranscriptionMetricsCollector> collector)
{
    if (!collector || !m_services.flushMetrics)
        co_return;
    try {
        auto flushing = m_services.flushMetrics(std::move(*collector));
        co_await std::move(flushing);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("metrics not written: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeNow(QString language, std::optional<QString> styleId,
                                                         std::optional<QString> styleName)
{
    auto running = run(std::nullopt, std::move(language), std::move(styleId), std::move(styleName));
    co_await std::move(running);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeNowWithFile(QString filePath, QString language,
                                                                 std::optional<QString> styleId,
                                                                 std::optional<QString> styleName)
{
    auto running = run(std::move(filePath), std::move(language), std::move(styleId), std::move(styleName));
    co_await std::move(running);
}

void VoiceMemoTranscribeNotifier::requestTranscribe(const QString &language, const QVariant &styleId,
                                                    const QVariant &styleName)
{
    const auto optionalText = [](const QVariant &value) {
        return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    startLogged(transcribeNow(language, optionalText(styleId), optionalText(styleName)), QStringLiteral("transcribe"));
}

void VoiceMemoTranscribeNotifier::requestCancel()
{
    startLogged(cancel(), QStringLiteral("cancel"));
}

void VoiceMemoTranscribeNotifier::requestPollActiveJob()
{
    startLogged(pollActiveJob(), QStringLiteral("poll"));
}

QCoro::Task<> VoiceMemoTranscribeNotifier::run(std::optional<QString> readyFile, QString language,
                                               std::optional<QString> styleId, std::optional<QString> styleName)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    if (m_state.running())
        co_return;
    ActiveVoiceMemoTranscribeSlot *slot = m_services.slot;
    // Claimed before the first wait, so that a double start or two notes started together cannot both run.
    if (slot && !slot->claim(m_state.noteId))
        co_return;
    m_cancelled = false;
    const quint64 run = ++m_runs;
    RunGuard guard{self, slot, m_state.noteId, nullptr, run};
    setState(State{.noteId = m_state.noteId, .step = Step::preparing, .startedAt = nowOf(m_services)});

    std::optional<LocalAudioEntry> entry;
    if (m_services.localAudio) {
        auto getting = m_services.localAudio->get(m_state.noteId);
        entry = co_await std::move(getting);
        if (!self || stopped(run))
            co_return;
    }
    if (!entry && m_services.voiceMemo) {
        auto ensuring = m_services.voiceMemo->ensureLocalAudio(m_state.noteId);
        entry = co_await std::move(ensuring);
        if (!self || stopped(run))
            co_return;
    }
    if (!entry) {
        change({.step = Step::error, .errorMessage = setTo<QString>(texts::audioNotFound()),
                .startedAt = setTo<QDateTime>(std::nullopt)});
        co_return;
    }

    if (m_services.wakeLock)
        guard.wake = std::make_shared<WakeLockHold>(m_services.wakeLock->acquire(texts::transcribingYourNote()));
    m_runWake = guard.wake;
    TranscriptionNotification::instance().show(texts::transcribingYourNote());
    auto marking = writeLocalStatus(QStringLiteral("processing"));
    co_await std::move(marking);
    if (!self || stopped(run))
        co_return;

    const double seconds = entry->effectiveDurationSeconds();
    if (readyFile) {
        if (rules::chooseFileRoute(seconds) == rules::Route::freshUploadJob) {
            auto routing = transcribeViaJob(*entry, language, readyFile, styleId, run);
            co_await std::move(routing);
        } else {
            auto routing = transcribeInline(*entry, language, readyFile, styleId, styleName, run);
            co_await std::move(routing);
        }
        co_return;
    }

    VoiceMemoSaveManager *saves = m_services.saves;
    if (saves) {
        const std::optional<VoiceMemoSaveState> save = saves->stateOf(m_state.noteId);
        if (save && save->isActive()) {
            auto waiting = saves->awaitJob(m_state.noteId);
            co_await std::move(waiting);
            if (!self || stopped(run))
                co_return;
        }
    }
    std::optional<QString> cloudPath = cloudAudioPath();
    if (!cloudPath && saves) {
        change({.statusMessage = setTo<QString>(texts::savingRecording())});
        try {
            auto uploading = saves->retryUpload(m_state.noteId);
            co_await std::move(uploading);
        } catch (...) {
            // Not this run's failure: the recording simply has no cloud copy yet.
            if (self)
                logLine(kVoiceMemoTag, QStringLiteral("foreground upload failed: ") + safeErrorText(std::current_exception()));
        }
        if (!self || stopped(run))
            co_return;
        cloudPath = cloudAudioPath();
    }
    switch (rules::chooseRoute(cloudPath, entry->isTrimmed(), seconds)) {
    case rules::Route::cloudJob: {
        auto routing = transcribeFromCloud(*entry, language, *cloudPath, styleId, run);
        co_await std::move(routing);
        break;
    }
    case rules::Route::freshUploadJob: {
        change({.statusMessage = setTo<QString>(std::nullopt)});
        auto routing = transcribeViaJob(*entry, language, reusablePlaybackCopy(*entry), styleId, run);
        co_await std::move(routing);
        break;
    }
    case rules::Route::inlineRequest: {
        change({.statusMessage = setTo<QString>(std::nullopt)});
        auto routing = transcribeInline(*entry, language, reusablePlaybackCopy(*entry), styleId, styleName, run);
        co_await std::move(routing);
        break;
    }
    }
}

QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeInline(LocalAudioEntry entry, QString language,
                                                            std::optional<QString> readyFile,
                                                            std::optional<QString> styleId,
                                                            std::optional<QString> styleName, quint64 run)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    AudioEnhanceService *enhance = m_services.enhance;
    const QString noteId = m_state.noteId;
    if (m_state.step == Step::preparing)
        change({.step = Step::transcribing});
    std::optional<TranscriptionMetricsCollector> metrics =
        makeCollector(readyFile ? QStringLiteral("voice_memo_inline_external") : QStringLiteral("voice_memo_inline"));
    const QString source = entry.trimmedFilePath();
    std::optional<QString> enhanced;
    QString step = QStringLiteral("prepare");
    std::exception_ptr failure;
    try {
        QString chosen = source;
        bool sendLowVolume = entry.lowVolumeDetected;
        if (readyFile) {
            metrics->setProfile(QStringLiteral("playground"));
            auto probingSource = probeOf(enhance, source);
            metrics->setSourceProbe(co_await std::move(probingSource));
            auto probingReady = probeOf(enhance, *readyFile);
            metrics->setEnhancedProbe(co_await std::move(probingReady));
            chosen = *readyFile;
        } else {
            step = QStringLiteral("validate");
            auto validating = validateOf(enhance, source);
            const ValidationVerdict verdict = co_await std::move(validating);
            metrics->setVerdict(verdictName(verdict));
            if (!self || stopped(run))
                throw RunStopped();
            if (verdict == ValidationVerdict::silent) {
                auto marking = writeLocalStatus(QStringLiteral("failed"));
                co_await std::move(marking);
                if (!self || stopped(run))
                    throw RunStopped();
                change({.step = Step::error, .errorMessage = setTo<QString>(texts::silentRecording()),
                        .startedAt = setTo<QDateTime>(std::nullopt)});
                throw RunStopped();
            }
            step = QStringLiteral("enhance");
            // The probe runs while the enhancement does.
            auto probingSource = probeOf(enhance, source);
            if (!entry.lowVolumeDetected && enhance) {
                metrics->setProfile(entry.tabletopMode ? QStringLiteral("tabletop") : QStringLiteral("close-talk"));
                QElapsedTimer timer;
                timer.start();
                auto enhancing = enhance->enhance(source, entry.tabletopMode);
                enhanced = co_await std::move(enhancing);
                metrics->setEnhanceMs(timer.elapsed());
            }
            const std::optional<MeasuredAudio> sourceProbe = co_await std::move(probingSource);
            metrics->setSourceProbe(sourceProbe);
            if (enhanced) {
                auto probingEnhanced = probeOf(enhance, *enhanced);
                metrics->setEnhancedProbe(co_await std::move(probingEnhanced));
                chosen = *enhanced;
                sendLowVolume = false;
            } else {
                metrics->setEnhancedProbe(sourceProbe);
            }
            if (!self || stopped(run))
                throw RunStopped();
        }

        step = QStringLiteral("transcribe");
        auto reading = runOffLoop([chosen] { return readWholeFile(chosen); });
        const QByteArray audio = co_await std::move(reading);
        if (!self || stopped(run))
            throw RunStopped();
        TranscribeOptions options;
        options.idempotencyKey = rules::idempotencyKey(noteId, entry.trimStartMs, entry.trimEndMs);
        options.lowVolume = sendLowVolume;
        QElapsedTimer timer;
        timer.start();
        auto transcribing = m_services.api->transcribe(audio, QStringLiteral("auto"), rules::mimeTypeForPath(chosen),
                                                       entry.effectiveDurationSeconds(), options);
        const QString transcript = co_await std::move(transcribing);
        metrics->setGeminiMs(timer.elapsed());
        if (!self || stopped(run))
            throw RunStopped();
        if (transcript.trimmed().isEmpty()) {
            auto marking = writeLocalStatus(QStringLiteral("failed"));
            co_await std::move(marking);
            if (!self || stopped(run))
                throw RunStopped();
            change({.step = Step::error, .errorMessage = setTo<QString>(transcription_texts::noSpeech())});
            throw RunStopped();
        }

        step = QStringLiteral("refine");
        change({.step = Step::refining});
        auto refining = m_services.api->refine(rules::sentLanguage(language), styleId, transcript);
        const RefineResult refined = co_await std::move(refining);
        if (!self || stopped(run))
            throw RunStopped();

        step = QStringLiteral("read title");
        auto reading_title = m_services.notes->selectColumns(noteId, QStringLiteral("title"));
        const std::optional<QJsonObject> current = co_await std::move(reading_title);
        if (!self || stopped(run))
            throw RunStopped();
        if (!current)
            throw std::runtime_error("note not found");

        step = QStringLiteral("update note");
        QJsonObject columns{
            {QStringLiteral("original_text"), transcript},
            {QStringLiteral("refined_text"), refined.text},
            {QStringLiteral("language"), rules::sentLanguage(language)},
            {QStringLiteral("style_id"), textOrNull(refined.styleId ? refined.styleId : styleId)},
            {QStringLiteral("style_name"), textOrNull(refined.styleName ? refined.styleName : styleName)},
        };
        // Only a real title replaces the one the app gave the memo; a title of the user's own stays.
        if (!refined.title.trimmed().isEmpty()
            && rules::isDefaultVoiceMemoTitle(current->value(QStringLiteral("title")).toString()))
            columns.insert(QStringLiteral("title"), refined.title);
        auto updating = m_services.notes->updateColumns(noteId, columns);
        const std::optional<Note> updated = co_await std::move(updating);
        if (!self || stopped(run))
            throw RunStopped();
        if (!updated)
            throw std::runtime_error("note not found");
        if (m_services.replaceLocal)
            m_services.replaceLocal(*updated);
        auto marking = writeLocalStatus(QStringLiteral("done"));
        co_await std::move(marking);
        if (!self || stopped(run))
            throw RunStopped();
        startLogged(m_services.api->embed(noteId, refined.text), QStringLiteral("embedding"));
        change({.step = Step::completed, .startedAt = setTo<QDateTime>(std::nullopt)});
    } catch (const RunStopped &) {
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self && !stopped(run)) {
        logLine(QStringLiteral("VoiceMemo/inline"), QStringLiteral("failed at step %1: %2").arg(step, safeErrorText(failure)));
        auto marking = writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        if (self && !stopped(run)) {
            change({.step = Step::error, .errorMessage = setTo<QString>(friendly(failure)),
                    .startedAt = setTo<QDateTime>(std::nullopt)});
            startLogged(upgradeErrorIfBlocked(failure), QStringLiteral("network re-check"));
        }
    }
    TranscriptionNotification::instance().close();
    if (self) {
        auto flushing = flush(std::move(metrics));
        co_await std::move(flushing);
    }
    if (enhanced && enhance)
        enhance->dispose(*enhanced);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::upgradeErrorIfBlocked(std::exception_ptr error)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    if (!isTransientError(error) || !m_services.recheckNetwork)
        co_return;
    const quint64 run = m_runs;
    auto checking = m_services.recheckNetwork();
    const NetworkStatus verdict = co_await std::move(checking);
    if (!self || stopped(run) || verdict != NetworkStatus::blocked || m_state.step != Step::error)
        co_return;
    change({.errorMessage = setTo<QString>(texts::networkBlocked())});
}

QCoro::Task<> VoiceMemoTranscribeNotifier::cancel()
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    m_cancelled = true;
    ++m_runs;
    const std::optional<QString> jobId = m_state.jobId;
    if (jobId) {
        unsubscribeJob();
        try {
            auto cancelling = m_jobs->cancel(*jobId);
            co_await std::move(cancelling);
        } catch (...) {
            logLine(kVoiceMemoTag, QStringLiteral("cancel RPC failed: ") + safeErrorText(std::current_exception()));
        }
        if (!self)
            co_return;
        cleanupJobStorage();
    }
    m_jobMetrics.reset();
    m_jobStartedAt.reset();
    auto marking = writeLocalStatus(QStringLiteral("none"));
    co_await std::move(marking);
    if (!self)
        co_return;
    setState(State{.noteId = m_state.noteId});
    if (m_services.slot)
        m_services.slot->release(m_state.noteId);
    if (m_runWake)
        m_runWake->release();
    TranscriptionNotification::instance().close();
}

} // namespace corvella
