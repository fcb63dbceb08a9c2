/*
 * Keeps one reported dock height per note id and signals views when it moves.
 */
#include "features/notes/player/note_player_dock_height.h"

#include <cmath>

namespace corvella {

void NotePlayerDockHeight::report(double height)
{
    // Measured against the last height kept, so slow drift still adds up: from 80, 80.4 is dropped
    // and 80.6 is taken.
    if (m_height && std::abs(*m_height - height) <= kMinimumChange)
        return;
    m_height = height;
    emit changed();
}

const ProviderFamily<NotePlayerDockHeight, QString> notePlayerDockHeightProvider{
    "notePlayerDockHeightProvider",
    [](ProviderScope &, const QString &) { return std::make_unique<NotePlayerDockHeight>(); }};

} // namespace corvella
