/*
 * Fixes the player factory of DiagPlayerState to makeMediaPlayer, leaving only the parent to pass.
 */
#include "features/audio/diagnostics/qml/diag_player_model.h"

#include "audio/media_backend.h"

namespace corvella {

DiagPlayerModel::DiagPlayerModel(QObject *parent)
    : DiagPlayerState(makeMediaPlayer, parent)
{
}

} // namespace corvella
