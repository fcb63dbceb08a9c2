#pragma once

#include "host/meeting/meeting_audio_file.h"

namespace corvella {

// Makes the capture's files as CAF files.
class CafFiles final : public MeetingAudioFiles
{
public:
    std::unique_ptr<MeetingAudioFile> create(const QString &path) override;
};

} // namespace corvella
