#pragma once

#include <QString>

namespace corvella {

// Work nobody waits for, once a photo note exists: mark it a photo note, count it, index it for search.
class NewPhotoNoteFollowUp
{
public:
    virtual ~NewPhotoNoteFollowUp() = default;

    virtual void markPhotoNote(QString noteId) = 0;
    virtual void trackCreated() = 0;
    virtual void embed(QString noteId, QString text) = 0;
};

} // namespace corvella
