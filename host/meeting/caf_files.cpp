/*
 * Hands the capture a fresh CafWriter for each path asked for.
 */
#include "host/meeting/caf_files.h"

#include "host/meeting/caf_writer.h"

namespace corvella {

std::unique_ptr<MeetingAudioFile> CafFiles::create(const QString &path)
{
    return std::make_unique<CafWriter>(path);
}

} // namespace corvella
