/*
 * Stores the answer before emitting finished(), so a connected slot can already read askText().
 */
#include "features/notes/map/qml/note_map_session.h"

namespace corvella {

void NoteMapSession::finish(const std::optional<QString> &askText)
{
    if (m_finished)
        return;
    m_finished = true;
    m_askText = askText;
    emit finished();
}

} // namespace corvella
