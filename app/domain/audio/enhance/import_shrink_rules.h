#pragma once

#include "core/services/app_config.h"

#include <QString>

#include <chrono>

namespace corvella {

// Rules of shrinking an imported file before upload.
namespace import_shrink {

// How long a shrink may take: half the duration, at least 90 s, at most 30 minutes, in whole seconds.
std::chrono::seconds timeout(double durationSeconds);

// "H:MM:SS.ffffff", how the time-out appears in the log.
QString durationText(std::chrono::seconds duration);

// A shrunk file is worth uploading only when it saves at least a fifth of the original.
bool worthKeeping(qint64 shrunkBytes, qint64 originalBytes);

// Whether shrinking is on and the file is long and dense enough to be made smaller: at least the configured
// length, and a bit rate above both the configured floor and the shrink's own rate.
bool willShrink(qint64 bytes, const AppConfig &config, double durationSeconds);

// The bytes an import will upload: its size, or about what shrinking makes of it when shrinking is on and the
// file is long and dense enough to be shrunk.
qint64 estimatedUploadBytes(qint64 bytes, const AppConfig &config, double durationSeconds);

} // namespace import_shrink

} // namespace corvella
