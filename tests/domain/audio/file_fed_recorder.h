#pragma once

// The app's recorder fed from a file, shared by the audio tests and their helper programs.

#include "audio/file_audio_capture.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "recorder/fake_audio_service_parts.h"

#include <functional>
#include <memory>

namespace corvella::test {

// The app's recorder, its takes in folder, its input the source file played in real time (as a microphone
// would deliver it). The meeting seam must outlive the service. onInputMade, when given, sees each input made
// (one per part of the take), so a caller can follow how much of the source it has delivered.
inline std::unique_ptr<AudioService> fileFedAudioService(
    const QString &source, const QString &folder, MacMeetingAudio &meeting,
    std::function<void(FileAudioCapture &)> onInputMade = {})
{
    auto runner = std::make_shared<const FfmpegRunner>();
    auto parts = std::make_unique<test::FakeAudioServiceParts>();
    std::chrono::milliseconds stopTimeout = AudioService::kStopTimeout;
    parts->recorders = [runner, source, onInputMade] {
        return std::make_unique<CaptureRecorder>(runner, [runner, source, onInputMade] {
            auto input = std::make_unique<FileAudioCapture>(*runner, source, FileAudioCapture::Pacing::RealTime);
            if (onInputMade)
                onInputMade(*input);
            return input;
        });
    };
    parts->folder = [folder] { return folder; };
    stopTimeout = std::chrono::seconds(60);
    return std::make_unique<AudioService>(std::move(parts), meeting, stopTimeout);
}

} // namespace corvella::test
