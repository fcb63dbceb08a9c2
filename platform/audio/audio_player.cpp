/*
 * Defines both destructors once, out of line; playback itself belongs to derived classes.
 */
#include "audio/audio_player.h"

namespace corvella {

AudioPlayerError::~AudioPlayerError() = default;

AudioPlayer::~AudioPlayer() = default;

} // namespace corvella
