#pragma once

#include "features/audio/diagnostics/diag_player_state.h"

#include <QQmlEngine>

namespace corvella {

// A diagnostics player card's state with a player of its own, apart from the note's.
class DiagPlayerModel : public DiagPlayerState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DiagPlayerModel(QObject *parent = nullptr);
};

} // namespace corvella
