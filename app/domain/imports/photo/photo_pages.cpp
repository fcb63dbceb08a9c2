/*
 * Edits the preview's page list in place by index; positions out of range leave the list
 * unchanged, and callers take the new selection from the result.
 */
#include "domain/imports/photo/photo_pages.h"

#include <algorithm>

namespace corvella {

int reorderedIndex(int from, int to)
{
    return from < to ? to - 1 : to;
}

int movePhoto(CapturedPhotos &pages, int from, int to)
{
    // A target equal to the size is valid: it means after the last page. An empty list answers 0.
    if (from < 0 || from >= pages.size() || to < 0 || to > pages.size())
        return std::clamp(from, 0, int(std::max<qsizetype>(pages.size() - 1, 0)));
    // With three pages, moving 0 to 3 lands at 2.
    const int target = std::clamp(reorderedIndex(from, to), 0, int(pages.size() - 1));
    pages.move(from, target);
    return target;
}

void rotatePhoto(CapturedPhotos &pages, int index)
{
    if (index < 0 || index >= pages.size())
        return;
    pages[index] = pages.at(index).withQuarterTurns(pages.at(index).quarterTurns + 1);
}

PhotoRemoval removePhoto(CapturedPhotos &pages, int index, int selected)
{
    // The only page stays in the list; the caller closes the preview.
    if (pages.size() <= 1)
        return {true, selected};
    if (index < 0 || index >= pages.size())
        return {false, selected};
    pages.removeAt(index);
    // Removing the last of three pages while it is selected moves the selection from 2 to 1.
    return {false, std::min(selected, int(pages.size() - 1))};
}

bool usesMultiPicker(PhotoSource source, int remaining)
{
    return source == PhotoSource::gallery && remaining >= 2;
}

int remainingPhotos(int limit, int pageCount)
{
    return std::max(limit - pageCount, 0);
}

} // namespace corvella
