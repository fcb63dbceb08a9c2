#pragma once

// The sections other parts place around the summary card in a note's summary view, by slot, kept like the note
// page's own views: the address of a QML component that takes the properties `note` (a corvella::Note) and
// `page` (the note page's state, when the view is on one). A slot without a component stays empty. Slots, top
// to bottom: "metaStrip", "droppedEditNotice", then the card, then "topics", "extractionSections" and "doMore".

#include "features/notes/detail/note_detail_seams.h"

namespace corvella {

extern const Provider<NoteDetailViews> summaryViewSectionsProvider;

} // namespace corvella
