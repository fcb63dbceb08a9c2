#pragma once

#include "core/api/api_records.h"
#include "domain/imports/photo/captured_photo.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace corvella {

// The pages as they are sent, in order. A page never turned goes as its own bytes and type. A turned page is
// decoded by its bytes (never its claimed type), turned clockwise by its quarter turns, the way the preview
// showed it, and sent as JPEG at quality 85; a page no decoder here understands (a HEIC photo) goes as its
// own bytes, unturned, with its own type. Blocking: use preparePagesOffThread on the event loop.
QList<ImagePage> preparePages(const CapturedPhotos &photos);
// preparePages on a worker thread, so that turning many pages never stalls the window.
QCoro::Task<QList<ImagePage>> preparePagesOffThread(CapturedPhotos photos);

} // namespace corvella
