#include "features/notes/player/qml/note_player_dock_height_view.h"

namespace corvella {

NotePlayerDockHeightView::NotePlayerDockHeightView(QObject *parent)
    : NoteBoundView(parent)
{
}

void NotePlayerDockHeightView::attach(ProviderScope *scope)
{
    disconnect(m_connection);
    m_dock = nullptr;
    if (scope) {
        m_dock = &scope->read(notePlayerDockHeightProvider, noteId());
        m_connection = connect(m_dock, &NotePlayerDockHeight::changed, this, &NotePlayerDockHeightView::heightChanged);
    }
    emit heightChanged();
}

void NotePlayerDockHeightView::report(double height)
{
    if (m_dock)
        m_dock->report(height);
}

} // namespace corvella
