#pragma once

#include "core/widgets/markdown_style.h"

namespace corvella {

// The style sheet of answers: the app's Markdown style with bold headings, underlined accent links, and fixed
// line heights that are taller for Burmese (body and bullets 22 or 26 px, headings 24/28, 23/27 and 22/26,
// tables 20/22). A streaming answer is rendered again on every redraw, so each (brightness, Burmese) pair is
// built once for the life of the process and shared: at most four sheets ever exist.
const MarkdownStyle &chatMarkdownStyle(bool dark, bool burmese);

// How many sheets have been built so far (for tests of the cache).
int chatMarkdownStyleCount();

} // namespace corvella
