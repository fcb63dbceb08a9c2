#pragma once

#include "host/meeting/meeting_audio_file.h"

namespace corvella {

// A CAF file of 32 kHz mono little-endian float samples. While it is written its data chunk says "size
// unknown", which readers take as "to the end of the file", so a file cut by a crash still decodes up to its
// last whole block; closing writes the real size.
class CafWriter final : public MeetingAudioFile
{
public:
    // Creates the file new: never through a link, never over an existing file, readable only by the user.
    // Throws MeetingAudioFileError.
    explicit CafWriter(const QString &path);
    ~CafWriter() override;
    CafWriter(const CafWriter &) = delete;
    CafWriter &operator=(const CafWriter &) = delete;

    bool append(const float *samples, qsizetype frames) override;
    void close() override;

    // The bytes before the first sample.
    static QByteArray header();

private:
    bool writeAll(const char *bytes, qint64 size);

    int m_fd = -1;
    qint64 m_dataBytes = 0;
};

} // namespace corvella
