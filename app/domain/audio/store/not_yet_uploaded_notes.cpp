/*
 * Each setter replaces its source's whole set, and emits changed() only for a different set and
 * after storing it, so a slot that reads ids() sees the new notes.
 */
#include "domain/audio/store/not_yet_uploaded_notes.h"

namespace corvella {

void NotYetUploadedNotes::setSavedOnlyHere(QSet<QString> noteIds)
{
    if (noteIds == m_savedOnlyHere)
        return;
    m_savedOnlyHere = std::move(noteIds);
    emit changed();
}

void NotYetUploadedNotes::setMissingInCloud(QSet<QString> noteIds)
{
    if (noteIds == m_missingInCloud)
        return;
    m_missingInCloud = std::move(noteIds);
    emit changed();
}

} // namespace corvella
