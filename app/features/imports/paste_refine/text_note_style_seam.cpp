/*
 * Keeps one process-wide set of style callbacks, empty until the setter replaces it whole; readers
 * get a reference.
 */
#include "features/imports/paste_refine/text_note_style_seam.h"

namespace corvella {

namespace {

TextNoteStyleSeam &installed()
{
    static TextNoteStyleSeam seam;
    return seam;
}

} // namespace

void setTextNoteStyleSeam(TextNoteStyleSeam seam)
{
    installed() = std::move(seam);
}

const TextNoteStyleSeam &textNoteStyleSeam()
{
    return installed();
}

} // namespace corvella
