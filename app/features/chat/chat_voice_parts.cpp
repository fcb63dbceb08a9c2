/*
 * Supplies the voice sheet with what it needs from the app: a recorder that captures the
 * microphone through FFmpeg, and a transcription call to the backend. The provider at the end
 * builds the object with a scope, which is held weakly and looked at again when a clip is sent.
 */
#include "features/chat/chat_voice_parts.h"

#include "audio/media_backend.h"
#include "core/api/api_providers.h"
#include "core/api/transcription_api.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "providers/provider_scope.h"

#include <QPointer>

#include <stdexcept>

namespace corvella {

namespace {

// The microphone through the capture layer into FFmpeg, and the backend's "transcribe" as a chat question.
class AppChatVoiceParts : public ChatVoiceParts
{
public:
    explicit AppChatVoiceParts(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    std::unique_ptr<MicRecorder> makeRecorder() override
    {
        return std::make_unique<CaptureRecorder>(std::make_shared<const FfmpegRunner>(), makeMicrophoneCapture,
                                                 audioInputDevices);
    }

    QCoro::Task<QString> transcribe(QByteArray bytes, double seconds, QString key) override
    {
        // The QPointer turns null when the scope is destroyed, so a late call ends in an
        // exception, which the caller meets at its co_await, rather than in a read through a
        // dangling pointer.
        if (!m_scope)
            throw std::runtime_error("The transcription has no backend to go to.");
        TranscribeOptions options;
        // The caller chooses the key and it is passed on unchanged, so two calls count as one
        // request only if the caller repeats the key.
        options.idempotencyKey = key;
        options.source = QStringLiteral("chat_voice");
        const QString language = QStringLiteral("auto");
        const QString mimeType = QStringLiteral("audio/mp4");
        QCoro::Task<QString> asking = m_scope->read(transcriptionApiProvider).transcribe(bytes, language, mimeType, seconds, options);
        co_return co_await std::move(asking);
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<ChatVoiceParts> chatVoicePartsProvider{"chatVoicePartsProvider", [](ProviderScope &scope) {
    return std::make_unique<AppChatVoiceParts>(scope);
}};

} // namespace corvella
