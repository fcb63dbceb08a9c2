#pragma once

#include "domain/imports/intake/import_length_reads.h"

namespace corvella {

class AudioEnhanceService;
class FfmpegRunner;

// Lengths from the media framework, then FFprobe through the enhance service; both must outlive the reads.
// Either refuses a file of a format that names other files (a playlist named "song.mp3"): no way of reading its
// length may open what it names.
class FfmpegImportLengthReads : public ImportLengthReads
{
public:
    FfmpegImportLengthReads(const FfmpegRunner &runner, AudioEnhanceService &enhance);

    QCoro::Task<std::optional<double>> playerLength(QString path) override;
    QCoro::Task<std::optional<double>> probeLength(QString path) override;

private:
    const FfmpegRunner *m_runner;
    AudioEnhanceService *m_enhance;
};

} // namespace corvella
