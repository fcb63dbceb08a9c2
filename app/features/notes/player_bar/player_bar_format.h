#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace corvella {

using PlaybackMs = std::chrono::milliseconds;

// Every time label of the player bar and its scrubber: minutes:seconds under an hour (00:07, 12:30), else
// hours:minutes:seconds with unpadded hours (1:02:05). Negative times read as zero.
QString formatPlaybackTime(PlaybackMs time);

// A speed's label: whole speeds without decimals, others in their shortest decimal form, then "×".
QString formatPlaybackSpeed(double speed);

// The speeds the speed menu offers, in its order.
const QList<double> &playbackSpeeds();

// How much of the recording has played, 0 to 1; 0 while the duration is under a millisecond.
double playbackProgress(PlaybackMs position, PlaybackMs duration);

// The duration the bar shows: the player's once it has a source that knows one, else the stored entry's
// length (absent without an entry).
PlaybackMs displayDuration(bool playerHasSource, PlaybackMs playerDuration, std::optional<double> entrySeconds);

// The time on the dock's play chip: the position once playback has moved or while it plays, else the whole
// duration, so that a fresh recording shows how long it is.
PlaybackMs chipTime(bool isPlaying, PlaybackMs position, PlaybackMs duration);

} // namespace corvella
