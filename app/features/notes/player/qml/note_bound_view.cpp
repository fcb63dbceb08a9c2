#include "features/notes/player/qml/note_bound_view.h"

namespace corvella {

void NoteBoundView::setNoteId(const QString &noteId)
{
    if (m_noteId == noteId)
        return;
    m_noteId = noteId;
    emit noteIdChanged();
    if (m_complete)
        reattach();
}

void NoteBoundView::componentComplete()
{
    m_complete = true;
    reattach();
}

void NoteBoundView::reattach()
{
    ProviderScope *scope = ProviderScope::of(this);
    attach(m_noteId.isEmpty() ? nullptr : scope);
}

} // namespace corvella
