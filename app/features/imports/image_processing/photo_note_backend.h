#pragma once

#include "core/api/api_records.h"
#include "domain/imports/photo/captured_photo.h"
#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace corvella {

// The calls a photo note is made through: the session, the pages as they are sent, the server functions that
// read, refine and title the text, and the notes list that saves it.
class PhotoNoteBackend
{
public:
    virtual ~PhotoNoteBackend() = default;

    // The signed-in user's id, none when signed out.
    virtual std::optional<QString> userId() const = 0;
    virtual QCoro::Task<QList<ImagePage>> preparePages(CapturedPhotos photos) = 0;
    virtual QCoro::Task<ImageBatchResult> readText(QString batchId, QString language, QList<ImagePage> pages) = 0;
    virtual QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) = 0;
    virtual QCoro::Task<QString> title(QString text) = 0;
    // Creates the note and answers it as stored (with its id).
    virtual QCoro::Task<Note> createNote(Note note) = 0;
};

} // namespace corvella
