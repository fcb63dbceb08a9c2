#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace corvella {

inline constexpr int kFlacClipRate = 16000;

// The samples (16 kHz, 16-bit, mono) as a FLAC file encoded in memory; nothing for no samples or a failure.
std::optional<QByteArray> flacClip(const std::vector<qint16> &samples);

} // namespace corvella
