#pragma once

#include "domain/notes/models/note.h"

#include <QVariantMap>

namespace corvella {

// The note as a backend row, for views that take a row rather than a Note (the voice memo's player bar). Beside
// the written columns it carries the ones the backend sets and the player reads: the times, the transcription
// status and the recording's path, length and removal time. A note without an id gives an empty row.
QVariantMap noteDetailRow(const Note &note);

} // namespace corvella
