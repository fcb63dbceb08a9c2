#include "audio/audio_player.h"

namespace corvella {

AudioPlayer::~AudioPlayer() = default;

} // namespace corvella
