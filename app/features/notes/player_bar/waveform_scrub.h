#pragma once

#include "features/notes/player_bar/player_bar_format.h"

#include <QString>

#include <optional>

namespace corvella {

// The seek a press or drag at x makes on a scrubber of that width over a recording of that duration: the
// fraction of the width (clamped to the edges) of the duration, or of 1 ms when the duration is zero.
// None while the scrubber has no width yet (before layout).
std::optional<PlaybackMs> seekFromDx(double x, double width, PlaybackMs duration);

// A position limited to the recording: never below zero, never past a known duration.
PlaybackMs clampTo(PlaybackMs position, PlaybackMs duration);

// What the accessibility slider steps by.
inline constexpr PlaybackMs kScrubStep{10'000};

// The slider's value: "01:05 of 12:30"; in Burmese the duration comes first.
QString scrubberValueText(PlaybackMs position, PlaybackMs duration, const QString &languageCode);

} // namespace corvella
