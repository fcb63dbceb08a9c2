#pragma once

#include "domain/note_maps/note_map_model.h"

#include <QString>

namespace corvella {

// The words the mind map uses for its kinds of item, in the current app language: the label of a hub that
// lists one kind ("Decisions") and the word for one item of it ("Decision").
QString noteMapHubLabel(MapLeafKind kind);
QString noteMapKindWord(MapLeafKind kind);

// A time in the recording: m:ss below an hour (minutes unpadded), else h:mm:ss.
QString noteMapClock(qint64 ms);

// The one note's map as the screen draws it, in the current app language.
NoteMapModel noteMapOf(const Note &note);

// "1 topic" / "3 topics" and "1 item" / "5 items", in the current app language.
QString noteMapTopicCount(int topics);
QString noteMapItemCount(int items);

} // namespace corvella
