#pragma once

#include "domain/imports/photo/captured_photo.h"

namespace corvella {

// The page list of the preview: what reordering, turning and removing do, kept apart from the view.

// The index a dragged page lands at when the strip reports the old and the new position: a position after the
// old one counts the dragged page itself, so it is lowered by one.
int reorderedIndex(int from, int to);
// Moves the page and answers its new index (the page to select); nothing moves for a position out of range.
int movePhoto(CapturedPhotos &pages, int from, int to);
// Turns the page a quarter clockwise; four turns bring it back.
void rotatePhoto(CapturedPhotos &pages, int index);

struct PhotoRemoval
{
    // Removing the only page closes the preview instead.
    bool closesPreview = false;
    int selected = 0;
};
// Removes the page unless it is the only one; the selection stays, or moves to the last page when it fell
// past the end.
PhotoRemoval removePhoto(CapturedPhotos &pages, int index, int selected);

// The multi-file picker only when at least two more pages may come from the photo files.
bool usesMultiPicker(PhotoSource source, int remaining);

// The pages a pick may add: the limit less the pages there are, never below 0.
int remainingPhotos(int limit, int pageCount);

} // namespace corvella
