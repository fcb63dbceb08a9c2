/*
 * Keeps a set of note ids and emits changed only when an add or remove really alters it.
 */
#include "features/audio/store/not_yet_uploaded_notes.h"

namespace corvella {

void NotYetUploadedNotes::add(const QString &noteId)
{
    if (noteId.isEmpty() || m_ids.contains(noteId))
        return;
    m_ids.insert(noteId);
    emit changed();
}

void NotYetUploadedNotes::remove(const QString &noteId)
{
    if (m_ids.remove(noteId))
        emit changed();
}

} // namespace corvella
