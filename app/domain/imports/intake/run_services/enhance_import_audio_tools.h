#pragma once

#include "domain/imports/run/import_audio_tools.h"

namespace corvella {

class AudioEnhanceService;

// The run's FFmpeg work through the enhance service, which must outlive it; validating and probing each within a
// time limit of its own.
class EnhanceImportAudioTools : public ImportAudioTools
{
public:
    explicit EnhanceImportAudioTools(AudioEnhanceService *enhance);

    QCoro::Task<std::optional<QString>> validate(QString path) override;
    QCoro::Task<std::optional<MeasuredAudio>> probe(QString path) override;
    QCoro::Task<std::optional<QString>> shrink(QString path, int kbps, double seconds,
                                               std::function<void(double)> progress,
                                               std::function<bool()> cancelled) override;
    void cancelFfmpeg() override;
    void deleteFile(QString path) override;

private:
    AudioEnhanceService *m_enhance;
};

} // namespace corvella
