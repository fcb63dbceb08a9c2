#include "features/audio/diagnostics/qml/diag_player_model.h"

#include "audio/qt_audio_player.h"

namespace corvella {

DiagPlayerModel::DiagPlayerModel(QObject *parent)
    : DiagPlayerState([] { return std::unique_ptr<AudioPlayer>(std::make_unique<QtAudioPlayer>()); }, parent)
{
}

} // namespace corvella
