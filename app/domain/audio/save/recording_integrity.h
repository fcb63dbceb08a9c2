#pragma once

#include <QString>

namespace corvella {

// Whether the recording at path carries nothing worth uploading, judged as verdictForCapturedAudio judges its
// bytes (too short, or an MP4 file without an audio payload) but from the file's length and box headers only,
// so a two-hour recording is never read into memory. Blocking file work: run it off the event loop. Throws
// when the file cannot be read.
bool recordingFileLooksEmpty(const QString &path);

} // namespace corvella
