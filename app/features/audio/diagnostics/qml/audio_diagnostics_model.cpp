/*
 * Connects one note's diagnostics section to the services of the provider scope its view lives in.
 * componentComplete does the setup once: it finds the scope, settles whether the section is
 * allowed, watches the note's local recording and builds the state, so the note id must be set by
 * then. A section that is not allowed still gets a state, but with empty services. Work that
 * outlives a call holds the scope or the model through a QPointer and checks it before use.
 */
#include "features/audio/diagnostics/qml/audio_diagnostics_model.h"

#include "app_folders/app_folders.h"
#include "core/config/env.h"
#include "core/providers/platform_providers.h"
#include "features/audio/diagnostics/qml/playground_style_picker.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/audio/waveform/waveform_cache.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/profile/staff/staff_status.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioDiag");

bool productionBuild()
{
    // Without a loaded environment the flavour is unknown: treated as a production build.
    return !Env::isLoaded() || Env::flavor() == Flavor::prod;
}

// The services read from the scope when first used, so that showing the section starts nothing.
AudioDiagnosticsServices scopeServices(QPointer<ProviderScope> scope, const QString &noteId)
{
    AudioDiagnosticsServices services;
    if (!scope)
        return services;
    // This service is looked up right away and kept as a plain address, so it must not be used
    // once the scope has let it go. The closures below look theirs up on each call.
    services.enhance = &scope->read(audioEnhanceServiceProvider);
    // The captures belong to the closure and not to the coroutine's frame, so in these lambdas
    // they are read only before the first co_await.
    services.extractPeaks = [scope](QString path) -> QCoro::Task<std::optional<WaveformPeaks>> {
        if (!scope)
            co_return std::nullopt;
        auto extracting = extractPeaks(scope->read(ffmpegRunnerProvider), path, AppFolders::standard().temporaryFolder());
        co_return co_await std::move(extracting);
    };
    services.selectColumns = [scope](QString id, QString columns) -> QCoro::Task<std::optional<QJsonObject>> {
        // Throwing keeps a vanished scope apart from an empty result; extractPeaks returns an
        // empty one instead.
        if (!scope)
            throw std::runtime_error("the app is closing");
        auto selecting = scope->read(notesRepositoryProvider).selectColumns(id, columns);
        co_return co_await std::move(selecting);
    };
    services.transcribeWithFile = [scope, noteId](QString path, QString language, std::optional<QString> styleId,
                                                  std::optional<QString> styleName) -> QCoro::Task<> {
        if (!scope)
            throw std::runtime_error("the app is closing");
        // The note's transcription stays while it reads the preview, even when the section goes.
        ProviderClaim hold = scope->keepAlive(voiceMemoTranscribeProvider, noteId);
        auto transcribing = scope->read(voiceMemoTranscribeProvider, noteId)
                                .transcribeNowWithFile(path, language, std::move(styleId), std::move(styleName));
        // hold sits in the coroutine's frame, so the claim lasts across this wait and ends on
        // return or on an exception.
        co_await std::move(transcribing);
    };
    return services;
}

} // namespace

AudioDiagnosticsModel::~AudioDiagnosticsModel() = default;

bool AudioDiagnosticsModel::hasEntry() const
{
    LocalAudioEntryRead *read = m_entry.get();
    // The outer value is empty until the read has delivered something, the inner one when it
    // delivered no recording. filePath relies on this check before it dereferences both.
    return read && read->state().value && read->state().value->has_value();
}

QString AudioDiagnosticsModel::filePath() const
{
    return hasEntry() ? (*m_entry.get()->state().value)->filePath : QString();
}

bool AudioDiagnosticsModel::stylePickerAvailable() const
{
    return m_scope && m_scope->read(playgroundStylePickerProvider).available();
}

void AudioDiagnosticsModel::componentComplete()
{
    m_scope = ProviderScope::of(this);
    // The staff status is read once and not watched, so a later change does not alter m_allowed.
    const bool staff = m_scope && m_scope->read(isStaffProvider).isStaff();
    m_allowed = audioDiagnosticsAllowed(productionBuild(), staff);
    // Without permission, scope or note id nothing is watched and hasEntry stays false. A failure
    // here is only logged, and the section still comes up without a recording.
    if (m_allowed && m_scope && !m_noteId.isEmpty()) {
        try {
            m_entry = m_scope->watch(localAudioEntryProvider, m_noteId);
            if (LocalAudioEntryRead *read = m_entry.get())
                connect(read, &RevisionReadSignals::stateChanged, this, &AudioDiagnosticsModel::entryChanged);
        } catch (...) {
            logLine(kTag, QStringLiteral("local audio unavailable: ") + currentExceptionText());
        }
    }
    m_state = std::make_unique<AudioDiagnosticsState>(m_noteId, m_allowed ? scopeServices(m_scope, m_noteId)
                                                                          : AudioDiagnosticsServices{});
    // The unique_ptr deletes the state; this keeps the QML engine's garbage collector from
    // deleting it as well.
    QQmlEngine::setObjectOwnership(m_state.get(), QQmlEngine::CppOwnership);
    // The signals come after all fields are set, because bindings read the properties again on
    // them. entryChanged also announces allowed.
    emit ready();
    emit entryChanged();
}

void AudioDiagnosticsModel::pickStyle(QQuickItem *context)
{
    // Nobody awaits this task, so runStylePicker catches and logs its own errors.
    runStylePicker(QPointer<QQuickItem>(context));
}

QCoro::Task<> AudioDiagnosticsModel::runStylePicker(QPointer<QQuickItem> context)
{
    if (!m_scope || !m_state || m_state->busy())
        co_return;
    QPointer<AudioDiagnosticsModel> self(this);
    try {
        auto picking = m_scope->read(playgroundStylePickerProvider).pick(std::move(context), m_state->styleId());
        const std::optional<PickedStyle> picked = co_await std::move(picking);
        // The picker can stay open longer than the section lives, so self is checked before any
        // member is touched.
        if (!self || !m_state)
            co_return;
        // Closing the picker without a choice goes back to keeping the note's own wording.
        m_state->chooseStyle(picked ? picked->id : QString(), picked ? picked->name : QString());
    } catch (...) {
        logLine(kTag, QStringLiteral("style picker: ") + currentExceptionText());
    }
}

} // namespace corvella
